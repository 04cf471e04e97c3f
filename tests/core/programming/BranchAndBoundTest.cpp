// The branch-and-bound window's kernels: the bounded simplex on the
// window's default problem and on cases of its pricing, ratio test, bound
// flips and inverse upkeep; the search on its worked cases, its limit and
// the mends of its faults; random mixed-integer problems checked against
// their own enumeration (every value of the integer variables, the rest by
// exact vertex enumeration).
#include "methods/programming/BranchAndBound.h"
#include "numeric/NumberFormat.h"
#include "support/NumberFormats.h"
#include "platform/Exceptions.h"

#include "ExactVertices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>

using namespace programming;

namespace {

const std::string kLe = "\u00A3", kGe = "\u00B3", kEq = "=";

// A problem as the grids hold it.
struct Problem {
    int Sinal = 1;
    int Detalhe = 2;
    std::vector<std::string> C, Tipo, Inf, Sup;
    std::vector<std::vector<std::string>> A;
    std::vector<std::string> S, B;
};

struct Grids {
    CellMap fo, asg, s, bsg;
    BoundedSettings st{DefaultNumberFormat()};
};

Grids Fill(const Problem& p)
{
    Grids g;
    g.st.n = static_cast<int>(p.C.size());
    g.st.m = static_cast<int>(p.B.size());
    g.st.Sinal = p.Sinal;
    g.st.Detalhe = p.Detalhe;
    for (int j = 1; j <= g.st.n; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        g.fo.SetCell(j, 1, p.C[k]);
        g.fo.SetCell(j, 2, k < p.Tipo.size() ? p.Tipo[k] : "Real");
        g.fo.SetCell(j, 3, k < p.Inf.size() ? p.Inf[k] : "0");
        g.fo.SetCell(j, 4, k < p.Sup.size() ? p.Sup[k] : "10000000");
    }
    for (int i = 1; i <= g.st.m; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        for (int j = 1; j <= g.st.n; ++j) g.asg.SetCell(j, i, p.A[k][static_cast<std::size_t>(j - 1)]);
        g.s.SetCell(1, i, p.S[k]);
        g.bsg.SetCell(1, i, p.B[k]);
    }
    return g;
}

// The window's example problem.
Problem Default()
{
    Problem p;
    p.Sinal = -1;
    p.C = {"5", "1", "1", "2", "3"};
    p.Tipo = {"Inteira", "Inteira", "Inteira", "Real", "Real"};
    p.Inf = {"0", "0", "0", "0", "0"};
    p.Sup = {"10000000", "10000000", "10000000", "10000000", "10000000"};
    p.A = {{"0", "-1", "5", "-1", "-2"}, {"5", "-1", "0", "0", "1"}, {"1", "1", "6", "1", "0"}};
    p.S = {kLe, kGe, kGe};
    p.B = {"2", "7", "4"};
    return p;
}

// Only the linear program, solved once.
struct Lp {
    Grids g;
    TraceLines t;
    BoundedSimplex lp;
};
std::unique_ptr<Lp> SolveLp(const Problem& p)
{
    auto r = std::make_unique<Lp>();
    r->g = Fill(p);
    r->lp.Texto = &r->t;
    r->lp.LeDados(r->g.st, r->g.fo, r->g.asg, r->g.s, r->g.bsg);
    r->lp.StatusPL = 0;
    r->lp.ResolvePL();
    return r;
}

struct Search {
    Grids g;
    TraceLines t;
    BranchAndBound bb;
    BranchBoundResult r;
};
std::unique_ptr<Search> RunSearch(const Problem& p)
{
    auto s = std::make_unique<Search>();
    s->g = Fill(p);
    s->bb.Texto = &s->t;
    // A run that does not end is a fault of its own, not an endless test.
    long long steps = 0;
    RunCallbacks limit({}, [&steps] { return ++steps > 100000; });
    s->bb.RunPump = &limit;
    EXPECT_NO_THROW(s->r = s->bb.Run(s->g.st, s->g.fo, s->g.asg, s->g.s, s->g.bsg)) << "endless run";
    s->bb.RunPump = &UnwatchedRun();
    s->bb.LP.RunPump = &UnwatchedRun();
    return s;
}

int Find(const TraceLines& t, const std::string& line, int from = 0)
{
    for (std::size_t i = static_cast<std::size_t>(from); i < t.Lines.size(); ++i)
        if (t.Lines[i] == line) return static_cast<int>(i);
    return -1;
}
bool Has(const TraceLines& t, const std::string& line) { return Find(t, line) >= 0; }

constexpr Extended kTol = 1e-12L;

}  // namespace

// ---------------------------------------------------------------- the solver

