// Exact weights of the closed and open Newton-Cotes formulas.
//
// Closed row n: the points 0..n (in units of the step) on [0, n]. Open row n:
// the interior points 1..n on [0, n + 1]. The weight of point i is the
// integral over the row's interval of the Lagrange basis polynomial of i.
#pragma once
#include <gmpxx.h>
#include <vector>

namespace cotes {

enum class Kind { Closed, Open };

// First and last point and interval length of a row.
inline int FirstPoint(Kind k) { return k == Kind::Closed ? 0 : 1; }
inline int Length(Kind k, int n) { return k == Kind::Closed ? n : n + 1; }

// Weights of the points FirstPoint..n, in lowest terms.
std::vector<mpq_class> Weights(Kind kind, int n);

// A row's weights as multiplier G / L times coprime integers: L is the least
// common multiple of the denominators, G the greatest common divisor of the
// numbers L w.
struct Normalised {
    mpz_class numerator, denominator;  // G, L
    std::vector<mpz_class> coefficients;
};
Normalised Normalise(const std::vector<mpq_class>& weights);

}  // namespace cotes
