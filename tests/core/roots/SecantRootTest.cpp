/*
 * Runs the secant kernel on a recording table with formulas given as plain functions, without the
 * parser. The runs cover normal convergence, the ordering of the start points, a start point that
 * is already a root, and steps whose divisor is zero. Each test builds its own table, run and
 * host, because a run carries its iteration count and points from click to click.
 */
#include "RootTestSupport.h"
#include "methods/roots/SecantRoot.h"
#include "numeric/NumberFormat.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace roottest;

namespace {
Extended Cubic(Extended x) { return x * x * x - 5 * x * x + 17 * x + 21; }
}

TEST(SecantRoot, DefaultRunConvergesToTheRealRoot)
{
    RecordingTable t(8);
    SecantRootRun run(t);
    TestHost h;
    h.f = Cubic;
    h.start = {-30, 30, 0};
    ASSERT_EQ(ClickToEnd(run, h), RootPass::Converged);
    EXPECT_EQ(t.Value(1, 1), -30);
    // By hand: -27000 - 4500 - 510 + 21 = -31989.
    EXPECT_EQ(t.Value(2, 1), -31989);
    EXPECT_EQ(t.Value(3, 1), 30);
    EXPECT_EQ(t.Value(4, 1), 23031);
    // The first secant point: 30 - 23031 * 60 / 55020 = 4.8844.
    EXPECT_NEAR(static_cast<double>(t.Value(5, 1)), 4.8844, 1e-4);
    EXPECT_NEAR(static_cast<double>(run.XN()), -0.932115, 1e-6);
    EXPECT_LT(std::fabs(Cubic(run.XN())), 1e-4L);
    // X1 never gets worse.
    for (int k = 2; k < run.NumIteracao(); ++k)
        EXPECT_LE(std::fabs(t.Value(4, k)), std::fabs(t.Value(4, k - 1))) << k;
}

TEST(SecantRoot, StartPointsExchangeRolesByTheirValues)
{
    RecordingTable a(8), b(8);
    SecantRootRun ra(a), rb(b);
    TestHost h;
    h.f = Cubic;
    h.step = true;
    h.start = {-30, 30, 0};
    h.Click(ra);
    h.start = {30, -30, 0};
    h.Click(rb);
    EXPECT_TRUE(a == b);
    // X1 is the point with the smaller |f|: 23031 at 30 against 31989 at -30, whichever field it
    // came from.
    EXPECT_EQ(rb.X1(), 30);
}

// An exact root among the start points becomes X1 and is returned without
// evaluating f; under a distance criterion it comes back at iteration 2.
TEST(SecantRoot, ExactRootAtTheStart)
{
    struct Case { RootStartValues s; int criterion; int stopsAt; };
    const Case cases[] = {{{5, 2, 0}, 0, 1}, {{2, 5, 0}, 0, 1}, {{5, 2, 0}, 1, 2}, {{2, 5, 0}, 2, 2}};
    for (const Case& c : cases) {
        RecordingTable t(8);
        SecantRootRun run(t);
        TestHost h;
        int evaluations = 0;
        h.f = [&](Extended x) { ++evaluations; return x * x - 4; };
        h.start = c.s;
        h.criterion = c.criterion;
        ASSERT_EQ(ClickToEnd(run, h), RootPass::Converged);
        EXPECT_EQ(run.NumIteracao() - 1, c.stopsAt);
        EXPECT_EQ(run.XN(), 2);
        EXPECT_EQ(run.ErroAtual(), 0);
        // Both evaluations belong to the start points.
        EXPECT_EQ(evaluations, 2);
    }
}

TEST(SecantRoot, EqualKeptValuesFaultInTheStep)
{
    struct Case { RootStartValues s; const char* fault; };
    // Equal points give 0 / 0, an invalid operation; -1 and 1 differ by 2 while their values are
    // both 1, which gives a division by zero.
    const Case cases[] = {
        {{1, 1, 0}, "Operação Inválida. Tipo raiz quadrada de números negativos."},
        {{-1, 1, 0}, "Divisão por Zero."},
    };
    for (const Case& c : cases) {
        RecordingTable t(8);
        SecantRootRun run(t);
        TestHost h;
        h.f = [](Extended x) { return x * x; };
        h.start = c.s;
        EXPECT_EQ(FaultOf([&] { h.Click(run); }), c.fault);
        EXPECT_EQ(run.NumIteracao(), 1);
        // Column 5 takes the new point, which the failed division never produced.
        EXPECT_TRUE(t.IsEmpty(5, 1));
    }
}
