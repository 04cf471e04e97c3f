// Wolfe's quadratic programming: the default problem with its iteration
// lines, a table of small problems (fewer rows than variables, minimising,
// no rows, ">=" against a negated "<=", the two mended cases), the reading
// rules and errors, the simplex routines on hand-made states, and seeded
// random concave maximisations and convex minimisations checked against an
// exact enumeration of active sets in rationals.
#include "methods/programming/WolfeQuadratic.h"
#include "ExactVertices.h"
#include "numeric/NumberFormat.h"
#include "support/NumberFormats.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace programming;
using exactlp::Q;

namespace {

const std::string kLe = "\u00A3", kGe = "\u00B3", kEq = "=";

// A problem as typed: the linear coefficients, then the products (1,1),
// (1,2), ..., (n,n); rows of coefficients, signs and right sides.
struct Typed {
    int sign = 1;
    std::vector<long long> fo;
    std::vector<std::vector<long long>> a;
    std::vector<std::string> s;
    std::vector<long long> b;
    int n() const
    {
        int k = 0;
        while (k + k * (k + 1) / 2 < static_cast<int>(fo.size())) ++k;
        return k;
    }
};

struct Outcome {
    CellMap fo, asg, bsg;
    TraceLines memo;
    QuadraticResult result;
    std::string error;  // the exception's text, empty when none
    bool stopped = false;  // the run left by the stop
    std::vector<std::string> lines() const { return memo.Lines; }
    bool Has(const std::string& l) const
    {
        return std::find(memo.Lines.begin(), memo.Lines.end(), l) != memo.Lines.end();
    }
};

Outcome Solve(const Typed& p, bool detail = true, std::function<bool()> stop = {},
              const NumberFormat& format = DefaultNumberFormat())
{
    Outcome r;
    for (std::size_t j = 0; j < p.fo.size(); ++j) r.fo.SetCell(int(j) + 1, 1, std::to_string(p.fo[j]));
    for (std::size_t i = 0; i < p.a.size(); ++i) {
        for (std::size_t j = 0; j < p.a[i].size(); ++j) r.asg.SetCell(int(j) + 1, int(i) + 1, std::to_string(p.a[i][j]));
        r.bsg.SetCell(1, int(i) + 1, std::to_string(p.b[i]));
    }
    QuadraticChoice c{p.sign, detail ? 2 : 1, static_cast<int>(p.b.size()), p.n()};
    RunCallbacks run({}, std::move(stop));
    WolfeQuadratic w(r.memo, format, run);
    try {
        r.result = w.CalculaQuadratica(c, r.fo, r.asg, p.s, r.bsg);
    } catch (const RunStopped&) {
        r.stopped = true;
    } catch (const Exception& e) {
        r.error = e.Message;
    }
    return r;
}

// The iteration lines of a detailed trace: the only lines of six numbers.
std::vector<std::string> IterationLines(const Outcome& r)
{
    std::vector<std::string> out;
    for (const std::string& t : r.memo.Lines) {
        std::istringstream in(t);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.size() == 6 && std::isdigit(static_cast<unsigned char>(words[0][0]))) out.push_back(t);
    }
    return out;
}

std::string Line(int it, int jp, Extended cmin, int col, Extended rmin, Extended zb)
{
    return " " + std::to_string(it) + "   " + std::to_string(jp) + "   " + DefaultNumberFormat()(cmin) + "   " +
           std::to_string(col) + "    " + DefaultNumberFormat()(rmin) + "   " + DefaultNumberFormat()(zb);
}

const Typed kDefault{1, {3, 4, -1, 2, -2}, {{1, 2}, {-1, 2}}, {kLe, kLe}, {7, 4}};

