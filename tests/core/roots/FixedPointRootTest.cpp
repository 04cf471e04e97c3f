/*
 * Checks the fixed-point run, which repeats Xn+1 = F(Xn) until the error is at most the precision
 * or F faults. A TestHost clicks the run forward and a RecordingTable keeps one row per iteration:
 * Xn, F(Xn), their difference and the error. Unlike the bracketing runs, the starting click
 * already evaluates F and fills row 1. Without step mode one click carries on to convergence or a
 * fault.
 */
#include "RootTestSupport.h"
#include "methods/roots/FixedPointRoot.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace roottest;

TEST(FixedPointRoot, DefaultRunConvergesAtIterationSeven)
{
    RecordingTable t(5);
    FixedPointRootRun run(t);
    TestHost h;
    h.f = [](Extended x) { return std::log(3 - std::cos(x)); };
    h.start = {1, 0, 0};
    h.step = true;
    EXPECT_EQ(h.Click(run), RootPass::Started);
    EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração : 1");
    EXPECT_EQ(t.Value(3, 1), 1 - t.Value(2, 1));
    EXPECT_EQ(t.Value(4, 1), std::fabs(t.Value(3, 1)));
    h.step = false;
    ASSERT_EQ(h.Click(run), RootPass::Converged);
    EXPECT_EQ(t.RowCount(), 9);
    EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração : 8");
    EXPECT_NEAR(static_cast<double>(run.XN()), 0.8502886, 1e-7);
    // Row 7 still has an error of 1.18e-4, above the precision, while row 8 falls to 3.8e-5 and
    // ends the run.
    EXPECT_NEAR(static_cast<double>(t.Value(4, 8)), 3.8e-5, 0.1e-5);
    EXPECT_NEAR(static_cast<double>(t.Value(4, 7)), 1.18e-4, 0.01e-4);
    // Each row must start from the value the row before it produced.
    for (int k = 1; k < 8; ++k) EXPECT_EQ(t.Value(1, k + 1), t.Value(2, k)) << k;
}

// The run stops when the error is at most the precision.
TEST(FixedPointRoot, ErrorEqualToThePrecisionStops)
{
    struct Case { Fn F; Extended xo; int criterion; Extended precision; int stopsAt; };
    const Case cases[] = {
        {[](Extended x) { return x / 2 + 1; }, 2, 0, 0, 1},  // an exact fixed point, precision 0
        {[](Extended x) { return x / 2; }, 4, 1, 2, 1},      // |2 - 4| = 2 <= 2
        {[](Extended x) { return x / 2; }, 4, 1, 1.5L, 2},   // |1 - 2| = 1 <= 1.5
    };
    for (const Case& c : cases) {
        RecordingTable t(5);
        FixedPointRootRun run(t);
        TestHost h;
        h.f = c.F;
        h.start = {c.xo, 0, 0};
        h.criterion = c.criterion;
        h.precision = c.precision;
        ASSERT_EQ(h.Click(run), RootPass::Converged);
        EXPECT_EQ(run.NumIteracao() - 1, c.stopsAt);
    }
}

TEST(FixedPointRoot, DivergingIterationRunsUntilItOverflows)
{
    RecordingTable t(5);
    FixedPointRootRun run(t);
    TestHost h;
    h.f = [](Extended x) { return 2 * x; };
    h.start = {1, 0, 0};
    // The error doubles from row to row and never reaches 0, so only the overflow can end this
    // run.
    h.precision = 0;
    EXPECT_EQ(FaultOf([&] { h.Click(run); }), "Erro de OverFlow, número muito grande.");
    EXPECT_FALSE(run.Convergiu());
    // Row k takes 2^(k-1) to 2^k. Row 16383 still fits, and the next image, 2^16384, is beyond
    // Extended, so counter and XN stay at the last completed row.
    EXPECT_EQ(run.NumIteracao(), 16383);  // F(2^16383) overflows
    EXPECT_EQ(run.XN(), std::ldexp(1.0L, 16382));
}

TEST(FixedPointRoot, FaultInTheFunctionRepeatsTheIteration)
{
    RecordingTable t(5);
    FixedPointRootRun run(t);
    TestHost h;
    h.f = [](Extended x) { return std::log(x); };
    h.start = {0.5L, 0, 0};
    h.step = true;
    h.Click(run);
    // The start gives ln 0.5 = -0.693, which is valid, but the next iteration needs the logarithm
    // of that negative number. The copy proves that the failed clicks leave no trace in the table.
    RecordingTable afterStart = t;
    for (int click = 0; click < 2; ++click) {
        EXPECT_EQ(FaultOf([&] { h.Click(run); }),
                  "Operação Inválida. Tipo raiz quadrada de números negativos.");
        EXPECT_EQ(run.NumIteracao(), 1);
        EXPECT_EQ(run.XN(), 0.5L);
        EXPECT_TRUE(t == afterStart);
    }
}

TEST(FixedPointRoot, IterationFormulaText)
{
    // Spaces are dropped and the variable X becomes Xn in the displayed text.
    EXPECT_EQ(FixedPointIterationFormula("  LN( 3 - COS( X ) ) "),
              "Fórmula Iterativa: Xn+1 = ( LN(3-COS(Xn)) )");
}
