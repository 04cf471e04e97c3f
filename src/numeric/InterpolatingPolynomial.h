// The polynomial through a table of arbitrary points, shared by the
// interpolation, the derivative and the fitting windows: the checks of the
// abscissas, the Lagrange value, the power form from its Vandermonde system
// and its text in X with the joint between terms, and Newton's divided differences with the value of a Newton polynomial.
#pragma once
#include "platform/Extended.h"
#include "numeric/DenseSolver.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <string>
#include <vector>

namespace interpolation {

// The last pair (i < j, 1-based, i ascending and j ascending within i) with
// x[i] = x[j]; false when the abscissas are distinct.
bool LastEqualPair(const std::vector<Extended>& x, int& i, int& j);
// The last pair (same order) with x[j] <= x[i]; false when strictly increasing.
bool LastUnorderedPair(const std::vector<Extended>& x, int& i, int& j);

// Σ_k y[k] · Π_{i≠k} (u - x[i]) / (x[k] - x[i]), each factor applied as
// L := (L · (u - x[i])) / (x[k] - x[i]).
Extended LagrangeValue(const std::vector<Extended>& x, const std::vector<Extended>& y, Extended u);

// The coefficients c[0..n-1] (c[k] of X^k) of the polynomial through the
// points, from the Vandermonde system solved by the dense solver; false when
// the system is singular. The system's storage is the caller's, reused.
bool InterpolatingPolynomial(const std::vector<Extended>& x, const std::vector<Extended>& y,
                             DenseSystem& system, std::vector<Extended>& c);

// The terms of a polynomial c[0] + c[1] X + ... in ascending power: zero
// coefficients left out; "  +" before a positive term and "  " before a
// negative one (with "  +" first when its text has no minus sign), none
// before the first; a coefficient of exactly 1 at a power >= 1 written as
// the power alone (unless `writeOnes`, when it is written "1*X" as any
// other); "X", "X^2", ... The numbers are written by `format` (a window
// hands over NumberFormat::Current()).
std::string PolynomialTermsText(const std::vector<Extended>& c, const NumberFormat& format, bool writeOnes = false);

// What goes before a written term that is not the first: "  +" before a
// positive coefficient; before a negative one "  " (preceded by "  +" when
// its formatted text, blanks left out, does not begin with "-").
std::string TermJoint(Extended c, const std::string& formatted);

// Newton's divided differences of N points: D[i][0] = x, D[i][1] = y, D[i][k+1]
// the difference of order k from point i + 1 (i = 0..N-1), row-major with N + 1
// columns.
class DividedDifferences {
public:
    void Reset(const std::vector<Extended>& x, const std::vector<Extended>& y);
    int Points() const { return n_; }
    Extended At(int i, int col) const { return d_[static_cast<std::size_t>(i) * (n_ + 1) + col]; }
    // Fills the orders, calling written(order, row, value) (row 1-based, as in
    // the grid) after each value is stored.
    template <class Written>
    void Compute(Written&& written);
    void Compute()
    {
        Compute([](int, int, Extended) {});
    }
    // f[x_b] + f[x_b, x_b+1](u - x_b) + ... with T terms from point b (1-based).
    Extended NewtonValue(int b, int T, Extended u) const;

private:
    Extended& Ref(int i, int col) { return d_[static_cast<std::size_t>(i) * (n_ + 1) + col]; }
    int n_ = 0;
    std::vector<Extended> d_;
};

template <class Written>
void DividedDifferences::Compute(Written&& written)
{
    for (int p = 2; p <= n_; ++p)
        for (int i = 0; i <= n_ - p; ++i) {
            const Extended v = faultguard::Step(
                [&] { return (At(i + 1, p - 1) - At(i, p - 1)) / (At(i + p - 1, 0) - At(i, 0)); });
            Ref(i, p) = v;
            written(p - 1, i + 1, v);
        }
}

}  // namespace interpolation
