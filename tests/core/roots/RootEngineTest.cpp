// The pass engine shared by the root windows: clicks, step mode, stops,
// restarts, changed inputs, faults and the table's capacity.
#include "RootTestSupport.h"
#include "methods/roots/RootIteration.h"
#include "platform/Exceptions.h"
#include "numeric/NumberFormat.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace roottest;

namespace {

// Each window's default inputs.
struct Defaults {
    RootMethod method;
    // df stays null except for Newton, the one method here that is given a derivative.
    Fn f, df;
    // The meaning of the three values depends on the method: a bracket uses the first two, Müller
    // all three, Newton and fixed point only the first.
    RootStartValues start;
};

// Bisection must stay first, because several tests take entry 0 and rely on its columns and its
// halving.
std::vector<Defaults> AllDefaults()
{
    std::vector<Defaults> d;
    // Its root is 10 ln 3, about 10.986, inside the bracket from -30 to 30.
    auto bracket = [](Extended x) { return std::exp(x / 10) - 3; };
    d.push_back({RootMethod::Bisection, bracket, nullptr, {-30, 30, 0}});
    d.push_back({RootMethod::RegulaFalsi, bracket, nullptr, {-30, 30, 0}});
    d.push_back({RootMethod::Pegasus, bracket, nullptr, {-30, 30, 0}});
    d.push_back({RootMethod::Secant,
                 [](Extended x) { return x * x * x - 5 * x * x + 17 * x + 21; }, nullptr,
                 {-30, 30, 0}});
    d.push_back({RootMethod::Muller,
                 [](Extended x) { return x * x * x * x - 14 * x * x + 24 * x - 10; }, nullptr,
                 {-30, 1, 30}});
    d.push_back({RootMethod::Newton, [](Extended x) { return x * x * x - 5 * x * x + x + 3; },
                 [](Extended x) { return 3 * x * x - 10 * x + 1; }, {-2.44L, 0, 0}});
    d.push_back({RootMethod::FixedPoint, [](Extended x) { return std::log(3 - std::cos(x)); },
                 nullptr, {1, 0, 0}});
    return d;
}

// Precision, criterion and step mode keep the host's defaults; a test changes them afterwards.
TestHost HostFor(const Defaults& d)
{
    TestHost h;
    h.f = d.f;
    h.df = d.df;
    h.start = d.start;
    return h;
}

// The run writes into the table by reference. Holding both on the heap keeps the table's address
// unchanged when an Outcome is moved out of a function.
struct Outcome {
    std::unique_ptr<RecordingTable> table;
    std::unique_ptr<RootRun> run;
};

Outcome Fresh(const Defaults& d)
{
    Outcome o;
    // The column count can be asked only of a run, so a throwaway run on a probe table supplies it
    // before the real table is built.
    RecordingTable probe(10);
    int cols = MakeRootRun(d.method, probe)->ColCount();
    o.table = std::make_unique<RecordingTable>(cols);
    o.run = MakeRootRun(d.method, *o.table);
    return o;
}

// The reference for the other tests: one uninterrupted click from the start values to convergence.
Outcome Continuous(const Defaults& d)
{
    Outcome o = Fresh(d);
    TestHost h = HostFor(d);
    EXPECT_EQ(h.Click(*o.run), RootPass::Converged);
    return o;
}

// Compares the whole table and not just the result, so a repeated, skipped or partly written pass
// shows up even when both runs reach the same root.
void ExpectSameEnd(const Outcome& a, const Outcome& b)
{
    EXPECT_TRUE(*a.table == *b.table);
    EXPECT_EQ(a.run->NumIteracao(), b.run->NumIteracao());
    EXPECT_EQ(a.run->XN(), b.run->XN());
    EXPECT_EQ(ErrorLabelText(a.run->Labels(), kLabelFormat), ErrorLabelText(b.run->Labels(), kLabelFormat));
    EXPECT_EQ(IterationLabelText(a.run->Labels()), IterationLabelText(b.run->Labels()));
    EXPECT_EQ(ResultLabelText(a.run->Labels(), kLabelFormat), ResultLabelText(b.run->Labels(), kLabelFormat));
}

}  // namespace

