// IntegraEixo over constant and variable limits, closed and Gauss forms,
// with its cadence and its stop.
#include "methods/integration/MultipleIntegral.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "tables/UConstantes.h"
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Constant limits per axis, as the constant-limits window reads them.
struct Box {
    Extended a[5] = {}, b[5] = {};
    int64_t n[5] = {};
    // Fills in only the constant limits and counts; lower, upper, count and step of the axes are
    // left as they were.
    void SetAxes(MultipleIntegralRun& run) const
    {
        for (int e = 0; e < 5; ++e) {
            run.Axes[e].a = a[e];
            run.Axes[e].b = b[e];
            run.Axes[e].n = n[e];
        }
    }
};

// Keeps the evaluation count passed at each cadence and can raise the stop at a chosen one. The
// default -1 matches no size, so the run then goes to its end.
class Hook : public RunControl {
public:
    std::vector<int64_t> cadences;
    bool idle = false;
    int64_t stopAtCadence = -1;

protected:
    bool StopRequested() override { return idle; }
    void Cadence(long long c) override
    {
        cadences.push_back(c);
        if (static_cast<int64_t>(cadences.size()) == stopAtCadence) idle = true;
    }
};

// Bundles a run with its hook and its integrand so that all three live equally long. The integrand
// reaches run.Var through this, so an object must stay where it is once RunWith has set it.
struct CurrentRun {
    MultipleIntegralRun run;
    Hook hook;
    std::function<Extended()> integrand;
    // Axes set by the caller.
    Extended RunWith(int dim, std::function<Extended(const Extended*)> f)
    {
        integrand = [this, f] { return f(run.Var); };
        run.IntegrandFn = integrand;
        run.Run = &hook;
        // Dimension is the index of the innermost axis, not the number of axes: 0 is a simple
        // integral, 2 a triple one. The integration starts at axis 0, the outermost, and works
        // inwards.
        run.Dimension = dim;
        return run.IntegraEixo(0);
    }
    Extended RunWith(const Box& box, int dim, std::function<Extended(const Extended*)> f)
    {
        box.SetAxes(run);
        return RunWith(dim, std::move(f));
    }
};

TEST(IntegraEixo, TripleOfTheDefaultIntegrandOverTheUnitCube)
{
    Box c;
    for (int e = 0; e < 3; ++e) {
        c.a[e] = 0;
        c.b[e] = 1;
        c.n[e] = 3;
    }
    CurrentRun ex;
    const Extended I = ex.RunWith(c, 2, [](const Extended* v) { return v[0] * v[0] + 2 * v[1] + v[2]; });
    // 1/3 + 2 * 1/2 + 1/2 = 11/6. Simpson with 3 points is exact for these powers, so only
    // rounding is left, and 3 * 3 * 3 points give the 27 evaluations.
    EXPECT_NEAR(static_cast<double>(I), 11.0 / 6, 1e-17);
    EXPECT_EQ(ex.run.Evaluations, 27);
}

TEST(IntegraEixo, SimpleAndRulesPerAxis)
{
    Box c;
    c.a[0] = 0;
    c.b[0] = 1;
    c.n[0] = 3;
    CurrentRun ex;
    EXPECT_NEAR(static_cast<double>(ex.RunWith(c, 0, [](const Extended* v) { return v[0] * v[0]; })), 1.0 / 3, 1e-18);
    EXPECT_EQ(ex.run.Evaluations, 3);

    // 4, 3 and 2 points: 3/8, 1/3 and trapezoids, each exact for x^3, y^2, z.
    Box d;
    // Each axis takes its rule from its own count, so one run mixes three different rules.
    const int64_t n[] = {4, 3, 2};
    for (int e = 0; e < 3; ++e) {
        d.a[e] = 0;
        d.b[e] = 1;
        d.n[e] = n[e];
    }
    CurrentRun ex2;
    const Extended I = ex2.RunWith(d, 2, [](const Extended* v) { return v[0] * v[0] * v[0] + v[1] * v[1] + v[2]; });
    EXPECT_NEAR(static_cast<double>(I), 0.25 + 1.0 / 3 + 0.5, 1e-17);
    EXPECT_EQ(MultipleRuleText(AxisRuleKindOf(4, false), 'X'), "Segunda de Simpson(X)  ");
    EXPECT_EQ(MultipleRuleText(AxisRuleKindOf(3, false), 'Y'), "Primeira de Simpson(Y)  ");
    EXPECT_EQ(MultipleRuleText(AxisRuleKindOf(2, false), 'Z'), "Trapézio(Z)  ");
}