TEST(WolfeQuadratic, DefaultProblemAndItsIterations)
{
    const Outcome r = Solve(kDefault);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.result.X.size(), 3u);
    EXPECT_NEAR(double(r.result.X[1]), 3, 1e-12);
    EXPECT_NEAR(double(r.result.X[2]), 2, 1e-12);
    EXPECT_NEAR(double(r.result.Objective), 12, 1e-12);
    EXPECT_FALSE(r.result.Fallback);

    const std::vector<std::string> expected = {
        Line(2, 2, -6, 15, 1, -12),      Line(3, 7, -4, 16, 0, -12),    Line(4, 1, -3, 12, 2.5L, -4.5L),
        Line(5, 5, -1.5L, 17, 0, -4.5L), Line(6, 10, -1.5L, 14, 1, -3), Line(7, 4, -1, 13, 3, 0),
    };
    const auto& l = r.memo.Lines;
    auto at = [&](const std::string& t) { return std::find(l.begin(), l.end(), t) - l.begin(); };
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(r.Has(expected[k])) << expected[k];
    for (std::size_t k = 1; k < expected.size(); ++k) EXPECT_LT(at(expected[k - 1]), at(expected[k]));
    EXPECT_EQ(l[0], "*****************************************************");
    EXPECT_EQ(l[1], " ***            Programção Quadrática              ***");
    EXPECT_EQ(l[3], "    IT    JP          CMIN  NB[JI]         RMIN            ZB");
    EXPECT_TRUE(r.Has(" Número de artificiais variáveis apagadas é 0"));
    const auto phase2 = at(" **** Início Fase 2.");
    ASSERT_LT(phase2, static_cast<long>(l.size()));
    EXPECT_GT(phase2, at(expected.back()));
    const std::string last = Line(7, 6, 0, 6, 3, 0);
    const auto lastAt = at(last);
    ASSERT_LT(lastAt, static_cast<long>(l.size())) << last;
    EXPECT_GT(lastAt, phase2);
    EXPECT_EQ(l[std::size_t(lastAt + 1)], "  *");
    // The report lists the basic variables in row order.
    const auto report = at(" ***  Solução Ótima para a Programação Quadrática  ***");
    EXPECT_EQ(l[std::size_t(report + 1)], " Variável        Valor");
    EXPECT_TRUE(r.Has(" O valor da função objetiva é " + DefaultNumberFormat()(12)));
    EXPECT_TRUE(r.Has(" ***  Solução Ótima  ***"));
}

TEST(WolfeQuadratic, TraceWithoutDetailIsTheBannerAndTheReport)
{
    const Outcome r = Solve(kDefault, false);
    ASSERT_EQ(r.error, "");
    std::vector<std::string> l = r.memo.Lines;
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(l[0], "*****************************************************");
    EXPECT_EQ(l[3], "  ");
    EXPECT_EQ(l[4], " ***  Solução Ótima para a Programação Quadrática  ***");
    EXPECT_EQ(l[5], " Variável        Valor");
    // Two basic variables, a blank line, the objective and the open line.
    EXPECT_EQ(l.size(), 11u);
    EXPECT_EQ(l[9], " O valor da função objetiva é " + DefaultNumberFormat()(12));
}

// The trace writes its numbers in the format the run is handed, whatever
// the program's settings.
TEST(WolfeQuadratic, TheTraceWritesItsNumbersInTheFormatItIsHanded)
{
    const Outcome r = Solve(kDefault, false, {}, PointFixedFormat(2));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.memo.Lines.size(), 11u);
    EXPECT_EQ(r.memo.Lines[9], " O valor da função objetiva é 12.00");
}