TEST(BoundedSimplex, DefaultProblemStartsInPhaseOneAndReachesItsUniqueRootOptimum)
{
    auto s = SolveLp(Default());
    const BoundedSimplex& lp = s->lp;
    ASSERT_EQ(lp.StatusPL, 0);
    EXPECT_TRUE(Has(s->t, " Fase = 1"));
    EXPECT_TRUE(Has(s->t, " ** Início da Fase 2  **"));
    EXPECT_EQ(lp.NMenor, 1);
    EXPECT_EQ(lp.NMaior, 2);
    EXPECT_NEAR(lp.ValorPL, -91.0L / 12, kTol);  // maximising sense of a minimisation
    const Extended x[] = {17.0L / 12, 1.0L / 12, 5.0L / 12, 0, 0};
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(lp.SolucaoX[static_cast<std::size_t>(j)], x[j - 1], kTol) << j;
    // Every nonbasic variable at its lower bound with a positive reduced cost.
    for (int p = 1; p <= lp.n; ++p) {
        const int j = lp.NB[static_cast<std::size_t>(p)];
        if (lp.ISG[static_cast<std::size_t>(j)] == 4) continue;
        EXPECT_EQ(lp.ISG[static_cast<std::size_t>(j)], 2) << j;
        EXPECT_GT(lp.CustoReduzido(j), 1e-6L) << j;
    }
    EXPECT_TRUE(Has(s->t, " **** Solução Ótima da Programação Linear ****"));
    EXPECT_TRUE(Has(s->t, " O valor da função objetiva =   " + DefaultNumberFormat()(lp.Sinal * lp.ZB)));
    // The report names the slack and surplus variables by their numbers
    // above n, like the structural ones.
    int logical = 0;
    for (const std::string& l : s->t.Lines)
        for (const char* v : {" X[   6]", " X[   7]", " X[   8]"})
            if (l.rfind(v, 0) == 0) ++logical;
    EXPECT_EQ(logical, 3);
    // Fewer than 50 exchanges: the inverse is never tested or rebuilt.
    EXPECT_LT(lp.NumTrocas, 50);
    EXPECT_FALSE(Has(s->t, " Reinversão é chamada."));
}

// m = 0: every improving variable flips to its other bound; one above 1e20
// makes the problem unbounded. A start that violates nothing is phase 2
// from the beginning; the default upper bound stops an unlimited variable.
TEST(BoundedSimplex, FlipsPhaseTwoStartsAndUnboundedness)
{
    Problem flips;
    flips.C = {"2", "3", "-1"};
    flips.Inf = {"0", "1", "0"};
    flips.Sup = {"4", "5", "6"};
    auto a = SolveLp(flips);
    ASSERT_EQ(a->lp.StatusPL, 0);
    EXPECT_EQ(a->lp.SolucaoX, (std::vector<Extended>{0, 4, 5, 0}));
    EXPECT_EQ(a->lp.ValorPL, 23);
    EXPECT_FALSE(Has(a->t, " Fase = 1"));
    EXPECT_FALSE(Has(a->t, " ** Início da Fase 2  **"));

    Problem unbounded = flips;
    unbounded.Sup = {"4", "1e25", "6"};
    auto b = SolveLp(unbounded);
    EXPECT_EQ(b->lp.StatusPL, 1);
    EXPECT_TRUE(Has(b->t, " O Sub-problema é ilimitado."));
    EXPECT_TRUE(Has(b->t, " O problema é ilimitado. O eixo ilimitado é x= 2"));

    Problem free;
    free.C = {"1", "1"};
    free.A = {{"0", "1"}};
    free.S = {kLe};
    free.B = {"5"};
    auto c = SolveLp(free);
    ASSERT_EQ(c->lp.StatusPL, 0);
    EXPECT_EQ(c->lp.SolucaoX, (std::vector<Extended>{0, 10000000, 5}));
    EXPECT_EQ(c->lp.ISG[1], 3);
    EXPECT_FALSE(Has(c->t, " Fase = 1"));
}

