/*
 * Drives the three bracketing root finders through simulated clicks and checks the table they
 * fill, the labels they set and where they stop. A TestHost supplies the function, start values,
 * criterion and precision; its clicks advance a BracketingRootRun, which writes into a
 * RecordingTable that the tests read back. Row 0 is the heading and each later row is one
 * iteration: columns 1 to 4 hold the two ends with their function values, 5 and 6 the new point
 * and its value, 7 the error. In step mode the first click only sets up the ends, and a later
 * click does one iteration.
 */
#include "RootTestSupport.h"
#include "methods/roots/BracketingRoots.h"
#include "numeric/NumberFormat.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace roottest;

namespace {

// Tests that loop over this list check rules shared by all three methods. Pegasus swaps ends and
// scales kept values, so tests of how the ends move name their methods instead.
const RootMethod kBracketing[] = {RootMethod::Bisection, RootMethod::RegulaFalsi, RootMethod::Pegasus};

// Increasing, with its single root at 10 ln 3, about 10.986. At the default ends f(-30) = e^-3 - 3
// = -2.950 and f(30) = e^3 - 3 = 17.086, so the signs differ as a bracket needs.
Extended DefaultF(Extended x) { return std::exp(x / 10) - 3; }

TestHost DefaultHost()
{
    TestHost h;
    h.f = DefaultF;
    h.start = {-30, 30, 0};
    return h;
}

}  // namespace

TEST(BracketingRoots, DefaultRunConvergesNearTenLnThree)
{
    for (RootMethod m : kBracketing) {
        SCOPED_TRACE(static_cast<int>(m));
        RecordingTable t(8);
        BracketingRootRun run(m, t);
        TestHost h = DefaultHost();
        ASSERT_EQ(ClickToEnd(run, h), RootPass::Converged);

        EXPECT_NEAR(static_cast<double>(run.XN()), 10 * std::log(3.0), 4e-4);
        EXPECT_NEAR(static_cast<double>(t.Value(2, 1)), -2.950, 5e-4);
        EXPECT_NEAR(static_cast<double>(t.Value(4, 1)), 17.086, 5e-4);
        // The last row is the converged iteration; no row follows it.
        const int last = run.NumIteracao() - 1;
        EXPECT_EQ(t.RowCount(), last + 1);
        EXPECT_LT(t.Value(7, last), 1e-4L);
        // An earlier row below the precision would mean that the run missed its stop.
        for (int k = 1; k < last; ++k) EXPECT_GE(t.Value(7, k), 1e-4L) << "row " << k;
        EXPECT_EQ(t.Value(5, last), run.XN());
        EXPECT_EQ(t.At(0, last).text, RowCaption(last));
        EXPECT_TRUE(run.Convergiu());
        EXPECT_EQ(ResultLabelText(run.Labels(), kLabelFormat), "Resultado: X = " + kLabelFormat(run.XN()));
        EXPECT_EQ(ErrorLabelText(run.Labels(), kLabelFormat), "Erro : " + kLabelFormat(run.ErroAtual()));
        EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração : " + std::to_string(last));
        EXPECT_THROW(run.Iterate(h.Formulas(), 0, 1e-4L), std::logic_error);
    }
}

TEST(BracketingRoots, BisectionWidthCriterionHalvesTheBracket)
{
    RecordingTable t(8);
    BracketingRootRun run(RootMethod::Bisection, t);
    TestHost h = DefaultHost();
    h.criterion = 3;
    ASSERT_EQ(ClickToEnd(run, h), RootPass::Converged);
    EXPECT_EQ(run.NumIteracao() - 1, 21);
    // Row k records the width before that iteration halves it: 60, 30, 15 and so on. Row 20 has 60
    // / 2^19 = 1.14e-4, still above 1e-4, and row 21 has 60 / 2^20 = 5.7e-5, which stops the run.
    // Exact comparison works because these midpoints are binary fractions that Extended holds
    // without rounding.
    for (int k = 1; k <= 21; ++k) EXPECT_EQ(t.Value(7, k), 60 / std::ldexp(1.0L, k - 1)) << k;
}

