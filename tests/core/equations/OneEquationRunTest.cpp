// The one-equation runs: the Runge-Kutta and Euler steps with their table,
// the run across presses (step mode, continuous mode, the end), the start
// over on a changed input, the fault that puts the last point back, the cell
// limit, and the Taylor polynomial with its text.
#include "EquationTestSupport.h"
#include "methods/equations/OneEquationRun.h"
#include "numeric/StepRun.h"
#include "support/NumberFormats.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <stdexcept>

using namespace eqtest;

namespace {

// Depends on both x and y, so a stage that moves only one of them gives a wrong slope. The decimal
// values expected below are worked out by hand from it.
Extended XX2Y(Extended x, Extended y) { return x * x + 2 * y; }

// One press: passes until the run stops by itself, or one pass in step mode;
// the window compiles `f` before a pass that starts a run.
int Press(OdeStepRun& run, LambdaFormula& f, const OdeFields& in, bool stepMode)
{
    // Counts the calls of Pass, which the tests compare with the number of points a press should
    // add.
    int passes = 0;
    RunStepClick(
        [&] {
            ++passes;
            // Compiling binds the formula to the run's own XAtual and YAtual, so Evaluate sees
            // each value the run puts there. It must come before Pass, as the pointers are null
            // until then, and it does nothing once NumIteracao has left 0.
            f.CompileIfNewRun(run);
            return run.Pass(in);
        },
        [&] { return stepMode; });
    return passes;
}

}  // namespace

TEST(OdeStepRun, TheFirstRungeKuttaStepFillsItsSlopesAndTheNewPoint)
{
    LambdaFormula f(XX2Y);
    RecordingTable t(8);
    OdeStepRun run(OdeMethod::RungeKutta, f, t);
    // The fields are the start x, the start y, the step h and the number of points n.
    const OdeFields in{0, 0, 0.1L, 0};
    EXPECT_EQ(Press(run, f, in, true), 1);

    // The heading row, the start point and the new point.
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.Value(1, 1), 0);
    EXPECT_EQ(t.Value(2, 1), 0);
    EXPECT_EQ(t.Value(3, 1), 0);
    EXPECT_EQ(t.Value(4, 1), 0);
    // The slopes after the first: f(0.05, 0) = 0.0025, then f(0.05, 0.05 * 0.0025) = 0.00275, then
    // f(0.1, 0.1 * 0.00275) = 0.01055.
    EXPECT_TRUE(NearUlps(t.Value(5, 1), 0.0025L));
    EXPECT_TRUE(NearUlps(t.Value(6, 1), 0.00275L));
    EXPECT_TRUE(NearUlps(t.Value(7, 1), 0.01055L));
    EXPECT_EQ(t.Text(0, 2), "  1 -");
    EXPECT_EQ(t.Value(1, 2), 0.1L);
    // y = 0.1 / 6 * (0 + 2 * 0.0025 + 2 * 0.00275 + 0.01055) = 0.002105 / 6, which is 421 /
    // 1200000.
    EXPECT_TRUE(NearUlps(t.Value(2, 2), 421.0L / 1200000.0L));
    // The slopes of a point belong to the step that leaves it, so the newest row has none yet.
    for (int c = 3; c < 8; ++c) EXPECT_TRUE(t.IsEmpty(c, 2)) << c;
    EXPECT_EQ(run.IterationLabelText(), "Iteração: 1");
    EXPECT_EQ(f.compilations, 1);
    EXPECT_EQ(f.evaluations, 4);
}

