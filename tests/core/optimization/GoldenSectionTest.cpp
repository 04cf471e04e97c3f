// The golden-section run: the default example, the criteria, stepping, a
// failing step, the relative errors and the table cap.
#include "methods/optimization/GoldenSection.h"
#include "numeric/ExtendedMath.h"
#include "platform/Exceptions.h"
#include "support/RecordingTableSink.h"
#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>

namespace {

// The window's default formula 2*sin(x) - x^2/10.
Extended Example(Extended x) { return 2 * ExtendedMath::Sin(x) - x * x / 10; }

// Pairs a run with the recording table it writes to. The table is declared before the run because
// members are built in declaration order and the run's initializer takes the table. The column
// count is set in the constructor body, so it stands before a test calls Start.
struct GoldenRunState {
    RecordingTableSink table;
    GoldenSectionRun run{table};
    GoldenRunState() { table.SetColCount(GoldenSectionRun::kColumns); }
    // The run to its end, with at most `limit` steps.
    void RunToEnd(const FunctionRef& f, bool max, int criterion, int limit = 10000)
    {
        // The step limit keeps a run that misses its precision from hanging the test. A run that
        // has already converged, or was never started, takes no step here. Pass the same kind and
        // criterion as were given to Start.
        for (int k = 0; k < limit && run.InProgress(); ++k) run.Step(f, max, criterion);
    }
};

// Start writes row 1 itself, so 23 rows mean 22 steps, and the header in row 0 brings the table to
// 24. Cells are addressed as (column, row).
TEST(GoldenSectionTest, DefaultExampleStartsWithTheGoldenBracketAndConvergesIn23Rows)
{
    auto f = [](Extended x) { return Example(x); };
    GoldenRunState c;
    c.run.Start(f, -10, 10, 1e-7L, true, 1);
    const Extended r = GoldenSectionRun::Ratio();
    EXPECT_NEAR(static_cast<double>(r), 0.6180339887498949, 1e-16);
    EXPECT_EQ(c.table.Cell(0, 1), "1 - ");
    EXPECT_EQ(c.table.Cell(1, 1), "-10");
    EXPECT_EQ(c.table.Cell(7, 1), "10");
    // With R about 0.618 the interior points of [-10, 10] are X2 = -2.36 and X1 = 2.36: X2 is
    // measured back from the upper end and X1 up from the lower one. The comparison is exact, so
    // the run has to use the same arithmetic.
    EXPECT_EQ(c.run.X2(), 10 - 20 * r);
    EXPECT_EQ(c.run.X1(), -10 + 20 * r);
    EXPECT_NEAR(static_cast<double>(c.run.X1()), 2.360679774997896965, 1e-15);
    // Criterion 1 measures the difference of f between the bracket's ends. The x^2/10 parts cancel
    // at -10 and 10, which leaves |4 sin 10|, about 2.18.
    EXPECT_NEAR(static_cast<double>(c.run.Error()), 4 * std::fabs(std::sin(10.0)), 1e-12);
    EXPECT_TRUE(c.run.InProgress());

    c.RunToEnd(f, true, 1);
    EXPECT_TRUE(c.run.Converged());
    EXPECT_FALSE(c.run.InProgress());
    EXPECT_EQ(c.run.Rows(), 23);
    EXPECT_EQ(c.table.RowCount(), 24);
    EXPECT_EQ(c.table.Cell(0, 23), "23 - ");
    // The value is held to 1e-7 but the position only to 1e-4. f is flat at its maximum, so an
    // offset of 1e-4 in x changes f by only about 1e-8, and after 22 steps the bracket is still
    // about 5e-4 wide.
    EXPECT_NEAR(static_cast<double>(c.run.FXopt()), 1.7757256, 1e-7);
    EXPECT_NEAR(static_cast<double>(c.run.Xopt()), 1.42755, 1e-4);
    EXPECT_LE(c.run.Error(), 1e-7L);
    // Each row shrinks the bracket by R.
    EXPECT_NEAR(static_cast<double>(c.run.Xs() - c.run.Xi()), 20 * std::pow(0.6180339887498949, 22), 1e-9);
}

TEST(GoldenSectionTest, RowsPerCriterionAndKind)
{
    // Criterion 0 goes by the width of the bracket: 20 * R^39 is about 1.4e-7 and 20 * R^40 about
    // 8.7e-8, so 40 steps after the first row are needed, giving 41 rows. In the second case the
    // run settles on the local minimum near -1.746, although f is lower at the end -10 (about -8.9
    // against -2.27).
    struct Case {
        int criterion;
        bool max;
        int rowCount;
        double xopt;
    } cases[] = {
        {0, true, 41, 1.4275517},
        {1, false, 22, -1.7462857},
    };
    auto f = [](Extended x) { return Example(x); };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.criterion);
        GoldenRunState c;
        c.run.Start(f, -10, 10, 1e-7L, k.max, k.criterion);
        c.RunToEnd(f, k.max, k.criterion);
        EXPECT_TRUE(c.run.Converged());
        EXPECT_EQ(c.run.Rows(), k.rowCount);
        // The tolerance has to allow for the coarser case: 22 rows leave a bracket of 20 * R^21,
        // about 8e-4.
        EXPECT_NEAR(static_cast<double>(c.run.Xopt()), k.xopt, 2e-3);
    }
}

