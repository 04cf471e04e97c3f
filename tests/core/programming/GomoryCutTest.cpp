// The cutting-plane method: the window's example and the worked problems,
// the reading rules, the ratio test's ties and bound flips, the integer test
// and report, the mended cut, and seeded random pure integer programs
// checked against the best integer point found by enumeration (with every
// cut checked to keep every feasible integer point).
#include "methods/programming/GomoryCut.h"
#include "numeric/NumberFormat.h"
#include "support/NumberFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace programming;

namespace {

const std::string kLe = "\u00A3", kGe = "\u00B3", kEq = "=";

struct RowText {
    std::vector<Extended> a;
    std::string sign;
    Extended b;
};

CutProblem Problem(int sense, std::vector<Extended> c, std::vector<RowText> rows, std::vector<Extended> lower,
                   std::vector<Extended> upper, int mx = 20, int detail = 2)
{
    CutProblem p(DefaultNumberFormat());
    p.n = int(c.size());
    p.m = int(rows.size());
    p.Sinal = sense;
    p.Detalhe = detail;
    p.MX = mx;
    p.C = c;
    p.LimInf = lower;
    p.LimSup = upper;
    for (const RowText& r : rows) {
        p.A.insert(p.A.end(), r.a.begin(), r.a.end());
        p.B.push_back(r.b);
        p.Signs.push_back(r.sign);
    }
    return p;
}

// Every trace line after the first one of a run begins with one blank.
bool Has(const TraceLines& t, const std::string& text)
{
    return std::find(t.Lines.begin(), t.Lines.end(), " " + text) != t.Lines.end();
}

long Count(const TraceLines& t, const std::string& text)
{
    return std::count(t.Lines.begin(), t.Lines.end(), " " + text);
}

bool Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// A line of the starting basis: row, basic column, value.
std::string BasisLine(int i, int col, const std::string& value)
{
    return InteiroAlinhado(i, 4) + InteiroAlinhado(col, 10) + TextoAlinhado(value, 15);
}

constexpr Extended kTol = 1e-12L;

using End = CutResult::End;

TEST(GomoryCut, DefaultExample)
{
    TraceLines t;
    const CutResult r = RunGomoryCut(
        Problem(1, {4, 4}, {{{2, 1}, kLe, 5}, {{1, 2}, kLe, 5}}, {0, 0}, {1000, 1000}), t);
    // Phase 2 from the start with both slacks basic at 5.
    EXPECT_TRUE(Has(t, "** Fase 2 Iniciada **"));
    EXPECT_TRUE(Has(t, BasisLine(1, 3, "5")));
    EXPECT_TRUE(Has(t, BasisLine(2, 4, "5")));
    // Equal reduced costs: the first position enters.
    EXPECT_TRUE(Has(t, "  1           1               -4"));
    ASSERT_GE(r.Relaxations.size(), 2u);
    const CutRelaxation& lp = r.Relaxations[0];
    EXPECT_NEAR(double(lp.X[1]), 5.0 / 3, 1e-15);
    EXPECT_NEAR(double(lp.X[2]), 5.0 / 3, 1e-15);
    EXPECT_NEAR(double(lp.Shadow[1]), 4.0 / 3, 1e-15);
    EXPECT_NEAR(double(lp.Shadow[2]), 4.0 / 3, 1e-15);
    EXPECT_NEAR(double(lp.Objective), 40.0 / 3, 1e-14);
    EXPECT_TRUE(Has(t, "1.o variável não é inteira."));
    EXPECT_TRUE(Has(t, "1.o Plano de Corte é adicionado."));
    ASSERT_EQ(r.Cuts, 1);
    const std::vector<Extended>& cut = r.CutRows[0];
    ASSERT_EQ(cut.size(), 6u);
    const Extended expected[] = {0, 0, 0, 2.0L / 3, 2.0L / 3, -1};
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(double(cut[size_t(j)]), double(expected[j]), 1e-15) << j;
    EXPECT_NEAR(double(r.CutRightSides[0]), 2.0 / 3, 1e-15);
    // After the cut every point of X1 + X2 = 3 is optimal; the two slack
    // columns price alike but for the last bit of 2/3 taken two ways, and in
    // 80-bit arithmetic slack 3 prices lower and enters first, which leads
    // to the end X1 = 1, X2 = 2 of that edge.
    EXPECT_EQ(r.Outcome, End::IntegerOptimum);
    EXPECT_EQ(r.XInteiro[1], 1);
    EXPECT_EQ(r.XInteiro[2], 2);
    EXPECT_EQ(r.Objective, 12);
    EXPECT_TRUE(Has(t, "    X(1)             1"));
    EXPECT_TRUE(Has(t, "    X(2)             2"));
    EXPECT_TRUE(Has(t, "O valor da função objetiva = 12"));
    // The run ends with a blank line and an empty one.
    ASSERT_GE(t.Lines.size(), 3u);
    EXPECT_EQ(t.Lines[t.Lines.size() - 3], "  ");
    EXPECT_EQ(t.Lines[t.Lines.size() - 2], " ");
    EXPECT_EQ(t.Lines.back(), " ");
}

struct Worked {
    const char* name;
    CutProblem problem;
    End end;
    int cuts;
    std::vector<Extended> relaxation;  // X1.., then the objective; empty: not checked
    std::vector<Extended> integer;     // X1.., then the objective
};

TEST(GomoryCut, WorkedProblems)
{
    const std::vector<Extended> z2{0, 0}, k2{1000, 1000};
    const Worked cases[] = {
        {"minimise, phase 1 first", Problem(-1, {4, 5}, {{{1, 4}, kGe, 5}, {{3, 2}, kGe, 7}}, z2, k2), End::IntegerOptimum,
         2, {1.8L, 0.8L, 11.2L}, {2, 1, 13}},
        {"three cuts", Problem(1, {5, 8}, {{{1, 1}, kLe, 6}, {{5, 9}, kLe, 45}}, z2, k2), End::IntegerOptimum, 3,
         {2.25L, 3.75L, 41.25L}, {0, 5, 40}},
        {"MX 3", Problem(1, {5, 8}, {{{1, 1}, kLe, 6}, {{5, 9}, kLe, 45}}, z2, k2, 3), End::CutLimit, 2, {}, {}},
        {"MX 1", Problem(1, {5, 8}, {{{1, 1}, kLe, 6}, {{5, 9}, kLe, 45}}, z2, k2, 1), End::CutLimit, 0, {}, {}},
        {"both at the upper bound", Problem(1, {1, 1}, {{{1, -1}, kLe, 5}}, z2, k2), End::IntegerOptimum, 0,
         {1000, 1000, 2000}, {1000, 1000, 2000}},
        {"unbounded", Problem(1, {1, 1}, {{{1, -1}, kLe, 5}}, z2, {1e25L, 1e25L}), End::Failure, 0, {}, {}},
        {"an equality row", Problem(1, {1, 1}, {{{1, -1}, kEq, 0}, {{1, 1}, kLe, 3.5L}}, z2, k2), End::IntegerOptimum, 1,
         {1.75L, 1.75L, 3.5L}, {1, 1, 2}},
        // The cut in the distances of a continuous slack: 0,5 X1 <= 1,2.
        {"a row that is not whole", Problem(1, {1}, {{{0.5L}, kLe, 1.2L}}, {0}, {1000}), End::IntegerOptimum, 1,
         {2.4L, 2.4L}, {2, 2}},
        // No rows: both variables move to their upper bounds.
        {"no rows", Problem(1, {1, 1}, {}, z2, {3, 3}), End::IntegerOptimum, 0, {3, 3, 6}, {3, 3, 6}},
        // 2 X1 = 1 has no whole solution: the cut empties the relaxation.
        {"no whole solution", Problem(1, {1}, {{{2}, kEq, 1}}, {0}, {1000}), End::IntegerInfeasible, 1, {0.5L, 0.5L},
         {}},
        {"relaxation infeasible", Problem(1, {1}, {{{1}, kGe, 5}}, {0}, {3}), End::RelaxationInfeasible, 0, {}, {}},
        // Bounds rounded inward hold no whole number.
        {"no whole number within the bounds", Problem(1, {1}, {}, {0.2L}, {0.8L}), End::IntegerInfeasible, 0, {}, {}},
        // Basic values within 1e-4 of a whole number count as whole.
        {"almost whole", Problem(1, {1}, {{{1}, kLe, 2.99999999L}}, {0}, {1000}), End::IntegerOptimum, 0, {}, {3, 3}},
        {"almost whole above", Problem(1, {1}, {{{1}, kLe, 3.00003L}}, {0}, {1000}), End::IntegerOptimum, 0, {}, {3, 3}},
        // A fractional slack is never cut: X1 sits at its bound 2 under X1 <= 2,5.
        {"fractional slack", Problem(1, {1}, {{{1}, kLe, 2.5L}}, {0}, {2}), End::IntegerOptimum, 0, {}, {2, 2}},
        // A lower bound other than 0 and a column held at its upper bound.
        {"shifted bounds", Problem(1, {1, 3}, {{{2, 2}, kLe, 11}}, {1, 1}, {4, 2}), End::IntegerOptimum, -1, {},
         {3, 2, 9}},
    };
    for (const Worked& w : cases) {
        SCOPED_TRACE(w.name);
        TraceLines t;
        const CutResult r = RunGomoryCut(w.problem, t);
        EXPECT_EQ(r.Outcome, w.end);
        if (w.cuts >= 0) {
            EXPECT_EQ(r.Cuts, w.cuts);
        }
        const size_t n = size_t(w.problem.n);
        if (!w.relaxation.empty()) {
            ASSERT_FALSE(r.Relaxations.empty());
            for (size_t j = 1; j <= n; ++j) EXPECT_NEAR(double(r.Relaxations[0].X[j]), double(w.relaxation[j - 1]), 1e-12);
            EXPECT_NEAR(double(r.Relaxations[0].Objective), double(w.relaxation[n]), 1e-12);
        }
        if (!w.integer.empty()) {
            for (size_t j = 1; j <= n; ++j) EXPECT_EQ(r.XInteiro[j], w.integer[j - 1]) << j;
            EXPECT_EQ(r.Objective, w.integer[n]);
        }
    }
}

TEST(GomoryCut, MessagesAndTheirLines)
{
    struct Case {
        CutProblem p;
        std::string message;
    };
    const Case cases[] = {
        {Problem(1, {5, 8}, {{{1, 1}, kLe, 6}, {{5, 9}, kLe, 45}}, {0, 0}, {1000, 1000}, 3), kCutMX},
        {Problem(1, {1, 1}, {{{1, -1}, kLe, 5}}, {0, 0}, {1e25L, 1e25L}), kCutUnboundedMessage},
        {Problem(1, {1}, {{{2}, kEq, 1}}, {0}, {1000}), kCutIntegerInfeasibleMessage},
        {Problem(1, {1}, {{{1}, kGe, 5}}, {0}, {3}), kCutRelaxationInfeasibleMessage},
        // A sign cell that is none of the three signs.
        {Problem(1, {1, 1}, {{{1, 1}, kLe, 4}, {{1, 0}, "x", 2}, {{0, 1}, kGe, 1}}, {0, 0}, {9, 9}), kCutSizeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TraceLines t;
        const CutResult r = RunGomoryCut(c.p, t);
        EXPECT_EQ(r.Message, c.message);
        // The message is the last line written, after a blank one.
        ASSERT_GE(t.Lines.size(), 3u);
        EXPECT_EQ(t.Lines[t.Lines.size() - 2], " " + c.message);
        EXPECT_TRUE(Blank(t.Lines[t.Lines.size() - 3]));
        EXPECT_TRUE(r.XInteiro.empty());
    }
    // The dimension check comes before anything else is written.
    TraceLines t;
    RunGomoryCut(cases[4].p, t);
    EXPECT_EQ(t.Lines.size(), 3u);
    EXPECT_FALSE(CutSignsFit({kLe, "x", kGe}, 3));
    EXPECT_TRUE(CutSignsFit({kLe, " = ", kGe}, 3));
}

TEST(GomoryCut, ReadingTurnsNegativeRightSides)
{
    // "£" with -2 is the "³" row with its coefficients negated and 2.
    const CutProblem turned = Problem(-1, {3, 2}, {{{-1, -1}, kLe, -2}, {{1, -1}, kLe, 1}}, {0, 0}, {9, 9});
    const CutProblem plain = Problem(-1, {3, 2}, {{{1, 1}, kGe, 2}, {{1, -1}, kLe, 1}}, {0, 0}, {9, 9});
    TraceLines a, b;
    const CutResult ra = RunGomoryCut(turned, a), rb = RunGomoryCut(plain, b);
    EXPECT_EQ(a.Lines, b.Lines);
    EXPECT_EQ(ra.Objective, 4);
    // The turned row counts as a "³" row: its surplus starts at -2 and the
    // solve starts in phase 1.
    EXPECT_TRUE(Has(a, "** Fase 1 Iniciada **"));
    EXPECT_TRUE(Has(a, BasisLine(1, 3, "-2")));
}

TEST(GomoryCut, RatioTestTiesFlipsAndLeavingArtificials)
{
    {
        // Equal ratios: the first row leaves.
        TraceLines t;
        const CutResult r = RunGomoryCut(Problem(1, {1}, {{{1}, kLe, 4}, {{1}, kLe, 4}}, {0}, {9}), t);
        ASSERT_EQ(r.Relaxations.size(), 1u);
        EXPECT_EQ(r.Relaxations[0].JH[1], 1);
        EXPECT_EQ(r.Relaxations[0].JH[2], 3);
    }
    {
        // A ratio equal to the entering column's other bound: the bound flip
        // wins, X1 stays non-basic at its upper bound.
        TraceLines t;
        const CutResult r = RunGomoryCut(Problem(1, {1}, {{{1}, kLe, 4}}, {0}, {4}), t);
        ASSERT_EQ(r.Relaxations.size(), 1u);
        EXPECT_EQ(r.Relaxations[0].JH[1], 2);
        EXPECT_EQ(r.XInteiro[1], 4);
        EXPECT_TRUE(Has(t, "    0          0     4"));
        EXPECT_TRUE(Has(t, "Variáveis Não Básicas"));
        EXPECT_TRUE(Has(t, " X(1)" + TextoAlinhado("4", 20) + TextoAlinhado("-1", 20)));
    }
    {
        // The artificial of the "=" row leaves with the code 4 and never
        // enters again; the slack of row 2 is column 3, the artificial column 4.
        TraceLines t;
        const CutResult r = RunGomoryCut(
            Problem(1, {1, 1}, {{{1, -1}, kEq, 0}, {{1, 1}, kLe, 3.5L}}, {0, 0}, {1000, 1000}), t);
        EXPECT_TRUE(Has(t, BasisLine(1, 4, "0")));
        EXPECT_TRUE(Has(t, BasisLine(2, 3, "3,5")));
        bool left = false;
        for (int k = 1; k <= 2; ++k)
            left = left || Has(t, InteiroAlinhado(k, 3) + InteiroAlinhado(4, 10) + InteiroAlinhado(4, 15));
        EXPECT_TRUE(left);
        for (const CutRelaxation& lp : r.Relaxations)
            for (size_t i = 1; i < lp.JH.size(); ++i) EXPECT_NE(lp.JH[i], 4);
    }
}

// The trace writes its numbers in the format the run is handed, whatever
// the program's settings.
TEST(GomoryCut, TheTraceWritesItsNumbersInTheFormatItIsHanded)
{
    CutProblem p = Problem(1, {1, 1}, {{{1, -1}, kEq, 0}, {{1, 1}, kLe, 3.5L}}, {0, 0}, {1000, 1000});
    p.Format = PointFixedFormat(2);
    TraceLines t;
    RunGomoryCut(p, t);
    EXPECT_TRUE(Has(t, BasisLine(2, 3, "3.50")));
    EXPECT_FALSE(Has(t, BasisLine(2, 3, "3,5")));
}

TEST(GomoryCut, AWholeNegativeEntryGetsCoefficientZero)
{
    // X1 - X2 >= 0 and 2 X2 <= 3, maximising 2 X2 - X1: the source row reads
    // X1 = 1,5 - 0,5 s1 + s2, so the surplus s2 (entry -1) gets 0 in the cut.
    TraceLines t;
    const CutResult r =
        RunGomoryCut(Problem(1, {-1, 2}, {{{0, 2}, kLe, 3}, {{1, -1}, kGe, 0}}, {0, 0}, {1000, 1000}), t);
    ASSERT_EQ(r.Cuts, 1);
    const std::vector<Extended> expected{0, 0, 0, 0.5L, 0, -1};
    EXPECT_EQ(r.CutRows[0], expected);
    EXPECT_EQ(r.CutRightSides[0], 0.5L);
    EXPECT_EQ(r.XInteiro[1], 1);
    EXPECT_EQ(r.XInteiro[2], 1);
    EXPECT_EQ(r.Objective, 1);
}

TEST(GomoryCut, ShortTraceHoldsReportsMessagesAndCuts)
{
    TraceLines t;
    const CutResult r = RunGomoryCut(
        Problem(-1, {4, 5}, {{{1, 4}, kGe, 5}, {{3, 2}, kGe, 7}}, {0, 0}, {1000, 1000}, 20, 1), t);
    ASSERT_EQ(r.Outcome, End::IntegerOptimum);
    EXPECT_FALSE(Has(t, "*** Solução Inicial ***"));
    EXPECT_FALSE(Has(t, "*** Coluna Atualizada ***"));
    EXPECT_EQ(Count(t, "** Solução Ótima da Programação Linear **"), r.Cuts + 1);
    EXPECT_EQ(Count(t, "O problema original de programação linear foi solucionado."), r.Cuts + 1);
    EXPECT_EQ(Count(t, "** Plano de Corte **"), r.Cuts);
    EXPECT_TRUE(Has(t, "2.o Plano de Corte é adicionado."));
    // With the detailed trace the line is never written.
    TraceLines d;
    RunGomoryCut(Problem(-1, {4, 5}, {{{1, 4}, kGe, 5}, {{3, 2}, kGe, 7}}, {0, 0}, {1000, 1000}), d);
    EXPECT_EQ(Count(d, "O problema original de programação linear foi solucionado."), 0);
    EXPECT_TRUE(Has(d, "**** Iteração: 2 ****"));
    // The surpluses start at -5 and -7: phase 1 from the start.
    EXPECT_TRUE(Has(d, "** Fase 1 Iniciada **"));
    EXPECT_TRUE(Has(d, BasisLine(1, 3, "-5")));
    EXPECT_TRUE(Has(d, BasisLine(2, 4, "-7")));
    EXPECT_TRUE(Has(d, "A soma da indeterminação = 12"));
}

TEST(GomoryCut, StopAndStorageLimit)
{
    TraceLines t;
    int asked = 0;
    std::size_t lineCount = 0;
    RunCallbacks run({}, [&] {
        lineCount = t.Lines.size();
        return ++asked == 3;
    });
    EXPECT_THROW(RunGomoryCut(Problem(1, {5, 8}, {{{1, 1}, kLe, 6}, {{5, 9}, kLe, 45}}, {0, 0}, {1000, 1000}), t, run),
                 RunStopped);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(t.Lines.size(), lineCount) << "nothing is written after the stop";

    // Rows whose matrix and inverse would pass 10,000,000 values are refused
    // before anything is allocated.
    CutProblem big(DefaultNumberFormat());
    big.n = 1;
    big.m = 2300;
    big.Signs.assign(2300, kLe);
    TraceLines b;
    const CutResult rb = RunGomoryCut(big, b);
    EXPECT_EQ(rb.Message, kCutStorageMessage);
}

// ---------------------------------------------------------------- enumeration

struct Row {
    std::vector<Extended> a;
    int kind;  // 1 "<=", 0 "=", -1 ">="
    Extended b;
};

bool Feasible(const std::vector<Row>& rows, const std::vector<Extended>& x)
{
    for (const Row& r : rows) {
        Extended s = 0;
        for (size_t j = 0; j < x.size(); ++j) s += r.a[j] * x[j];
        if (r.kind == 1 && s > r.b) return false;
        if (r.kind == -1 && s < r.b) return false;
        if (r.kind == 0 && s != r.b) return false;
    }
    return true;
}

// The values of every column at an integer point: structurals, the slack,
// surplus or artificial of each row (rows with a negative right side
// turned), then the surplus of each cut.
std::vector<Extended> Columns(const std::vector<Row>& rows, const std::vector<Extended>& x, const CutResult& r)
{
    const size_t n = x.size();
    std::vector<Extended> v(1 + n + rows.size(), 0);
    for (size_t j = 0; j < n; ++j) v[j + 1] = x[j];
    int k = 0;
    for (const Row& row : rows) {
        if (row.kind == 0) continue;
        Extended s = 0;
        for (size_t j = 0; j < n; ++j) s += row.a[j] * x[j];
        v[n + size_t(++k)] = row.kind == 1 ? row.b - s : s - row.b;
    }
    for (size_t c = 0; c < r.CutRows.size(); ++c) {
        const std::vector<Extended>& cut = r.CutRows[c];
        Extended s = 0;
        for (size_t j = 1; j + 1 < cut.size(); ++j) s += cut[j] * v[j];
        v.push_back(s - r.CutRightSides[c]);
    }
    return v;
}

TEST(GomoryCut, RandomProblemsAgainstEnumeration)
{
    std::mt19937 rng(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int optima = 0, empty = 0, limited = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const int n = pick(1, 3), m = pick(1, 3);
        const int sense = pick(0, 1) ? 1 : -1;
        std::vector<Extended> c(static_cast<size_t>(n)), lo(static_cast<size_t>(n)), up(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            c[size_t(j)] = pick(-6, 6) / (pick(0, 3) == 0 ? 2.0L : 1.0L);
            lo[size_t(j)] = pick(0, 3) == 0 ? pick(1, 2) : 0;
            up[size_t(j)] = lo[size_t(j)] + pick(1, 5);
        }
        std::vector<Row> rows;
        std::vector<RowText> texts;
        for (int i = 0; i < m; ++i) {
            Row r;
            for (int j = 0; j < n; ++j) r.a.push_back(pick(-4, 6) / (pick(0, 4) == 0 ? 2.0L : 1.0L));
            r.kind = pick(-1, 1);
            r.b = pick(-4, 14) / (pick(0, 3) == 0 ? 2.0L : 1.0L);
            rows.push_back(r);
            texts.push_back({r.a, r.kind == 1 ? kLe : r.kind == -1 ? kGe : kEq, r.b});
        }
        const CutProblem p = Problem(sense, c, texts, lo, up, 200, 1);
        SCOPED_TRACE(trial);

        // Every integer point within the bounds.
        std::vector<std::vector<Extended>> feasible;
        std::vector<Extended> x(lo.begin(), lo.end());
        for (;;) {
            if (Feasible(rows, x)) feasible.push_back(x);
            int j = 0;
            while (j < n && x[size_t(j)] == up[size_t(j)]) x[size_t(j)] = lo[size_t(j)], ++j;
            if (j == n) break;
            x[size_t(j)] += 1;
        }
        bool found = false;
        Extended best = 0;
        for (const auto& f : feasible) {
            Extended z = 0;
            for (int j = 0; j < n; ++j) z += c[size_t(j)] * f[size_t(j)];
            if (!found || sense * z > sense * best) best = z, found = true;
        }

        TraceLines t;
        const CutResult r = RunGomoryCut(p, t);
        // No cut removes a feasible integer point.
        for (const auto& f : feasible) {
            const std::vector<Extended> v = Columns(rows, f, r);
            for (size_t k = 0; k < r.CutRows.size(); ++k)
                EXPECT_GE(double(v[v.size() - r.CutRows.size() + k]), -1e-9) << "cut " << k + 1;
        }
        // A run may reach MX before the cuts close in on the optimum (the
        // cuts of rows that are not whole converge slowly); that is no
        // report, only a rare one is tolerated below.
        if (r.Outcome == End::CutLimit) {
            ++limited;
            continue;
        }
        if (found) {
            ASSERT_EQ(r.Outcome, End::IntegerOptimum) << r.Message;
            ++optima;
            std::vector<Extended> xi(r.XInteiro.begin() + 1, r.XInteiro.end());
            EXPECT_TRUE(Feasible(rows, xi));
            EXPECT_NEAR(double(r.Objective), double(best), 1e-9);
        } else {
            ++empty;
            EXPECT_TRUE(r.Outcome == End::RelaxationInfeasible || r.Outcome == End::IntegerInfeasible) << r.Message;
        }
    }
    // Both kinds of problem were met.
    EXPECT_GT(optima, 400);
    EXPECT_GT(empty, 40);
    EXPECT_LE(limited, 5);
}

}  // namespace