TEST(RootEngine, SteppedRunEndsWithTheContinuousTable)
{
    for (const Defaults& d : AllDefaults()) {
        SCOPED_TRACE(static_cast<int>(d.method));
        Outcome c = Continuous(d);
        Outcome s = Fresh(d);
        TestHost h = HostFor(d);
        h.step = true;
        int clicks = 0;
        RootPass r;
        // The click limit ends the loop if a stepped run fails to converge; the comparison below
        // then reports it.
        do {
            r = h.Click(*s.run);
            EXPECT_EQ(h.passesThisClick, 1);
            ++clicks;
        } while (r != RootPass::Converged && clicks < 10000);
        // The inputs are compiled in the start pass, and later clicks go on with the same compiled
        // functions.
        EXPECT_EQ(h.compiles, 1);
        ExpectSameEnd(c, s);
    }
}

TEST(RootEngine, StoppedRunContinuesWhereItStopped)
{
    for (const Defaults& d : AllDefaults()) {
        SCOPED_TRACE(static_cast<int>(d.method));
        Outcome c = Continuous(d);
        Outcome s = Fresh(d);
        TestHost h = HostFor(d);
        h.stopAtPass = 3;  // "Sa&ir" during the third pass
        EXPECT_EQ(h.Click(*s.run), RootPass::Continued);
        EXPECT_FALSE(s.run->Convergiu());
        // The counter includes the start pass, so 3 means the start and two iterations. The pass
        // in which the stop arrives is still completed.
        EXPECT_EQ(s.run->NumIteracao(), 3);
        h.stopAtPass = 0;
        EXPECT_EQ(h.Click(*s.run), RootPass::Converged);
        EXPECT_EQ(h.compiles, 1);
        ExpectSameEnd(c, s);
    }
}

TEST(RootEngine, StepModeShowsTheStartRowFirst)
{
    RecordingTable t(8);
    auto run = MakeRootRun(RootMethod::Bisection, t);
    TestHost h = HostFor(AllDefaults()[0]);
    h.step = true;
    EXPECT_EQ(h.Click(*run), RootPass::Started);
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(IterationLabelText(run->Labels()), "Iteração : 0");
    EXPECT_EQ(ErrorLabelText(run->Labels(), kLabelFormat), "Erro :");
    // Columns 5 to 7 belong to the iteration. The start pass leaves them empty, and the next click
    // fills them in row 1 while it opens row 2 with the new bracket.
    for (int c = 5; c <= 7; ++c) EXPECT_TRUE(t.IsEmpty(c, 1));
    EXPECT_EQ(h.Click(*run), RootPass::Continued);
    EXPECT_EQ(t.RowCount(), 3);
    for (int c = 5; c <= 7; ++c) EXPECT_FALSE(t.IsEmpty(c, 1));
    EXPECT_EQ(t.At(0, 2).text, " 2 -");
    EXPECT_EQ(IterationLabelText(run->Labels()), "Iteração : 1");
    EXPECT_EQ(ErrorLabelText(run->Labels(), kLabelFormat), "Erro : " + kLabelFormat(t.Value(7, 1)));
}

// A start value changed during a continuous run makes the next pass start
// over from it; typing a formula alone does not.
TEST(RootEngine, ChangedInputRestartsTheRun)
{
    for (const Defaults& d : AllDefaults()) {
        SCOPED_TRACE(static_cast<int>(d.method));
        Defaults moved = d;
        moved.start.xa = d.start.xa / 2;
        Outcome expected = Continuous(moved);

        // The fields change during pass 4 of a single click. The finished table must equal that of
        // a run begun from the moved values, with no rows left from the first four passes.
        Outcome o = Fresh(d);
        TestHost h = HostFor(d);
        h.pump = [&](TestHost& host) {
            if (host.passesThisClick == 4) {
                host.start = moved.start;
                o.run->ResetInputs();
            }
        };
        EXPECT_EQ(h.Click(*o.run), RootPass::Converged);
        // One compilation for the first start and one for the restart.
        EXPECT_EQ(h.compiles, 2);
        ExpectSameEnd(expected, o);
    }
}

