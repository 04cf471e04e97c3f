// Composite Newton-Cotes sums from the window's table.
#include "methods/integration/NewtonCotesRule.h"
#include "platform/NumberText.h"
#include "tables/NewtonCotesTables.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The table is loaded once for the suite and shared through a static pointer, so no test may
// change it. It is freed only after the last test of the suite.
class Cotes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        table = new NewtonCotesTables;
        table->CarregaTabelaCotes();
    }
    static void TearDownTestSuite() { delete table; }
    static NewtonCotesTables* table;
};
NewtonCotesTables* Cotes::table = nullptr;

struct Row {
    int64_t k;
    Extended y, c;
    int64_t panel;
    bool shared;
};
// Keeps the rows in call order, so an index into l is the position at which the sum reported the
// point.
class RecordedRows : public CotesPoints {
public:
    std::vector<Row> l;
    void Point(int64_t k, Extended y, Extended c, int64_t j, bool p) override { l.push_back({k, y, c, j, p}); }
};

Extended Quadratic(Extended x) { return x * x + 2; }

TEST_F(Cotes, DefaultsOpenMidpointFormula)
{
    auto f = Quadratic;
    RecordedRows d;
    Extended h = 0;
    // Two panels of two steps over [0, 2] give h = 2 / 4 = 0.5. Only the midpoints k = 1 and 3
    // count: f(0.5) + f(1.5) = 2.25 + 4.25 = 6.5, times the panel width 1.
    const Extended I = NewtonCotesSum(*table, {true, true, 2}, 2, 0, 2, f, d, &h);
    EXPECT_EQ(h, 0.5L);
    ASSERT_EQ(d.l.size(), 2u);
    EXPECT_EQ(d.l[0].k, 1);
    EXPECT_EQ(d.l[1].k, 3);
    EXPECT_EQ(d.l[0].c, 1);
    EXPECT_EQ(I, 6.5L);
}

TEST_F(Cotes, ClosedTrapezoidsShareThePanelEnds)
{
    auto f = Quadratic;
    RecordedRows d;
    // With h = 1 the weights 1, 2, 1 meet f = 2, 3, 6, so the sum is 14 / 2 = 7. The inner point x
    // = 1 ends one panel and starts the next. It must arrive as one row with the joined weight 2,
    // not as two rows.
    const Extended I = NewtonCotesSum(*table, {false, true, 1}, 2, 0, 2, f, d);
    ASSERT_EQ(d.l.size(), 3u);
    EXPECT_EQ(d.l[1].c, 2);
    EXPECT_TRUE(d.l[1].shared);
    EXPECT_EQ(d.l[1].panel, 1);
    EXPECT_EQ(d.l[2].c, 1);
    EXPECT_EQ(I, 7);
}

TEST_F(Cotes, ExactAndRealCoefficientsAgree)
{
    auto f = Quadratic;
    RecordedRows a, b;
    // One panel of two steps is Simpson's rule: (2 + 4 * 3 + 6) / 3 = 20 / 3, exact for a
    // quadratic. The second flag picks integer or real coefficients, and both must lead to the
    // same integral.
    const Extended integers = NewtonCotesSum(*table, {false, true, 2}, 1, 0, 2, f, a);
    const Extended reals = NewtonCotesSum(*table, {false, false, 2}, 1, 0, 2, f, b);
    EXPECT_NEAR(static_cast<double>(integers), 20.0 / 3, 1e-17);
    EXPECT_NEAR(static_cast<double>(reals), static_cast<double>(integers), 1e-17);
}

TEST_F(Cotes, ClosedPanelsListNsPlusOnePoints)
{
    auto f = [](Extended x) { return x; };
    for (int s : {1, 3, 6}) {
        for (int N : {1, 2, 5}) {
            RecordedRows d;
            NewtonCotesSum(*table, {false, false, s}, N, 1, 4, f, d);
            // N panels of s + 1 points share N - 1 ends, which leaves N * s + 1 rows. For s = 3
            // and N = 2 that is 7 rows, the last with k = 6.
            EXPECT_EQ(static_cast<int>(d.l.size()), N * s + 1);
            EXPECT_EQ(d.l.back().k, N * s);
        }
    }
    // Open formulas: N (s - 1) points, none at an end.
    RecordedRows d;
    NewtonCotesSum(*table, {true, false, 5}, 3, 0, 1, f, d);
    EXPECT_EQ(d.l.size(), 12u);
}

TEST_F(Cotes, FormulaGridLayouts)
{
    auto fmt = [](Extended x) { return FloatToStrF(x, TFloatFormat::ffGeneral, 18, 0); };
    // The conversion to a plain function pointer works only while the lambda captures nothing.
    std::string (*format)(Extended) = fmt;
    auto opened = CotesFormulaLines(*table, {true, true, 2}, format);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], (std::pair<std::string, std::string>{"Numerador:", "2"}));
    EXPECT_EQ(opened[1], (std::pair<std::string, std::string>{"Denominador:", "1"}));
    EXPECT_EQ(opened[2], (std::pair<std::string, std::string>{"Coef.:1 = ", "1"}));
    // Two rows for numerator and denominator come before the five coefficients, so closed[4] is
    // the third coefficient.
    auto closed = CotesFormulaLines(*table, {false, true, 4}, format);
    ASSERT_EQ(closed.size(), 7u);
    EXPECT_EQ(closed[1].second, "45");
    EXPECT_EQ(closed[2], (std::pair<std::string, std::string>{"Coef.:1 = ", "7"}));
    EXPECT_EQ(closed[4].second, "12");
    // Real coefficients have no common fraction, so the list holds coefficient rows alone: two
    // interior points here, two trapezoid ends below.
    EXPECT_EQ(CotesFormulaLines(*table, {true, false, 3}, format).size(), 2u);
    auto reals = CotesFormulaLines(*table, {false, false, 1}, format);
    ASSERT_EQ(reals.size(), 2u);
    EXPECT_EQ(reals[0].second, "0,5");
}

TEST(CotesBounds, FormulaSizeField)
{
    EXPECT_EQ(ClampCotesFormula(60, true, true), 30);
    EXPECT_EQ(ClampCotesFormula(1, false, true), 1);
    // An open formula uses s - 1 points per panel, so size 1 would leave none and the lower bound
    // is 2. A closed one may go down to 1.
    EXPECT_EQ(ClampCotesFormula(1, true, true), 2);
    EXPECT_EQ(ClampCotesFormula(200, false, false), 102);
}

}  // namespace
