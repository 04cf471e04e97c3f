// The number type of every value the program computes, reads or shows:
// the x87 80-bit extended format (64-bit mantissa).
#pragma once
#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format with a 64-bit mantissa");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must have the 15-bit exponent of the x87 80-bit format");
