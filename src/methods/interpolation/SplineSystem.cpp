/*
 * Fits splines of degree d as one linear system over all pieces and evaluates them, along one axis
 * or over a grid. FitSpline fills the system row by row and returns one polynomial per interval,
 * with coefficients in ascending powers; SplinePiece then selects the interval and AvaliaPolinomio
 * computes the value. FitAt chains these steps, and the two-dimensional routine repeats it along
 * rows and columns. The same DenseSystem serves every fit, because each one resets it first.
 */
#include "methods/interpolation/SplineSystem.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include "numeric/FaultGuard.h"

namespace interpolation {

// {5, 3, 2}, which is 5 + 3x + 2x², becomes {3, 4}. A constant gives an empty polynomial, which
// AvaliaPolinomio evaluates as 0.
tpol DerivaPolinomio(const tpol& p)
{
    if (p.size() <= 1) return tpol{};
    tpol r(p.size() - 1, 0);
    faultguard::Region([&] {
        for (std::size_t k = p.size() - 1; k >= 1; --k) r[k - 1] = static_cast<Extended>(k) * p[k];
    });
    return r;
}

Extended AvaliaPolinomio(const tpol& p, Extended x)
{
    if (p.empty()) return 0;
    return faultguard::Region([&] {
        Extended v = p.back();
        // Horner's scheme from the highest power down: {5, 3, 2} at x = 2 goes 2, 7, 19. The index
        // is tested before it is decremented, so the unsigned k ends the loop correctly at 0.
        for (std::size_t k = p.size() - 1; k-- > 0;) v = v * x + p[k];
        return v;
    });
}

int SplineConditions::Count() const
{
    int c = 0;
    for (bool b : First) c += b ? 1 : 0;
    for (bool b : Last) c += b ? 1 : 0;
    return c;
}

// Picks d - 1 cells, highest derivative order first and both rows of an order before the next: d =
// 3 gives (2,1), (2,2), and d = 4 gives (3,1), (3,2), (2,1). Degree 1 needs none.
std::vector<std::pair<int, int>> DefaultSplineTicks(int d)
{
    std::vector<std::pair<int, int>> cells;
    for (int m = d - 1; m >= 1 && static_cast<int>(cells.size()) < d - 1; --m)
        for (int row = 1; row <= 2 && static_cast<int>(cells.size()) < d - 1; ++row) cells.emplace_back(m, row);
    return cells;
}

long long SplineUnknowns(int points, int d)
{
    // The factors are widened before multiplying so that the product does not overflow an int.
    return static_cast<long long>(d + 1) * static_cast<long long>(points - 1);
}

namespace {
// k!/(k - m)! · x^(k - m) for k = m..d, as the continuity and natural rows use it.
Extended DerivativeWeight(int k, int m, Extended x)
{
    // For k = 3, m = 2, x = 2 the factor is 3 x 2 = 6 and the power is 2, giving 12, the second
    // derivative of x³ at 2.
    Extended f = 1;
    for (int q = k; q > k - m; --q) f = f * static_cast<Extended>(q);
    Extended p = 1;
    for (int q = 0; q < k - m; ++q) p = p * x;
    return f * p;
}
}  // namespace

// With n intervals there are 2n interpolation rows and (d - 1)(n - 1) continuity rows, so exactly
// d - 1 end conditions must complete the (d + 1) n unknowns. A cubic through 4 points has 6 + 4 +
// 2 = 12. T needs at least two points, and `pieces` changes only on success.
bool FitSpline(const std::vector<Extended>& T, const std::vector<Extended>& V, int d,
               const SplineConditions& conditions, DenseSystem& system, std::vector<tpol>& pieces)
{
    const int n = static_cast<int>(T.size()) - 1;
    const std::size_t M = static_cast<std::size_t>(SplineUnknowns(static_cast<int>(T.size()), d));
    system.Reset(M);
    const std::size_t w = static_cast<std::size_t>(d) + 1;
    std::size_t row = 0;
    const bool ok = faultguard::Region([&] {
        // Interpolation rows.
        for (int i = 1; i <= n; ++i)
            for (int e = 0; e < 2; ++e) {
                // Each piece must pass through both of its end points, so an inner point appears
                // in two rows, which also makes the spline itself continuous.
                const std::size_t pt = static_cast<std::size_t>(i - 1 + e);
                Extended p = 1;
                for (std::size_t k = 0; k < w; ++k) {
                    system.M(row, (static_cast<std::size_t>(i) - 1) * w + k) = p;
                    p = p * T[pt];
                }
                system.B(row) = V[pt];
                ++row;
            }
        // Continuity rows.
        for (int m = 1; m <= d - 1; ++m)
            for (int t = 1; t <= n - 1; ++t) {
                for (int k = m; k <= d; ++k) {
                    const Extended wk = DerivativeWeight(k, m, T[static_cast<std::size_t>(t)]);
                    // The derivative of order m from the left piece minus that from the right one
                    // must be 0 at T[t]. The right-hand side is not written, here or in the
                    // natural rows, and relies on the reset.
                    system.M(row, (static_cast<std::size_t>(t) - 1) * w + static_cast<std::size_t>(k)) = wk;
                    system.M(row, static_cast<std::size_t>(t) * w + static_cast<std::size_t>(k)) = -wk;
                }
                ++row;
            }
        // Natural rows: first polynomial at T_0, then the last at T_n.
        for (int side = 0; side < 2; ++side) {
            const std::vector<bool>& ticks = side == 0 ? conditions.First : conditions.Last;
            const Extended x = side == 0 ? T.front() : T.back();
            const std::size_t piece = side == 0 ? 0 : static_cast<std::size_t>(n - 1);
            for (int m = 1; m <= d && m <= static_cast<int>(ticks.size()); ++m) {
                if (!ticks[static_cast<std::size_t>(m - 1)]) continue;
                // Too many conditions stop here, before a row outside the system is written; too
                // few are caught by the row count after the loop.
                if (row >= M) return false;
                for (int k = m; k <= d; ++k)
                    system.M(row, piece * w + static_cast<std::size_t>(k)) = DerivativeWeight(k, m, x);
                ++row;
            }
        }
        if (row != M) return false;
        return system.Solve() == DenseSolveStatus::Solved;
    });
    if (!ok) return false;
    pieces.assign(static_cast<std::size_t>(n), tpol(w, 0));
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        for (std::size_t k = 0; k < w; ++k) pieces[i][k] = system.C(i * w + k);
    return true;
}

// A knot belongs to the piece on its left: for T = {0, 1, 2, 3}, t = 1 gives 0 and t = 1.5 gives
// 1. Values outside the range use the first or last piece, which then extrapolates. T must be
// ascending with at least two points.
std::size_t SplinePiece(const std::vector<Extended>& T, Extended t)
{
    const std::size_t n = T.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        if (t <= T[i + 1]) return i;
    return n - 1;
}

std::string SplinePieceLine(std::size_t i, std::size_t n, const std::string& left, const std::string& right,
                            const tpol& piece, const NumberFormat& format, std::string& terms)
{
    // The bare polynomial text also goes back through `terms`, without the interval wording.
    terms = PolynomialTermsText(piece, format);
    std::string opening;
    if (i == 0) opening = "  Se X<" + right + " então P(X)=";
    else if (i == n - 1) opening = "  Se X>" + left + " então P(X)=";
    else opening = "  Se X esta entre " + left + " e " + right + " entao P(X)=";
    return opening + terms;
}

}  // namespace interpolation