TEST(WolfeQuadratic, SmallProblems)
{
    struct Case {
        const char* name;
        Typed p;
        std::vector<Extended> x;  // x1..xn
        Extended f;
        bool fallback;
    };
    const Typed fewer{1, {4, 6, -2, -2, -2}, {{1, 2}}, {kLe}, {2}};
    const Typed fewerMin{-1, {-4, -6, 2, 2, 2}, {{1, 2}}, {kLe}, {2}};
    const Case cases[] = {
        {"fewer rows than variables", fewer, {1.0L / 3, 5.0L / 6}, 25.0L / 6, false},
        {"the same minimised", fewerMin, {1.0L / 3, 5.0L / 6}, -25.0L / 6, false},
        {"no rows", {1, {4, -1}, {}, {}, {}}, {2}, 4, false},
        {"a >= row", {1, {3, 4, -1, 2, -2}, {{-1, -2}, {-1, 2}}, {kGe, kLe}, {-7, 4}}, {3, 2}, 12, false},
        {"an = row", {-1, {0, 0, 1, 0, 1}, {{1, 1}}, {kEq}, {2}}, {1, 1}, 2, false},
        // The restricted entry stalls: X1's partner enters first and blocks it.
        {"stalled phase 1", {1, {-3, -1}, {{1}}, {kGe}, {1}}, {1}, -4, true},
    };
    for (const Case& c : cases) {
        const Outcome r = Solve(c.p);
        ASSERT_EQ(r.error, "") << c.name;
        for (std::size_t j = 0; j < c.x.size(); ++j)
            EXPECT_NEAR(double(r.result.X[j + 1]), double(c.x[j]), 1e-12) << c.name << " x" << j + 1;
        EXPECT_NEAR(double(r.result.Objective), double(c.f), 1e-12) << c.name;
        EXPECT_EQ(r.result.Fallback, c.fallback) << c.name;
        EXPECT_EQ(r.Has(" A entrada restrita de Wolfe parou a Fase 1 com a soma das artificiais em " +
                        DefaultNumberFormat()(1) + "; o sistema de Kuhn-Tucker é resolvido por pivoteamento complementar."),
                  c.fallback)
            << c.name;
    }
    // Four iterations for the problem with one row; its stationarity rows
    // carry 2Q.
    const Outcome r = Solve(fewer);
    EXPECT_EQ(IterationLines(r).size(), 4u + 1);
    const std::vector<int> jp = {2, 1, 4, 8};
    const std::vector<Extended> zb = {-4, -2, -1, 0};
    const auto it = IterationLines(r);
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string want = " " + std::to_string(k + 2) + "   " + std::to_string(jp[k]) + "   ";
        EXPECT_EQ(it[k].rfind(want, 0), 0u) << it[k];
        EXPECT_TRUE(it[k].size() > DefaultNumberFormat()(zb[k]).size() &&
                    it[k].compare(it[k].size() - DefaultNumberFormat()(zb[k]).size(), std::string::npos,
                                  DefaultNumberFormat()(zb[k])) == 0)
            << it[k];
    }
    // X1's stationarity row, negated for its right side -4: 2Q (-4, -2), the
    // slack's 0, the multiplier -a' (-1), the common column, its partner.
    EXPECT_TRUE(r.Has(" 4 2 0 1 -1"));
    EXPECT_TRUE(r.Has(" -1 0 0"));
    // No rows: the common multiplier column (column 2) is all zero.
    const Outcome none = Solve({1, {4, -1}, {}, {}, {}});
    EXPECT_TRUE(none.Has(" 2 0 -1"));
}

TEST(WolfeQuadratic, NoKuhnTuckerPointAndWrongCurvature)
{
    struct Case {
        const char* name;
        Typed p;
        const char* error;
    };
    const Case cases[] = {
        {"maximise X1", {1, {1, 0}, {}, {}, {}}, "ERRO:O problema é indeterminado."},
        {"infeasible", {1, {0, -1}, {{1}}, {kLe}, {-1}}, "ERRO:O problema é indeterminado."},
        {"maximise a convex objective", {1, {0, 1}, {{1}}, {kLe}, {1}},
         "ERRO:A função objetivo deve ser côncava para Maximizar e convexa para Minimizar."},
        {"minimise a concave objective", {-1, {0, 0, -1, 0, 0}, {{1, 1}}, {kLe}, {1}},
         "ERRO:A função objetivo deve ser côncava para Maximizar e convexa para Minimizar."},
        {"an indefinite product", {1, {0, 0, 0, 1, 0}, {{1, 1}}, {kLe}, {1}},
         "ERRO:A função objetivo deve ser côncava para Maximizar e convexa para Minimizar."},
    };
    for (const Case& c : cases) {
        const Outcome r = Solve(c.p);
        EXPECT_EQ(r.error, c.error) << c.name;
        const std::string message = std::string(c.error).substr(5);
        ASSERT_GE(r.memo.Lines.size(), 4u) << c.name;
        const auto& l = r.memo.Lines;
        EXPECT_EQ(l[l.size() - 3], std::string(" ") + c.error) << c.name;
        EXPECT_EQ(l[l.size() - 4], "  ") << c.name;
        EXPECT_TRUE(l[l.size() - 5] == " " + message || (l.size() == 5 && l[0] == message)) << c.name;
    }
}