// On a tie the part above X1 is dropped, whether maximising or minimising. From [0, 1] the
// interior points are about 0.382 and 0.618, so one step leaves [0, 0.618].
TEST(GoldenSectionTest, EqualInteriorValuesKeepTheLowerSideForBothKinds)
{
    auto flat = [](Extended) -> Extended { return 3; };
    for (bool max : {true, false}) {
        GoldenRunState c;
        // A precision of -1 keeps the run in progress, so the step below really moves the bracket.
        c.run.Start(flat, 0, 1, -1, max, 0);
        EXPECT_EQ(c.run.Xopt(), c.run.X2());
        const Extended x1 = c.run.X1();
        c.run.Step(flat, max, 0);
        EXPECT_EQ(c.run.Xs(), x1);   // the upper end moved down
        EXPECT_EQ(c.run.Xi(), 0);
    }
}

// f is -9 at both ends, so the error is already 0 when Start applies the criterion. The run ends
// with its first row while the bracket is still 6 wide.
TEST(GoldenSectionTest, SymmetricFunctionConvergesAtTheStartUnderTheValueCriterion)
{
    auto par = [](Extended x) { return -x * x; };
    GoldenRunState c;
    c.run.Start(par, -3, 3, 1e-7L, true, 1);
    EXPECT_TRUE(c.run.Converged());
    EXPECT_EQ(c.run.Rows(), 1);
    EXPECT_EQ(c.run.Error(), 0);
}

TEST(GoldenSectionTest, RelativeCriterionFallsBackToTheAbsoluteErrorAtAZeroValue)
{
    // f vanishes exactly at the start's X2, which is the better point when
    // minimising an increasing function.
    const Extended r = GoldenSectionRun::Ratio();
    // Grouped so as to give the very value the run computes for X2, about 2.528. A difference in
    // the last bit would make f there tiny instead of 0, and the fallback would not be reached.
    const Extended x2 = 5 - (5 - 1) * r;
    auto f = [x2](Extended x) { return x - x2; };
    GoldenRunState c;
    c.run.Start(f, 1, 5, 1e-7L, false, 3);
    EXPECT_EQ(c.run.FXopt(), 0);
    // Criterion 3 would divide by |f(Xopt)|, which is 0 here, so the error stays the plain
    // difference between the ends, 4.
    EXPECT_EQ(c.run.Error(), f(5) - f(1));
    // Criterion 2 divides by |Xopt| when it is not 0.
    GoldenRunState d;
    d.run.Start(f, 1, 5, 1e-7L, false, 2);
    // The bracket is 4 wide and Xopt is about 2.528, giving an error of about 1.58.
    EXPECT_EQ(d.run.Error(), 4 / std::fabs(x2));
}

TEST(GoldenSectionTest, SteppedRunWritesTheTableOfAContinuousOne)
{
    auto f = [](Extended x) { return Example(x); };
    GoldenRunState a, b;
    a.run.Start(f, -10, 10, 1e-7L, true, 1);
    a.RunToEnd(f, true, 1);
    b.run.Start(f, -10, 10, 1e-7L, true, 1);
    int steps = 0;
    while (b.run.InProgress()) {
        b.run.Step(f, true, 1);
        ++steps;
        // Start has written one row already, so the row count stays one ahead of the steps.
        EXPECT_EQ(b.run.Rows(), steps + 1);
    }
    EXPECT_EQ(a.table.RowCount(), b.table.RowCount());
    for (int r = 0; r < a.table.RowCount(); ++r) EXPECT_EQ(a.table.Row(r), b.table.Row(r));
}