// With a huge precision, criteria 0 and 3 can stop at iteration 1; the
// distance criteria 1 and 2 never can and stop at iteration 2.
TEST(BracketingRoots, FirstIterationRuleOfTheCriteria)
{
    struct Case { int criterion; int stopsAt; bool row1Error; };
    const Case cases[] = {{0, 1, true}, {1, 2, false}, {2, 2, false}, {3, 1, true}};
    for (RootMethod m : kBracketing)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(m) << " criterion " << c.criterion);
            RecordingTable t(8);
            BracketingRootRun run(m, t);
            TestHost h = DefaultHost();
            h.criterion = c.criterion;
            // Large enough that the first error computed ends the run, so the stopping iteration
            // shows when a criterion first has an error to test.
            h.precision = 1e30L;
            ASSERT_EQ(ClickToEnd(run, h), RootPass::Converged);
            EXPECT_EQ(run.NumIteracao() - 1, c.stopsAt);
            // Under a distance criterion there is no earlier point to compare with in iteration 1,
            // so its error cell stays empty.
            EXPECT_EQ(!t.IsEmpty(7, 1), c.row1Error);
        }
}

TEST(BracketingRoots, SameSignEndsAreRejectedAgainAndAgain)
{
    for (RootMethod m : kBracketing) {
        RecordingTable t(8);
        BracketingRootRun run(m, t);
        TestHost h;
        h.f = [](Extended x) { return x * x + 1; };
        h.start = {-30, 30, 0};
        // The second click must act like the first: a rejection leaves the counter at 0, so the
        // run starts afresh and rewrites row 1 instead of adding a row. Both ends give 30 * 30 + 1
        // = 901, so the product is positive.
        for (int click = 0; click < 2; ++click) {
            EXPECT_EQ(h.Click(run), RootPass::Rejected);
            EXPECT_EQ(ErrorLabelText(run.Labels(), kLabelFormat), " F(A) x F(B) > 0. Método não Converge.");
            EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração:");
            EXPECT_EQ(run.NumIteracao(), 0);
            EXPECT_EQ(t.RowCount(), 2);
            EXPECT_EQ(t.Value(1, 1), -30);
            EXPECT_EQ(t.Value(2, 1), 901);
            EXPECT_EQ(t.Value(3, 1), 30);
            EXPECT_EQ(t.Value(4, 1), 901);
            for (int c = 5; c <= 7; ++c) EXPECT_TRUE(t.IsEmpty(c, 1));
        }
        // Each rejected click compiles the formula again, since each one is a new start.
        EXPECT_EQ(h.compiles, 2);
    }
}

// f(A) = 0 is accepted. Regula falsi and Pegasus return A at once; under a
// distance criterion both kept values then become 0 and the next step is 0/0.
TEST(BracketingRoots, RootAtAnEnd)
{
    // An empty fault text means that the case must finish without a fault.
    struct Case { RootMethod m; int criterion; const char* fault; };
    const Case cases[] = {
        {RootMethod::RegulaFalsi, 0, ""},
        {RootMethod::Pegasus, 0, ""},
        {RootMethod::RegulaFalsi, 1, "Operação Inválida. Tipo raiz quadrada de números negativos."},
        {RootMethod::Pegasus, 2, "Operação Inválida. Tipo raiz quadrada de números negativos."},
        {RootMethod::Bisection, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.m) << " criterion " << c.criterion);
        RecordingTable t(8);
        BracketingRootRun run(c.m, t);
        TestHost h;
        // On [2, 5] the end values are 0 and 3, so the secant point is A itself. Its value 0 does
        // not count as having the sign of f(A), so B moves to 2 as well, and the next secant step
        // divides 0 by 0. Bisection never divides by function values and closes in on 2 from
        // above.
        h.f = [](Extended x) { return x - 2; };
        h.start = {2, 5, 0};
        h.criterion = c.criterion;
        std::string fault = FaultOf([&] { ClickToEnd(run, h, 1); });
        EXPECT_EQ(fault, c.fault);
        if (*c.fault) {
            // The failed pass changed nothing: a new click repeats it.
            EXPECT_EQ(run.NumIteracao(), 2);
            EXPECT_EQ(t.Value(5, 1), 2);
            EXPECT_EQ(t.Value(3, 2), 2);
            EXPECT_EQ(t.Value(4, 2), 0);
            RecordingTable before = t;
            EXPECT_EQ(FaultOf([&] { h.Click(run); }), c.fault);
            EXPECT_EQ(run.NumIteracao(), 2);
            EXPECT_TRUE(t == before);
        } else if (c.m != RootMethod::Bisection) {
            // Criterion 0 stops at once with error 0, so the counter stands at 2 after a single
            // iteration.
            EXPECT_EQ(run.NumIteracao(), 2);
            EXPECT_EQ(run.XN(), 2);
            EXPECT_EQ(run.ErroAtual(), 0);
        } else {
            EXPECT_TRUE(run.Convergiu());
            EXPECT_NEAR(static_cast<double>(run.XN()), 2.0, 2e-4);
        }
    }
}

