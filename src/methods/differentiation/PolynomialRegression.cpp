/*
 * Fits least-squares polynomials through the normal equations and differentiates a fitted
 * polynomial by its coefficients. One RegressionTable serves successive degrees: Fit draws its
 * matrix and right side from sums that are computed on first use and kept, then measures the
 * residuals against the table. The remaining functions work on plain degree fields and coefficient
 * vectors and share no state with the table.
 */
#include "methods/differentiation/PolynomialRegression.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include "numeric/InterpolatingPolynomial.h"
#include <algorithm>
#include <utility>

using ExtendedMath::PowerInt;
using ExtendedMath::Sqrt;

void ClampDegrees(Extended n, DegreeFields& g)
{
    // The order decides conflicts: pf is first capped at n - 1 and then raised to pi, so pi wins.
    // With n = 3, pi = 5, pf = 4 and p = 1, pf goes to 2 and then 5, and p ends at 5.
    if (g.pi < 0) g.pi = 0;
    if (g.pf > n - 1) g.pf = n - 1;
    if (g.pf < g.pi) g.pf = g.pi;
    if (g.p < g.pi) g.p = g.pi;
    if (g.p > g.pf) g.p = g.pf;
}

RegressionTable::RegressionTable(std::vector<Extended> x, std::vector<Extended> y) : x_(std::move(x)), y_(std::move(y))
{
    // Reads y_, because the parameter y has already been moved from. The division needs at least
    // one point.
    mean_ = faultguard::Step([&] {
        Extended s = 0;
        for (Extended v : y_) s = s + v;
        return s / static_cast<Extended>(y_.size());
    });
}

Extended RegressionTable::PowerSum(int k)
{
    // Going from degree g - 1 to g needs only the sums of powers 2g - 1 and 2g; the lower ones are
    // already kept.
    const std::size_t i = static_cast<std::size_t>(k);
    if (i >= powerSums_.size()) {
        powerSums_.resize(i + 1, 0);
        havePower_.resize(i + 1, false);
    }
    if (!havePower_[i]) {
        powerSums_[i] = faultguard::Step([&] {
            Extended s = 0;
            for (Extended v : x_) s = s + PowerInt(v, k);
            return s;
        });
        // Marked only after the sum succeeded, so a fault leaves the entry to be computed again. A
        // separate flag is needed because 0 is a possible sum.
        havePower_[i] = true;
    }
    return powerSums_[i];
}

Extended RegressionTable::WeightedSum(int k)
{
    const std::size_t i = static_cast<std::size_t>(k);
    if (i >= weightedSums_.size()) {
        weightedSums_.resize(i + 1, 0);
        haveWeighted_.resize(i + 1, false);
    }
    if (!haveWeighted_[i]) {
        weightedSums_[i] = faultguard::Step([&] {
            Extended s = 0;
            for (std::size_t j = 0; j < x_.size(); ++j) s = s + y_[j] * PowerInt(x_[j], k);
            return s;
        });
        haveWeighted_[i] = true;
    }
    return weightedSums_[i];
}

bool RegressionTable::Fit(int g, DenseSystem& system, TReg& r)
{
    // Degree g has g + 1 unknowns. Entry (a, b) depends only on a + b, so the matrix takes 2g + 1
    // distinct power sums.
    const std::size_t M = static_cast<std::size_t>(g) + 1;
    system.Reset(M);
    for (std::size_t a = 0; a < M; ++a) {
        for (std::size_t b = 0; b < M; ++b) system.M(a, b) = PowerSum(static_cast<int>(a + b));
        system.B(a) = WeightedSum(static_cast<int>(a));
    }
    // A failed solve returns before r is written, so the caller's record keeps its previous
    // contents.
    const bool solved = faultguard::Region([&] { return system.Solve() == DenseSolveStatus::Solved; });
    if (!solved) return false;
    const std::vector<Extended>& C = system.Solution();
    Extended D = 0, St = 0;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        const Extended estimate = faultguard::Step([&] {
            Extended v = C[0];
            for (std::size_t j = 1; j < M; ++j) v = v + PowerInt(x_[i], static_cast<int64_t>(j)) * C[j];
            return v;
        });
        D = faultguard::Step([&] { return D + (y_[i] - estimate) * (y_[i] - estimate); });
        St = faultguard::Step([&] { return St + (y_[i] - mean_) * (y_[i] - mean_); });
    }
    // Equal ordinates give St = 0, where the quotient is undefined and R2 starts at 0. The next
    // test comes last so that an exact fit reports 1 even then.
    Extended R2 = St != 0 ? faultguard::Step([&] { return 1 - D / St; }) : 0;
    if (D == 0) R2 = 1;
    // The degrees of freedom: 5 points and degree 2 leave 2. When the polynomial has as many
    // coefficients as there are points, nu is 0 and s is set to 0 instead of dividing.
    const int64_t nu = static_cast<int64_t>(x_.size()) - g - 1;
    const Extended s = nu != 0 ? faultguard::Step([&] { return Sqrt(D / static_cast<Extended>(nu)); }) : 0;
    r.ErroTotal = D;
    r.DesvioPadrao = s;
    r.R2 = R2;
    // Entries above degree g are not touched, so they must already be 0 in r. Grau is also left to
    // the caller.
    for (std::size_t k = 0; k < M && k < r.Coeficientes.size(); ++k) r.Coeficientes[k] = C[k];
    return true;
}

std::vector<Extended> PolynomialDerivativesAt(std::vector<Extended> c, int p, int64_t K, Extended x0)
{
    std::vector<Extended> values;
    values.reserve(static_cast<std::size_t>(K) + 1);
    // With c = 1, 2, 3, p = 2 and x0 = 2, order 0 gives 1 + 4 + 12 = 17. The coefficients then
    // become 2, 6, 0 and order 1 gives 14; next 6, 0, 0 and order 2 gives 6.
    for (int64_t k = 0; k <= K; ++k) {
        const int64_t top = p - k;
        values.push_back(faultguard::Step([&] {
            Extended v = c[0];
            for (int64_t j = 1; j <= top; ++j) v = v + c[static_cast<std::size_t>(j)] * PowerInt(x0, j);
            return v;
        }));
        faultguard::Region([&] {
            for (int64_t j = 1; j <= top; ++j)
                c[static_cast<std::size_t>(j - 1)] = static_cast<Extended>(j) * c[static_cast<std::size_t>(j)];
        });
        // Clearing the vacated top entry finally zeroes c[0] at k = p, which is why higher orders
        // read 0.
        if (top >= 0) c[static_cast<std::size_t>(top)] = 0;
    }
    return values;
}

std::string FittedPolynomialText(const std::vector<Extended>& b, int p, const NumberFormat& format)
{
    return interpolation::PolynomialTermsText(
        std::vector<Extended>(b.begin(), b.begin() + std::min<std::ptrdiff_t>(p + 1, std::ssize(b))), format, true);
}