TEST(WolfeQuadratic, ReadingRulesAndDimensionErrors)
{
    // A fraction and an empty cell read as 0 and show "0".
    Typed p = kDefault;
    CellMap fo, asg, bsg;
    for (int j = 1; j <= 5; ++j) fo.SetCell(j, 1, std::to_string(p.fo[std::size_t(j - 1)]));
    asg.SetCell(1, 1, "1.5");
    asg.SetCell(2, 1, "2");
    asg.SetCell(1, 2, " -1");
    asg.SetCell(2, 2, "2 ");
    bsg.SetCell(1, 1, "7");
    bsg.SetCell(1, 2, "+4");
    TraceLines memo;
    WolfeQuadratic w(memo, DefaultNumberFormat());
    w.CalculaQuadratica({1, 1, 2, 2}, fo, asg, p.s, bsg);
    EXPECT_EQ(asg.Cell(1, 1), "0");
    EXPECT_EQ(asg.Cell(1, 2), " -1");
    EXPECT_EQ(w.Aij(2, 1), -1);
    EXPECT_EQ(w.b[2], 4);
    EXPECT_EQ(asg.Cell(2, 2), "0") << "no blanks after a whole number";
    EXPECT_EQ(w.Qkj(1, 2), 1);  // half of the typed X1 * X2
    EXPECT_EQ(w.Qkj(2, 1), 1);

    // A sign that is none of the three: the error, and no cell is touched.
    CellMap fo2, asg2, bsg2;
    asg2.SetCell(1, 1, "1.5");
    TraceLines memo2;
    WolfeQuadratic w2(memo2, DefaultNumberFormat());
    try {
        w2.CalculaQuadratica({1, 2, 2, 2}, fo2, asg2, {kLe, "x"}, bsg2);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "ERRO:Este problema tem dimensão invalida.");
    }
    EXPECT_EQ(asg2.Cell(1, 1), "1.5");
    EXPECT_TRUE(fo2.cells.empty());
    EXPECT_EQ(memo2.Lines, (std::vector<std::string>{" ", " ERRO:Este problema tem dimensão invalida.", "  ", " "}));

    // Signs of hidden rows fill the counts while a row of m has none: the
    // second count differs, without "ERRO:".
    TraceLines memo3;
    WolfeQuadratic w3(memo3, DefaultNumberFormat());
    try {
        w3.CalculaQuadratica({1, 2, 2, 2}, fo2, asg2, {kLe, "x", kGe}, bsg2);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Erro na quantidade de <=, = e >=.");
    }
    EXPECT_EQ(memo3.Lines.front(), "Erro na quantidade de <=, = e >=.");

    // A problem whose matrices would pass the cap is refused before reading.
    CellMap big;
    TraceLines memo4;
    WolfeQuadratic w4(memo4, DefaultNumberFormat());
    try {
        w4.CalculaQuadratica({1, 1, 0, 2000}, big, big, {}, big);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "ERRO:O problema não comporta mais de 10.000.000 de coeficientes.");
    }
    EXPECT_TRUE(big.cells.empty());
}

TEST(WolfeQuadratic, StopHookEndsTheRun)
{
    int calls = 0;
    const Outcome r = Solve(kDefault, true, [&] { return ++calls == 2; });
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(r.Has(" ***  Solução Ótima para a Programação Quadrática  ***"));
}