TEST(BracketingRoots, BisectionExactZeroBecomesTheNewB)
{
    RecordingTable t(8);
    BracketingRootRun run(RootMethod::Bisection, t);
    TestHost h;
    h.f = [](Extended x) { return x; };
    h.start = {-1, 1, 0};
    // A distance criterion cannot stop at iteration 1, which lets the run go on past the exact
    // zero at the midpoint and show which end it replaces.
    h.criterion = 1;
    h.step = true;
    h.Click(run);
    EXPECT_EQ(h.Click(run), RootPass::Continued);
    EXPECT_EQ(t.Value(5, 1), 0);
    // The product f(A) * f(XN) is -1 * 0 = 0, not positive, so A stays at -1 and B takes the
    // midpoint.
    EXPECT_EQ(t.Value(1, 2), -1);
    EXPECT_EQ(t.Value(3, 2), 0);
    EXPECT_EQ(t.Value(4, 2), 0);
    EXPECT_EQ(t.selCol, 3);
    EXPECT_EQ(t.selRow, 2);
}

// The end whose value has the sign of f(XN) takes the new point; the other
// end's cells are copies of the row above, and the moved end is selected.
TEST(BracketingRoots, BisectionAndRegulaFalsiMoveOneEnd)
{
    for (RootMethod m : {RootMethod::Bisection, RootMethod::RegulaFalsi}) {
        RecordingTable t(8);
        BracketingRootRun run(m, t);
        TestHost h = DefaultHost();
        // Keeps the run from converging during the eleven iterations checked.
        h.precision = 0;
        h.step = true;
        h.Click(run);
        for (int k = 1; k < 12; ++k) {
            ASSERT_EQ(h.Click(run), RootPass::Continued);
            Extended xn = t.Value(5, k), fxn = t.Value(6, k);
            // Uses row k, the ends before the move. For bisection at k = 1, XN = 0 gives f = -2
            // and f(A) = -2.950; the product is positive, so A moves and columns 1 and 2 of row 2
            // get 0 and -2.
            const bool movesA = fxn * t.Value(2, k) > 0;
            const int moved = movesA ? 1 : 3, kept = movesA ? 3 : 1;
            EXPECT_EQ(t.Value(moved, k + 1), xn);
            EXPECT_EQ(t.Value(moved + 1, k + 1), fxn);
            EXPECT_TRUE(t.At(kept, k + 1) == t.At(kept, k));
            EXPECT_TRUE(t.At(kept + 1, k + 1) == t.At(kept + 1, k));
            EXPECT_EQ(t.selCol, moved);
            EXPECT_EQ(t.selRow, k + 1);
            EXPECT_EQ(movesA ? run.XA() : run.XB(), xn);
        }
    }
}