TEST(OdeStepRun, ContinuousRunEndsAtNAndEachFurtherPressAddsOnePoint)
{
    LambdaFormula f(XX2Y);
    RecordingTable t(8);
    OdeStepRun run(OdeMethod::RungeKutta, f, t);
    OdeFields in{0, 0, 0.1L, 3};
    EXPECT_EQ(Press(run, f, in, false), 3);
    EXPECT_TRUE(run.Fim);
    EXPECT_EQ(run.IterationLabelText(), "Iteração: 3 FIM.");
    EXPECT_EQ(t.RowCount(), 5);
    EXPECT_EQ(t.Text(0, 4), "  3 -");
    for (int c = 3; c < 8; ++c) EXPECT_TRUE(t.IsEmpty(c, 4));

    // The run is already past its end, but NumIteracao is 3 and not 0, so the press goes on from
    // the last point instead of starting over. That is also why the formula is not compiled again.
    EXPECT_EQ(Press(run, f, in, false), 1);
    EXPECT_EQ(run.IterationLabelText(), "Iteração: 4 FIM.");
    EXPECT_EQ(t.RowCount(), 6);
    EXPECT_EQ(f.compilations, 1);

    // n = 0: one step per press and never an end; a negative n ends at once.
    struct Case {
        Extended n;
        bool finished;
        const char* caption;
    } cases[] = {{0, false, "Iteração: 1"}, {-2, true, "Iteração: 1 FIM."}};
    for (const Case& c : cases) {
        // Without the reset the count would go on from the run before and the caption could not be
        // 1 again.
        run.ResetInputs();
        in.n = c.n;
        EXPECT_EQ(Press(run, f, in, false), 1);
        EXPECT_EQ(run.Fim, c.finished);
        EXPECT_EQ(run.IterationLabelText(), c.caption);
    }
}

TEST(OdeStepRun, TheAbscissaIsOneProductFromTheStart)
{
    // The slope is 0, so y stays put and only the abscissas matter.
    LambdaFormula f([](Extended, Extended) { return Extended(0); });
    RecordingTable t(4);
    OdeStepRun run(OdeMethod::Euler, f, t);
    EXPECT_EQ(Press(run, f, OdeFields{0, 0, 0.1L, 1000}, false), 1000);
    Extended sum = 0;
    for (int i = 0; i < 1000; ++i) sum += 0.1L;
    // Row 1 is the start, so point k stands in row k + 1. The comparison is exact: a single
    // product is rounded once, while adding h a thousand times gathers a rounding error at each
    // addition.
    EXPECT_EQ(t.Value(1, 1001), 1000 * 0.1L);
    EXPECT_EQ(run.XAtual, 1000 * 0.1L);
    EXPECT_NE(sum, 1000 * 0.1L);  // the sum would show in the table
}

TEST(OdeStepRun, EulerPressByPress)
{
    LambdaFormula f(XX2Y);
    RecordingTable t(4);
    OdeStepRun run(OdeMethod::Euler, f, t);
    const OdeFields in{0, 0, 0.1L, 0};
    Press(run, f, in, true);
    // Each press writes the slope into the row it leaves and the new point into the next: f(0, 0)
    // = 0 gives y = 0 at x = 0.1.
    EXPECT_EQ(t.Value(3, 1), 0);
    EXPECT_EQ(t.Value(1, 2), 0.1L);
    EXPECT_EQ(t.Value(2, 2), 0);
    EXPECT_TRUE(t.IsEmpty(3, 2));
    Press(run, f, in, true);
    // f(0.1, 0) = 0.01, so y moves from 0 to 0.1 * 0.01 = 0.001.
    EXPECT_TRUE(NearUlps(t.Value(3, 2), 0.01L));
    EXPECT_TRUE(NearUlps(t.Value(1, 3), 0.2L));
    EXPECT_TRUE(NearUlps(t.Value(2, 3), 0.001L));
    Press(run, f, in, true);
    // f(0.2, 0.001) = 0.04 + 0.002 = 0.042, so y = 0.001 + 0.0042 = 0.0052.
    EXPECT_TRUE(NearUlps(t.Value(3, 3), 0.042L));
    EXPECT_TRUE(NearUlps(t.Value(1, 4), 0.3L));
    EXPECT_TRUE(NearUlps(t.Value(2, 4), 0.0052L));
    EXPECT_EQ(f.evaluations, 3);

    // y' = y from 1 with h = 1 doubles exactly.
    LambdaFormula g([](Extended, Extended y) { return y; });
    RecordingTable u(4);
    OdeStepRun doubles(OdeMethod::Euler, g, u);
    EXPECT_EQ(Press(doubles, g, OdeFields{0, 1, 1, 3}, false), 3);
    // The values 1, 2, 4, 8 and the abscissas are whole numbers that Extended holds exactly, so no
    // tolerance is needed. The slope equals y in each row but the last, which no step has left.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(u.Value(2, r), Extended(1 << (r - 1))) << r;
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(u.Value(3, r), Extended(1 << (r - 1))) << r;
    EXPECT_TRUE(u.IsEmpty(3, 4));
    EXPECT_EQ(doubles.IterationLabelText(), "Iteração: 3 FIM.");
}

