// The least-squares polynomials of a table of points, one degree at a time,
// and the derivatives of a fitted polynomial at a point: the normal
// equations of the powers 1, X, ..., X^g solved by elimination with partial
// pivoting, the total squared error D, the standard deviation s and the
// coefficient of determination R²; the derivatives taken exactly by
// differentiating the coefficients.
#pragma once
#include "numeric/DenseSolver.h"
#include "numeric/NumberFormat.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <vector>

// The results of one degree.
struct TReg {
    Extended ErroTotal = 0;
    Extended DesvioPadrao = 0;
    Extended R2 = 0;
    int32_t Grau = 0;
    std::vector<Extended> Coeficientes;  // pf + 1 entries, b_k for k <= Grau, 0 above
};

// The degree fields brought into their limits for n points, in order: pi
// not below 0, pf not above n - 1 and not below pi, p within pi..pf.
struct DegreeFields {
    Extended pi = 0;
    Extended pf = 0;
    Extended p = 0;
};
void ClampDegrees(Extended n, DegreeFields& g);

// The sums of one table that every degree reads: the powers' sums
// Σ X_i^k (k = 0..2 pf), Σ Y_i X_i^k (k = 0..pf), and the mean of Y. The
// powers are PowerInt's; the sums run over the points in order.
class RegressionTable {
public:
    RegressionTable(std::vector<Extended> x, std::vector<Extended> y);
    // Fits degree g into `r` (whose Coeficientes are already sized): false,
    // with r untouched, when the elimination meets an exactly zero pivot or
    // diagonal. Arithmetic faults throw (an overflow of X^k; the square root
    // of a negative quotient when g > n - 1).
    bool Fit(int g, DenseSystem& system, TReg& r);

private:
    Extended PowerSum(int k);
    Extended WeightedSum(int k);
    std::vector<Extended> x_, y_;
    Extended mean_ = 0;
    std::vector<Extended> powerSums_, weightedSums_;
    std::vector<bool> havePower_, haveWeighted_;
};

// The value (k = 0) and the derivatives of order 1..K at x0 of the
// polynomial c_0 + c_1 X + ... + c_p X^p, each order formed by
// differentiating the coefficients in place; orders above p give 0.
std::vector<Extended> PolynomialDerivativesAt(std::vector<Extended> c, int p, int64_t K, Extended x0);

// The polynomial as the window writes it after "A função polinômial é : ":
// zero coefficients left out, "  +" before a later positive term, "  "
// before a later negative one (after "  +" when its text has no minus sign),
// every coefficient written with "*" before X or X^k; the numbers by `format`.
std::string FittedPolynomialText(const std::vector<Extended>& b, int p, const NumberFormat& format);