// A ">=" row with a negative right side is solved as a "<=" row; an "="
// row's artificial leaves the basis for good.
TEST(BoundedSimplex, NegatedRowsAndArtificialsThatLeave)
{
    Problem neg;
    neg.C = {"1"};
    neg.Sup = {"100"};
    neg.A = {{"-1"}};
    neg.S = {kGe};
    neg.B = {"-5"};
    auto a = SolveLp(neg);
    EXPECT_EQ(a->lp.NMenor, 1);
    EXPECT_EQ(a->lp.NMaior, 0);
    EXPECT_EQ(a->lp.TipoLinha[1], 1);
    EXPECT_EQ(a->lp.A[1][1], 1);
    EXPECT_EQ(a->lp.B[1], 5);
    EXPECT_EQ(a->g.s.Cell(1, 1), kGe);  // the sign cell keeps its text
    EXPECT_NEAR(a->lp.SolucaoX[1], 5, kTol);

    Problem eq;
    eq.C = {"1", "2"};
    eq.Sup = {"10", "2"};
    eq.A = {{"1", "1"}};
    eq.S = {kEq};
    eq.B = {"3"};
    auto b = SolveLp(eq);
    ASSERT_EQ(b->lp.StatusPL, 0);
    EXPECT_EQ(b->lp.NIgual, 1);
    EXPECT_EQ(b->lp.ISG[3], 4);  // the artificial, never priced again
    EXPECT_TRUE(Has(b->t, " Fase = 1"));
    EXPECT_NEAR(b->lp.SolucaoX[1], 1, kTol);
    EXPECT_NEAR(b->lp.SolucaoX[2], 2, kTol);
    // The report lists no artificial among the nonbasic variables.
    const int listed = Find(b->t, " Variáveis Não Básicas ");
    ASSERT_GE(listed, 0);
    for (std::size_t i = static_cast<std::size_t>(listed); i < b->t.Lines.size(); ++i)
        EXPECT_NE(b->t.Lines[i].rfind(" X[   3]", 0), 0u) << b->t.Lines[i];

    Problem infeasible = eq;
    infeasible.Sup = {"1", "1"};
    EXPECT_EQ(SolveLp(infeasible)->lp.StatusPL, 1);
}

// Segments of 100 positions: n = 250 gives three, the major iteration stops
// after the segment where 10 candidates are found and the next one starts
// with the following segment; n = 100 gives two, the second empty.
TEST(BoundedSimplex, PartialPricingBySegments)
{
    Problem p;
    for (int j = 1; j <= 250; ++j) p.C.push_back(std::to_string(j));
    Grids g = Fill(p);
    BoundedSimplex lp;
    lp.LeDados(g.st, g.fo, g.asg, g.s, g.bsg);
    lp.NumSegmentos = 250 / 100 + 1;
    lp.SolucaoInicial();
    lp.FuncaoObjetiva();
    lp.ValoresPI();
    const int firsts[] = {100, 200, 250};
    for (int pass = 0; pass < 3; ++pass) {
        lp.IteracaoMaior();
        ASSERT_EQ(lp.NumCandidatas, 10);
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(lp.Candidata[k], firsts[pass] - k + 1) << pass << " " << k;
            EXPECT_EQ(lp.CBAR1[k], -(firsts[pass] - k + 1));
        }
        EXPECT_EQ(lp.JP, firsts[pass]);
        EXPECT_EQ(lp.IMINOR, 1);
    }

    Problem q;
    for (int j = 1; j <= 100; ++j) q.C.push_back("-1");
    auto r = SolveLp(q);
    EXPECT_EQ(r->lp.NumSegmentos, 2);
    EXPECT_EQ(r->lp.NumCandidatas, 0);
    EXPECT_EQ(r->lp.CMIN, 1);
    EXPECT_EQ(r->lp.IT, 1);
}

// A minor iteration whose candidates are left at about -1e-15 hands over to
// a major iteration at once; that one finds nothing at or below -1e-4 and
// the solve is optimal.
TEST(BoundedSimplex, RoundingLeftoversEndTheMinorIterations)
{
    Problem p;
    p.C = {"5", "1e-15", "1e-15"};
    p.Sup = {"3", "3", "3"};
    auto r = SolveLp(p);
    ASSERT_EQ(r->lp.StatusPL, 0);
    EXPECT_EQ(r->lp.IT, 2);
    EXPECT_EQ(r->lp.SolucaoX, (std::vector<Extended>{0, 3, 0, 0}));
    const int minor = Find(r->t, " *** Iteração Menor ***");
    ASSERT_GE(minor, 0);
    EXPECT_EQ(r->t.Lines[static_cast<std::size_t>(minor + 1)], " IMINOR = 0");
    EXPECT_EQ(Find(r->t, " *** Iteração Maior ***", minor) - minor, 5);
}