TEST(OdeStepRun, AChangedInputStartsANewRunOverTheOldRows)
{
    LambdaFormula f(XX2Y);
    RecordingTable t(8);
    OdeStepRun run(OdeMethod::RungeKutta, f, t);
    Press(run, f, OdeFields{0, 0, 0.1L, 5}, false);
    EXPECT_EQ(t.RowCount(), 7);
    // Stands for the user's edit of a field: the next pass takes the new inputs and starts at
    // point 1.
    run.ResetInputs();
    Press(run, f, OdeFields{1, 2, 0.5L, 0}, true);
    EXPECT_EQ(f.compilations, 2);
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.Value(1, 1), 1);
    EXPECT_EQ(t.Value(2, 1), 2);
    EXPECT_EQ(t.Value(1, 2), 1.5L);
    // In the first run a further step left point 1, so row 2 held slopes. Shrinking the table
    // keeps the rows that remain, so these cells would show old numbers if the new run did not
    // clear them.
    for (int c = 3; c < 8; ++c) EXPECT_TRUE(t.IsEmpty(c, 2)) << c;
    EXPECT_FALSE(run.Fim);
}

TEST(OdeStepRun, AFaultInsideAStepPutsTheLastPointBack)
{
    // The third evaluation of the second step fails once.
    int calls = 0;
    bool failed = false;
    LambdaFormula f([&](Extended x, Extended y) {
        if (++calls == 7 && !failed) {
            failed = true;
            throw EZeroDivide();
        }
        return x * x + 2 * y;
    });
    RecordingTable t(8);
    OdeStepRun run(OdeMethod::RungeKutta, f, t);
    const OdeFields in{0, 0, 0.1L, 0};
    Press(run, f, in, true);
    // The stages evaluate the formula through XAtual and YAtual, so at the third evaluation both
    // have left the last point. These copies show whether they are put back.
    const Extended x1 = run.XAtual, y1 = run.YAtual;
    EXPECT_THROW(Press(run, f, in, true), EZeroDivide);
    EXPECT_EQ(run.NumIteracao, 1);
    EXPECT_EQ(run.XAtual, x1);
    EXPECT_EQ(run.YAtual, y1);
    // The row count is still that of one point: the failed step must leave no row behind.
    EXPECT_EQ(t.RowCount(), 3);
    // The failing call number has passed, so this press repeats the second step from the restored
    // point and must succeed.
    Press(run, f, in, true);
    EXPECT_EQ(run.NumIteracao, 2);

    // The same step made without the fault gives the same point.
    LambdaFormula g(XX2Y);
    RecordingTable u(8);
    OdeStepRun clean(OdeMethod::RungeKutta, g, u);
    Press(clean, g, in, true);
    Press(clean, g, in, true);
    // Exact equality, since the same operations from the same point round the same way. A start
    // value off by one bit could show here.
    EXPECT_EQ(clean.YAtual, run.YAtual);
    EXPECT_EQ(u.Value(5, 2), t.Value(5, 2));

    // An overflow of the step's own arithmetic is a fault too.
    LambdaFormula large([](Extended, Extended) { return Extended(1e4930L); });
    RecordingTable w(4);
    OdeStepRun euler(OdeMethod::Euler, large, w);
    // The formula itself returns a finite value. The step overflows: 1000 * 1e4930 is 1e4933,
    // above the largest Extended of about 1.19e4932.
    EXPECT_THROW(Press(euler, large, OdeFields{0, 1e4930L, 1000, 0}, true), EOverflow);
    EXPECT_EQ(euler.NumIteracao, 0);
    EXPECT_EQ(euler.YAtual, 1e4930L);
}

