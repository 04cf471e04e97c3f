/*
 * Checks Newton runs by clicking a test host against a table whose columns 1 to 4 hold x, f(x),
 * f´(x) and the error. An iteration computes x - f / f´ from the kept values, writes the new x and
 * f, and evaluates f´ there only if the search goes on. The tests follow this path to convergence,
 * through a zero derivative and through a fault inside f´, and check what is left for the next
 * click. The last test covers the formula text, which needs no run.
 */
#include "RootTestSupport.h"
#include "methods/roots/NewtonRoot.h"
#include "numeric/NumberFormat.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace roottest;

namespace {
// The cubic is (x - 1)(x^2 - 4x - 3). From -2.44 the run reaches its root 2 - sqrt(7), about
// -0.645751.
TestHost DefaultHost()
{
    TestHost h;
    h.f = [](Extended x) { return x * x * x - 5 * x * x + x + 3; };
    h.df = [](Extended x) { return 3 * x * x - 10 * x + 1; };
    h.start = {-2.44L, 0, 0};
    return h;
}
}  // namespace

TEST(NewtonRoot, DefaultRunConvergesAtIterationFive)
{
    RecordingTable t(5);
    NewtonRootRun run(t);
    TestHost h = DefaultHost();
    h.step = true;
    EXPECT_EQ(h.Click(run), RootPass::Started);
    EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração : 1");
    EXPECT_EQ(t.Value(1, 1), -2.44L);
    EXPECT_EQ(t.Value(4, 1), std::fabs(t.Value(2, 1)));
    EXPECT_EQ(ErrorLabelText(run.Labels(), kLabelFormat), "Erro : " + kLabelFormat(t.Value(4, 1)));
    h.step = false;
    ASSERT_EQ(h.Click(run), RootPass::Converged);
    // Header, start row and five iteration rows. The start row counts as 1 here, so the label
    // shows 6 after iteration 5.
    EXPECT_EQ(t.RowCount(), 7);
    EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração : 6");
    EXPECT_NEAR(static_cast<double>(run.XN()), -0.645752, 1e-6);
    EXPECT_NEAR(static_cast<double>(t.Value(4, 6)), 6.7e-6, 0.1e-6);
    EXPECT_NEAR(static_cast<double>(t.Value(4, 5)), 8.6e-3, 0.1e-3);
    // The last point already met the precision, so f´ was not evaluated there.
    EXPECT_TRUE(t.IsEmpty(3, 6));
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ(t.Value(1, k + 1), t.Value(1, k) - t.Value(2, k) / t.Value(3, k)) << k;
    EXPECT_EQ(ResultLabelText(run.Labels(), kLabelFormat), "Resultado: X = " + kLabelFormat(run.XN()));
}

// Under criteria 1 and 2 the start row shows no error, and iteration 1
// already measures |X1 - X0| and can stop.
TEST(NewtonRoot, DistanceCriteriaMeasureFromTheFirstIteration)
{
    for (int criterion : {1, 2}) {
        RecordingTable t(5);
        NewtonRootRun run(t);
        TestHost h = DefaultHost();
        h.criterion = criterion;
        h.precision = 1e30L;
        ASSERT_EQ(h.Click(run), RootPass::Converged);
        EXPECT_EQ(run.NumIteracao(), 2);
        EXPECT_TRUE(t.IsEmpty(4, 1));
        // X1 is about -1.42904, so the distance from -2.44 is about 1.01096 and the relative
        // error, divided by |X1|, is about 0.7074.
        Extended d = std::fabs(t.Value(1, 2) - t.Value(1, 1));
        EXPECT_EQ(t.Value(4, 2), criterion == 1 ? d : d / std::fabs(t.Value(1, 2)));
    }
}

TEST(NewtonRoot, ZeroDerivativeFaultsEveryClick)
{
    struct Case { Fn f; const char* fault; };
    const Case cases[] = {
        {[](Extended x) { return x * x - 4; }, "Divisão por Zero."},
        {[](Extended x) { return x * x; },
         "Operação Inválida. Tipo raiz quadrada de números negativos."},
    };
    // At x = 0 the step divides -4 by 0 in the first case and 0 by 0 in the second, which are two
    // different faults.
    for (const Case& c : cases) {
        RecordingTable t(5);
        NewtonRootRun run(t);
        TestHost h;
        h.f = c.f;
        h.df = [](Extended x) { return 2 * x; };
        h.start = {0, 0, 0};
        h.step = true;
        EXPECT_EQ(h.Click(run), RootPass::Started);
        EXPECT_EQ(t.Value(3, 1), 0);
        for (int click = 0; click < 2; ++click) {
            EXPECT_EQ(FaultOf([&] { h.Click(run); }), c.fault);
            EXPECT_EQ(run.NumIteracao(), 1);
            EXPECT_EQ(t.RowCount(), 2);
        }
        // A new start value starts over.
        run.ResetInputs();
        h.start = {3, 0, 0};
        h.step = false;
        EXPECT_EQ(h.Click(run), RootPass::Converged);
    }
}

// A fault in f´ at the new point keeps that point as the current estimate;
// the repeated iteration starts from it with the previous f´.
TEST(NewtonRoot, FaultInTheDerivativeKeepsTheNewPoint)
{
    RecordingTable t(5);
    NewtonRootRun run(t);
    TestHost h;
    h.f = [](Extended x) { return x * x - 4; };
    bool fail = true;
    // From 4 the first step gives 4 - 12 / 8 = 2.5. The flag makes f´ fail at exactly that point
    // until it is cleared.
    h.df = [&](Extended x) { return x == 2.5L && fail ? 1 / (x - x) : 2 * x; };
    h.start = {4, 0, 0};
    h.step = true;
    h.Click(run);
    EXPECT_EQ(FaultOf([&] { h.Click(run); }), "Divisão por Zero.");
    EXPECT_EQ(run.NumIteracao(), 1);
    EXPECT_EQ(t.Value(1, 2), 2.5L);
    EXPECT_EQ(t.Value(2, 2), 2.25L);
    EXPECT_TRUE(t.IsEmpty(3, 2));
    EXPECT_EQ(run.XAtual(), 2.5L);
    EXPECT_EQ(run.DFXN(), 8);
    fail = false;
    EXPECT_EQ(h.Click(run), RootPass::Continued);
    EXPECT_EQ(run.NumIteracao(), 2);
    EXPECT_EQ(t.RowCount(), 3);
    // The repeated iteration writes over row 2: 2.5 - 2.25 / 8 = 2.21875, with 8 still the
    // derivative at 4.
    EXPECT_EQ(t.Value(1, 2), 2.5L - 2.25L / 8);
}

TEST(NewtonRoot, IterationFormulaText)
{
    EXPECT_EQ(NewtonIterationFormula(" X ^ 3 - 5 * X ^ 2 + X + 3 ", "3 * x ^ 2 - 10 * X + 1"),
              "Fórmula Iterativa: Xn+1 = Xn - ( Xn^3-5*Xn^2+Xn+3 ) / ( 3*Xn^2-10*Xn+1 )");
    // Blanks are dropped and x in either case becomes Xn, letter by letter, so the X inside EXP
    // changes too.
    EXPECT_EQ(IterationFormulaTerm("  EXP( x ) "), "EXnP(Xn)");
    EXPECT_EQ(IterationFormulaTerm(""), "");
}