// An inverse that has drifted is caught by the test of the 50th exchange and
// rebuilt; the next solution update recomputes the basic values from the
// right sides. A basis without a usable pivot cannot be rebuilt.
TEST(BoundedSimplex, AccuracyTestRebuildsAndASingularBasisFails)
{
    Problem p;
    p.C = {"3", "2"};
    p.A = {{"1", "1"}, {"1", "3"}};
    p.S = {kLe, kLe};
    p.B = {"4", "6"};
    Grids g = Fill(p);
    TraceLines t;
    BoundedSimplex lp;
    lp.Texto = &t;
    lp.LeDados(g.st, g.fo, g.asg, g.s, g.bsg);
    lp.SolucaoInicial();
    lp.FuncaoObjetiva();
    lp.ValoresPI();
    lp.IteracaoMaior();
    ASSERT_EQ(lp.JP, 1);
    lp.AtualizaCol();
    lp.VariavelSaida();
    ASSERT_EQ(lp.IR, 1);
    lp.BI[1][1] += 1e-3L;  // a drifted inverse
    lp.NumTrocas = 49;
    lp.AtualizaInversaB();
    EXPECT_EQ(lp.Reinvertida, 1);
    EXPECT_TRUE(Has(t, " Reinversão é chamada."));
    // The rebuilt inverse of the basis (x1, slack 2): [[1, 0], [-1, 1]].
    EXPECT_NEAR(lp.BI[1][1], 1, kTol);
    EXPECT_NEAR(lp.BI[1][2], 0, kTol);
    EXPECT_NEAR(lp.BI[2][1], -1, kTol);
    EXPECT_NEAR(lp.BI[2][2], 1, kTol);
    lp.RecalculaSolucao();
    EXPECT_TRUE(Has(t, " Var. Básica            Solução"));
    EXPECT_NEAR(lp.XB[1], 4, kTol);
    EXPECT_NEAR(lp.XB[2], 2, kTol);
    EXPECT_NEAR(lp.ZB, 12, kTol);

    Problem twin;
    twin.C = {"1", "1"};
    twin.A = {{"1", "2"}, {"1", "2"}};
    twin.S = {kLe, kLe};
    twin.B = {"1", "1"};
    Grids h = Fill(twin);
    TraceLines u;
    BoundedSimplex sg;
    sg.Texto = &u;
    sg.LeDados(h.st, h.fo, h.asg, h.s, h.bsg);
    sg.SolucaoInicial();
    sg.JH = {0, 1, 2};
    EXPECT_THROW(sg.Reinversao(), BoundedSimplexSingular);
    EXPECT_TRUE(Has(u, " Inversa de B não pode ser achada."));
}