// A table that keeps only its row count.
class CountingTable : public TableSink {
public:
    void SetRowCount(int rows) override { this->rows = rows; }
    void SetColCount(int) override {}
    void SetNumber(int, int, Extended) override {}
    void SetText(int, int, std::string_view) override {}
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void Select(int, int) override {}
    // Starts at 2, the same default as RecordingTable.
    int rows = 2;
};

TEST(OdeStepRun, ARunStopsAtTheCellLimit)
{
    LambdaFormula f(XX2Y);
    // Recording over a million rows of 8 cells would cost much memory and time, so this table
    // drops the cells.
    CountingTable t;
    OdeStepRun run(OdeMethod::RungeKutta, f, t);
    // A real first step, so that NumIteracao is not 0 and the formula is bound. The count can then
    // be raised by hand without the next pass taking it for a new run.
    Press(run, f, OdeFields{0, 0, 0.1L, 0}, true);
    // The next step would make 1,250,001 rows of 8 cells.
    run.NumIteracao = 1'249'998;
    const Extended x = run.XAtual, y = run.YAtual;
    try {
        Press(run, f, OdeFields{0, 0, 0.1L, 0}, true);
        FAIL() << "no limit";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kOdeTableFullMessage);
    }
    // The limit must act before the point moves: neither the count nor the coordinates may change.
    EXPECT_EQ(run.NumIteracao, 1'249'998);
    EXPECT_EQ(run.XAtual, x);
    EXPECT_EQ(run.YAtual, y);
    // The last step that still fits: 1,249,998 points, the start and the heading make 1,250,000
    // rows, and 8 cells in each give exactly 10,000,000.
    run.NumIteracao = 1'249'997;
    EXPECT_NO_THROW(Press(run, f, OdeFields{0, 0, 0.1L, 0}, true));
    EXPECT_EQ(t.rows, 1'250'000);
}

TEST(TaylorPolynomialRun, TabulatesThePolynomialInOnePressOrPressByPress)
{
    // With the higher derivatives left at 0 the polynomial is 1 + 2x, where 2 is f(0, 1). The
    // second list is f at each point, for example f(0.1, 1.2) = 0.01 + 2.4 = 2.41.
    const Extended y[] = {1.2L, 1.4L, 1.6L};
    const Extended dy[] = {2.41L, 2.84L, 3.29L};
    for (bool step : {false, true}) {
        SCOPED_TRACE(step);
        LambdaFormula f(XX2Y);
        RecordingTable t(4);
        TaylorPolynomialRun run(f, t);
        TaylorFields in;
        in.Xo = 0;
        in.Yo = 1;
        in.h = 0.1L;
        in.n = 3;
        int started = 0;
        // A continuous press reaches the end in one turn of this loop; step mode needs three.
        // BeginPress must report a start on the first turn alone, so the sum is 1 either way.
        do {
            f.CompileIfNewRun(run);
            started += run.BeginPress(in);
            RunStepClick([&] { return run.Pass(in); }, [&] { return step; });
        } while (!run.Fim);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(run.IterationLabelText(), "Iteração: 3 FIM.");
        EXPECT_EQ(t.RowCount(), 5);
        EXPECT_EQ(t.Value(3, 1), 2);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(t.Text(0, k + 1), PointCaption(k));
            EXPECT_TRUE(NearUlps(t.Value(1, k + 1), k * 0.1L));
            EXPECT_TRUE(NearUlps(t.Value(2, k + 1), y[k - 1])) << k;
            EXPECT_TRUE(NearUlps(t.Value(3, k + 1), dy[k - 1])) << k;
        }
        // The selection follows the newest point: point 3 is in row 4, and column 2 holds its y.
        EXPECT_EQ(t.selCol, 2);
        EXPECT_EQ(t.selRow, 4);
    }
}

