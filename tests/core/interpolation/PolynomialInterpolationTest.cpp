/*
 * Checks interpolation through points with free spacing: Lagrange's formula, the polynomial with
 * its coefficients, rational functions, Newton's divided differences and Lagrange on a
 * two-dimensional grid. The points are first searched for equal or unordered pairs, since equal x
 * values make the systems singular. The polynomial and the rational function come from a linear
 * system and report failure by returning false. Their coefficients are stored from the constant
 * upwards, the order in which the term text is written.
 */
#include "methods/interpolation/PolynomialInterpolation.h"
#include "methods/interpolation/TwoDimensionalLagrange.h"
#include "numeric/Settings.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <utility>

using namespace interpolation;
using V = std::vector<Extended>;

namespace {
void ExpectClose(Extended got, Extended want, const char* what)
{
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(want), 1e-15 * (1 + std::fabs((double)want)))
        << what;
}
}  // namespace

TEST(PolynomialInterpolation, PairChecksNameTheLastPair)
{
    int i = 0, j = 0;
    EXPECT_TRUE(LastEqualPair({1, 2, 1}, i, j));
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(1, 3));
    // Indices count from 1. Of the three equal pairs the last one, (2, 3), is named.
    EXPECT_TRUE(LastEqualPair({1, 1, 1}, i, j));
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(2, 3));
    EXPECT_FALSE(LastEqualPair({0, 1, 2}, i, j));
    EXPECT_TRUE(LastUnorderedPair({1, 3, 2}, i, j));
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(2, 3));
    // Equal neighbours count as unordered, so the check asks for strictly rising values.
    EXPECT_TRUE(LastUnorderedPair({1, 1}, i, j));
    EXPECT_FALSE(LastUnorderedPair({1, 2, 3}, i, j));
}

TEST(PolynomialInterpolation, LagrangeValueAndPolynomial)
{
    EXPECT_EQ(LagrangeValue({1, 2}, {1, 3}, 1.5L), 2);
    ExpectClose(LagrangeValue({0, 1, 2, 3}, {0, 1, 8, 27}, 2.5L), 15.625L, "cubic");
    DenseSystem sys;
    V c;
    ASSERT_TRUE(InterpolatingPolynomial({1, 2}, {1, 3}, sys, c));
    EXPECT_EQ(c, (V{-1, 2}));
    ASSERT_TRUE(InterpolatingPolynomial({0, 1, 2}, {0, 0, 0}, sys, c));
    EXPECT_EQ(c, (V{0, 0, 0}));
    // The marker value 9 would be lost if the failing call cleared or resized the vector.
    c = {9};
    EXPECT_FALSE(InterpolatingPolynomial({1, 1}, {1, 2}, sys, c));
    EXPECT_EQ(c, (V{9}));  // kept on failure
}

TEST(PolynomialInterpolation, TermTexts)
{
    const NumberFormat standard = DefaultNumberFormat(), fixed = PointFixedFormat(2);
    struct Case {
        V c;
        // A reference, so both formats must be locals that outlive the array of cases.
        const NumberFormat& format;
        const char* text;
    };
    // Zero terms vanish together with their joint, so the text can start with X, and a zero
    // polynomial gives an empty text.
    const Case cases[] = {
        {{-1, 2}, standard, "-1  +2*X"},
        {{1, -2, 0.5L}, standard, "1  -2*X  +0,5*X^2"},
        {{0, 0, 0}, standard, ""},
        {{0, 1, 1}, standard, "X  +X^2"},
        {{0, -1, 0, -1}, standard, "-1*X  -1*X^3"},
        {{3}, standard, "3"},
        // The numbers by the format handed over; a negative coefficient whose
        // text lost its sign in the rounding gets the "+" joint as well.
        {{1, -2, 0.5L}, fixed, "1.00  -2.00*X  +0.50*X^2"},
        {{1, -0.001L}, fixed, "1.00  +  0.00*X"},
    };
    for (const Case& c : cases) EXPECT_EQ(PolynomialTermsText(c.c, c.format), c.text);
}

