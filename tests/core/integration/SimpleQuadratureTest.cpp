// Richardson's two point sets, the Romberg table and composite Gauss.
#include "methods/integration/SimpleQuadrature.h"
#include "platform/Exceptions.h"
#include "tables/UConstantes.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

Extended Quadratic(Extended x) { return x * x + 2; }

// Records the node and both integer weights of each row, trapezoid and Simpson, so one pass over
// the points can be checked for both rules.
class RecordedRows : public RichardsonPoints {
public:
    std::vector<int> trap, simp;
    std::vector<Extended> x;
    void Point(int64_t, Extended xv, Extended, int t, int s) override
    {
        x.push_back(xv);
        trap.push_back(t);
        simp.push_back(s);
    }
};

TEST(Richardson, WorkedExampleOfTwoPointSets)
{
    Extended n1 = 3, h1 = 1, n2 = 0, h2 = 0;
    // With n2 and h2 both 0, the second set halves the step: n2 = 2 * 3 - 1 = 5 and h2 = 2 / 4 =
    // 0.5. The results come back through the reference arguments.
    CompleteSecondSet(0, 2, n1, h1, n2, h2);
    EXPECT_EQ(n2, 5);
    EXPECT_EQ(h2, 0.5L);
    auto f = Quadratic;
    RecordedRows d, d1;
    // f is 2, 3, 6 at x = 0, 1, 2, so T = (2 + 2 * 3 + 6) / 2 = 7 and S = (2 + 4 * 3 + 6) / 3 = 20
    // / 3.
    const RichardsonSet a = RichardsonSetSum(3, 0, 2, f, d);
    // At step 0.5 the trapezoid sum is 0.25 * (2 + 4.5 + 6 + 8.5 + 6) = 6.75. Simpson's rule is
    // already exact for a quadratic and stays at 20 / 3.
    const RichardsonSet b = RichardsonSetSum(5, 0, 2, f, d1);
    EXPECT_EQ(d.trap, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(d.simp, (std::vector<int>{1, 4, 1}));
    EXPECT_EQ(d1.trap, (std::vector<int>{1, 2, 2, 2, 1}));
    EXPECT_EQ(d1.simp, (std::vector<int>{1, 4, 2, 4, 1}));
    EXPECT_EQ(a.T, 7);
    EXPECT_EQ(b.T, 6.75L);
    EXPECT_EQ(a.S, 20.0L / 3);
    EXPECT_EQ(b.S, 20.0L / 3);
    // Simpson's rule needs an even number of steps, so both point counts must be odd. The next
    // test has the pairs that fail this.
    EXPECT_TRUE(RichardsonWithSimpson(3, 5));
    // The step ratio is r = 4 / 2 = 2, so the result is 6.75 + (7 - 6.75) / (1 - 2^2) = 20 / 3.
    // The last argument is the power of r: 2 for trapezoid sums, 4 for Simpson sums.
    EXPECT_NEAR(static_cast<double>(ExtrapolateRichardson(a.T, b.T, 3, 5, 2)), 20.0 / 3, 1e-17);
    EXPECT_EQ(ExtrapolateRichardson(a.S, b.S, 3, 5, 4), 20.0L / 3);
}

TEST(Richardson, RatioIsAnExtendedQuotient)
{
    // n1 3, n2 4: r = 1.5, so R = T2 + (T1 - T2)/(1 - 2.25).
    EXPECT_EQ(ExtrapolateRichardson(7, 6.8L, 3, 4, 2), 6.8L + (7 - 6.8L) / (1 - 2.25L));
    EXPECT_FALSE(RichardsonWithSimpson(3, 4));
    EXPECT_FALSE(RichardsonWithSimpson(4, 7));
    // Equal counts give r = 1 and a zero divisor. The two sums are equal as well, so the quotient
    // is 0 / 0, an invalid operation and not a division by zero.
    EXPECT_THROW(ExtrapolateRichardson(7, 7, 3, 3, 2), EInvalidOp);
}

TEST(Richardson, SecondSetAndTheProposal)
{
    Extended p = 0;
    EXPECT_TRUE(ProposeN2(3, 0, 0, p));
    EXPECT_EQ(p, 5);
    EXPECT_FALSE(ProposeN2(2, 0, 0, p));
    EXPECT_FALSE(ProposeN2(4, 0, 0.1L, p));
    // A given pair stays as typed even when it disagrees.
    Extended n1 = 3, h1 = 1, n2 = 7, h2 = 0.1L;
    CompleteSecondSet(0, 2, n1, h1, n2, h2);
    EXPECT_EQ(n2, 7);
    EXPECT_EQ(h2, 0.1L);
    // A count from the step that ends as 1 divides by zero in the table.
    Extended m1 = 3, k1 = 1, m2 = 0, k2 = 5;
    // A step of 5 does not fit once into [0, 2], so no whole step is left and the count is 0 + 1 =
    // 1.
    CompleteSecondSet(0, 2, m1, k1, m2, k2);
    EXPECT_EQ(m2, 1);
    auto f = Quadratic;
    RecordedRows l;
    EXPECT_THROW(RichardsonSetSum(1, 0, 2, f, l), EZeroDivide);
}

// Counts the cadence calls and raises its own stop flag at the chosen one. With stopAfter at -1
// the count never matches and the run is left alone.
class StepCounter : public RunControl {
public:
    bool idle = false;
    int64_t cadences = 0, stopAfter = -1;

protected:
    bool StopRequested() override { return idle; }
    void Cadence(long long) override
    {
        if (++cadences == stopAfter) idle = true;
    }
};

TEST(Romberg, WorkedExampleConvergesAfterTwoIterations)
{
    auto f = Quadratic;
    StepCounter hook;
    // Trapezoid values are 8, 7 and 6.75 for 1, 2 and 4 steps. The first iteration moves the best
    // value from 8 to (4 * 7 - 8) / 3 = 20 / 3, too large a change. The second gives 20 / 3 again
    // and ends the run.
    RombergRun run(0, 2, 1e-7L, f, hook);
    run.Inicia();
    EXPECT_EQ(run.R(0, 0), 8);
    EXPECT_EQ(run.Iterate(), RombergRun::Step::Continue);
    EXPECT_EQ(run.R(0, 1), 7);
    EXPECT_EQ(run.Iterate(), RombergRun::Step::Converged);
    EXPECT_EQ(run.K(), 2);
    EXPECT_EQ(run.R(0, 2), 6.75L);
    EXPECT_EQ(run.R(1, 0), 20.0L / 3);
    EXPECT_EQ(run.R(1, 1), 20.0L / 3);
    EXPECT_EQ(run.R(2, 0), 20.0L / 3);
    // Two end points, then the interior points of 1, 2 and 4 steps. The midpoint is evaluated
    // again in the third estimate, so the total is 6 although only 5 nodes differ.
    EXPECT_EQ(run.Evaluations(), 2 + 0 + 1 + 3);
}

TEST(Romberg, ZeroBestValues)
{
    // X over [-1, 1]: every estimate is 0; the change counts as 0.
    auto f = [](Extended x) { return x; };
    StepCounter hook;
    RombergRun run(-1, 1, 1e-7L, f, hook);
    run.Inicia();
    EXPECT_EQ(run.Iterate(), RombergRun::Step::Converged);
    EXPECT_EQ(run.R(1, 0), 0);

    // A zero best value followed by one that is not: the test fails and the
    // next iteration runs, which then converges.
    auto g = [](Extended x) { return x * x - 1; };
    StepCounter hook2;
    RombergRun run2(-1, 1, 1e-7L, g, hook2);
    run2.Inicia();
    EXPECT_EQ(run2.R(0, 0), 0);
    EXPECT_EQ(run2.Iterate(), RombergRun::Step::Continue);
    // The best value goes from 0 to (4 * -1 - 0) / 3 = -4 / 3, and a change measured against 0 has
    // no finite ratio.
    EXPECT_TRUE(run2.ChangeIsInfinite());
    EXPECT_EQ(run2.Iterate(), RombergRun::Step::Converged);
    EXPECT_NEAR(static_cast<double>(run2.R(2, 0)), -4.0 / 3, 1e-17);
}

TEST(Romberg, AToleranceOf100EndsAfterOneIteration)
{
    auto f = Quadratic;
    StepCounter hook;
    RombergRun run(0, 2, 100, f, hook);
    run.Inicia();
    // The change from 8 to 20 / 3 is a fifth of the new value, far below 100 whether read as a
    // fraction or as a percentage.
    EXPECT_EQ(run.Iterate(), RombergRun::Step::Converged);
    EXPECT_EQ(run.K(), 1);
}

TEST(Romberg, StopInsideALongEstimateLeavesTheTable)
{
    // sqrt keeps changing in every iteration; the hook runs every 1024
    // points: once in T(2048), and the stop comes at the second of T(4096).
    auto f = [](Extended x) { return std::sqrt(x); };
    StepCounter hook;
    // T(4096) has 4095 interior points, so its cadences fall at 1024, 2048 and 3072. The third
    // call overall is the one at 2048.
    hook.stopAfter = 3;
    RombergRun run(0, 2, 0, f, hook);
    run.Inicia();
    EXPECT_THROW(
        for (;;) {
            if (run.Iterate() != RombergRun::Step::Continue) break;
        },
        RunStopped);
    // 2^11 = 2048 is the last finished estimate. The interrupted twelfth iteration must not raise
    // K.
    EXPECT_EQ(run.K(), 11);
}

class Nodes : public GaussPoints {
public:
    std::vector<Extended> x, L, R;
    void Point(int64_t, Extended xv, Extended, Extended l, Extended r, Extended, Extended) override
    {
        x.push_back(xv);
        L.push_back(l);
        R.push_back(r);
    }
};

class CompositeGauss : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        table = new TConstantes;
        table->CarregaTabelaGauss();
    }
    static void TearDownTestSuite() { delete table; }
    static TConstantes* table;
};
TConstantes* CompositeGauss::table = nullptr;

