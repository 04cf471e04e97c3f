// Every root of a polynomial, with the modulus of the polynomial at each one.
//
// Three methods:
// - Bairstow (real coefficients): quadratic factors x^2 + u·x + v split off
//   one after another, each solved by formula, the last linear or quadratic
//   remainder too. The search for a factor restarts from (u, v) = (-k/2, k/2)
//   for k = 1, 2, ... with at most 3000 passes each; the restarts have no
//   limit, so the run pumps after every start and every kRunCadence passes,
//   and a stop there leaves by RunStopped.
// - Newton with deflation (complex coefficients): from 1 + 1i, one root at a
//   time, each accepted after more than 250 small relative steps, deflated
//   out of the polynomial; the last linear factor solved directly; the roots
//   sorted by modulus at the end.
// - Laguerre with deflation (complex coefficients): each search starts where
//   the last one ended (the first at 0), and one that does not settle within
//   the iteration limit goes on with a ten times larger tolerance, up to the
//   upper bound.
//
// Arithmetic runs in the order the methods are written with; faults
// (invalid operation, division by zero, overflow) throw EInvalidOp,
// EZeroDivide or EOverflow from the kernel, and a stop RunStopped, with what
// was found before them kept in the run's results.
#pragma once
#include "numeric/Polynomial.h"
#include "numeric/Complex.h"
#include "numeric/RunControl.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

namespace polyroots {

// Iterations between two cadence points of the Newton and Laguerre runs.
inline constexpr long long kRootIterationCadence = 4096;

// The limit e: 1 halved while 1 + e > 1 in Extended, that is 2^-64.
Extended ExtendedEpsilon();

// Divides a (degree m, element k the coefficient of x^k) by b (degree q,
// b[q] not 0): for k = m - q down to 0, quotient[k] := remainder[q + k] / b[q]
// and remainder[j] -= quotient[k]·b[j - k] for j = q + k - 1 down to k;
// finally remainder[q..m] := 0. The remainder starts as a copy of a and the
// quotient as zeros; both are resized to at least m + 1 elements.
void DividePolynomial(const tPol& a, int m, const tPol& b, int q, tPol& quotient, tPol& remainder);

// The two roots of A2·x^2 + A1·x + A0 (A2 not 0), by the sign of
// D = A1·A1 - (A2·4)·A0: equal roots -A1/(2·A2) when D = 0; c ± √t when
// D > 0 (c = -A1/(2·A2), t = (A1/(2·A2))^2 - A0/A2); c ± √(-t)·i when D < 0.
struct QuadraticRoots {
    TComplexo First;
    TComplexo Second;
};
QuadraticRoots SolveQuadratic(Extended a0, Extended a1, Extended a2);

// The value of a real polynomial (element k the coefficient of x^k) at
// z = x + y·i by complex Horner steps: s := A(N), t := 0, then
// (s, t) := (x·s - y·t + A(k), x·t + y·s) for k = N - 1 down to 0.
TComplexo ResidualAt(const tPol& a, TComplexo z);
// The value of a complex polynomial given leading coefficient first at z:
// s := c[0], then s := s·z + c[k].
TComplexo ResidualAt(const std::vector<TComplexo>& leadingFirst, TComplexo z);
// The residual column's text of the value s: the real part, "+" when the
// imaginary part is not negative, the imaginary part, "i   |", the modulus
// √(Re^2 + Im^2) and "|", each number written by `number`.
std::string ResidualText(TComplexo s, const std::function<std::string(Extended)>& number);

// ---- Bairstow ----------------------------------------------------------

struct BairstowResult {
    std::vector<TComplexo> Roots;  // in the order found
    long long Passes = 0;          // every start's passes plus one
};

// The roots of the polynomial a (element k the coefficient of x^k) of degree
// a.size() - 1 >= 1, a.back() not 0, with the precision eps of the factor
// search. `result` grows as roots are found, also when a fault is thrown.
void BairstowRoots(const tPol& a, Extended eps, RunControl& run, BairstowResult& result);

// ---- Newton with deflation ------------------------------------------------

struct NewtonResult {
    std::vector<TComplexo> Roots;  // sorted by modulus (the found ones after a failure)
    int ErrorIndex = 0;            // 0: all found; else the number of the root whose search failed
};

// The roots of the polynomial with complex coefficients given leading
// coefficient first (degree = size - 1 >= 1, leading coefficient not 0).
// Pumps after every root and every kRootIterationCadence iterations; a stop
// leaves with the roots found so far sorted.
void NewtonRoots(std::vector<TComplexo> leadingFirst, RunControl& run, NewtonResult& result);

// ---- Laguerre ----------------------------------------------------------

// The tolerance a lower bound of 0 or below is replaced with: 2^-63.
Extended LaguerreMinimumError();

// The unit's modulus: a zero part handled first, else the larger magnitude
// times √(1 + (smaller/larger)^2).
Extended LaguerreModulus(TComplexo z);

struct LaguerreResult {
    std::vector<TComplexo> Roots;  // position k - 1 holds root position k (n the first found)
    bool Converged = false;
    long long Iterations = 0;      // counted iterations of the whole run
};

// The roots of the polynomial given leading coefficient first (degree >= 1,
// leading coefficient not 0), with the iteration limit per tolerance level
// and the bounds of the relative error (a lower bound of 0 or below runs with
// LaguerreMinimumError()). Pumps every kRootIterationCadence passes.
void LaguerreRoots(std::vector<TComplexo> leadingFirst, long long iterMax, Extended minError, Extended maxError,
                   RunControl& run, LaguerreResult& result);

} // namespace polyroots