TEST(BoundedSimplex, ReadingTypesCellsAndSizes)
{
    Problem p;
    p.C = {"1", "x", "1", "1", "1"};
    p.Tipo = {"I", "inteira", "Real", "", "Inteira"};
    p.A = {{"1", "", "1", "1", "1"}};
    p.S = {kLe};
    p.B = {"abc"};
    Grids g = Fill(p);
    BoundedSimplex lp;
    lp.LeDados(g.st, g.fo, g.asg, g.s, g.bsg);
    EXPECT_EQ(lp.NumInteiras, 3);
    EXPECT_EQ(lp.ListaInteiras, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(g.fo.Cell(2, 1), "0");
    EXPECT_EQ(g.asg.Cell(2, 1), "0");
    EXPECT_EQ(g.bsg.Cell(1, 1), "0");

    BoundedSettings big(DefaultNumberFormat());
    big.n = 1;
    big.m = 4000;
    EXPECT_THROW(lp.LeDados(big, g.fo, g.asg, g.s, g.bsg), Exception);
}

// ---------------------------------------------------------------- the search

TEST(BranchAndBound, DefaultProblemEndsAtTheIntegerOptimum)
{
    auto s = RunSearch(Default());
    ASSERT_TRUE(s->r.Reported) << s->r.Failure;
    EXPECT_NEAR(s->r.Objective, 12, kTol);
    EXPECT_TRUE(Has(s->t, " ** Ótima Solução Inteira **"));
    EXPECT_TRUE(Has(s->t, " O valor da função objetiva = " + DefaultNumberFormat()(s->r.Objective)));
    // The point is one of the two integer optima.
    std::vector<Extended> x(s->r.Values.begin() + 1, s->r.Values.end());
    for (Extended& v : x) v = std::nearbyint(v);
    EXPECT_TRUE(x == (std::vector<Extended>{1, 0, 1, 0, 2}) || x == (std::vector<Extended>{2, 2, 0, 0, 0}));
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(s->r.Values[static_cast<std::size_t>(j)], x[static_cast<std::size_t>(j - 1)], 1e-9L);
}

// The trace writes its numbers in the format of the settings, whatever the
// program's.
TEST(BranchAndBound, TheTraceWritesItsNumbersInTheFormatItIsHanded)
{
    Grids g = Fill(Default());
    g.st.Format = PointFixedFormat(2);
    TraceLines t;
    BranchAndBound bb;
    bb.Texto = &t;
    const BranchBoundResult r = bb.Run(g.st, g.fo, g.asg, g.s, g.bsg);
    ASSERT_TRUE(r.Reported) << r.Failure;
    EXPECT_TRUE(Has(t, " O valor da função objetiva = 12.00"));
}

TEST(BranchAndBound, OneVariableBranchesAndFathomsDepthFirst)
{
    Problem p;
    p.C = {"1"};
    p.Tipo = {"Inteira"};
    p.Sup = {"10"};
    p.A = {{"2"}};
    p.S = {kLe};
    p.B = {"3"};
    auto s = RunSearch(p);
    ASSERT_TRUE(s->r.Reported);
    EXPECT_EQ(s->r.Values[1], 1);
    EXPECT_EQ(s->r.Objective, 1);
    const TraceLines& t = s->t;
    const int one = Find(t, " Problema: 1 Problema: 0 + X(1) >= 2");
    const int two = Find(t, " Problema: 2 Problema: 0 + X(1) <= 1");
    ASSERT_GE(one, 0);
    ASSERT_GT(two, one);
    EXPECT_EQ(t.Lines[static_cast<std::size_t>(one + 1)], "     2 <= X(1) <= 10");
    EXPECT_EQ(t.Lines[static_cast<std::size_t>(two + 1)], "    0 <= X(1) <= 1");
    const int sel2 = Find(t, " Problema Selecionado --- 2");
    const int sel1 = Find(t, " Problema Selecionado --- 1");
    ASSERT_GT(sel2, two);
    ASSERT_GT(sel1, sel2);
    // Subproblem 2 is integral and sets the limit to 1.
    EXPECT_GT(Find(t, " O Limite Corrente = " + DefaultNumberFormat()(1), sel2), sel2);
    const int none = Find(t, "  O problema não tem solução.", sel1);
    ASSERT_GT(none, sel1);
    EXPECT_EQ(t.Lines[static_cast<std::size_t>(none + 2)], "  Problema 1 Aprofundado.");
}

TEST(BranchAndBound, SearchCases)
{
    // All variables "Real": the linear optimum is the answer at once.
    Problem real;
    real.C = {"1", "1"};
    real.A = {{"2", "2"}};
    real.S = {kLe};
    real.B = {"3"};
    auto a = RunSearch(real);
    ASSERT_TRUE(a->r.Reported);
    EXPECT_NEAR(a->r.Objective, 1.5L, kTol);
    EXPECT_FALSE(Has(a->t, " Problema Selecionado --- 1"));
    EXPECT_EQ(a->bb.MX, 0);

    // Values a fraction of 1e-12 either side of a whole number are branched.
    struct Near {
        const char* b;
        const char* up;
        const char* down;
    } nears[] = {{"2000000000001E-12", " Problema: 1 Problema: 0 + X(1) >= 3", " Problema: 2 Problema: 0 + X(1) <= 2"},
                 {"1999999999999E-12", " Problema: 1 Problema: 0 + X(1) >= 2", " Problema: 2 Problema: 0 + X(1) <= 1"}};
    for (const Near& c : nears) {
        Problem p;
        p.C = {"1"};
        p.Tipo = {"Inteira"};
        p.Sup = {"10"};
        p.A = {{"1"}};
        p.S = {kLe};
        p.B = {c.b};
        auto s = RunSearch(p);
        EXPECT_TRUE(Has(s->t, c.up)) << c.b;
        EXPECT_TRUE(Has(s->t, c.down)) << c.b;
        // Below 2, the subproblem X >= 2 is feasible within the solver's
        // tolerance and ends the search at X = 2 instead of branching again.
        ASSERT_TRUE(s->r.Reported) << c.b;
        EXPECT_EQ(s->r.Values[1], 2) << c.b;
        EXPECT_NEAR(s->r.Objective, 2, 1e-9L) << c.b;
    }

    // Equal fractions: the first column is branched on.
    Problem equal;
    equal.C = {"1", "1"};
    equal.Tipo = {"Inteira", "Inteira"};
    equal.Sup = {"10", "10"};
    equal.A = {{"2", "0"}, {"0", "2"}};
    equal.S = {kLe, kLe};
    equal.B = {"3", "3"};
    auto e = RunSearch(equal);
    const auto firstBranch = std::find_if(e->t.Lines.begin(), e->t.Lines.end(), [](const std::string& l) {
        return l.rfind(" Variável na Ramificação:", 0) == 0;
    });
    ASSERT_NE(firstBranch, e->t.Lines.end());
    EXPECT_EQ(*firstBranch, " Variável na Ramificação:1");
    EXPECT_TRUE(Has(e->t, " Variável Não-Inteira Selecionada = 1"));
    EXPECT_NEAR(e->r.Objective, 2, kTol);

    // "Minimizar": the search's values are negated, the report is not.
    Problem min;
    min.Sinal = -1;
    min.C = {"1"};
    min.Tipo = {"Inteira"};
    min.Sup = {"10"};
    min.A = {{"2"}};
    min.S = {kGe};
    min.B = {"3"};
    auto m = RunSearch(min);
    ASSERT_TRUE(m->r.Reported);
    EXPECT_EQ(m->r.Objective, 2);
    EXPECT_TRUE(Has(m->t, " O Valor da Solução Parcial = " + DefaultNumberFormat()(-1.5L)));
    EXPECT_TRUE(Has(m->t, " O Limite Corrente = " + DefaultNumberFormat()(-2)));
    EXPECT_TRUE(Has(m->t, " O valor da função objetiva = " + DefaultNumberFormat()(2)));

    // Without the detailed trace the search and the linear reports remain.
    min.Detalhe = 1;
    auto q = RunSearch(min);
    EXPECT_TRUE(Has(q->t, " *** Testanto ***"));
    EXPECT_TRUE(Has(q->t, " **** Solução Ótima da Programação Linear ****"));
    EXPECT_FALSE(Has(q->t, " *** Iteração Maior ***"));
}

// A subproblem whose value equals the current limit is fathomed without
// being branched: two integer variables under x1 + x2 <= 1.5.
TEST(BranchAndBound, AValueEqualToTheLimitIsFathomed)
{
    Problem p;
    p.C = {"1", "1"};
    p.Tipo = {"Inteira", "Inteira"};
    p.Sup = {"10", "10"};
    p.A = {{"1", "1"}};
    p.S = {kLe};
    p.B = {"15E-1"};
    auto s = RunSearch(p);
    ASSERT_TRUE(s->r.Reported);
    EXPECT_EQ(s->r.Objective, 1);
    // Subproblem 8 (x1 <= 0, x2 = 1) reaches the limit of 1 set by
    // subproblem 4 and is fathomed without a test of its fractions.
    const int selected = Find(s->t, " Problema Selecionado --- 8");
    const int fathomed = Find(s->t, "  Problema 8 Aprofundado.");
    ASSERT_GE(selected, 0);
    ASSERT_GT(fathomed, selected);
    EXPECT_EQ(Find(s->t, "  O problema não tem solução.", selected), Find(s->t, "  O problema não tem solução.", fathomed));
    const int tested = Find(s->t, " *** Testanto ***", selected);
    EXPECT_TRUE(tested < 0 || tested > fathomed);
    EXPECT_TRUE(Has(s->t, " O Limite Corrente = " + DefaultNumberFormat()(1)));
}

// A negative value with a fraction is branched at its floor (the lower bound
// of a variable typed "Real" stays when it becomes "Inteira").
TEST(BranchAndBound, NegativeFractionsAreBranchedAtTheirFloor)
{
    Problem p;
    p.C = {"1"};
    p.Tipo = {"Inteira"};
    p.Inf = {"-5"};
    p.Sup = {"10"};
    p.A = {{"2"}};
    p.S = {kLe};
    p.B = {"-3"};
    auto s = RunSearch(p);
    ASSERT_TRUE(s->r.Reported);
    EXPECT_TRUE(Has(s->t, " Problema: 1 Problema: 0 + X(1) >= -1"));
    EXPECT_TRUE(Has(s->t, " Problema: 2 Problema: 0 + X(1) <= -2"));
    EXPECT_EQ(s->r.Values[1], -2);
    EXPECT_EQ(s->r.Objective, -2);
}

// No integer point: "O problema original não tem solução." at the root's
// linear program and when the pending list empties, never a report of zeros.
// Too deep a search ends at the limit of 5 pending subproblems per integer
// variable.
TEST(BranchAndBound, NoSolutionsAndTheSubproblemLimit)
{
    Problem root;
    root.C = {"1"};
    root.Tipo = {"Inteira"};
    root.Sup = {"1"};
    root.A = {{"1"}};
    root.S = {kGe};
    root.B = {"2"};
    auto a = RunSearch(root);
    EXPECT_FALSE(a->r.Reported);
    EXPECT_EQ(a->r.Failure, "O problema original não tem solução.");
    EXPECT_TRUE(Has(a->t, " O problema original não tem solução."));
    EXPECT_FALSE(Has(a->t, " ** Ótima Solução Inteira **"));

    Problem gap = root;
    gap.Sup = {"10"};
    gap.A = {{"2"}};
    gap.S = {kEq};
    gap.B = {"3"};
    auto b = RunSearch(gap);
    EXPECT_FALSE(b->r.Reported);
    EXPECT_EQ(b->r.Failure, "O problema original não tem solução.");
    EXPECT_TRUE(Has(b->t, " Problema Selecionado --- 1"));
    EXPECT_FALSE(Has(b->t, " ** Ótima Solução Inteira **"));

    // x1 - x2 = 1/2 in whole numbers: every subproblem stays fractional.
    Problem deep;
    deep.C = {"1", "0"};
    deep.Tipo = {"Inteira", "Inteira"};
    deep.Sup = {"100", "100"};
    deep.A = {{"2", "-2"}};
    deep.S = {kEq};
    deep.B = {"1"};
    Grids g = Fill(deep);
    TraceLines t;
    BranchAndBound bb;
    bb.Texto = &t;
    try {
        bb.Run(g.st, g.fo, g.asg, g.s, g.bsg);
        ADD_FAILURE() << "no limit";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Aumente o Número Máximo de Sub-problemas(MX).");
    }
    EXPECT_EQ(bb.MX, 10);
    EXPECT_EQ(bb.PendingCount, 10);
    ASSERT_GE(t.Lines.size(), 4u);
    const std::vector<std::string> tail(t.Lines.end() - 4, t.Lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{" Erro---", "  ", "   Aumente o Valor Número Máximo de Sub-problemas(MX) ***", " "}));
}