// ------------------------------------------------------------ the routines on hand-made states

// A state of `rows` rows and `cols` structural columns with A given by rows.
WolfeQuadratic& State(WolfeQuadratic& w, const std::vector<std::vector<Extended>>& a, const std::vector<Extended>& b,
                      int detailLevel = 1)
{
    w.NLinha = static_cast<int>(a.size());
    w.NCol = static_cast<int>(a[0].size());
    w.N3 = w.NCol + w.NLinha;
    w.Detalhe = detailLevel;
    w.Sinal = 1;
    w.A.Assign(w.NLinha + 1, w.NCol + 1);
    for (int i = 1; i <= w.NLinha; ++i)
        for (int j = 1; j <= w.NCol; ++j) w.A[i][j] = a[std::size_t(i - 1)][std::size_t(j - 1)];
    w.B.assign(std::size_t(w.NLinha + 1), 0);
    for (int i = 1; i <= w.NLinha; ++i) w.B[std::size_t(i)] = b[std::size_t(i - 1)];
    w.C.assign(std::size_t(w.N3 + 1), 0);
    w.Par.assign(std::size_t(w.N3 + 1), 0);
    return w;
}

void Price(WolfeQuadratic& w)
{
    w.CalculaPI();
    w.VendaFora();
    w.ColunaEntrando();
}

TEST(WolfeQuadraticRoutines, StartingBasisAndPhaseCosts)
{
    TraceLines memo;
    WolfeQuadratic w(memo, DefaultNumberFormat());
    State(w, {{1, 1}, {1, 2}}, {2, 3});
    w.BaseInicial();
    EXPECT_EQ(w.XB[1], 2);
    EXPECT_EQ(w.XB[2], 3);
    EXPECT_EQ(w.ZB, -5);
    EXPECT_EQ(w.BI[1][1], 1);
    EXPECT_EQ(w.BI[1][2], 0);
    EXPECT_EQ(w.BI[2][2], 1);
    EXPECT_EQ(w.JH[1], 3);
    EXPECT_EQ(w.Estado[4], 1);
    w.CustoFase();
    Price(w);
    // Both columns price at -2 and -3: the second enters.
    EXPECT_EQ(w.JP, 2);
    EXPECT_EQ(w.CMIN, -3);
    // Phase 2 with zero costs prices every column at 0.
    w.Fase = 2;
    w.CustoFase();
    Price(w);
    EXPECT_EQ(w.CMIN, 0);
    EXPECT_EQ(w.JI, 1);
    // With every column blocked nothing is eligible.
    w.Par[1] = 3;
    w.Par[2] = 4;
    Price(w);
    EXPECT_EQ(w.CMIN, 1e30L);
    EXPECT_EQ(w.JP, 0);
}

TEST(WolfeQuadraticRoutines, EntryAndRatioTies)
{
    TraceLines memo;
    WolfeQuadratic w(memo, DefaultNumberFormat());
    // Equal reduced costs: the lower position enters; a blocked column does
    // not, even with the least cost; a column without partner never is.
    State(w, {{1, 1, 3}, {1, 1, 0}}, {2, 2});
    w.BaseInicial();
    w.CustoFase();
    Price(w);
    EXPECT_EQ(w.JP, 3);
    // Column 3's partner (here the artificial of row 1, basic) blocks it;
    // columns 1 and 2 tie at -2 and the lower position enters.
    w.Par[3] = 4;
    Price(w);
    EXPECT_EQ(w.JP, 1);
    EXPECT_EQ(w.CMIN, -2);
    w.Par[3] = 0;
    Price(w);
    EXPECT_EQ(w.JP, 3);
    w.JP = 1;
    w.JI = 1;
    // Equal least ratios: the lower row leaves.
    w.AtualizaColuna();
    w.LinhaPivo();
    EXPECT_EQ(w.IR, 1);
    EXPECT_EQ(w.RMIN, 2);
    EXPECT_EQ(w.JH[1], 1);
    EXPECT_EQ(w.NB[1], 4) << "the artificial of row 1 takes the entering column's place";
    EXPECT_EQ(w.Estado[4], 3);
    w.AtualizaInversa();
    w.AtualizaSolucao();
    EXPECT_EQ(w.XB[1], 2);
    EXPECT_EQ(w.XB[2], 0);
    // A dropped artificial never enters again, whatever its reduced cost.
    Price(w);
    EXPECT_NE(w.JP, 4);
    EXPECT_EQ(w.CBAR[4], 0);
    // Rows with a column entry of 0 or below never limit the step.
    w.ALFA = {0, 0, -1};
    w.LinhaPivo();
    EXPECT_EQ(w.IR, 0);
    EXPECT_EQ(w.RMIN, 1e30L);
}