// f = x^2 - 2 on [0, 2]: iteration 1 crosses the root and swaps the ends;
// iteration 2 does not and scales the kept value 2 down to 18/11.
TEST(BracketingRoots, PegasusScalesTheKeptValue)
{
    RecordingTable t(8);
    BracketingRootRun run(RootMethod::Pegasus, t);
    TestHost h;
    h.f = [](Extended x) { return x * x - 2; };
    h.start = {0, 2, 0};
    h.step = true;
    // One click to start and two for iterations, which leaves the ends of row 3 filled in.
    for (int click = 0; click < 3; ++click) h.Click(run);
    EXPECT_EQ(t.Value(5, 1), 1);
    // Columns 1 and 2 hold the end with the sign of f(A) < 0.
    EXPECT_EQ(t.Value(1, 2), 1);
    EXPECT_EQ(t.Value(2, 2), -1);
    EXPECT_EQ(t.Value(3, 2), 2);
    EXPECT_EQ(t.Value(4, 2), 2);
    // The tolerance is finer than the spacing of doubles here, so the value must round to the very
    // same double.
    EXPECT_NEAR(static_cast<double>(t.Value(5, 2)), 4.0 / 3, 1e-18);
    EXPECT_NEAR(static_cast<double>(t.Value(1, 3)), 4.0 / 3, 1e-18);
    EXPECT_NEAR(static_cast<double>(t.Value(2, 3)), -2.0 / 9, 1e-18);
    EXPECT_EQ(t.Value(3, 3), 2);
    // The kept value is multiplied by f(B) / (f(B) + f(XN)), with B = 1 and XN = 4/3: 2 * -1 / (-1
    // - 2/9) = 18/11.
    EXPECT_NEAR(static_cast<double>(t.Value(4, 3)), 18.0 / 11, 1e-17);
    // The run's own A is the kept end, 2, although the table shows it in column 3. Columns go by
    // sign, while XA and XB go by age, so the two must not be taken as the same.
    EXPECT_EQ(run.XA(), 2);
    EXPECT_NEAR(static_cast<double>(run.FXA()), 18.0 / 11, 1e-17);
    EXPECT_EQ(t.selCol, 1);  // the newest point, shown in column 1
    EXPECT_EQ(t.selRow, 3);
}

// Over a whole run Pegasus keeps in columns 1 and 2 the end whose value has
// the sign of the starting f(A); a shown value is f at its point or a
// scaled-down one of the same sign.
TEST(BracketingRoots, PegasusTableLayout)
{
    // The reversed start makes f(A) positive, so the column rule is checked for both signs.
    for (RootStartValues s : {RootStartValues{-30, 30, 0}, RootStartValues{30, -30, 0}}) {
        RecordingTable t(8);
        BracketingRootRun run(RootMethod::Pegasus, t);
        TestHost h = DefaultHost();
        h.start = s;
        h.precision = 1e-12L;
        ASSERT_EQ(ClickToEnd(run, h), RootPass::Converged);
        const Extended sign = DefaultF(s.xa) > 0 ? 1 : -1;
        bool scaled = false;
        for (int k = 1; k < run.NumIteracao(); ++k) {
            EXPECT_GE(sign * t.Value(2, k), 0) << k;
            EXPECT_LE(sign * t.Value(4, k), 0) << k;
            for (int c : {1, 3}) {
                Extended shown = t.Value(c + 1, k), actual = DefaultF(t.Value(c, k));
                EXPECT_GE(shown * actual, 0) << k;
                // Scaling multiplies by a factor between 0 and 1, so it can shrink a value but not
                // grow it or flip its sign. The small slack allows for rounding.
                EXPECT_LE(std::fabs(shown), std::fabs(actual) * (1 + 1e-15L)) << k;
                if (std::fabs(shown) < std::fabs(actual) * (1 - 1e-6L)) scaled = true;
            }
        }
        // Without a scaled value somewhere, the checks above would also pass for a method that
        // never scales.
        EXPECT_TRUE(scaled);
    }
}