// "Dupla", x from 0 to 1 with 3 points, y from 0 to x.
struct VariableCase {
    // Swaps the limits of y, which turns the sign of the integral and must leave the number of
    // evaluations alone.
    bool swapped;
    // ny is the count of the inner axis and hy its step; with a step of 0 the count alone decides.
    Extended ny, hy;
    Extended integral;
    int64_t evaluations;
};

TEST(IntegraEixo, VariableLimitsCountsAndSigns)
{
    const VariableCase cases[] = {
        {false, 3, 0, 0.125L, 9},
        {true, 3, 0, -0.125L, 9},
        {false, 2, 0.25L, 0.125L, 10},
        {false, 5, 0.5L, 0.125L, 12},
    };
    for (const VariableCase& c : cases) {
        CurrentRun ex;
        ex.run.Axes[0].b = 1;
        ex.run.Axes[0].n = 3;
        // Reads the outer variable at the moment of the call, so the inner limit follows x from
        // one y run to the next.
        auto x = [&] { return ex.run.Var[0]; };
        auto zero = [] { return Extended{0}; };
        AxisRange& y = ex.run.Axes[1];
        if (c.swapped) {
            y.lower = x;
            y.upper = zero;
        } else {
            y.lower = zero;
            y.upper = x;
        }
        y.count = c.ny;
        y.step = c.hy;
        const Extended I = ex.RunWith(1, [](const Extended* v) { return v[0] * v[1]; });
        EXPECT_EQ(ex.run.Evaluations, c.evaluations) << c.ny << " " << static_cast<double>(c.hy);
        EXPECT_NEAR(static_cast<double>(I), static_cast<double>(c.integral), 1e-18);
    }
}

// The width divided by the step gives the sub-intervals, and the count is the lower bound: 0.5 /
// 0.25 = 2 sub-intervals are 3 points, while 1 / 0.5 would be 3 points and is raised to 5. A range
// of no width with a step set needs just 2 points. The Gauss form counts sub-intervals instead: 1
// / 0.3 gives 3, 1 / 0.8 gives way to the count 2, and the least is 1.
TEST(IntegraEixo, InnerAxisCountRules)
{
    EXPECT_EQ(InnerAxisPoints(0, 0.5L, 2, 0.25L), 3);
    EXPECT_EQ(InnerAxisPoints(0, 1, 2, 0.25L), 5);
    EXPECT_EQ(InnerAxisPoints(0, 0, 5, 0.5L), 2);
    EXPECT_EQ(InnerAxisPoints(0, 1, 5, 0.5L), 5);
    EXPECT_EQ(InnerAxisPoints(0, 1, 0, 0), 2);
    EXPECT_EQ(InnerAxisSubintervals(0, 1, 2, 0.1L), 10);
    EXPECT_EQ(InnerAxisSubintervals(0, 1, 2, 0.8L), 2);
    EXPECT_EQ(InnerAxisSubintervals(0, 1, 0, 0.3L), 3);
    EXPECT_EQ(InnerAxisSubintervals(0, 0, 0, 0), 1);
}

// Loads the Gauss table once for the whole suite and shares it among the tests. The fixture owns
// it and the runs only hold the pointer, so no run may outlive the suite.
class GaussTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        table = new TConstantes;
        table->CarregaTabelaGauss();
    }
    static void TearDownTestSuite()
    {
        delete table;
        table = nullptr;
    }
    static TConstantes* table;
};
TConstantes* GaussTest::table = nullptr;