TEST(TaylorPolynomialRun, EveryPointComesFromTheStartAndItsDerivatives)
{
    TaylorFields in;
    in.Yo = 2;
    in.y2 = 3;
    in.y3 = -4;
    in.y4 = 5;
    in.y5 = 7;
    const Extended q = 1.5L, t = 0.3L;
    // The expected value is built in a set order of operations because the comparison is exact.
    // Grouping the products or sums differently could change the last bit.
    Extended p = 3 * (t * t) / 2 + (t * q + 2);
    p = p + -4 * (t * t * t) / 6;
    p = p + 5 * (t * t * t * t) / 24;
    p = p + 7 * (t * t * t * t * t) / 120;
    EXPECT_EQ(TaylorPolynomial(in, q, t), p);
    // At distance 0 from the start each term but the first vanishes, which leaves Yo.
    EXPECT_EQ(TaylorPolynomial(in, q, 0), 2);
}

TEST(TaylorPolynomialRun, PolynomialText)
{
    TaylorFields in;
    const NumberFormat standard = DefaultNumberFormat();
    in.Xo = 1;
    in.Yo = 2;
    EXPECT_EQ(TaylorPolynomialText(in, 3, standard),
              "Polinômio de Taylor: P(X)= 2  +(X-1)*(3)  +(X-1)^2*(0)/2  +(X-1)^3*(0)/6  +(X-1)^4*(0)/24"
              "  +(X-1)^5*(0)/120");
    // The text shows the start with its sign turned, so -2 gives (X+2). A start of 0 gives a bare
    // X without brackets, while terms with a zero coefficient stay in the text.
    in.Xo = -2;
    in.y2 = 4;
    EXPECT_EQ(TaylorPolynomialText(in, 3, standard),
              "Polinômio de Taylor: P(X)= 2  +(X+2)*(3)  +(X+2)^2*(4)/2  +(X+2)^3*(0)/6  +(X+2)^4*(0)/24"
              "  +(X+2)^5*(0)/120");
    in.Xo = 0;
    EXPECT_EQ(TaylorPolynomialText(in, 3, standard),
              "Polinômio de Taylor: P(X)= 2  +X*(3)  +X^2*(4)/2  +X^3*(0)/6  +X^4*(0)/24  +X^5*(0)/120");
    // The numbers by the format handed over; the divisors are the text's own.
    in.Xo = 0.5L;
    EXPECT_EQ(TaylorPolynomialText(in, 3, PointFixedFormat(1)),
              "Polinômio de Taylor: P(X)= 2.0  +(X-0.5)*(3.0)  +(X-0.5)^2*(4.0)/2  +(X-0.5)^3*(0.0)/6"
              "  +(X-0.5)^4*(0.0)/24  +(X-0.5)^5*(0.0)/120");
}

TEST(TaylorPolynomialRun, AResetRewritesTheTextAndStartsAtPointOne)
{
    LambdaFormula f(XX2Y);
    RecordingTable t(4);
    TaylorPolynomialRun run(f, t);
    TaylorFields in;
    in.h = 0.5L;
    f.CompileIfNewRun(run);
    EXPECT_TRUE(run.BeginPress(in));
    run.Pass(in);
    // Has no effect here: the count is 1 after the first pass. Of the three calls in this test two
    // compile, which the last check counts.
    f.CompileIfNewRun(run);
    EXPECT_FALSE(run.BeginPress(in));
    run.Pass(in);
    EXPECT_EQ(run.NumIteracao, 2);
    run.ResetInputs();
    f.CompileIfNewRun(run);
    // After the reset the press counts as a new start, and the table shrinks from four rows to
    // three.
    EXPECT_TRUE(run.BeginPress(in));
    run.Pass(in);
    EXPECT_EQ(run.NumIteracao, 1);
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(f.compilations, 2);
}