TEST(WolfeQuadraticRoutines, TraceSections)
{
    TraceLines memo;
    WolfeQuadratic w(memo, DefaultNumberFormat());
    std::vector<std::vector<Extended>> a(7, std::vector<Extended>(2, 1));
    State(w, a, {1, 1, 1, 1, 1, 1, 1}, 2);
    w.BaseInicial();
    w.CustoFase();
    memo.Lines.clear();
    w.CalculaPI();
    w.VendaFora();
    // BTRAN: a line of five, a line of two; the next section's blank line
    // on its own.
    const std::string m1 = DefaultNumberFormat()(-1);
    ASSERT_GE(memo.Lines.size(), 5u);
    EXPECT_EQ(memo.Lines[1], " *** BTRAN: Calculando PI ***");
    EXPECT_EQ(memo.Lines[2], " " + m1 + " " + m1 + " " + m1 + " " + m1 + " " + m1);
    EXPECT_EQ(memo.Lines[3], " " + m1 + " " + m1);
    EXPECT_EQ(memo.Lines[4], "  ");
    EXPECT_EQ(memo.Lines[5], " *** Venda Fora (Price Out) ***");
    // The pivot row names the column that left, twice.
    w.ColunaEntrando();
    w.AtualizaColuna();
    memo.Lines.clear();
    w.LinhaPivo();
    EXPECT_EQ(memo.Lines[3], " 1    3    " + DefaultNumberFormat()(1));
    EXPECT_EQ(memo.Lines[4], " A nova variável básica é 1");
    EXPECT_EQ(memo.Lines[5], " A nova variável não básica é 3");
}

// ------------------------------------------------------------ the exact check