TEST(PolynomialInterpolation, RationalInterpolants)
{
    RestoreDefaultFormat();
    DenseSystem sys;
    RationalFunction r;
    ASSERT_TRUE(RationalInterpolant({0, 1, 2}, {1, 2, 5}, 2, 0, sys, r));
    EXPECT_EQ(r.P, (V{1, 0, 1}));
    EXPECT_EQ(r.Q, (V{1}));
    Extended p, q;
    RationalParts(r, 0.5L, p, q);
    EXPECT_EQ(p / q, 1.25L);

    // The constant of the denominator is fixed at 1. The fit is 1 / (1 + x), which gives 0.5 at x
    // = 1 and 0.25 at x = 3.
    ASSERT_TRUE(RationalInterpolant({0, 1}, {1, 0.5L}, 0, 1, sys, r));
    EXPECT_EQ(r.P, (V{1}));
    EXPECT_EQ(r.Q, (V{1, 1}));
    RationalParts(r, 3, p, q);
    EXPECT_EQ(p / q, 0.25L);
    // Numerator and denominator are returned apart so that a caller can see the pole at x = -1
    // before dividing.
    RationalParts(r, -1, p, q);
    EXPECT_EQ(q, 0);

    EXPECT_FALSE(RationalInterpolant({0, 0}, {1, 1}, 1, 0, sys, r));

    long long n = 7, m = 2;
    // Five points fix five coefficients, so the degrees must add up to 4. The first is clamped to
    // 0..4 and the second becomes the remainder, whatever was passed in.
    RationalDegrees(5, n, m);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(m, 0);
    n = -1;
    m = 9;
    RationalDegrees(3, n, m);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(m, 2);
}

TEST(PolynomialInterpolation, DividedDifferencesOfSquares)
{
    DividedDifferences dd;
    dd.Reset({1, 2, 3, 4}, {1, 4, 9, 16});
    std::map<std::pair<int, int>, Extended> cells;
    dd.Compute([&](int k, int r, Extended v) { cells[{k, r}] = v; });
    const std::map<std::pair<int, int>, Extended> expected{
        {{1, 1}, 3}, {{1, 2}, 5}, {{1, 3}, 7}, {{2, 1}, 1}, {{2, 2}, 1}, {{3, 1}, 0}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(dd.NewtonValue(1, 3, 2.5L), 6.25L);
    EXPECT_EQ(dd.NewtonValue(2, 3, 2.5L), 6.25L);
    EXPECT_EQ(dd.NewtonValue(2, 2, 2.5L), 6.5L);
    EXPECT_EQ(dd.NewtonValue(1, 4, 0), 0);
}

TEST(TwoDimensionalLagrange, PlaneThroughTheUnitSquare)
{
    // z = x + y on X = 0, 1 and Y = 0, 1.
    const V X{0, 1}, Y{0, 1}, z{0, 1, 1, 2};
    // First each line of the grid is interpolated, giving 0.5 and 1.5, and then these two values
    // give 1.
    TwoDimensionalLagrange r = InterpolateTwoDimensional(X, Y, z, 0.5L, 0.5L);
    EXPECT_EQ(r.z, 1);
    EXPECT_EQ(r.R, (V{0.5L, 1.5L}));
    EXPECT_EQ(r.C, (V{0.5L, 1.5L}));
    r = InterpolateTwoDimensional(X, Y, z, -1, 0);
    EXPECT_EQ(r.z, -1);

    // The index counts from 1 and is the place where the value would be inserted. A value already
    // present returns its own place with isNew false, and one beyond the end gets the size plus 1.
    InsertPlace p = PlaceAmong(X, 0.5L);
    EXPECT_EQ(p.index, 2);
    EXPECT_TRUE(p.isNew);
    p = PlaceAmong(X, 1);
    EXPECT_EQ(p.index, 2);
    EXPECT_FALSE(p.isNew);
    p = PlaceAmong(X, -3);
    EXPECT_EQ(p.index, 1);
    p = PlaceAmong(X, 7);
    EXPECT_EQ(p.index, 3);
    EXPECT_TRUE(p.isNew);
}
