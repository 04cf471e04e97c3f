// Interpolation through arbitrary points: the rational interpolant. The
// Lagrange value, the interpolating polynomial with its text and the joint
// between its terms, the checks of the abscissas and Newton's divided
// differences are shared with the derivative and fitting windows in
// numeric/InterpolatingPolynomial.h.
#pragma once
#include "platform/Extended.h"
#include "numeric/DenseSolver.h"
#include "numeric/InterpolatingPolynomial.h"
#include <string>
#include <vector>

namespace interpolation {

// The rational interpolant P(x)/Q(x), q0 = 1, of degrees n and m through
// n + m + 1 points: false when its system is singular.
struct RationalFunction {
    std::vector<Extended> P;  // p0..pn
    std::vector<Extended> Q;  // 1, q1..qm
};
bool RationalInterpolant(const std::vector<Extended>& x, const std::vector<Extended>& y, int n, int m,
                         DenseSystem& system, RationalFunction& r);
// P(u) and Q(u) summed together by ascending powers of u.
void RationalParts(const RationalFunction& r, Extended u, Extended& p, Extended& q);
// The degrees brought into range for nn points: each of n, m to 0 when
// negative and to nn - 1 when >= nn; then m := nn - n - 1.
void RationalDegrees(int nn, long long& n, long long& m);

}  // namespace interpolation