TEST_F(CompositeGauss, TwoPointRuleIsExactForTheQuadratic)
{
    auto f = Quadratic;
    Nodes nodes;
    // Two nodes per panel integrate cubics and below exactly, so four panels add no error of
    // method. They give the 8 rows checked next.
    EXPECT_NEAR(static_cast<double>(GaussQuadrature(*table, 2, 4, 0, 2, f, nodes)), 20.0 / 3, 1e-17);
    ASSERT_EQ(nodes.x.size(), 8u);
    EXPECT_EQ(nodes.L[0], 0);
    EXPECT_EQ(nodes.R[7], 2);
    for (size_t i = 0; i < nodes.x.size(); ++i) {
        EXPECT_GT(nodes.x[i], nodes.L[i]);
        EXPECT_LT(nodes.x[i], nodes.R[i]);
    }
}

TEST_F(CompositeGauss, MidpointsAndSingularEnds)
{
    auto f = [](Extended x) { return x; };
    Nodes nodes;
    GaussQuadrature(*table, 1, 2, 0, 1, f, nodes);
    EXPECT_EQ(nodes.x, (std::vector<Extended>{0.25L, 0.75L}));
    EXPECT_EQ(table->PesoGauss(1, 0), 2);
    // The function throws at the lower limit, which proves that the rule evaluates strictly inside
    // the panels.
    auto g = [](Extended x) {
        if (x <= 0) throw EInvalidOp();
        return x;
    };
    Nodes n2;
    EXPECT_NO_THROW(GaussQuadrature(*table, 3, 4, 0, 1, g, n2));
    // Descending limits give the signed integral.
    Nodes n3;
    auto q = Quadratic;
    EXPECT_NEAR(static_cast<double>(GaussQuadrature(*table, 2, 4, 1, -1, q, n3)), -(4 + 2.0 / 3), 1e-17);
}

}  // namespace
