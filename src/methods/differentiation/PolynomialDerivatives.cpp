/*
 * Differentiates interpolating polynomials in Lagrange and Newton form by the product rule, and
 * writes the power form of a derivative as text. Calderiv and TabelaDifDivididas turn derivative
 * values at the abscissas into the ordinates of a new table, so the same first-derivative code can
 * be applied again for a higher order.
 */
#include "methods/differentiation/PolynomialDerivatives.h"
#include "numeric/FaultGuard.h"
#include <algorithm>

Extended formulad(const std::vector<Extended>& X, Extended x, const std::vector<Extended>& Y,
                  RunControl& run)
{
    const std::size_t n = X.size();
    Extended sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        run.PumpAndCheck();
        // S is the derivative of the product of (x - X[j]) over j other than i: one product for
        // each omitted factor k. Q is the matching denominator, so it needs distinct abscissas.
        // For X = 0, 1, 2 and x = 1, i = 0 gives S = -1 + 0 and Q = 2, hence -Y[0] / 2.
        sum = faultguard::Step([&] {
            Extended S = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if (k == i) continue;
                Extended p = 1;
                for (std::size_t j = 0; j < n; ++j)
                    if (j != i && j != k) p = (x - X[j]) * p;
                S = S + p;
            }
            Extended Q = 1;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i) Q = (X[i] - X[j]) * Q;
            return (Y[i] * S) / Q + sum;
        });
    }
    return sum;
}

void Calderiv(const std::vector<Extended>& X, const std::vector<Extended>& Y, std::vector<Extended>& D,
              RunControl& run)
{
    // D must not be the same vector as Y, since every point reads the whole of Y.
    D.resize(X.size());
    for (std::size_t i = 0; i < X.size(); ++i) D[i] = formulad(X, X[i], Y, run);
}

std::string poli(const std::string& text, const std::vector<Extended>& X, const std::vector<Extended>& Y, int k,
                 DenseSystem& system, const NumberFormat& format)
{
    std::vector<Extended> a;
    if (!interpolation::InterpolatingPolynomial(X, Y, system, a)) return kPolynomialFailed;
    const std::size_t n = a.size();
    // When Y holds values of a k-th derivative, its polynomial has degree at most n - 1 - k, so
    // the top k coefficients are only rounding residue. With n = 4 and k = 1, a[3] is cleared.
    const std::size_t zeroed = k <= 0 ? 0 : std::min<std::size_t>(n, static_cast<std::size_t>(k));
    for (std::size_t j = n - zeroed; j < n; ++j) a[j] = 0;
    return text + interpolation::PolynomialTermsText(a, format);
}

Extended DerivadaNewton(const interpolation::DividedDifferences& T, int b, int m, Extended x,
                        RunControl& run)
{
    Extended S = 0;
    for (int s = 0; s <= m; ++s) {
        run.PumpAndCheck();
        // Column 0 of T holds the abscissas and column s + 1 the difference of order s. For s = 0
        // the sum is empty and the constant term adds nothing; for s = 1 the empty product leaves
        // P = 1.
        S = faultguard::Step([&] {
            Extended P = 0;
            for (int j = 0; j < s; ++j) {
                Extended p = 1;
                for (int i = 0; i < s; ++i)
                    if (i != j) p = (x - T.At(b - 1 + i, 0)) * p;
                P = P + p;
            }
            return P * T.At(b - 1, s + 1) + S;
        });
    }
    return S;
}

void TabelaDifDivididas(interpolation::DividedDifferences& T, const std::vector<Extended>& x,
                        const std::vector<Extended>& D)
{
    T.Reset(x, D);
    T.Compute();
}
