// Newton's iteration on f': the default example with its verdict, the stop
// measures, f'' = 0 and a failed step repeated.
#include "methods/optimization/NewtonOptimization.h"
#include "numeric/ExtendedMath.h"
#include "platform/Exceptions.h"
#include "support/RecordingTableSink.h"
#include <gtest/gtest.h>

namespace {

// The function with its first and second derivatives written out by hand. Newton's step is x -
// D1/D2, so a change to F has to be carried into both of the others.
struct Example {
    Extended F(Extended x) const { return 2 * ExtendedMath::Sin(x) - x * x / 10; }
    Extended D1(Extended x) const { return 2 * ExtendedMath::Cos(x) - x / 5; }
    // The L suffix matters: 1 / 5 in integers would be 0 and drop the constant term.
    Extended D2(Extended x) const { return -2 * ExtendedMath::Sin(x) - 1 / 5.0L; }
};

// Table and run belong together; the table comes first because the run is built from it.
struct GoldenRunState {
    RecordingTableSink table;
    NewtonOptimRun run{table};
    GoldenRunState() { table.SetColCount(NewtonOptimRun::kColumns); }
    void RunToEnd(const NewtonOptimFormulas& f, int criterion)
    {
        // Bounds an iteration that might not settle. The criterion is handed to each step, as
        // Start does not take one.
        for (int k = 0; k < 1000 && run.InProgress(); ++k) run.Step(f, criterion);
    }
};

TEST(NewtonOptimTest, DefaultExampleFindsTheMaximumInFourSteps)
{
    Example e;
    auto f = [&](Extended x) { return e.F(x); };
    auto d1 = [&](Extended x) { return e.D1(x); };
    auto d2 = [&](Extended x) { return e.D2(x); };
    const NewtonOptimFormulas formulas{f, d1, d2};
    GoldenRunState c;
    // Start writes the point itself as row 1, labelled 0. Its error cell stays blank because there
    // is no earlier point to compare with.
    c.run.Start(formulas, 2.5L, 1e-7L);
    EXPECT_EQ(c.table.RowCount(), 2);
    EXPECT_EQ(c.table.Cell(0, 1), "0 - ");
    EXPECT_EQ(c.table.Cell(5, 1), "");
    EXPECT_TRUE(c.run.InProgress());
    c.run.Step(formulas, 1);
    // At 2.5, f' is about -2.1023 and f'' about -1.3969, so the step goes to 2.5 - 1.5049 =
    // 0.9951.
    EXPECT_NEAR(static_cast<double>(c.run.X()), 0.99508155, 1e-7);
    EXPECT_EQ(c.table.Cell(0, 2), "1 - ");
    c.RunToEnd(formulas, 1);
    EXPECT_TRUE(c.run.Converged());
    EXPECT_EQ(c.run.Steps(), 4);
    // Header, start row and four steps make six rows; step n is in row n + 1.
    EXPECT_EQ(c.table.RowCount(), 6);
    EXPECT_EQ(c.table.Cell(0, 5), "4 - ");
    EXPECT_NEAR(static_cast<double>(c.run.X()), 1.4275518, 1e-6);
    EXPECT_NEAR(static_cast<double>(c.run.F()), 1.7757257, 1e-6);
    EXPECT_TRUE(c.run.LocalMaximum());
    EXPECT_FALSE(c.run.LocalMinimum());
}

// On a quadratic Newton's step hits the vertex exactly: from 4, with f' = 4 and f'' = 2, it goes
// to 2. That gives small whole numbers which can be compared without a tolerance.
TEST(NewtonOptimTest, StopMeasuresOfOneStep)
{
    // From 4 one step lands on the vertex 2 of (x - 2)^2 + 2 (f 6 -> 2); from 3
    // on the vertex 0 of x^2 (f 9 -> 0), where items 2 and 3 fall back to the
    // absolute differences.
    auto f = [](Extended x) { return (x - 2) * (x - 2) + 2; };
    auto d1 = [](Extended x) { return 2 * (x - 2); };
    auto q = [](Extended x) { return x * x; };
    auto q1 = [](Extended x) { return 2 * x; };
    auto twoOf = [](Extended) -> Extended { return 2; };
    const NewtonOptimFormulas vertex2{f, d1, twoOf};
    const NewtonOptimFormulas vertex0{q, q1, twoOf};
    // For the move from 4 to 2, criterion 0 gives |dx| = 2, criterion 1 |df| = 4, criterion 2 |dx
    // / x| = 2 / 2 = 1 and criterion 3 |df / f| = 4 / 2 = 2, each divided by the new value. The
    // unlisted criterion 9 still yields an error, 2. At the vertex 0 the divisors vanish, leaving
    // 3 and 9.
    struct Case {
        const NewtonOptimFormulas* formulas;
        Extended begin;
        int criterion;
        Extended error;
    } cases[] = {
        {&vertex2, 4, 0, 2}, {&vertex2, 4, 1, 4}, {&vertex2, 4, 2, 1}, {&vertex2, 4, 3, 2},
        {&vertex2, 4, 9, 2}, {&vertex0, 3, 2, 3}, {&vertex0, 3, 3, 9},
    };
    for (const Case& k : cases) {
        GoldenRunState c;
        c.run.Start(*k.formulas, k.begin, 1e-7L);
        c.run.Step(*k.formulas, k.criterion);
        EXPECT_EQ(c.run.Error(), k.error) << k.criterion;
    }
}

TEST(NewtonOptimTest, VerdictsOfAConvergedRun)
{
    // Converged after one step (precision 10): the change of f and the sign of
    // f'' at the end point decide; both or neither can hold.
    auto parabola = [](Extended x) { return (x - 2) * (x - 2) + 2; };
    auto parabola1 = [](Extended x) { return 2 * (x - 2); };
    auto twoOf = [](Extended) -> Extended { return 2; };
    auto minusX = [](Extended x) { return -x; };
    auto um = [](Extended) -> Extended { return 1; };
    auto minusOne = [](Extended) -> Extended { return -1; };
    auto five = [](Extended) -> Extended { return 5; };
    // f'' must be nonzero at the start 5, where the step divides by it, and 0 at the end point: 5
    // - 1/1 = 4.
    auto stepOf = [](Extended x) -> Extended { return x > 4.5L ? 1 : 0; };
    struct Case {
        NewtonOptimFormulas formulas;
        Extended begin;
        bool minimum, maximum;
    } cases[] = {
        {{parabola, parabola1, twoOf}, 4, true, false},   // f fell, f'' > 0
        {{minusX, um, minusOne}, 0, true, true},          // f fell, f'' < 0
        {{five, um, stepOf}, 5, false, false},          // f unchanged, f'' = 0 at 4
    };
    for (const Case& k : cases) {
        GoldenRunState c;
        // f changes by 4, 1 and 0 in the three cases, all under the precision 10, so a single step
        // converges.
        c.run.Start(k.formulas, k.begin, 10);
        c.run.Step(k.formulas, 1);
        // The verdicts describe a converged run, so the checks below make sense only after this
        // holds.
        ASSERT_TRUE(c.run.Converged());
        // In the second case the step goes from 0 to 1 and f falls from 0 to -1 while f'' is -1,
        // so the two verdicts hold together.
        EXPECT_EQ(c.run.LocalMinimum(), k.minimum) << static_cast<double>(k.begin);
        EXPECT_EQ(c.run.LocalMaximum(), k.maximum) << static_cast<double>(k.begin);
    }
}

TEST(NewtonOptimTest, ZeroSecondDerivativeFaultsAndTheStepRepeats)
{
    auto f = [](Extended x) { return x * x; };
    auto d1 = [](Extended x) { return 2 * x; };
    auto zero = [](Extended) -> Extended { return 0; };
    const NewtonOptimFormulas formulas{f, d1, zero};
    GoldenRunState c;
    // At 2 the step would divide f' = 4 by 0. It throws the same way when repeated, and the point,
    // the step count and the table stay as Start left them.
    c.run.Start(formulas, 2, 1e-7L);
    EXPECT_THROW(c.run.Step(formulas, 1), EZeroDivide);
    EXPECT_THROW(c.run.Step(formulas, 1), EZeroDivide);
    EXPECT_EQ(c.run.Steps(), 0);
    EXPECT_EQ(c.table.RowCount(), 2);
    EXPECT_EQ(c.run.X(), 2);
    // f' = 0 there too: the invalid operation.
    GoldenRunState z;
    z.run.Start(formulas, 0, 1e-7L);
    EXPECT_THROW(z.run.Step(formulas, 1), EInvalidOp);
}

// Only f fails here; both derivatives still work, so the next x can be computed even though its
// value cannot. The checks show that such a point is not kept.
TEST(NewtonOptimTest, AFailedStepLeavesThePointSoTheNextStepRepeatsIt)
{
    Example e;
    bool failed = false;
    auto f = [&](Extended x) -> Extended {
        if (failed) throw EOverflow("x");
        return e.F(x);
    };
    auto d1 = [&](Extended x) { return e.D1(x); };
    auto d2 = [&](Extended x) { return e.D2(x); };
    const NewtonOptimFormulas formulas{f, d1, d2};
    GoldenRunState a, b;
    a.run.Start(formulas, 2.5L, 1e-7L);
    a.RunToEnd(formulas, 1);
    b.run.Start(formulas, 2.5L, 1e-7L);
    b.run.Step(formulas, 1);
    const Extended x = b.run.X(), fx = b.run.F();
    failed = true;
    EXPECT_THROW(b.run.Step(formulas, 1), EOverflow);
    EXPECT_EQ(b.run.X(), x);
    EXPECT_EQ(b.run.F(), fx);
    EXPECT_EQ(b.run.Steps(), 1);
    // Header, start row and the one good step; the failed step has added no row.
    EXPECT_EQ(b.table.RowCount(), 3);
    failed = false;
    b.RunToEnd(formulas, 1);
    // Asserted because the loop reads both tables by the same row numbers. The resumed run must
    // end with the same table as the undisturbed one.
    ASSERT_EQ(a.table.RowCount(), b.table.RowCount());
    for (int r = 0; r < a.table.RowCount(); ++r) EXPECT_EQ(a.table.Row(r), b.table.Row(r));
}

} // namespace