TEST(RootEngine, TypedFormulaWithoutResetKeepsTheCompiledOne)
{
    const Defaults d = AllDefaults()[0];
    Outcome expected = Continuous(d);
    Outcome o = Fresh(d);
    TestHost h = HostFor(d);
    // The typed formula x - 1 has its root at 1, not near 10.986, so reading it in mid-run would
    // change the table.
    h.pump = [](TestHost& host) { host.f = [](Extended x) { return x - 1; }; };
    EXPECT_EQ(h.Click(*o.run), RootPass::Converged);
    ExpectSameEnd(expected, o);
}

// The precision and the criterion are read at every pass.
TEST(RootEngine, PrecisionIsReadAtEveryPass)
{
    const Defaults d = AllDefaults()[0];
    Outcome o = Fresh(d);
    TestHost h = HostFor(d);
    h.precision = 0;
    h.pump = [](TestHost& host) {
        if (host.passesThisClick == 6) host.precision = -1e30L;  // acts as 1e30
    };
    EXPECT_EQ(h.Click(*o.run), RootPass::Converged);
    // The precision changed during pass 6 is first used in pass 7, which then converges.
    EXPECT_EQ(o.run->NumIteracao(), 7);
}

TEST(RootEngine, ZeroPrecisionRunsUntilStopped)
{
    const Defaults d = AllDefaults()[0];
    Outcome o = Fresh(d);
    TestHost h = HostFor(d);
    h.precision = 0;
    // Fewer than a hundred halvings exhaust the digits of an Extended here. The bracket then stops
    // shrinking, yet the passes must go on counting and adding rows.
    h.stopAtPass = 400;
    EXPECT_EQ(h.Click(*o.run), RootPass::Continued);
    EXPECT_EQ(o.run->NumIteracao(), 400);
    EXPECT_FALSE(o.run->Convergiu());
    EXPECT_EQ(o.table->RowCount(), 401);
}

// An index the criterion group does not have counts as index 0.
TEST(RootEngine, UnknownCriterionCountsAsTheFirst)
{
    const Defaults d = AllDefaults()[0];
    Outcome a = Continuous(d);
    Outcome b = Fresh(d);
    TestHost h = HostFor(d);
    h.criterion = 7;
    EXPECT_EQ(h.Click(*b.run), RootPass::Converged);
    ExpectSameEnd(a, b);
}

TEST(RootEngine, RestartMakesTheRunFresh)
{
    for (const Defaults& d : AllDefaults()) {
        SCOPED_TRACE(static_cast<int>(d.method));
        Outcome o = Continuous(d);
        RootRun& run = *o.run;
        run.Restart();
        EXPECT_EQ(run.NumIteracao(), 0);
        EXPECT_FALSE(run.Convergiu());
        EXPECT_EQ(o.table->RowCount(), 2);
        // Column 0 is left out because it keeps the row number, checked next.
        for (int c = 1; c < run.ColCount(); ++c) EXPECT_TRUE(o.table->IsEmpty(c, 1));
        EXPECT_EQ(o.table->At(0, 1).text, " 1 - ");
        EXPECT_EQ(ErrorLabelText(run.Labels(), kLabelFormat), "Erro :");
        EXPECT_EQ(IterationLabelText(run.Labels()), "Iteração:");
        EXPECT_EQ(ResultLabelText(run.Labels(), kLabelFormat), "Resultado:");
        // 8.4 selects column 2, 8.5 leaves the selection on the last row.
        const int col = d.method == RootMethod::Newton ? 2 : 1;
        const bool moved = d.method != RootMethod::FixedPoint;
        EXPECT_EQ(o.table->selCol, col);
        EXPECT_EQ(o.table->selRow == 1, moved);
        // The next click runs again from the fields.
        TestHost h = HostFor(d);
        // A new host carries nothing over, so the same table can come only from a run that kept no
        // state across the restart.
        EXPECT_EQ(h.Click(run), RootPass::Converged);
        ExpectSameEnd(Continuous(d), o);
    }
}

