// The systems of first-order equations: the printing rule over a table of
// runs, the Runge-Kutta and Euler steps of named systems (the stages
// simultaneous), the name and step checks, a stopped run and the cell cap.
#include "EquationTestSupport.h"
#include "methods/equations/SystemRun.h"
#include "platform/Exceptions.h"
#include <algorithm>
#include <functional>

using namespace eqtest;

namespace {

// |a - b| <= tol · max(1, |b|).
::testing::AssertionResult Near(Extended a, Extended b, Extended tol)
{
    // The tolerance is relative for large values and absolute below 1. An expected 0 thus still
    // allows an error, where NearUlps would demand equality.
    if (std::fabs(a - b) <= tol * std::max<Extended>(1, std::fabs(b))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(a) << " differs from " << static_cast<double>(b);
}

// Equations as lambdas of the system's current values and abscissa.
class LambdaSystem final : public SystemEquations {
public:
    // Keeps a reference to the system, not a copy: the equations read whatever values the current
    // stage has put there, and the system must outlive this object.
    LambdaSystem(NamedSystem& s, std::vector<std::function<Extended(const NamedSystem&)>> f) : s_(s), f_(std::move(f))
    {
    }
    Extended Evaluate(int k) override
    {
        // Counts single equations, not stages: a system of two adds 2 for each stage.
        ++evaluations;
        return f_[static_cast<size_t>(k)](s_);
    }
    long long evaluations = 0;

private:
    NamedSystem& s_;
    std::vector<std::function<Extended(const NamedSystem&)>> f_;
};

// Records the printed rows' step counts and gauges and counts the pumps of
// quiet stretches (a pump with no printed row just before it).
class Hook final : public RunControl {
public:
    void Printed(long long steps, int gauge)
    {
        printedAt.push_back(steps);
        gauges.push_back(gauge);
        afterRow_ = true;
    }
    std::vector<long long> printedAt;
    std::vector<int> gauges;
    int quiet = 0;
    // Negative means never stop; 0 would stop before any row.
    int stopAfterRows = -1;

protected:
    void Cadence(long long) override
    {
        // The first pump after a printed row is put down to that row and only clears the mark.
        // Further pumps until the next row count as quiet.
        if (!afterRow_) ++quiet;
        afterRow_ = false;
    }
    bool StopRequested() override { return stopAfterRows >= 0 && static_cast<int>(printedAt.size()) >= stopAfterRows; }

private:
    bool afterRow_ = false;
};

struct Recorded {
    SystemRunResult result;
    RecordingTable table{4};
};

// One run of `sys` over `eq` with the table of its rows.
void Go(Recorded& run, NamedSystem& sys, SystemEquations& eq, Extended xi, Extended xf, Extended h, Extended hi,
        Hook& hook)
{
    // The columns are the caption, the abscissa, and a value and a derivative for each variable,
    // so one equation gives 4. The print interval goes through SystemPrintInterval first, so the
    // cases may pass 0 or a wrong sign.
    SystemRunLimits lim{xi, xf, h, SystemPrintInterval(hi, h), 2 * sys.Count() + 2};
    run.table.SetColCount(lim.Columns);
    // The result is filled in the caller's Recorded, so what it holds is still readable when a
    // stop throws out of the run.
    RunPrintedSystem(
        lim, sys.XAtual, [&] { sys.Derivatives(eq); }, [&](int p, Extended x) { sys.PrintRow(run.table, p, x); },
        [&] { sys.Step(eq, h); }, hook, run.result, [&](long long steps, int gauge) { hook.Printed(steps, gauge); });
}

}  // namespace

TEST(SystemRun, PrintingRule)
{
    // The rows listed are the abscissas printed. With h = 0.3 and an interval of 0.5 the run
    // visits 0, 0.3, 0.6 and 0.9: it prints 0 and then 0.6, the first point past 0.5, and ends
    // before another row is due.
    struct Case {
        Extended xi, xf, h, hi;
        std::vector<Extended> rows;
        // Counts the points visited, the start included: from 0 to 1 by 0.25 gives 5, not 4.
        long long steps;
    } cases[] = {
        {0, 1, 0.5L, 0.5L, {0, 0.5L, 1}, 3},
        {0, 1, 0.25L, 0.5L, {0, 0.5L, 1}, 5},
        {0, 1, 0.3L, 0.5L, {0, 0.6L}, 4},
        {0, 1, 0.25L, 0, {0, 0.25L, 0.5L, 0.75L, 1}, 5},
        {0, 1, 0.5L, -0.5L, {0, 0.5L, 1}, 3},
        {0, 1, 0.5L, 0.1L, {0, 0.5L, 1}, 3},
        {1, 0, -0.25L, 0.5L, {1, 0.5L, 0}, 5},
    };
    for (const Case& c : cases) {
        NamedSystem sys(1, SystemMethod::RungeKutta);
        LambdaSystem eq(sys, {[](const NamedSystem&) { return Extended(1); }});
        Recorded run;
        Hook hook;
        Go(run, sys, eq, c.xi, c.xf, c.h, c.hi, hook);
        const std::string testCase = "h " + std::to_string(static_cast<double>(c.h)) + " hi "
                                 + std::to_string(static_cast<double>(c.hi));
        EXPECT_EQ(run.result.Steps, c.steps) << testCase;
        // Stops the test on a mismatch, since the loop below reads one table row for each expected
        // one.
        ASSERT_EQ(run.result.Rows, static_cast<int>(c.rows.size())) << testCase;
        EXPECT_EQ(run.table.RowCount(), run.result.Rows + 1) << testCase;
        for (size_t p = 0; p < c.rows.size(); ++p) {
            const int row = static_cast<int>(p) + 1;
            EXPECT_EQ(run.table.Text(0, row), " " + std::to_string(p) + " -") << testCase;
            EXPECT_TRUE(Near(run.table.Value(1, row), c.rows[p], 1e-18L)) << testCase << " row " << row;
            // A constant derivative advances its variable by h c per step.
            EXPECT_TRUE(Near(run.table.Value(2, row), run.table.Value(1, row) - c.xi, 1e-18L)) << testCase;
            EXPECT_EQ(run.table.Value(3, row), 1) << testCase;
        }
        // The progress gauge begins at 0 with the row of the start point.
        EXPECT_EQ(hook.gauges.front(), 0);
    }
}

TEST(SystemRun, RungeKuttaStagesAreSimultaneous)
{
    // Y' = Y from 1, h 0,1: one step.
    {
        NamedSystem s(1, SystemMethod::RungeKutta);
        LambdaSystem eq(s, {[](const NamedSystem& v) { return v.Valor[0]; }});
        s.Valor = {1};
        // Fills K1 at the current point. Step relies on it and evaluates only the later stages, so
        // each Step needs a call of Derivatives before it.
        s.Derivatives(eq);
        s.Step(eq, 0.1L);
        // The slopes are 1, 1.05, 1.0525 and 1.10525, and 1 + 2 * 1.05 + 2 * 1.0525 + 1.10525 =
        // 6.31025.
        EXPECT_TRUE(NearUlps(s.Valor[0], 1 + 0.1L * 6.31025L / 6, 8));
        EXPECT_TRUE(NearUlps(s.K2[0], 1.05L));
        EXPECT_TRUE(NearUlps(s.XAtual, 0.1L));
    }
    // X' = V, V' = -X from (1, 0): X 238801/240000, V -599/6000.
    NamedSystem s(2, SystemMethod::RungeKutta);
    LambdaSystem eq(s, {[](const NamedSystem& v) { return v.Valor[1]; }, [](const NamedSystem& v) { return -v.Valor[0]; }});
    s.Valor = {1, 0};
    s.Derivatives(eq);
    s.Step(eq, 0.1L);
    // The slopes of X are 0, -0.05, -0.05 and -0.09975, those of V are -1, -1, -0.9975 and -0.995.
    // Both equations of a stage must read the same set of values.
    EXPECT_TRUE(NearUlps(s.Valor[0], 238801.0L / 240000, 8));
    EXPECT_TRUE(NearUlps(s.Valor[1], -599.0L / 6000, 8));
    EXPECT_TRUE(NearUlps(s.K4[0], -0.09975L, 8));
    EXPECT_TRUE(NearUlps(s.K3[1], -0.9975L, 8));
    // Two equations over four stages: 2 evaluations in Derivatives and 6 in Step.
    EXPECT_EQ(eq.evaluations, 8);
}

TEST(SystemRun, EulerRowsAndSimultaneousUpdate)
{
    NamedSystem s(1, SystemMethod::Euler);
    LambdaSystem eq(s, {[](const NamedSystem& v) { return v.Valor[0]; }});
    s.Valor = {1};
    Recorded run;
    Hook hook;
    Go(run, s, eq, 0, 1, 0.1L, 0.1L, hook);
    // Eleven rows mean that the point at 1 is printed although 0.1 has no exact binary form and
    // the abscissa may miss 1 slightly.
    ASSERT_EQ(run.result.Rows, 11);
    EXPECT_EQ(run.result.Steps, 11);
    Extended power = 1;
    for (int p = 0; p <= 10; ++p) {
        // Each step multiplies Y by 1.1, and the derivative column repeats Y. The wide tolerance
        // covers the rounding gathered on both sides, in the run and in the repeated product.
        EXPECT_TRUE(NearUlps(run.table.Value(2, p + 1), power, 32)) << p;
        EXPECT_TRUE(NearUlps(run.table.Value(3, p + 1), power, 32)) << p;
        power *= 1.1L;
    }
    EXPECT_TRUE(Near(run.table.Value(2, 11), 2.5937424601L, 1e-17L));

    // X' = V, V' = -X from (1, 1): 1,1 and 0,9, then 1,19 and 0,79.
    NamedSystem t(2, SystemMethod::Euler);
    LambdaSystem e2(t, {[](const NamedSystem& v) { return v.Valor[1]; }, [](const NamedSystem& v) { return -v.Valor[0]; }});
    t.Valor = {1, 1};
    t.Derivatives(e2);
    EXPECT_EQ(t.K1[1], -1);
    t.Step(e2, 0.1L);
    // V must move by the old X: 1 - 0.1 * 1 = 0.9. Taking the new X of 1.1 would give 0.89.
    EXPECT_TRUE(NearUlps(t.Valor[0], 1.1L) && NearUlps(t.Valor[1], 0.9L));
    t.Derivatives(e2);
    t.Step(e2, 0.1L);
    // The slopes are now 0.9 and -1.1, so X = 1.1 + 0.09 and V = 0.9 - 0.11.
    EXPECT_TRUE(NearUlps(t.Valor[0], 1.19L, 8) && NearUlps(t.Valor[1], 0.79L, 8));
}

TEST(SystemRun, NameAndStepChecks)
{
    EXPECT_TRUE(SystemNameMessages("T", {"X1", "V1"}).empty());
    // A blank name, a leading digit and a leading underscore are all refused with the same
    // message.
    EXPECT_EQ(SystemNameMessages("  ", {"A"}), std::vector<std::string>{"Nome da variável independente inválida."});
    EXPECT_EQ(SystemNameMessages("1x", {"A"}), std::vector<std::string>{"Nome da variável independente inválida."});
    EXPECT_EQ(SystemNameMessages("_x", {"A"}), std::vector<std::string>{"Nome da variável independente inválida."});
    // The comparison ignores case, so t clashes with the independent T. It is reported as invalid,
    // not as a duplicate.
    EXPECT_EQ(SystemNameMessages("T", {"X", "t", ""}),
              (std::vector<std::string>{"Nome da variável dependente inválida.(t)", "Nome da variável dependente inválida.()"}));
    // Spaces around a name do not count either. Each pair gives one message that shows the earlier
    // name: A with a, A with the spaced A, then a with the spaced A.
    EXPECT_EQ(SystemNameMessages("T", {"A", "a", " A "}),
              (std::vector<std::string>{"Nome da variável dependente duplicada.(A)",
                                        "Nome da variável dependente duplicada.(A)",
                                        "Nome da variável dependente duplicada.(a)"}));

    // The ends are equal here too, so this also fixes the order of the checks: a zero step is
    // reported first.
    EXPECT_STREQ(SystemStepMessage(0, 0, 0), "Passo(h) deve ser preenchido com valor diferente de zero(0).");
    EXPECT_STREQ(SystemStepMessage(0, 1, -0.1L), "Valor final não será atingido.");
    EXPECT_STREQ(SystemStepMessage(2, 2, 0.1L), "Valor Inicial deve ser diferente do Valor Final.");
    // Null means that the step is accepted; a negative step suits a final value below the initial
    // one.
    EXPECT_EQ(SystemStepMessage(1, 0, -0.25L), nullptr);
    // An interval of 0 becomes the step itself. Any other keeps its size and takes the sign of the
    // step.
    EXPECT_EQ(SystemPrintInterval(0, -0.25L), -0.25L);
    EXPECT_EQ(SystemPrintInterval(0.5L, -0.25L), -0.5L);
    EXPECT_EQ(SystemPrintInterval(-0.5L, 0.5L), 0.5L);
}

// Each message is a box to close: a long table of empty names gives a few
// of them at once instead of one per row and one per pair of rows.
TEST(SystemRun, ManyBadNamesGiveAFewMessagesAtOnce)
{
    const std::vector<std::string> m = SystemNameMessages("T", std::vector<std::string>(200'000));
    ASSERT_EQ(m.size(), kMaxNameMessages);
    EXPECT_EQ(m.front(), "Nome da variável dependente inválida.()");
    // Duplicates keep their order: row by row, one per later row of the name.
    std::vector<std::string> names = {"B", "A", "b", "C", "a", "B"};
    // Row 0 matches rows 2 and 5, row 1 matches row 4, and row 2 matches row 5. C has no partner.
    EXPECT_EQ(SystemNameMessages("T", names),
              (std::vector<std::string>{"Nome da variável dependente duplicada.(B)",
                                        "Nome da variável dependente duplicada.(B)",
                                        "Nome da variável dependente duplicada.(A)",
                                        "Nome da variável dependente duplicada.(b)"}));
    names.assign(200'000, "x");
    // Every second name becomes unique, which leaves 100,000 rows named x and almost five thousand
    // million pairs. The search has to end at the limit instead of going through them.
    for (size_t i = 0; i < names.size(); i += 2) names[i] = "y" + std::to_string(i);
    const std::vector<std::string> d = SystemNameMessages("T", names);
    ASSERT_EQ(d.size(), kMaxNameMessages);
    EXPECT_EQ(d.back(), "Nome da variável dependente duplicada.(x)");
}

TEST(SystemRun, AStopKeepsTheRowsAndTheCapEndsTheRun)
{
    NamedSystem s(1, SystemMethod::Euler);
    LambdaSystem eq(s, {[](const NamedSystem&) { return Extended(2); }});
    Recorded run;
    Hook hook;
    hook.stopAfterRows = 3;
    EXPECT_THROW(Go(run, s, eq, 0, 100, 0.001L, 0.1L, hook), RunStopped);
    EXPECT_EQ(run.result.Rows, 3);
    // A row is due every 100 steps, so the third one, at x = 0.2, comes with the 201st point
    // counted from the start. The stop takes effect there and keeps the counts.
    EXPECT_EQ(run.result.Steps, 201);
    // More than 1024 steps without a row pump on their own.
    Hook quiet;
    Recorded longOne;
    NamedSystem q(1, SystemMethod::Euler);
    LambdaSystem eq2(q, {[](const NamedSystem&) { return Extended(0); }});
    Go(longOne, q, eq2, 0, 3000, 1, 3000, quiet);
    EXPECT_EQ(longOne.result.Rows, 2);
    // The rows are at 0 and 3000 only. The stretch of 3000 steps between them holds two full
    // blocks of 1024, hence two pumps of their own.
    EXPECT_EQ(quiet.quiet, 2);

    // A table whose next row would pass 10,000,000 cells.
    NamedSystem c(1, SystemMethod::Euler);
    LambdaSystem eq3(c, {[](const NamedSystem&) { return Extended(0); }});
    Hook h3;
    RecordingTable t(4);
    // The cap goes by the column count given here, not by the 4 columns of the real table. The
    // heading and one row make exactly 10,000,000 cells, and a second row would make 15,000,000.
    SystemRunLimits lim{0, 10, 1, 1, 5'000'000};
    int printed = 0;
    SystemRunResult r3;
    try {
        RunPrintedSystem(
            lim, c.XAtual, [&] { c.Derivatives(eq3); },
            [&](int p, Extended x) {
                ++printed;
                c.PrintRow(t, p, x);
            },
            [&] { c.Step(eq3, 1); }, h3, r3);
        ADD_FAILURE() << "no cap";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kTableCapMessage);
    }
    // The first row still fits; the cap must act before the callback is asked for the second.
    EXPECT_EQ(printed, 1);
}
