/*
 * Checks spline fitting on small cases that can be worked by hand. The ticks say which derivatives
 * are 0 at the first and last points; with the points and the degree they go to FitSpline, which
 * gives one coefficient list per piece. SplinePiece then picks the piece for an x, and the
 * polynomial routines evaluate or differentiate it. Piece texts, fits that must fail and
 * interpolation over a grid are checked too.
 */
#include "methods/interpolation/SplineSystem.h"
#include "numeric/Settings.h"
#include "support/NumberFormats.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace interpolation;
using V = std::vector<Extended>;

namespace {
// Sets the flag of derivative m (counted from 1, so at most d) at the first point for row 1 and at
// the last point for any other row.
SplineConditions Ticks(int d, const std::vector<std::pair<int, int>>& cells)
{
    SplineConditions c{std::vector<bool>(static_cast<std::size_t>(d)), std::vector<bool>(static_cast<std::size_t>(d))};
    for (auto [m, row] : cells) (row == 1 ? c.First : c.Last)[static_cast<std::size_t>(m - 1)] = true;
    return c;
}
}  // namespace

TEST(SplineSystem, PolynomialRoutines)
{
    // Coefficients ascend: {1, 2, 3} is 1 + 2x + 3x^2, which at 2 is 1 + 4 + 12 = 17.
    EXPECT_EQ(DerivaPolinomio({1, 2, 3}), (V{2, 6}));
    EXPECT_EQ(DerivaPolinomio({5}), V{});
    EXPECT_EQ(AvaliaPolinomio({1, 2, 3}, 2), 17);
    EXPECT_EQ(AvaliaPolinomio({-4, 8, -3}, 1.5L), 1.25L);
}