TEST(BranchAndBound, StopsWhenAsked)
{
    Grids g = Fill(Default());
    BranchAndBound bb;
    int calls = 0;
    RunCallbacks run({}, [&] { return ++calls == 3; });
    bb.RunPump = &run;
    EXPECT_THROW(bb.Run(g.st, g.fo, g.asg, g.s, g.bsg), RunStopped);
    EXPECT_EQ(calls, 3);
}

// ---------------------------------------------------------------- independent check

namespace {

using exactlp::Q;

// The best objective (in the maximising sense) over the integer values of
// the integer variables, the real ones by exact vertex enumeration; false
// when there is no point.
bool ExactMixed(int n, const std::vector<std::vector<long long>>& a, const std::vector<int>& kinds,
                const std::vector<long long>& b, const std::vector<long long>& c, const std::vector<long long>& lo,
                const std::vector<long long>& up, const std::vector<bool>& integer, int sign, Q& best)
{
    std::vector<int> ints, reals;
    for (int j = 0; j < n; ++j) (integer[static_cast<std::size_t>(j)] ? ints : reals).push_back(j);
    bool found = false;
    std::vector<long long> v(ints.size());
    std::function<void(std::size_t)> walk = [&](std::size_t k) {
        if (k < ints.size()) {
            for (long long x = lo[static_cast<std::size_t>(ints[k])]; x <= up[static_cast<std::size_t>(ints[k])]; ++x) {
                v[k] = x;
                walk(k + 1);
            }
            return;
        }
        Q fixed;
        std::vector<Q> rest(b.size());
        for (std::size_t i = 0; i < b.size(); ++i) {
            Q s(b[i]);
            for (std::size_t t = 0; t < ints.size(); ++t) s = s - Q(a[i][static_cast<std::size_t>(ints[t])]) * Q(v[t]);
            rest[i] = s;
        }
        for (std::size_t t = 0; t < ints.size(); ++t) fixed = fixed + Q(sign * c[static_cast<std::size_t>(ints[t])]) * Q(v[t]);
        Q value;
        if (reals.empty()) {
            for (std::size_t i = 0; i < b.size(); ++i) {
                const Q z;
                const bool ok = kinds[i] == 1 ? !(rest[i] < z) : kinds[i] == -1 ? !(z < rest[i]) : rest[i] == z;
                if (!ok) return;
            }
            value = fixed;
        } else {
            const int d = static_cast<int>(reals.size());
            std::vector<exactlp::Row> rows;
            for (std::size_t i = 0; i < b.size(); ++i) {
                exactlp::Row r{{}, kinds[i] == 1 ? exactlp::LE : kinds[i] == -1 ? exactlp::GE : exactlp::EQ, rest[i]};
                for (int j : reals) r.a.push_back(Q(a[i][static_cast<std::size_t>(j)]));
                rows.push_back(r);
            }
            for (int t = 0; t < d; ++t) {
                exactlp::Row l{std::vector<Q>(static_cast<std::size_t>(d)), exactlp::GE, Q(lo[static_cast<std::size_t>(reals[static_cast<std::size_t>(t)])])};
                l.a[static_cast<std::size_t>(t)] = Q(1);
                exactlp::Row u = l;
                u.kind = exactlp::LE;
                u.b = Q(up[static_cast<std::size_t>(reals[static_cast<std::size_t>(t)])]);
                rows.push_back(l);
                rows.push_back(u);
            }
            std::vector<Q> cost;
            for (int j : reals) cost.push_back(Q(sign * c[static_cast<std::size_t>(j)]));
            Q r;
            if (!exactlp::BestVertex(rows, cost, r)) return;
            value = fixed + r;
        }
        if (!found || best < value) best = value;
        found = true;
    };
    walk(0);
    return found;
}

}  // namespace

