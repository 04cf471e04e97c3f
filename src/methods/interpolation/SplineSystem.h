// Splines of any degree d through n + 1 points with strictly increasing
// abscissas: n pieces of degree d whose (d + 1) n coefficients solve one
// dense system of interpolation rows (each piece through the two ends of
// its interval), continuity rows (derivatives 1..d-1 equal at the inner
// points) and d - 1 natural rows (a chosen derivative of the first piece at
// the first point or of the last piece at the last point set to 0).
#pragma once
#include "platform/Extended.h"
#include "numeric/DenseSolver.h"
#include "numeric/NumberFormat.h"
#include <string>
#include <utility>
#include <vector>

namespace interpolation {

// A polynomial by powers: element k is the coefficient of x^k.
using tpol = std::vector<Extended>;

// The derivative, one coefficient shorter: element k - 1 is k · p[k].
tpol DerivaPolinomio(const tpol& p);
// Horner's rule from the highest coefficient.
Extended AvaliaPolinomio(const tpol& p, Extended x);

// The natural conditions: First[m - 1] ticks P_1^(m)(T_first) = 0 and
// Last[m - 1] ticks P_n^(m)(T_last) = 0, m = 1..d.
struct SplineConditions {
    std::vector<bool> First;
    std::vector<bool> Last;
    int Count() const;
};
// The choice the degree routine makes when the count is wrong: d - 1 cells
// visited as (d-1, 1), (d-1, 2), (d-2, 1), (d-2, 2), ... (column = order,
// row 1 first polynomial, row 2 last).
std::vector<std::pair<int, int>> DefaultSplineTicks(int d);

// Unknowns of the system: (d + 1) · (points - 1).
long long SplineUnknowns(int points, int d);

// Builds and solves the system; false when it is singular (or when the
// conditions do not make it square). pieces[i] holds P_(i+1).
bool FitSpline(const std::vector<Extended>& T, const std::vector<Extended>& V, int d,
               const SplineConditions& conditions, DenseSystem& system, std::vector<tpol>& pieces);

// The piece (0-based) an abscissa uses: the first i with t <= T[i + 1], else the last.
std::size_t SplinePiece(const std::vector<Extended>& T, Extended t);

// The memo line of piece i (0-based) of n: its opening words from the trimmed
// cell texts of its ends, then its terms (returned alone in `terms`), the
// numbers written by `format`.
std::string SplinePieceLine(std::size_t i, std::size_t n, const std::string& left, const std::string& right,
                            const tpol& piece, const NumberFormat& format, std::string& terms);

}  // namespace interpolation

namespace interpolation {

// The two-dimensional spline at (x, y) on the table Z (row-major, row k of Y,
// column j of X): a spline along X through every row at x (R), along Y
// through every column at y (C), then along X through C at x (z), with the
// coefficients of the piece that gave z. The same degree and conditions
// serve every fit; false as soon as one system is singular.
struct TwoDimensionalSpline {
    std::vector<Extended> R;
    std::vector<Extended> C;
    Extended z = 0;
    tpol piece;
};
bool InterpolateTwoDimensionalSpline(const std::vector<Extended>& X, const std::vector<Extended>& Y,
                                     const std::vector<Extended>& Z, Extended x, Extended y, int d,
                                     const SplineConditions& conditions, DenseSystem& system,
                                     TwoDimensionalSpline& result);

}  // namespace interpolation