// In the Gauss form n counts sub-intervals, and each has GaussPoints nodes: 4 * 2 = 8 evaluations.
// Two nodes are exact up to the third degree, so x^2 + 2 over [0, 2] gives 8/3 + 4 = 20/3.
TEST_F(GaussTest, GaussAxisRunsCountNodes)
{
    Box c;
    c.a[0] = 0;
    c.b[0] = 2;
    c.n[0] = 4;
    CurrentRun ex;
    ex.run.Form = AxisForm::Gauss;
    ex.run.TabelaGauss = table;
    ex.run.GaussPoints = 2;
    EXPECT_NEAR(static_cast<double>(ex.RunWith(c, 0, [](const Extended* v) { return v[0] * v[0] + 2; })), 20.0 / 3, 1e-17);
    EXPECT_EQ(ex.run.Evaluations, 8);

    CurrentRun ex2;
    ex2.run.Form = AxisForm::Gauss;
    ex2.run.TabelaGauss = table;
    ex2.run.GaussPoints = 2;
    // y from 0 to x in one sub-interval.
    ex2.run.Axes[0].b = 1;
    ex2.run.Axes[0].n = 1;
    auto x = [&] { return ex2.run.Var[0]; };
    auto zero = [] { return Extended{0}; };
    ex2.run.Axes[1].lower = zero;
    ex2.run.Axes[1].upper = x;
    ex2.run.Axes[1].count = 1;
    // The inner integral leaves x^3 / 2, which two nodes still integrate exactly to 1/8. One
    // sub-interval with two nodes per axis makes 2 * 2 = 4 evaluations.
    EXPECT_NEAR(static_cast<double>(ex2.RunWith(1, [](const Extended* v) { return v[0] * v[1]; })), 0.125, 1e-18);
    EXPECT_EQ(ex2.run.Evaluations, 4);
}

// Gauss nodes lie strictly inside their sub-interval, so a function with a pole at a limit can
// still be integrated. The integrand throws if a node reaches 0 or 1.
TEST_F(GaussTest, NodesNeverTouchTheLimits)
{
    Box c;
    c.a[0] = 0;
    c.b[0] = 1;
    c.n[0] = 3;
    CurrentRun ex;
    ex.run.Form = AxisForm::Gauss;
    ex.run.TabelaGauss = table;
    ex.run.GaussPoints = 5;
    EXPECT_NO_THROW(ex.RunWith(c, 0, [](const Extended* v) {
        if (v[0] <= 0 || v[0] >= 1) throw EZeroDivide();
        return v[0];
    }));
}

// A triple Gauss run of a typed integrand, its innermost nodes evaluated one
// at a time or in one batch per sub-interval.
struct GaussDoParser {
    MultipleIntegralRun run;
    TExpressionParser parser;
    int index = -1;
    Extended RunWith(const TConstantes* table, const char* formula, bool batched, const Box& box, int m)
    {
        // The formulas are typed with decimal commas, such as 0,5, so the separators must be set
        // before the formula is parsed.
        SeparatorScope separators(",", ".");
        const char* names[] = {"x", "y", "z"};
        // Binds the names to the addresses of run.Var, so the parser reads the current nodes
        // without being handed them. The object must not move after this.
        for (int r = 0; r < 3; ++r) parser.DefineVariable(names[r], &run.Var[r]);
        index = parser.AddExpression(formula);
        auto oneByOne = [this] { return parser.EvaluateExpression(index); };
        // Evaluates n nodes of one variable in a single call: v points to the variable that
        // changes, xs holds its nodes, ys takes the results, and doneCount tells how many were
        // finished if a fault breaks off the batch.
        auto batch = [this](Extended* v, const Extended* xs, Extended* ys, std::size_t n, std::size_t* doneCount) {
            parser.EvaluateBatch(index, v, xs, ys, n, doneCount);
        };
        run.IntegrandFn = oneByOne;
        // The single-node function is set either way; the batch function is added to it and not
        // put in its place.
        if (batched) run.BatchIntegrandFn = batch;
        run.Form = AxisForm::Gauss;
        run.TabelaGauss = table;
        run.GaussPoints = m;
        box.SetAxes(run);
        run.Dimension = 2;
        return run.IntegraEixo(0);
    }
};