TEST(BranchAndBound, RandomProblemsMatchTheirEnumeration)
{
    std::mt19937 gen(7315);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int solved = 0, none = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = pick(1, 3), m = pick(0, 3);
        const int sign = pick(0, 1) ? 1 : -1;
        std::vector<std::vector<long long>> a(static_cast<std::size_t>(m), std::vector<long long>(static_cast<std::size_t>(n)));
        std::vector<int> kinds(static_cast<std::size_t>(m));
        std::vector<long long> b(static_cast<std::size_t>(m)), c(static_cast<std::size_t>(n)), lo(static_cast<std::size_t>(n)), up(static_cast<std::size_t>(n));
        std::vector<bool> integer(static_cast<std::size_t>(n));
        Problem p;
        p.Sinal = sign;
        p.Detalhe = trial % 2 ? 2 : 1;
        for (int j = 0; j < n; ++j) {
            const auto k = static_cast<std::size_t>(j);
            c[k] = pick(-4, 6);
            lo[k] = pick(-2, 1);
            up[k] = lo[k] + pick(0, 4);
            integer[k] = pick(0, 2) != 0;
            p.C.push_back(std::to_string(c[k]));
            p.Tipo.push_back(integer[k] ? "Inteira" : "Real");
            p.Inf.push_back(std::to_string(lo[k]));
            p.Sup.push_back(std::to_string(up[k]));
        }
        for (int i = 0; i < m; ++i) {
            const auto r = static_cast<std::size_t>(i);
            std::vector<std::string> row;
            for (int j = 0; j < n; ++j) {
                a[r][static_cast<std::size_t>(j)] = pick(-3, 4);
                row.push_back(std::to_string(a[r][static_cast<std::size_t>(j)]));
            }
            p.A.push_back(row);
            kinds[r] = pick(-1, 1);
            p.S.push_back(kinds[r] == 1 ? kLe : kinds[r] == -1 ? kGe : kEq);
            b[r] = pick(-4, 9);
            p.B.push_back(std::to_string(b[r]));
        }
        Q best;
        const bool exists = ExactMixed(n, a, kinds, b, c, lo, up, integer, sign, best);

        auto s = std::make_unique<Search>();
        s->g = Fill(p);
        s->bb.Texto = &s->t;
        long long iterations = 0;
        RunCallbacks limit({}, [&] { return ++iterations > 100000; });
        s->bb.RunPump = &limit;
        ASSERT_NO_THROW(s->r = s->bb.Run(s->g.st, s->g.fo, s->g.asg, s->g.s, s->g.bsg)) << "trial " << trial;
        s->bb.RunPump = &UnwatchedRun();
        s->bb.LP.RunPump = &UnwatchedRun();
        if (!exists) {
            ++none;
            EXPECT_FALSE(s->r.Reported) << "trial " << trial;
            EXPECT_EQ(s->r.Failure, "O problema original não tem solução.") << "trial " << trial;
            continue;
        }
        ++solved;
        ASSERT_TRUE(s->r.Reported) << "trial " << trial << " " << s->r.Failure;
        EXPECT_NEAR(static_cast<double>(s->r.Objective), sign * best.D(), 1e-9) << "trial " << trial;
        // The point: within its bounds, integral where it must be, on the
        // rows, and of the reported objective.
        const std::vector<Extended>& x = s->r.Values;
        Extended z = 0;
        for (int j = 0; j < n; ++j) {
            const Extended v = x[static_cast<std::size_t>(j + 1)];
            EXPECT_GE(v, lo[static_cast<std::size_t>(j)] - 1e-9L) << "trial " << trial;
            EXPECT_LE(v, up[static_cast<std::size_t>(j)] + 1e-9L) << "trial " << trial;
            if (integer[static_cast<std::size_t>(j)]) {
                EXPECT_NEAR(v, std::nearbyint(v), 1e-9L) << "trial " << trial;
            }
            z += c[static_cast<std::size_t>(j)] * v;
        }
        EXPECT_NEAR(z, s->r.Objective, 1e-9L) << "trial " << trial;
        for (int i = 0; i < m; ++i) {
            Extended lhs = 0;
            for (int j = 0; j < n; ++j) lhs += a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j + 1)];
            const Extended rhs = b[static_cast<std::size_t>(i)];
            if (kinds[static_cast<std::size_t>(i)] == 1) EXPECT_LE(lhs, rhs + 1e-9L) << "trial " << trial;
            else if (kinds[static_cast<std::size_t>(i)] == -1) EXPECT_GE(lhs, rhs - 1e-9L) << "trial " << trial;
            else EXPECT_NEAR(lhs, rhs, 1e-9L) << "trial " << trial;
        }
    }
    // Both outcomes are well represented.
    EXPECT_GT(solved, 100);
    EXPECT_GT(none, 20);
}
