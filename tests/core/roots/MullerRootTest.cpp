/*
 * Drives a Müller run through a test host and a recording table, then checks the rows, the labels,
 * the iteration counter and the kept points. The host supplies f, the start values and the mode: a
 * click makes one pass in step mode and otherwise keeps going until the run ends. The run writes
 * its cells into the table it was built on, so the table is created first. The tests cover a
 * normal convergence, a root among the start points and faults inside the step.
 */
#include "RootTestSupport.h"
#include "methods/roots/MullerRoot.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace roottest;

namespace {
Extended Quartic(Extended x) { return x * x * x * x - 14 * x * x + 24 * x - 10; }
}

TEST(MullerRoot, DefaultRunConvergesAtIterationSeven)
{
    RecordingTable t(10);
    MullerRootRun run(t);
    TestHost h;
    h.f = Quartic;
    h.start = {-30, 1, 30};
    h.step = true;
    EXPECT_EQ(h.Click(run), RootPass::Started);
    EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração : 0");
    EXPECT_EQ(t.Value(1, 1), -30);
    EXPECT_EQ(t.Value(3, 1), 1);
    EXPECT_EQ(t.Value(4, 1), 1);
    EXPECT_EQ(t.Value(5, 1), 30);
    for (int c = 7; c <= 9; ++c) EXPECT_TRUE(t.IsEmpty(c, 1));
    h.step = false;
    ASSERT_EQ(h.Click(run), RootPass::Converged);
    // The start pass is counted too, so the counter stands at 8 after 7 iterations. The 8 table
    // rows are the header and one row for each iteration.
    EXPECT_EQ(run.NumIteracao() - 1, 7);
    EXPECT_EQ(t.RowCount(), 8);
    EXPECT_NEAR(static_cast<double>(run.XN()), 1.40038, 1e-5);
    EXPECT_NEAR(static_cast<double>(t.Value(9, 7)), 1.7e-7, 0.1e-7);
    EXPECT_NEAR(static_cast<double>(t.Value(9, 6)), 5.1e-4, 0.1e-4);
    EXPECT_EQ(run.XC(), run.XN());
    // Row k + 1 holds the points shifted by iteration k.
    for (int k = 1; k < 7; ++k) {
        EXPECT_EQ(t.Value(1, k + 1), t.Value(3, k));
        EXPECT_EQ(t.Value(3, k + 1), t.Value(5, k));
        EXPECT_EQ(t.Value(5, k + 1), t.Value(7, k));
        EXPECT_EQ(t.Value(6, k + 1), t.Value(8, k));
    }
}

// A kept point that is a root is taken as the new point without evaluating
// f, and the points do not shift.
TEST(MullerRoot, KeptRootIsReturnedWithoutShifting)
{
    for (int criterion : {0, 1, 2}) {
        RecordingTable t(10);
        MullerRootRun run(t);
        TestHost h;
        int evaluations = 0;
        h.f = [&](Extended x) { ++evaluations; return x * x - 1; };
        h.start = {-3, 1, 3};
        h.criterion = criterion;
        ASSERT_EQ(ClickToEnd(run, h), RootPass::Converged);
        // f(1) = 0 meets criterion 0 at once. The other criteria need a second iteration, which
        // returns 1 again and so measures a change of 0.
        EXPECT_EQ(run.NumIteracao() - 1, criterion == 0 ? 1 : 2);
        EXPECT_EQ(run.XN(), 1);
        EXPECT_EQ(run.ErroAtual(), 0);
        // The three calls are those for the start points; taking 1 as the new point adds none.
        EXPECT_EQ(evaluations, 3);
        EXPECT_EQ(run.XA(), -3);
        EXPECT_EQ(run.XC(), 3);
    }
}

TEST(MullerRoot, FaultsOfTheStepKeepThePoints)
{
    const char* zero = "Divisão por Zero.";
    const char* invalid = "Operação Inválida. Tipo raiz quadrada de números negativos.";
    struct Case { RootStartValues s; const char* fault; };
    const Case cases[] = {
        {{-3, -1, 0}, zero},    // B = 0 with D = 6
        {{1, 1, 1}, invalid},   // three equal points: 0/0
        {{1, 1, 3}, zero},      // XA = XB
    };
    for (const Case& c : cases) {
        RecordingTable t(10);
        MullerRootRun run(t);
        TestHost h;
        h.f = [](Extended x) { return x * x - 4; };
        h.start = c.s;
        h.step = true;
        h.Click(run);
        RecordingTable afterStart = t;
        // The second click repeats the failed iteration from the same points, so it must fault
        // alike and leave no partly written cells.
        for (int click = 0; click < 2; ++click) {
            EXPECT_EQ(FaultOf([&] { h.Click(run); }), c.fault);
            EXPECT_EQ(run.NumIteracao(), 1);
            EXPECT_TRUE(t == afterStart);
            EXPECT_EQ(run.XA(), c.s.xa);
            EXPECT_EQ(run.XC(), c.s.xc);
        }
    }
}