TEST_F(GaussTest, BatchEvaluationGivesTheSameBitsAndTheSameFaults)
{
    Box c;
    for (int e = 0; e < 3; ++e) {
        c.a[e] = 0;
        c.b[e] = 1;
        c.n[e] = 2;
    }
    // In the first the innermost variable is not the formula's most used one.
    for (const char* f : {"x * x + 2 * y + z", "exp(-z*x)/(1+y*y)+sqrt(z)"}) {
        GaussDoParser oneByOne, batched;
        const Extended a = oneByOne.RunWith(table, f, false, c, 7);
        const Extended b = batched.RunWith(table, f, true, c, 7);
        // There is no tolerance because the batch must add the same values in the same order. 7
        // nodes in 2 sub-intervals make 14 evaluations per axis, 14^3 = 2744 in all, and a batch
        // has to count its nodes singly.
        EXPECT_EQ(a, b) << f;
        EXPECT_EQ(oneByOne.run.Evaluations, batched.run.Evaluations) << f;
        EXPECT_EQ(batched.run.Evaluations, 2 * 7 * 2 * 7 * 2 * 7) << f;
    }
    EXPECT_NEAR(static_cast<double>(GaussDoParser().RunWith(table, "x * x + 2 * y + z", true, c, 7)), 1.0 / 3 + 1 + 0.5,
                1e-15);

    // m 5 on [0; 1] has its middle node at 0,5: the third evaluation of the
    // first sub-interval divides by zero; either way the same fault.
    Box unitBox;
    for (int e = 0; e < 3; ++e) {
        unitBox.a[e] = 0;
        unitBox.b[e] = 1;
        // One sub-interval matters: with two, 0.5 would be the joint between them, which no node
        // touches, and nothing would divide by zero.
        unitBox.n[e] = 1;
    }
    for (bool batch : {false, true}) {
        GaussDoParser g;
        EXPECT_THROW(g.RunWith(table, "1/(z-0,5)", batch, unitBox, 5), EZeroDivide) << batch;
    }
}

TEST_F(GaussTest, ASumThatOverflowsBeforeAFaultingNodeIsTheFaultReported)
{
    // m 3: weights 5/9, 8/9, 5/9. Two huge values overflow the sum at the
    // second node; the third node's evaluation would divide by zero.
    Box c;
    c.a[0] = 0;
    c.b[0] = 1;
    c.n[0] = 1;
    // Weighted, the first two values are about 0.61e4932 and 0.98e4932. Each fits, but their sum
    // of 1.59e4932 is above the limit of about 1.19e4932.
    std::function<Extended(std::size_t)> value = [](std::size_t j) -> Extended {
        if (j == 2) throw EZeroDivide();
        return 1.1e4932L;
    };
    std::size_t currentNode = 0;
    auto oneByOne = [&] { return value(currentNode++); };
    // By the time the third node throws, doneCount is 2 and two results are in ys. The run has to
    // add those two before it passes the fault on, because evaluation node by node would meet the
    // overflow first.
    auto batch = [&](Extended* v, const Extended* xs, Extended* ys, std::size_t n, std::size_t* doneCount) {
        for (std::size_t k = 0; k < n; ++k) {
            *v = xs[k];
            *doneCount = k;
            ys[k] = value(k);
        }
        *doneCount = n;
    };
    for (bool batched : {false, true}) {
        // The single-node function gets no index and counts its own calls, so the counter must
        // start at 0 again for each run.
        currentNode = 0;
        MultipleIntegralRun run;
        run.IntegrandFn = oneByOne;
        if (batched) run.BatchIntegrandFn = batch;
        run.Form = AxisForm::Gauss;
        run.TabelaGauss = table;
        run.GaussPoints = 3;
        c.SetAxes(run);
        EXPECT_THROW(run.IntegraEixo(0), EOverflow) << batched;
    }
}

