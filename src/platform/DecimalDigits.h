// The correctly rounded decimal digits of an Extended, the digits of the C
// library's "%.*Le" and "%.*Lf", made from the 64-bit mantissa and a power of
// ten of 128 bits for up to 19 digits. A value whose rounding that precision
// cannot settle (it lies within 2^-58 units of the last digit of a halfway
// point, halfway cases themselves among them) and every longer or non-finite text are
// left to the C library, so the digits are always exactly its digits.
#pragma once
#include "platform/Extended.h"
#include <cstdint>

struct TDecimalDigits {
    bool Negative = false;
    int Count = 0;     // digits in Digit
    int Exponent = 0;  // |x| = Digit[0].Digit[1]... * 10^Exponent
    char Digit[64];    // ASCII digits, not terminated; 24 bytes readable from any of them
};

// x rounded to `significant` digits (clamped to 1..40), halves to even: the
// mantissa digits and exponent of "%.*Le" with significant - 1 decimals. Zero
// gives that many zeros and exponent 0 (Negative for -0); a non-finite x gives
// no digits.
void SignificantDigits(Extended x, int significant, TDecimalDigits& out);

// |x| * 10^decimals rounded to a whole number, halves to even: the digits of
// "%.*Lf" without the point. False when the number would reach 10^19, when x
// is not finite or when decimals is outside 0..100.
bool RoundedUnits(Extended x, int decimals, uint64_t& units);

// The `count` (1..19) decimal digits of n < 10^count, leading zeros
// included, at out; the 24 bytes from out are written.
void WriteDecimalDigits(uint64_t n, int count, char* out);
