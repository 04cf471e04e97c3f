/*
 * Checks a polynomial's value, derivatives, integral and chart range against results worked out by
 * hand. Coefficients run from the constant term up, so {1, 2, 3} is 1 + 2x + 3x². DerivativesAt
 * fills the vector it is handed, P itself first, and several tests look at that vector after an
 * exception to see which values were kept.
 */
#include "methods/utilities/PolynomialEvaluator.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>

namespace {

using namespace polynomial;

TEST(PolynomialEvaluatorTest, HornerDerivativesAndIntegralOfTheWorkedExample)
{
    const tPol a{1, 2, 3};
    EXPECT_EQ(ValorPolinomio(a, 2), 17);
    std::vector<Extended> v;
    // Order 3 gives four values: P(2) = 1 + 4 + 12, P'(2) = 2 + 6·2, P'' = 6 and a zero above the
    // degree.
    DerivativesAt(a, 2, 3, v);
    EXPECT_EQ(v, (std::vector<Extended>{17, 14, 6, 0}));
    EXPECT_EQ(Integral(a, 0, 1), 3);
    EXPECT_EQ(Integral(a, 1, 0), -3);
}

TEST(PolynomialEvaluatorTest, DegreeZeroAndOrdersAboveTheDegree)
{
    const tPol a{4};
    std::vector<Extended> v;
    DerivativesAt(a, 9, 4, v);
    EXPECT_EQ(v, (std::vector<Extended>{4, 0, 0, 0, 0}));
    EXPECT_EQ(Integral(a, 2, 5), 12);
    // Order -1 excludes even P itself, so the five values of the previous call must be gone.
    DerivativesAt(a, 9, -1, v);
    EXPECT_TRUE(v.empty());
}

TEST(PolynomialEvaluatorTest, AFaultingDerivativeKeepsTheValuesBeforeIt)
{
    std::vector<Extended> v;
    // The value fits; differentiating doubles the leading coefficient past the range.
    EXPECT_THROW(DerivativesAt(tPol{0, 0, 1e4932L}, 1, 2, v), EOverflow);
    EXPECT_EQ(v, (std::vector<Extended>{1e4932L}));
    // P itself overflows here: Horner reaches about 1e4900 and multiplies it by 1e900. The value
    // left by the previous call must not survive.
    EXPECT_THROW(DerivativesAt(tPol{0, 1e4000L, 1e4000L}, 1e900L, 2, v), EOverflow);
    EXPECT_TRUE(v.empty());
}

// A long run is asked whether to stop as its work mounts up, and a stop
// keeps the values computed so far.
TEST(PolynomialEvaluatorTest, ALongRunIsAskedToStopAndKeepsItsValues)
{
    const tPol a(200'001, 1);  // degree 200000
    std::vector<Extended> v;
    int asked = 0;
    RunCallbacks stopsAtTheThird({}, [&] { return ++asked == 3; });
    EXPECT_THROW(DerivativesAt(a, 0, 1'000, v, stopsAtTheThird), RunStopped);
    EXPECT_EQ(asked, 3);
    ASSERT_FALSE(v.empty());
    EXPECT_LT(v.size(), 1'001u);
    EXPECT_EQ(v[0], 1);  // P(0)
    EXPECT_EQ(v[1], 1);  // P'(0)
    // The stop may come before the second derivative is finished, so that value is checked only
    // when present.
    if (v.size() > 2) {
        EXPECT_EQ(v[2], 2);  // P''(0)
    }
    // Never stopped: every order, asked at least once per kDerivativePumpWork
    // coefficients.
    asked = 0;
    RunCallbacks neverStops({}, [&] { ++asked; return false; });
    DerivativesAt(tPol{1, 2, 3}, 2, 3, v, neverStops);
    EXPECT_EQ(v, (std::vector<Extended>{17, 14, 6, 0}));
    EXPECT_GE(asked, 1);
}

struct ChartCase {
    const char* name;
    ChartFields in;
    Extended xi, xf;
    bool draws;
    ChartFields out;
};

class PolyChart : public ::testing::TestWithParam<ChartCase> {};

TEST_P(PolyChart, CompletesTheDrawingRange)
{
    const ChartCase& c = GetParam();
    ChartFields f = c.in;
    ASSERT_EQ(CompleteChart(f, c.xi, c.xf), c.draws);
    EXPECT_EQ(f.AInf, c.out.AInf);
    EXPECT_EQ(f.ASup, c.out.ASup);
    EXPECT_EQ(f.cen, c.out.cen);
    EXPECT_NEAR(static_cast<double>(f.ceh), static_cast<double>(c.out.ceh), 1e-15);
}

// The third number is the step and the fourth the count of points, ends included: 60 / 0.01 + 1 =
// 6001, 0 + 4·0.5 = 2, and (4 - 0) / (3 - 1) = 2. Limits with neither step nor count draw nothing
// and stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolyChart,
    ::testing::Values(
        ChartCase{"Defaults", {0, 0, 0, 0}, 0, 0, true, {-30, 30, 0.01L, 6001}},
        ChartCase{"FromTheTable", {0, 0, 0, 0}, 0, 10, true, {0, 10, 10.0L / 6000, 6001}},
        ChartCase{"LimitsWithoutStepOrCount", {1, 2, 0, 0}, 0, 0, false, {1, 2, 0, 0}},
        ChartCase{"StepAndCountFromZero", {0, 0, 0.5L, 5}, 0, 0, true, {0, 2, 0.5L, 5}},
        ChartCase{"StepWithRangeFromTable", {0, 0, 0.5L, 5}, 1, 3, true, {1, 3, 0.5L, 5}},
        ChartCase{"CountOnly", {0, 4, 0, 3}, 0, 0, true, {0, 4, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