TEST(IntegraEixo, CadenceAtEveryAxisRunStart)
{
    Box c;
    for (int e = 0; e < 2; ++e) {
        c.a[e] = 0;
        c.b[e] = 1;
        c.n[e] = 3;
    }
    CurrentRun ex;
    ex.RunWith(c, 1, [](const Extended*) { return Extended{1}; });
    // The first 0 is the start of the x run; then come the three y runs, which start after 0, 3
    // and 6 evaluations.
    EXPECT_EQ(ex.hook.cadences, (std::vector<int64_t>{0, 0, 3, 6}));
}

TEST(IntegraEixo, CadenceInsideLongRunsAndAfterManyEvaluations)
{
    Box c;
    c.a[0] = 0;
    c.b[0] = 1;
    c.n[0] = 3;
    c.a[1] = 0;
    c.b[1] = 1;
    c.n[1] = 600'000;
    CurrentRun ex;
    ex.RunWith(c, 1, [](const Extended*) { return Extended{1}; });
    // x run start; y run 1 start and its points 131072.. ; run 2 likewise;
    // run 3 starts after 1,200,000 evaluations: one display more before it.
    std::vector<int64_t> expected{0};
    for (int64_t r = 0; r < 3; ++r) {
        if (r == 2) expected.push_back(1'200'000);
        // A run of 600,000 points reports at the offsets 0, 131072, 262144, 393216 and 524288.
        // 1,200,000 therefore appears twice in a row: once as the extra display and once as the
        // start of the third run.
        for (int64_t i = 0; i < 600'000; i += 131072) expected.push_back(r * 600'000 + i);
    }
    EXPECT_EQ(ex.hook.cadences, expected);
    EXPECT_EQ(ex.run.Evaluations, 1'800'000);
}

TEST(IntegraEixo, StopLeavesAtTheNextAxisRun)
{
    Box c;
    for (int e = 0; e < 3; ++e) {
        c.a[e] = 0;
        c.b[e] = 1;
        c.n[e] = 11;
    }
    CurrentRun ex;
    // The first cadence is the start of the x run, the second that of the first y run, the third
    // that of the first z run. Its 11 points are too few for another cadence inside, so the stop
    // takes effect only at the next run.
    ex.hook.stopAtCadence = 3;  // at the first z run's first point
    EXPECT_THROW(ex.RunWith(c, 2, [](const Extended*) { return Extended{1}; }), RunStopped);
    EXPECT_TRUE(ex.hook.idle);
    // Only the z run that was going when the stop came ran to its end.
    EXPECT_EQ(ex.run.Evaluations, 11);
}

TEST(IntegraEixo, OverflowingSumsFault)
{
    Box c;
    c.a[0] = 0;
    c.b[0] = 1;
    c.n[0] = 3;
    CurrentRun ex;
    // The middle of the three Simpson points has the weight 4, and 4 * 5e4931 = 2e4932 is beyond
    // the range of an 80-bit long double, though each value alone fits.
    EXPECT_THROW(ex.RunWith(c, 0, [](const Extended*) { return Extended{5e4931L}; }), EOverflow);
}

TEST(IntegraEixo, GaugeTotals)
{
    EXPECT_EQ(MultiplyTotal(251 * 251, 251), 15'813'251);
    // A product that does not fit stays at INT64_MAX instead of wrapping to a negative total.
    EXPECT_EQ(MultiplyTotal(INT64_MAX / 2, 3), INT64_MAX);
    EXPECT_EQ(TotalPercent(27, 27), 100);
    // 9 of 27 is 33.3 percent, reported as the whole number 33.
    EXPECT_EQ(TotalPercent(9, 27), 33);
}

}  // namespace
