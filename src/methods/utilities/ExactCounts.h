// Counts rounded once: the Extended nearest to the exact value of a
// factorial, an arrangement, a combination, a power or a quotient of such
// products, halves to even.
//
// The counting routines of the combinatorics window decide with their own
// floating products whether a count has a value at all (the -1 answers, the
// limit 1.1e4932, the faults); these routines then give the digits. Each
// works in about 128 bits (pairs of Extended numbers with an exponent of
// their own, so no intermediate overflows) and knows a bound of its error;
// only where that bound leaves the rounding open (the value lies next to a
// point halfway between two Extended numbers) does it compare with the exact
// value in whole-number arithmetic.
#pragma once
#include "platform/Extended.h"
#include <cstdint>

namespace exactcounts {

// The largest n whose factorial an Extended holds.
constexpr int64_t kLargestFactorial = 1754;

// n! for 0 <= n <= 1754.
Extended Factorial(int64_t n);

// The product lo * (lo + 1) * ... * hi of whole numbers (1 when lo > hi),
// 1 <= lo. A quotient of such products is the form every count of the window
// takes: A(a, b) = (a - b + 1 .. a), C(a, k) = (a - k + 1 .. a) / (1 .. k).
struct Range {
    int64_t lo = 1, hi = 0;
};

// The Extended nearest to the product of the ranges num[0..nn) over the
// product of den[0..nd). `floating` is the caller's own floating value of
// the same count: it is returned unchanged where the exact value falls
// outside the normal range of Extended (a quotient below 2^-16382).
Extended Quotient(const Range* num, int nn, const Range* den, int nd, Extended floating);

// The Extended nearest to x^p for a finite x and a whole p; `floating` is
// the caller's value by repeated squaring, returned unchanged for x = 0, a
// result outside the normal range, or an exponent so large that an exact
// check would cost more than it is worth (there the result is within one
// unit in the last place).
Extended Power(Extended x, int64_t p, Extended floating);

}  // namespace exactcounts
