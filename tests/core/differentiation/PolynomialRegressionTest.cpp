// The least-squares polynomials of menu 4.7: the degree limits, the fit of
// one degree with its statistics and failures, the derivatives of a fitted
// polynomial and its formula text.
#include "methods/differentiation/PolynomialRegression.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using Vec = std::vector<Extended>;

TEST(PolynomialRegression, DegreeLimits)
{
    struct Case {
        Extended n;
        DegreeFields before, after;
    };
    const Case cases[] = {
        {4, {0, 6, 2}, {0, 3, 2}},
        {4, {-1, 2, -3}, {0, 2, 0}},
        {4, {1, 3, 7}, {1, 3, 3}},
        // A lowest degree above n - 1 lifts the highest one with it.
        {4, {5, 2, 0}, {5, 5, 5}},
        {1, {0, 6, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        DegreeFields g = c.before;
        ClampDegrees(c.n, g);
        EXPECT_EQ(g.pi, c.after.pi);
        EXPECT_EQ(g.pf, c.after.pf);
        EXPECT_EQ(g.p, c.after.p);
    }
}

TReg FitTable(RegressionTable& t, int g, int pf, bool& ok)
{
    TReg r;
    r.Grau = g;
    r.Coeficientes.assign(static_cast<std::size_t>(pf) + 1, 0);
    DenseSystem s;
    ok = t.Fit(g, s, r);
    return r;
}

TEST(PolynomialRegression, StatisticsOfALineAndItsSpecialCases)
{
    RegressionTable t({0, 1, 2}, {1, 3, 5});
    bool ok = false;
    // Degree 0: the mean, residuals -2, 0, 2.
    TReg r = FitTable(t, 0, 2, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.Coeficientes, (Vec{3, 0, 0}));
    EXPECT_EQ(r.ErroTotal, 8);
    EXPECT_EQ(r.R2, 0);
    EXPECT_EQ(r.DesvioPadrao, 2);
    // Degree 1 passes through every point: D = 0 gives R² = 1.
    r = FitTable(t, 1, 2, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.Coeficientes, (Vec{1, 2, 0}));
    EXPECT_EQ(r.ErroTotal, 0);
    EXPECT_EQ(r.R2, 1);
    EXPECT_EQ(r.DesvioPadrao, 0);
    // Degree 2 with three points: no degree of freedom left, s = 0.
    r = FitTable(t, 2, 2, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.DesvioPadrao, 0);
    EXPECT_NEAR(static_cast<double>(r.Coeficientes[1]), 2, 1e-15);
    // Every Y equal: D = 0 and St = 0, R² = 1.
    RegressionTable equal({0, 1, 2, 5}, {7, 7, 7, 7});
    r = FitTable(equal, 0, 0, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.ErroTotal, 0);
    EXPECT_EQ(r.R2, 1);
    // The points in another order give the same fit.
    RegressionTable swappedOne({2, 0, 1}, {5, 1, 3});
    r = FitTable(swappedOne, 1, 1, ok);
    EXPECT_EQ(r.Coeficientes, (Vec{1, 2}));
}

TEST(PolynomialRegression, ZeroPivotFailsThatDegreeOnly)
{
    RegressionTable t({0, 0}, {1, 2});
    bool ok = false;
    TReg r = FitTable(t, 0, 1, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.Coeficientes[0], 1.5L);
    r = FitTable(t, 1, 1, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(r.Coeficientes, (Vec{0, 0}));
    EXPECT_EQ(r.ErroTotal, 0);
    // Powers beyond the range overflow.
    RegressionTable large({1e3000L, 2}, {1, 2});
    EXPECT_THROW(FitTable(large, 1, 1, ok), EOverflow);
}

TEST(PolynomialRegression, DerivativesAndFormulaText)
{
    // 1,5 - 2X + 0,5X² at 2: -0,5, then 0, 1 and 0 from order 3 on.
    EXPECT_EQ(PolynomialDerivativesAt({1.5L, -2, 0.5L}, 2, 4, 2), (Vec{-0.5L, 0, 1, 0, 0}));
    EXPECT_EQ(PolynomialDerivativesAt({1, 2}, 1, 3, 0), (Vec{1, 2, 0, 0}));
    EXPECT_EQ(PolynomialDerivativesAt({4}, 0, 0, 9), (Vec{4}));
    const NumberFormat standard = DefaultNumberFormat(), fixed = PointFixedFormat(2);
    struct Case {
        Vec b;
        int p;
        const NumberFormat& format;
        const char* text;
    };
    const Case cases[] = {
        {{1.5L, -2, 0.5L}, 2, standard, "1,5  -2*X  +0,5*X^2"},
        {{1, 2}, 1, standard, "1  +2*X"},
        {{0, 1, 0, -1}, 3, standard, "1*X  -1*X^3"},
        {{0, 0}, 1, standard, ""},
        // Only the coefficients up to p are written.
        {{1, 2, 3}, 1, standard, "1  +2*X"},
        {{1.5L, -2, 0.5L}, 2, fixed, "1.50  -2.00*X  +0.50*X^2"},
    };
    for (const Case& c : cases) EXPECT_EQ(FittedPolynomialText(c.b, c.p, c.format), c.text);
}

}  // namespace