// The best value of the typed objective under the typed rows and x >= 0, in
// rationals: every set of active inequalities (the "=" rows always active)
// is tried, its stationarity equations are solved, and the best feasible
// point is kept. 1: unbounded; -1: infeasible; 0: `best` holds the optimum.
int ExactOptimum(const Typed& p, Q& best)
{
    const int n = p.n(), m = static_cast<int>(p.b.size());
    const Q sig(p.sign);
    std::vector<std::vector<Q>> qm(static_cast<std::size_t>(n), std::vector<Q>(static_cast<std::size_t>(n)));
    std::vector<Q> cm(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) cm[std::size_t(j)] = sig * Q(p.fo[std::size_t(j)]);
    int col = n;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            const Q t(p.fo[std::size_t(col++)]);
            if (i == j) qm[std::size_t(i)][std::size_t(i)] = sig * t;
            else qm[std::size_t(i)][std::size_t(j)] = qm[std::size_t(j)][std::size_t(i)] = sig * t / Q(2);
        }
    // Every row as a >= row or an = row: g x (>= | =) h.
    struct Row {
        std::vector<Q> g;
        Q h;
        bool eq;
    };
    std::vector<Row> rows;
    for (int i = 0; i < m; ++i) {
        Row r{{}, Q(p.b[std::size_t(i)]), p.s[std::size_t(i)] == kEq};
        for (int j = 0; j < n; ++j) r.g.push_back(Q(p.a[std::size_t(i)][std::size_t(j)]));
        if (p.s[std::size_t(i)] == kLe) {
            for (Q& v : r.g) v = Q(0) - v;
            r.h = Q(0) - r.h;
        }
        rows.push_back(r);
    }
    for (int j = 0; j < n; ++j) {
        Row r{std::vector<Q>(std::size_t(n)), Q(0), false};
        r.g[std::size_t(j)] = Q(1);
        rows.push_back(r);
    }
    auto value = [&](const std::vector<Q>& x) {
        Q f;
        for (int j = 0; j < n; ++j) {
            Q s = cm[std::size_t(j)];
            for (int k = 0; k < n; ++k) s = s + qm[std::size_t(k)][std::size_t(j)] * x[std::size_t(k)];
            f = f + x[std::size_t(j)] * s;
        }
        return f;
    };
    auto feasible = [&](const std::vector<Q>& x) {
        for (const Row& r : rows) {
            Q s;
            for (int j = 0; j < n; ++j) s = s + r.g[std::size_t(j)] * x[std::size_t(j)];
            if (r.eq ? !(s == r.h) : s < r.h) return false;
        }
        return true;
    };
    const int R = static_cast<int>(rows.size());
    bool found = false;
    for (int mask = 0; mask < (1 << R); ++mask) {
        bool skip = false;
        std::vector<int> act;
        for (int k = 0; k < R; ++k) {
            const bool on = (mask >> k) & 1;
            if (rows[std::size_t(k)].eq && !on) skip = true;
            if (on) act.push_back(k);
        }
        if (skip) continue;
        // [2Qm  -G_S'; G_S  0] [x; l] = [-cm; h_S]
        const int na = static_cast<int>(act.size()), dim = n + na;
        std::vector<std::vector<Q>> e(static_cast<std::size_t>(dim), std::vector<Q>(static_cast<std::size_t>(dim + 1)));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) e[std::size_t(i)][std::size_t(j)] = Q(2) * qm[std::size_t(i)][std::size_t(j)];
            for (int k = 0; k < na; ++k)
                e[std::size_t(i)][std::size_t(n + k)] = Q(0) - rows[std::size_t(act[std::size_t(k)])].g[std::size_t(i)];
            e[std::size_t(i)][std::size_t(dim)] = Q(0) - cm[std::size_t(i)];
        }
        for (int k = 0; k < na; ++k) {
            for (int j = 0; j < n; ++j)
                e[std::size_t(n + k)][std::size_t(j)] = rows[std::size_t(act[std::size_t(k)])].g[std::size_t(j)];
            e[std::size_t(n + k)][std::size_t(dim)] = rows[std::size_t(act[std::size_t(k)])].h;
        }
        // Gauss-Jordan; free unknowns at 0.
        std::vector<int> pivotCol(static_cast<std::size_t>(dim), -1);
        int r = 0;
        for (int cidx = 0; cidx < dim && r < dim; ++cidx) {
            int piv = -1;
            for (int i = r; i < dim; ++i)
                if (!e[std::size_t(i)][std::size_t(cidx)].Zero()) {
                    piv = i;
                    break;
                }
            if (piv < 0) continue;
            std::swap(e[std::size_t(r)], e[std::size_t(piv)]);
            for (int i = 0; i < dim; ++i) {
                if (i == r || e[std::size_t(i)][std::size_t(cidx)].Zero()) continue;
                const Q f = e[std::size_t(i)][std::size_t(cidx)] / e[std::size_t(r)][std::size_t(cidx)];
                for (int j = cidx; j <= dim; ++j)
                    e[std::size_t(i)][std::size_t(j)] = e[std::size_t(i)][std::size_t(j)] - f * e[std::size_t(r)][std::size_t(j)];
            }
            pivotCol[std::size_t(r++)] = cidx;
        }
        bool consistent = true;
        for (int i = r; i < dim; ++i)
            if (!e[std::size_t(i)][std::size_t(dim)].Zero()) consistent = false;
        if (!consistent) continue;
        std::vector<Q> x(static_cast<std::size_t>(n));
        for (int i = 0; i < r; ++i) {
            const int cidx = pivotCol[std::size_t(i)];
            if (cidx < n) x[std::size_t(cidx)] = e[std::size_t(i)][std::size_t(dim)] / e[std::size_t(i)][std::size_t(cidx)];
        }
        if (!feasible(x)) continue;
        const Q f = value(x);
        if (!found || best < f) best = f;
        found = true;
    }
    if (!found) return -1;
    // Unbounded exactly when a direction of the region with Qm d = 0 raises
    // the linear part.
    std::vector<exactlp::Row> cone;
    for (const Row& r : rows) cone.push_back(exactlp::Row{r.g, r.eq ? exactlp::EQ : exactlp::GE, Q(0)});
    for (int i = 0; i < n; ++i) cone.push_back(exactlp::Row{qm[std::size_t(i)], exactlp::EQ, Q(0)});
    cone.push_back(exactlp::Row{std::vector<Q>(std::size_t(n), Q(1)), exactlp::EQ, Q(1)});
    Q ray;
    if (exactlp::BestVertex(cone, cm, ray) && Q(0) < ray) return 1;
    best = sig * best;
    return 0;
}