// Run a goes through undisturbed and serves as the reference; run b fails twice in the middle and
// is then resumed.
TEST(GoldenSectionTest, AFailedStepLeavesTheBracketSoTheNextStepRepeatsIt)
{
    bool failed = false;
    // The flag is captured by reference, so the same formula can be made to fail and recover
    // between steps.
    auto f = [&](Extended x) -> Extended {
        if (failed) throw EZeroDivide("x");
        return Example(x);
    };
    GoldenRunState a, b;
    a.run.Start(f, -10, 10, 1e-7L, true, 1);
    a.RunToEnd(f, true, 1);
    b.run.Start(f, -10, 10, 1e-7L, true, 1);
    b.run.Step(f, true, 1);
    // The state after one good step. The two failures below must leave all of it as it is, since
    // the next step computes from these values.
    const Extended xi = b.run.Xi(), xs = b.run.Xs(), x1 = b.run.X1(), x2 = b.run.X2(), d = b.run.D();
    failed = true;
    EXPECT_THROW(b.run.Step(f, true, 1), EZeroDivide);
    EXPECT_THROW(b.run.Step(f, true, 1), EZeroDivide);
    EXPECT_EQ(b.run.Rows(), 2);
    EXPECT_EQ(b.run.Xi(), xi);
    EXPECT_EQ(b.run.Xs(), xs);
    EXPECT_EQ(b.run.X1(), x1);
    EXPECT_EQ(b.run.X2(), x2);
    EXPECT_EQ(b.run.D(), d);
    failed = false;
    b.RunToEnd(f, true, 1);
    // Asserted rather than expected, because the loop then reads the same row numbers from both
    // tables. Equal rows show that the failed steps left no trace in the output.
    ASSERT_EQ(a.table.RowCount(), b.table.RowCount());
    for (int r = 0; r < a.table.RowCount(); ++r) EXPECT_EQ(a.table.Row(r), b.table.Row(r));

    // A failure at the start leaves the run not started.
    GoldenRunState c;
    failed = true;
    EXPECT_THROW(c.run.Start(f, -10, 10, 1e-7L, true, 1), EZeroDivide);
    EXPECT_FALSE(c.run.InProgress());
    EXPECT_EQ(c.run.Rows(), 0);
}

// Two rows remain, the header and row 1, which keeps its label while columns 1 to 9 are blank. The
// selection goes back to row 1 as well.
TEST(GoldenSectionTest, ResetCutsTheTableToAnEmptyFirstRow)
{
    auto f = [](Extended x) { return Example(x); };
    GoldenRunState c;
    c.run.Start(f, -10, 10, 1e-7L, true, 1);
    c.RunToEnd(f, true, 1);
    c.run.Reset();
    EXPECT_FALSE(c.run.InProgress());
    EXPECT_FALSE(c.run.Converged());
    EXPECT_EQ(c.table.RowCount(), 2);
    EXPECT_EQ(c.table.Cell(0, 1), "1 - ");
    for (int k = 1; k < 10; ++k) EXPECT_EQ(c.table.Cell(k, 1), "");
    EXPECT_EQ(c.table.selRow, 1);
}

// Counts rows only: a run of a million rows without storing them.
class RowCounter : public TableSink {
public:
    // Keeps the latest count it is given; it does not add up the calls.
    void SetRowCount(int r) override { rows = r; }
    void SetColCount(int) override {}
    void SetNumber(int, int, Extended) override {}
    void SetText(int, int, std::string_view) override {}
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void Select(int, int) override {}
    int rows = 0;
};

TEST(GoldenSectionTest, ARunThatNeverConvergesEndsAtTheTableCap)
{
    auto f = [](Extended x) { return Example(x); };
    RowCounter t;
    GoldenSectionRun run(t);
    run.Start(f, -10, 10, -1, true, 1);   // a negative precision never holds
    try {
        // The loop has no exit of its own: only the exception thrown at the cap ends it.
        for (;;) run.Step(f, true, 1);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kTableCapMessage);
    }
    EXPECT_EQ(run.Rows(), 999'999);   // 1,000,000 rows of 10 cells, header included
    EXPECT_EQ(t.rows, 1'000'000);
    // Hitting the cap is a failed step and not convergence, so the run still counts as in
    // progress.
    EXPECT_TRUE(run.InProgress());
}

} // namespace