namespace interpolation {

namespace {
// One fit and its value at t; the piece used goes to `piece`.
bool FitAt(const std::vector<Extended>& T, const std::vector<Extended>& V, Extended t, int d,
           const SplineConditions& conditions, DenseSystem& system, std::vector<tpol>& pieces, Extended& value,
           tpol* piece)
{
    if (!FitSpline(T, V, d, conditions, system, pieces)) return false;
    const tpol& p = pieces[SplinePiece(T, t)];
    value = AvaliaPolinomio(p, t);
    if (piece) *piece = p;
    return true;
}
}  // namespace

// Z holds ny rows of nx values, with Z[k nx + j] belonging to X[j] and Y[k]. The rows give r.R at
// x and the columns give r.C at y; the final value comes from a spline through r.C along X. That
// takes ny + nx + 1 fits, and the first failure returns false with r partly filled.
bool InterpolateTwoDimensionalSpline(const std::vector<Extended>& X, const std::vector<Extended>& Y,
                                     const std::vector<Extended>& Z, Extended x, Extended y, int d,
                                     const SplineConditions& conditions, DenseSystem& system,
                                     TwoDimensionalSpline& r)
{
    const std::size_t nx = X.size(), ny = Y.size();
    std::vector<tpol> pieces;
    std::vector<Extended> line;
    r.R.assign(ny, 0);
    r.C.assign(nx, 0);
    for (std::size_t k = 0; k < ny; ++k) {
        line.assign(Z.begin() + static_cast<std::ptrdiff_t>(k * nx), Z.begin() + static_cast<std::ptrdiff_t>((k + 1) * nx));
        if (!FitAt(X, line, x, d, conditions, system, pieces, r.R[k], nullptr)) return false;
    }
    for (std::size_t j = 0; j < nx; ++j) {
        line.resize(ny);
        // A column is gathered in steps of nx: with nx = 3 and ny = 2, column 1 is Z[1], Z[4].
        for (std::size_t k = 0; k < ny; ++k) line[k] = Z[k * nx + j];
        if (!FitAt(Y, line, y, d, conditions, system, pieces, r.C[j], nullptr)) return false;
    }
    return FitAt(X, r.C, x, d, conditions, system, pieces, r.z, &r.piece);
}

}  // namespace interpolation