TEST(WolfeQuadraticExact, ExamplesAndSeededRandomProblems)
{
    std::vector<Typed> problems = {
        kDefault,
        {1, {4, 6, -2, -2, -2}, {{1, 2}}, {kLe}, {2}},
        {-1, {-4, -6, 2, 2, 2}, {{1, 2}}, {kLe}, {2}},
        {1, {4, -1}, {}, {}, {}},
        {1, {1, 0}, {}, {}, {}},
        {1, {0, -1}, {{1}}, {kLe}, {-1}},
        {1, {-3, -1}, {{1}}, {kGe}, {1}},
    };
    std::mt19937 rng(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::string kinds[3] = {kLe, kGe, kEq};
    for (int t = 0; t < 1000; ++t) {
        Typed p;
        const int n = pick(1, 3), m = pick(0, 2), rank = pick(0, n);
        p.sign = pick(0, 1) ? 1 : -1;
        for (int j = 0; j < n; ++j) p.fo.push_back(pick(-5, 5));
        // Sinal * Q = -L L', negative semidefinite of the chosen rank.
        std::vector<std::vector<long long>> l(static_cast<std::size_t>(n), std::vector<long long>(static_cast<std::size_t>(rank)));
        for (auto& row : l)
            for (auto& v : row) v = pick(-2, 2);
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j) {
                long long s = 0;
                for (int k = 0; k < rank; ++k) s += l[std::size_t(i)][std::size_t(k)] * l[std::size_t(j)][std::size_t(k)];
                p.fo.push_back(-p.sign * (i == j ? s : 2 * s));
            }
        for (int i = 0; i < m; ++i) {
            std::vector<long long> row;
            for (int j = 0; j < n; ++j) row.push_back(pick(-3, 3));
            p.a.push_back(row);
            p.s.push_back(kinds[pick(0, 2)]);
            p.b.push_back(pick(-3, 6));
        }
        problems.push_back(p);
    }
    int solved = 0, none = 0, fallback = 0;
    for (std::size_t k = 0; k < problems.size(); ++k) {
        const Typed& p = problems[k];
        Q best;
        const int verdict = ExactOptimum(p, best);
        const Outcome r = Solve(p, false);
        if (verdict == 0) {
            ASSERT_EQ(r.error, "") << "problem " << k;
            const double want = best.D();
            EXPECT_NEAR(double(r.result.Objective), want, 1e-9 * std::max(1.0, std::fabs(want))) << "problem " << k;
            ++solved;
            if (r.result.Fallback) ++fallback;
        } else {
            EXPECT_EQ(r.error, "ERRO:O problema é indeterminado.") << "problem " << k << " verdict " << verdict;
            ++none;
        }
    }
    // The seed gives both kinds of outcome and reaches the fallback.
    EXPECT_GT(solved, 300);
    EXPECT_GT(none, 200);
    EXPECT_GT(fallback, 20);
}

}  // namespace