// "R&einicia" clicked during a continuous run sets the stop flag and resets.
TEST(RootEngine, RestartDuringARunEndsTheClick)
{
    const Defaults d = AllDefaults()[0];
    Outcome o = Fresh(d);
    TestHost h = HostFor(d);
    h.pump = [&](TestHost& host) {
        if (host.passesThisClick == 5) {
            o.run->Restart();
            host.stopped = true;
        }
    };
    h.Click(*o.run);
    // The counter must still be 0 after the click returns: the pass that was under way may not
    // count itself or add a row after the reset.
    EXPECT_EQ(o.run->NumIteracao(), 0);
    EXPECT_EQ(o.table->RowCount(), 2);
    // Without this the pump would restart the run again at pass 5 of the next click.
    h.pump = nullptr;
    EXPECT_EQ(h.Click(*o.run), RootPass::Converged);
    ExpectSameEnd(Continuous(d), o);
}

// A fault in the start pass leaves the run fresh; in an iteration pass it
// leaves the run at that iteration.
TEST(RootEngine, FaultsLeaveThePassCounter)
{
    Outcome o = Fresh(AllDefaults()[0]);
    TestHost h;
    // The first midpoint is (-1 + 3) / 2 = 1, where f divides by zero. The start pass succeeds, so
    // the counter stays at 1 and the second click repeats the same iteration.
    h.start = {-1, 3, 0};
    h.f = [](Extended x) { return 1 / (x - 1); };  // bisection hits x = 1
    h.precision = 0;
    EXPECT_EQ(FaultOf([&] { h.Click(*o.run); }), "Divisão por Zero.");
    EXPECT_EQ(o.run->NumIteracao(), 1);
    EXPECT_EQ(FaultOf([&] { h.Click(*o.run); }), "Divisão por Zero.");
    EXPECT_EQ(o.run->NumIteracao(), 1);

    o = Fresh(AllDefaults()[0]);
    // The value fits an Extended, but its square, 1e8000, does not, so f fails at the first start
    // point.
    h.start = {-1e4000L, 0, 0};
    h.f = [](Extended x) { return x * x; };
    EXPECT_EQ(FaultOf([&] { h.Click(*o.run); }), "Erro de OverFlow, número muito grande.");
    EXPECT_EQ(o.run->NumIteracao(), 0);
    EXPECT_EQ(o.table->Value(1, 1), -1e4000L);
    // Both start values are written before f is evaluated, so they remain visible while the cell
    // for f stays empty.
    EXPECT_EQ(o.table->Value(3, 1), 0);
    EXPECT_TRUE(o.table->IsEmpty(2, 1));
}

namespace {
// Keeps only the row count, for very long runs.
class CountingTable : public RootTable {
public:
    // Nothing but the row count is stored, so memory does not grow with the number of rows.
    void SetRowCount(int r) override { rows = r; }
    void SetColCount(int) override {}
    void SetNumber(int, int, Extended) override {}
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void SetText(int, int, std::string_view) override {}
    void Select(int, int) override {}
    // Begins as a fresh grid does, with the header and one row.
    int rows = 2;
};
}  // namespace

TEST(RootEngine, TableStopsAtTheGridCapacity)
{
    CountingTable t;
    auto run = MakeRootRun(RootMethod::Bisection, t);
    TestHost h = HostFor(AllDefaults()[0]);
    // With precision 0 the bisection does not converge, so only the full table can end this click.
    h.precision = 0;
    try {
        h.Click(*run);
        // Reached only if Click returns normally; the macro records the failure without throwing,
        // so the checks below still run.
        ADD_FAILURE() << "the run did not stop";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kRootTableFullMessage);
    }
    // Widened before multiplying, so that the product is not computed in int.
    const long long cells = static_cast<long long>(t.rows) * run->ColCount();
    EXPECT_LE(cells, kMaxGridCells);
    // The two bounds together pin the exact limit: the present rows fit, and one more row of the
    // same width would not.
    EXPECT_GT(cells + run->ColCount(), kMaxGridCells);
    // The refused pass advanced neither the row count nor the counter, so the two still agree, the
    // header being the extra row.
    EXPECT_EQ(t.rows, run->NumIteracao() + 1);
}
