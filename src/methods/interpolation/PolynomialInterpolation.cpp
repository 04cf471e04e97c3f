/*
 * Finds a rational function through given points by solving one linear equation per point, and
 * evaluates its numerator and denominator. RationalDegrees makes the two degrees fit the number of
 * points, RationalInterpolant solves for the coefficients, and RationalParts sums both
 * polynomials, leaving the division to the caller.
 */
#include "methods/interpolation/PolynomialInterpolation.h"
#include "numeric/FaultGuard.h"
#include <algorithm>

namespace interpolation {

bool RationalInterpolant(const std::vector<Extended>& x, const std::vector<Extended>& y, int n, int m,
                         DenseSystem& system, RationalFunction& r)
{
    // The system has one row per point and n + m + 1 unknowns, so x.size() must equal that sum.
    const std::size_t nn = x.size();
    system.Reset(nn);
    const bool ok = faultguard::Region([&] {
        for (std::size_t j = 0; j < nn; ++j) {
            Extended p = 1;
            for (int k = 0; k <= n; ++k) {
                system.M(j, static_cast<std::size_t>(k)) = p;
                p = p * x[j];
            }
            p = x[j];
            for (int i = 1; i <= m; ++i) {
                // Multiplying P(x) / Q(x) = y by Q and moving the unknown q terms to the left
                // makes the equation linear. With n = m = 1, the point (2, 3) gives the row 1, 2,
                // -6 with right side 3.
                system.M(j, static_cast<std::size_t>(n + i)) = p * y[j] * -1;
                p = p * x[j];
            }
            system.B(j) = y[j];
        }
        return system.Solve() == DenseSolveStatus::Solved;
    });
    // A failed solve leaves r as it was.
    if (!ok) return false;
    r.P.assign(static_cast<std::size_t>(n) + 1, 0);
    r.Q.assign(static_cast<std::size_t>(m) + 1, 0);
    for (int j = 0; j <= n; ++j) r.P[static_cast<std::size_t>(j)] = system.C(static_cast<std::size_t>(j));
    r.Q[0] = 1;
    for (int j = 1; j <= m; ++j) r.Q[static_cast<std::size_t>(j)] = system.C(static_cast<std::size_t>(n + j));
    return true;
}

void RationalParts(const RationalFunction& r, Extended u, Extended& p, Extended& q)
{
    faultguard::Region([&] {
        p = 0;
        q = 0;
        Extended w = 1;
        const std::size_t top = std::max(r.P.size(), r.Q.size());
        for (std::size_t k = 0; k < top; ++k) {
            if (k < r.P.size()) p = p + r.P[k] * w;
            if (k < r.Q.size()) q = q + r.Q[k] * w;
            w = w * u;
        }
    });
}

void RationalDegrees(int nn, long long& n, long long& m)
{
    if (n < 0) n = 0;
    if (n >= nn) n = nn - 1;
    if (m < 0) m = 0;
    if (m >= nn) m = nn - 1;
    // n has priority and m takes the rest, so n + m + 1 = nn. For nn = 5, n = 7 becomes 4 and m
    // becomes 0.
    m = nn - n - 1;
}

}  // namespace interpolation