TEST(SplineSystem, DefaultTicks)
{
    // A spline of degree d needs d - 1 end conditions; the defaults take derivatives from order d
    // - 1 down, the first end before the last.
    EXPECT_TRUE(DefaultSplineTicks(1).empty());
    EXPECT_EQ(DefaultSplineTicks(2), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(DefaultSplineTicks(3), (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
    EXPECT_EQ(DefaultSplineTicks(4), (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {2, 1}}));
}

TEST(SplineSystem, LinearAndQuadraticPieces)
{
    RestoreDefaultFormat();
    DenseSystem sys;
    std::vector<tpol> p;
    const V T{0, 1, 2}, Y{0, 1, 0};
    ASSERT_TRUE(FitSpline(T, Y, 1, Ticks(1, {}), sys, p));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (V{0, 1}));
    EXPECT_EQ(p[1], (V{2, -1}));
    EXPECT_EQ(AvaliaPolinomio(p[SplinePiece(T, 1.5L)], 1.5L), 0.5L);
    // A knot belongs to the piece on its left, and points outside the range take the nearest end
    // piece.
    EXPECT_EQ(SplinePiece(T, 1), 0u);
    EXPECT_EQ(SplinePiece(T, -3), 0u);
    EXPECT_EQ(SplinePiece(T, 9), 1u);
    std::string terms;
    const NumberFormat standard = DefaultNumberFormat();
    EXPECT_EQ(SplinePieceLine(0, 2, "0", "1", p[0], standard, terms), "  Se X<1 então P(X)=X");
    EXPECT_EQ(SplinePieceLine(1, 2, "1", "2", p[1], standard, terms), "  Se X>1 então P(X)=2  -1*X");
    EXPECT_EQ(terms, "2  -1*X");
    // The ends are the cells' texts as given; the terms by the format.
    EXPECT_EQ(SplinePieceLine(1, 2, "1", "2", p[1], PointFixedFormat(1), terms), "  Se X>1 então P(X)=2.0  -1.0*X");
    EXPECT_EQ(terms, "2.0  -1.0*X");

    // Slope 0 at the first point makes piece 0 x^2, which reaches X = 1 with slope 2. The second
    // piece is then -4 + 8x - 3x^2: 1.25 at 1.5, with slope 8 - 9 = -1.
    ASSERT_TRUE(FitSpline(T, Y, 2, Ticks(2, {{1, 1}}), sys, p));
    const tpol& q = p[SplinePiece(T, 1.5L)];
    EXPECT_NEAR((double)AvaliaPolinomio(q, 1.5L), 1.25, 1e-15);
    EXPECT_NEAR((double)AvaliaPolinomio(DerivaPolinomio(q), 1.5L), -1, 1e-14);
    EXPECT_NEAR((double)p[0][2], 1, 1e-15);
}

TEST(SplineSystem, NaturalCubicReproducesALine)
{
    DenseSystem sys;
    std::vector<tpol> p;
    const V T{0, 1, 2, 3}, Y{1, 3, 5, 7};
    ASSERT_TRUE(FitSpline(T, Y, 3, Ticks(3, DefaultSplineTicks(3)), sys, p));
    for (Extended x : {-1.0L, 0.5L, 2.25L, 4.0L}) {
        const tpol& q = p[SplinePiece(T, x)];
        EXPECT_NEAR((double)AvaliaPolinomio(q, x), (double)(1 + 2 * x), 1e-14);
        EXPECT_NEAR((double)AvaliaPolinomio(DerivaPolinomio(q), x), 2, 1e-13);
    }
    std::string terms;
    // Only the start is compared, because the coefficients carry rounding.
    EXPECT_EQ(SplinePieceLine(1, 3, "1", "2", p[1], DefaultNumberFormat(), terms).rfind("  Se X esta entre 1 e 2 entao P(X)=", 0), 0u);
}

TEST(SplineSystem, ContradictingOrMissingConditionsFail)
{
    DenseSystem sys;
    // The 7 shows at the end that a failed fit leaves p as it was.
    std::vector<tpol> p{{7}};
    // Two conditions for d = 2: not a square system.
    EXPECT_FALSE(FitSpline({0, 1, 2}, {0, 1, 0}, 2, Ticks(2, {{1, 1}, {1, 2}}), sys, p));
    // One cubic piece with its third derivative 0 at both ends: the same
    // condition twice, a singular system.
    EXPECT_FALSE(FitSpline({0, 1}, {0, 1}, 3, Ticks(3, {{3, 1}, {3, 2}}), sys, p));
    EXPECT_EQ(p, (std::vector<tpol>{{7}}));
    EXPECT_EQ(SplineUnknowns(3, 2), 6);
}

TEST(SplineSystem, TwoDimensionalPlane)
{
    // z = x + y on X = 0, 1, 2 and Y = 0, 1.
    const V X{0, 1, 2}, Y{0, 1}, Z{0, 1, 2, 1, 2, 3};
    DenseSystem sys;
    TwoDimensionalSpline r;
    ASSERT_TRUE(InterpolateTwoDimensionalSpline(X, Y, Z, 0.5L, 0.5L, 1, Ticks(1, {}), sys, r));
    EXPECT_EQ(r.z, 1);
    // R holds one value per Y at x = 0.5, and C one value per X at y = 0.5.
    EXPECT_EQ(r.R, (V{0.5L, 1.5L}));
    EXPECT_EQ(r.C, (V{0.5L, 1.5L, 2.5L}));
    ASSERT_TRUE(InterpolateTwoDimensionalSpline(X, Y, Z, 0.5L, 0.5L, 3, Ticks(3, DefaultSplineTicks(3)), sys, r));
    EXPECT_NEAR((double)r.z, 1, 1e-15);
    const tpol d1 = DerivaPolinomio(r.piece);
    EXPECT_NEAR((double)AvaliaPolinomio(d1, 0.5L), 1, 1e-14);
    EXPECT_NEAR((double)AvaliaPolinomio(DerivaPolinomio(d1), 0.5L), 0, 1e-13);
    EXPECT_FALSE(InterpolateTwoDimensionalSpline(X, Y, Z, 0.5L, 0.5L, 2, Ticks(2, {{1, 1}, {1, 2}}), sys, r));
}
