// The parabolic-interpolation run: the default example, a second start, a
// failed step, the degenerate parabolas.
#include "methods/optimization/ParabolicInterpolation.h"
#include "numeric/ExtendedMath.h"
#include "platform/Exceptions.h"
#include "support/RecordingTableSink.h"
#include <gtest/gtest.h>

namespace {

// The function has its maximum near x = 1.4275518 with value 1.7757257, the numbers the full run
// has to end on.
Extended Example(Extended x) { return 2 * ExtendedMath::Sin(x) - x * x / 10; }

// The table has to be declared before the run: members are built in declaration order and the run
// is constructed from the table.
struct GoldenRunState {
    RecordingTableSink table;
    ParabolicRun run{table};
    GoldenRunState() { table.SetColCount(ParabolicRun::kColumns); }
    void RunToEnd(const FunctionRef& f, bool max, int criterion)
    {
        // The cap of 1000 steps makes a run that never ends fail in the later expectations instead
        // of hanging the test.
        for (int k = 0; k < 1000 && run.InProgress(); ++k) run.Step(f, max, criterion);
    }
};

TEST(ParabolicTest, DefaultExampleEndsAfterNineRows)
{
    auto f = [](Extended x) { return Example(x); };
    GoldenRunState c;
    c.run.Start(f, -10, 1, 10, 1e-7L, 0);
    EXPECT_EQ(c.table.Cell(0, 1), "1 - ");
    // The vertex of the parabola through the three starting points: with f(-10) = -8.91196, f(1) =
    // 1.58294 and f(10) = -11.08804 it is -215.432 / 467.670 = -0.46065.
    EXPECT_NEAR(static_cast<double>(c.run.X3()), -0.4606505, 1e-6);
    c.RunToEnd(f, true, 0);
    EXPECT_TRUE(c.run.Converged());
    EXPECT_EQ(c.run.Rows(), 9);
    EXPECT_NEAR(static_cast<double>(c.run.X3()), 1.4275518, 1e-6);
    EXPECT_NEAR(static_cast<double>(c.run.F3()), 1.7757257, 1e-6);
    // The three points stay sorted.
    EXPECT_LE(c.run.X0(), c.run.X1());
    EXPECT_LE(c.run.X1(), c.run.X2());
}

TEST(ParabolicTest, FromZeroOneAndFourTheFirstVertices)
{
    auto f = [](Extended x) { return Example(x); };
    GoldenRunState c;
    c.run.Start(f, 0, 1, 4, 1e-7L, 0);
    // The second value, 1.4903, is the vertex through 1, 1.5055 and 4, so the first step has
    // dropped the point 0.
    const double expected[] = {1.5055, 1.4903, 1.4256};
    EXPECT_NEAR(static_cast<double>(c.run.X3()), expected[0], 1e-4);
    c.run.Step(f, true, 0);
    EXPECT_NEAR(static_cast<double>(c.run.X3()), expected[1], 1e-4);
    c.run.Step(f, true, 0);
    EXPECT_NEAR(static_cast<double>(c.run.X3()), expected[2], 1e-4);
    c.RunToEnd(f, true, 0);
    EXPECT_EQ(c.run.Rows(), 8);
}

TEST(ParabolicTest, DegenerateParabolasFaultAndLeaveTheRunUnstarted)
{
    auto constant = [](Extended) -> Extended { return 2; };
    auto linear = [](Extended x) { return 3 * x + 1; };
    GoldenRunState c;
    // Three equal values make numerator and denominator of the vertex both zero, an invalid
    // operation. The straight line below gives 6 / 0, a zero divide.
    EXPECT_THROW(c.run.Start(constant, -1, 0, 1, 1e-7L, 0), EInvalidOp);
    EXPECT_FALSE(c.run.InProgress());
    EXPECT_EQ(c.run.Rows(), 0);
    EXPECT_THROW(c.run.Start(linear, -1, 0, 1, 1e-7L, 0), EZeroDivide);
    EXPECT_EQ(c.run.Rows(), 0);
}

TEST(ParabolicTest, AFailedStepLeavesThePointsSoTheNextStepRepeatsIt)
{
    bool failed = false;
    auto f = [&](Extended x) -> Extended {
        if (failed) throw EOverflow("x");
        return Example(x);
    };
    // One run goes through undisturbed, the other is interrupted after one step; their tables must
    // match row by row.
    GoldenRunState a, b;
    a.run.Start(f, -10, 1, 10, 1e-7L, 0);
    a.RunToEnd(f, true, 0);
    b.run.Start(f, -10, 1, 10, 1e-7L, 0);
    b.run.Step(f, true, 0);
    const Extended x0 = b.run.X0(), x1 = b.run.X1(), x2 = b.run.X2(), x3 = b.run.X3(), f3 = b.run.F3();
    failed = true;
    EXPECT_THROW(b.run.Step(f, true, 0), EOverflow);
    EXPECT_THROW(b.run.Step(f, true, 0), EOverflow);
    EXPECT_EQ(b.run.X0(), x0);
    EXPECT_EQ(b.run.X1(), x1);
    EXPECT_EQ(b.run.X2(), x2);
    EXPECT_EQ(b.run.X3(), x3);
    EXPECT_EQ(b.run.F3(), f3);
    // The row of the start and that of the one good step; failed steps add none.
    EXPECT_EQ(b.run.Rows(), 2);
    failed = false;
    b.RunToEnd(f, true, 0);
    ASSERT_EQ(a.table.RowCount(), b.table.RowCount());
    for (int r = 0; r < a.table.RowCount(); ++r) EXPECT_EQ(a.table.Row(r), b.table.Row(r));
}

} // namespace
