// The revised simplex: the window's default model with its ranges of C, B
// and A, the alternative optima and the revolving-door order, the traces,
// the failures, the mended artificial of phase 2, and random small models
// checked against an exact enumeration of vertices.
#include "methods/programming/RevisedSimplex.h"
#include "ExactVertices.h"
#include "numeric/NumberFormat.h"
#include "support/NumberFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace programming;
using exactlp::ExactVerdict;
using exactlp::Q;

namespace {

// A model; kinds 1 "<=", 0 "=", -1 ">=".
RevisedModel Model(int sense, std::vector<Extended> c, std::vector<std::vector<Extended>> a, std::vector<int> kinds,
                   std::vector<Extended> b, bool complete = true)
{
    // The sizes are read from c and b before those vectors are moved into the model, since a
    // moved-from vector no longer has a dependable length. A is stored row after row in one flat
    // vector: with four variables, row 2 starts at the fifth element.
    RevisedModel p(DefaultNumberFormat());
    p.n = static_cast<int>(c.size());
    p.m = static_cast<int>(b.size());
    p.Sentido = sense;
    p.C = std::move(c);
    for (auto& row : a) p.A.insert(p.A.end(), row.begin(), row.end());
    p.B = std::move(b);
    p.Sinal = kinds;
    // Each kind raises exactly one of the three counters, so L + E + G equals the number of kinds.
    // The run refuses a model whose counters do not add up, so a test that changes the rows
    // afterwards must keep them in step.
    for (int k : kinds) (k == 1 ? p.L : k == 0 ? p.E : p.G)++;
    p.Complete = complete;
    return p;
}

RevisedModel DefaultModel(bool complete = true)
{
    // The optimum is x1 = 10 and x4 = 5. Rows 1 and 2 are then tight (10 + 5 = 15, 30 + 75 = 105),
    // row 3 uses 70 + 10 = 80 of its 120, and the objective is 400 + 550 = 950.
    return Model(1, {40, 50, 80, 110}, {{1, 1, 1, 1}, {3, 5, 10, 15}, {7, 5, 3, 2}}, {1, 1, 1}, {15, 105, 120},
                 complete);
}

bool Has(const TraceLines& t, const std::string& line)
{
    // The whole line must match, leading blank and inner spacing included; part of a line is not
    // enough.
    return std::find(t.Lines.begin(), t.Lines.end(), line) != t.Lines.end();
}

std::string Range(Extended lo, const char* item, Extended hi)
{
    // The numbers go through the same default format that Model hands to the run, so the expected
    // line follows that format if it changes.
    return " " + DefaultNumberFormat()(lo) + " <= " + item + " <= " + DefaultNumberFormat()(hi);
}

TEST(RevisedSimplex, DefaultModelOptimumAndRanges)
{
    RevisedSimplex s;
    TraceLines text;
    s.Texto = &text;
    s.SimplexRevisado(DefaultModel());
    const RevisedReport& r = s.Report;
    ASSERT_TRUE(r.Reported);
    ASSERT_TRUE(r.Analysed);
    const double x[] = {10, 0, 0, 5};
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(r.Valor[j], x[j - 1], 1e-15) << j;
    EXPECT_NEAR(r.Objective, 950, 1e-13);
    EXPECT_NEAR(r.Slack[3], 40, 1e-14);
    // The dual prices solve the two basic columns: y1 + 3 y2 = 40 for x1 and y1 + 15 y2 = 110 for
    // x4, hence y2 = 70/12 = 35/6 and y1 = 22.5. Row 3 has slack, so its price is 0.
    EXPECT_NEAR(r.Dual[1], 22.5, 1e-15);
    EXPECT_NEAR(r.Dual[2], 35.0 / 6, 1e-15);
    EXPECT_EQ(r.Dual[3], 0);
    const Extended inf = kRevisedInfinity;
    // The expected ends can be worked out by hand from the basis x1, x4 and the third slack. C(2)
    // may rise to its column's price, 22.5 + 5 * 35/6 = 155/3. For B(2), x4 = (b - 45)/12 and x1 =
    // (225 - b)/12 stay non-negative from 45 to 225. B(3) may fall to the 80 units used. The
    // coefficients of row 3 in the non-basic columns have no bounds because that row's price is 0.
    struct {
        Extended lo, hi, wantLo, wantHi;
        const char* what;
    } ends[] = {
        {r.CostLower[2], r.CostUpper[2], -inf, 155.0L / 3, "C(2)"},
        {r.CostLower[3], r.CostUpper[3], -inf, 485.0L / 6, "C(3)"},
        {r.CostLower[1], r.CostUpper[1], 38, 110, "C(1)"},
        {r.CostLower[4], r.CostUpper[4], 760.0L / 7, 200, "C(4)"},
        {r.RightSideLower[1], r.RightSideUpper[1], 7, 655.0L / 33, "B(1)"},
        {r.RightSideLower[2], r.RightSideUpper[2], 45, 225, "B(2)"},
        {r.RightSideLower[3], r.RightSideUpper[3], 80, inf, "B(3)"},
        {r.CoefficientMin[1][2], r.CoefficientMax[1][2], 25.0L / 27, inf, "A(1,2)"},
        {r.CoefficientMin[2][2], r.CoefficientMax[2][2], 33.0L / 7, inf, "A(2,2)"},
        {r.CoefficientMin[1][3], r.CoefficientMax[1][3], 26.0L / 27, inf, "A(1,3)"},
        {r.CoefficientMin[2][3], r.CoefficientMax[2][3], 69.0L / 7, inf, "A(2,3)"},
        {r.CoefficientMin[3][2], r.CoefficientMax[3][2], -inf, inf, "A(3,2)"},
        {r.CoefficientMin[3][3], r.CoefficientMax[3][3], -inf, inf, "A(3,3)"},
        {r.CoefficientMin[1][1], r.CoefficientMax[1][1], 37.0L / 53, 11.0L / 10, "A(1,1)"},
        {r.CoefficientMin[2][1], r.CoefficientMax[2][1], -inf, 10.0L / 3, "A(2,1)"},
        {r.CoefficientMin[3][1], r.CoefficientMax[3][1], -inf, 11, "A(3,1)"},
        {r.CoefficientMin[1][4], r.CoefficientMax[1][4], -7.0L / 25, 17.0L / 16, "A(1,4)"},
        {r.CoefficientMin[2][4], r.CoefficientMax[2][4], 33.0L / 4, 61.0L / 4, "A(2,4)"},
        {r.CoefficientMin[3][4], r.CoefficientMax[3][4], -inf, 10, "A(3,4)"},
    };
    // An unbounded end is the huge value itself; a finite one is near.
    auto same = [](Extended got, Extended want) {
        // The absolute value lets one test serve both signs of the huge value.
        return std::fabs(want) == kRevisedInfinity ? got == want : std::fabs(got - want) < 1e-13L;
    };
    for (const auto& e : ends) {
        EXPECT_TRUE(same(e.lo, e.wantLo)) << e.what << " lower " << static_cast<double>(e.lo);
        EXPECT_TRUE(same(e.hi, e.wantHi)) << e.what << " upper " << static_cast<double>(e.hi);
    }
    // The C lines: non-basic variables first, then the basic ones.
    std::vector<int> order;
    for (const std::string& l : text.Lines) {
        const auto at = l.find(" <= C(");
        // The searched text is six characters long, so at + 6 is the variable's digit. This reads
        // one digit only, which is enough for four variables.
        if (at != std::string::npos) order.push_back(l[at + 6] - '0');
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
    EXPECT_TRUE(Has(text, Range(38, "C(1)", 110)));
    EXPECT_TRUE(Has(text, Range(45, "B(2)", 225)));
    EXPECT_TRUE(Has(text, " ** Análise de Sensitividade de A **"));
    EXPECT_TRUE(Has(text, " Não há solução ótima alteranativa."));
    EXPECT_TRUE(Has(text, " O valor da função objetiva = " + DefaultNumberFormat()(r.Objective)));
    EXPECT_FALSE(s.Stopped);
}

// The text page writes its numbers in the format the model is handed,
// whatever the program's settings.
TEST(RevisedSimplex, TheTextWritesItsNumbersInTheFormatItIsHanded)
{
    RevisedModel model = DefaultModel();
    model.Format = PointFixedFormat(2);
    RevisedSimplex s;
    TraceLines text;
    s.Texto = &text;
    s.SimplexRevisado(model);
    EXPECT_TRUE(Has(text, " 38.00 <= C(1) <= 110.00"));
    EXPECT_TRUE(Has(text, " 45.00 <= B(2) <= 225.00"));
}

TEST(RevisedSimplex, AlternativeOptima)
{
    RevisedSimplex s;
    TraceLines text;
    s.Texto = &text;
    // The objective runs parallel to the only row, so (1, 0) and (0, 1) both give 1: one optimum
    // and one alternative.
    s.SimplexRevisado(Model(1, {1, 1}, {{1, 1}}, {1}, {1}));
    EXPECT_EQ(s.NumAlternativas, 1);
    EXPECT_TRUE(Has(text, " ** 1.o Solução Ótima Alternativa."));
    EXPECT_TRUE(Has(text, " O número de soluções alternativas é: 1 ."));
    // The grids hold the last alternative reported: x2 = 1.
    EXPECT_EQ(s.Report.Valor[1], 0);
    EXPECT_EQ(s.Report.Valor[2], 1);
    EXPECT_EQ(s.Report.Objective, 1);

    // Equal columns cannot form a basis: the message, and the walk goes on to
    // the basis of x2 and the second slack.
    RevisedSimplex e;
    TraceLines t2;
    e.Texto = &t2;
    // Both variables have the column (1, 1), so a basis holding the two is singular. The second
    // row keeps a slack of 1 at the optimum, which leaves other bases to visit.
    e.SimplexRevisado(Model(1, {1, 1}, {{1, 1}, {1, 1}}, {1, 1}, {1, 2}));
    EXPECT_TRUE(Has(t2, " Inversa de B não pode ser achada."));
    EXPECT_GE(e.NumAlternativas, 1);
    EXPECT_EQ(e.Report.Objective, 1);
}

TEST(RevisedSimplex, RevolvingDoorOrder)
{
    std::vector<int> c;
    bool more = false;
    int entering = 0, leaving = 0;
    // A call with more false starts again at the first subset; later calls rely on c and more
    // being handed back unchanged. The elements begin at c[1], which is why the comparison skips
    // c[0].
    ProximaCombinacao(4, 2, c, more, entering, leaving);
    EXPECT_EQ(std::vector<int>(c.begin() + 1, c.begin() + 3), (std::vector<int>{1, 2}));
    // Each row gives the subset, then the element that entered and the one that left. From {1, 2}
    // to {2, 3}, 3 enters and 1 leaves. With the first subset, the five rows make up the six pairs
    // out of four.
    const int want[][4] = {{2, 3, 3, 1}, {1, 3, 1, 2}, {3, 4, 4, 1}, {2, 4, 2, 3}, {1, 4, 1, 2}};
    for (const auto& w : want) {
        // The flag must still be set before each step, because a call made with it cleared would
        // restart the walk instead of going on.
        ASSERT_TRUE(more);
        ProximaCombinacao(4, 2, c, more, entering, leaving);
        EXPECT_EQ(c[1], w[0]);
        EXPECT_EQ(c[2], w[1]);
        EXPECT_EQ(entering, w[2]);
        EXPECT_EQ(leaving, w[3]);
    }
    EXPECT_FALSE(more);
    // k = n: only the first subset; k = 1 walks 1, 2, ..., n.
    more = false;
    ProximaCombinacao(3, 3, c, more, entering, leaving);
    EXPECT_FALSE(more);
    more = false;
    ProximaCombinacao(3, 1, c, more, entering, leaving);
    std::vector<int> walk{c[1]};
    while (more) {
        ProximaCombinacao(3, 1, c, more, entering, leaving);
        walk.push_back(c[1]);
    }
    EXPECT_EQ(walk, (std::vector<int>{1, 2, 3}));
}

TEST(RevisedSimplex, ShortAndFullTraces)
{
    // No phase 1: one line per iteration ending in " *".
    RevisedSimplex s;
    TraceLines text;
    s.Texto = &text;
    s.SimplexRevisado(DefaultModel(false));
    const auto heading =
        std::find(text.Lines.begin(), text.Lines.end(), "    IT    JP          CMIN  NB[JI]         RMIN            ZB");
    ASSERT_NE(heading, text.Lines.end());
    // The line follows from the first pivot: x4 has the most negative cost, -110, and the ratios
    // 15/1, 105/15 and 120/2 give the minimum 7 in row 2. Its slack, variable 4 + 2 = 6, leaves,
    // and the objective becomes 110 * 7 = 770.
    EXPECT_EQ(*(heading + 1), "     2     4 " + FixoAlinhado(14, 6, -110) + "        6 " + FixoAlinhado(14, 6, 7)
                                  + " " + FixoAlinhado(14, 6, 770) + " *");
    EXPECT_FALSE(s.Report.Analysed) << "no ranges without the complete text";
    EXPECT_TRUE(Has(text, " ****  Solução Ótima  ****"));

    // Phase 1 ends after one pivot: the line of IT 2 twice, in phase 1 and
    // at the first pricing of phase 2.
    RevisedSimplex p;
    TraceLines t2;
    p.Texto = &t2;
    p.SimplexRevisado(Model(-1, {1}, {{1}}, {-1}, {2}, false));
    std::string ends;
    // Only the last character of each line of iteration 2 is kept: a blank from the phase 1 line,
    // then the star from phase 2. The joined string checks their number and their order together.
    for (const std::string& l : t2.Lines)
        if (l.rfind("     2 ", 0) == 0) ends += l.back();
    EXPECT_EQ(ends, " *");
    EXPECT_EQ(p.Report.Objective, 2);

    // The full trace: lists of five values to a line.
    RevisedSimplex f;
    TraceLines t3;
    f.Texto = &t3;
    // Six coefficients are one more than a line holds, so the list must wrap and leave the 6 alone
    // on the second line.
    f.SimplexRevisado(Model(1, {1, 1, 1, 1, 1, 1}, {{1, 2, 3, 4, 5, 6}}, {1}, {6}));
    const auto conv = std::find(t3.Lines.begin(), t3.Lines.end(), " ** (A(i,j), j=1,nColuna), i=1,nLinha **");
    ASSERT_NE(conv, t3.Lines.end());
    EXPECT_EQ(*(conv + 1), " 1   2   3   4   5");
    EXPECT_EQ(*(conv + 2), " 6");
    EXPECT_TRUE(Has(t3, " ****  Iteração = 2"));
    EXPECT_TRUE(Has(t3, " *** Venda Fora (PRICING OUT) ***"));
}

TEST(RevisedSimplex, RowsAreReportedOnTheirOwnGridRows)
{
    // Typed ">=", "<=": the ">=" row is ordered last but shown first.
    RevisedSimplex s;
    // The model is min x1 + x2 with x1 >= 2 and x2 <= 5, solved by x1 = 2 and x2 = 0. Entry k of
    // OrdLinha is the typed row held at position k, with entry 0 unused, so {0, 2, 1} puts the
    // typed second row first.
    s.SimplexRevisado(Model(-1, {1, 1}, {{1, 0}, {0, 1}}, {-1, 1}, {2, 5}));
    EXPECT_EQ(s.OrdLinha, (std::vector<int>{0, 2, 1}));
    EXPECT_NEAR(s.Report.Slack[2], 5, 1e-15) << "the slack of the typed second row";
    EXPECT_NEAR(s.Report.Dual[1], 1, 1e-15) << "the \">=\" row's dual price";
    // The basic x1 equals the right side itself, so it stays feasible down to 0, and no other row
    // limits it upwards.
    EXPECT_NEAR(s.Report.RightSideLower[1], 0, 1e-15);
    EXPECT_EQ(s.Report.RightSideUpper[1], kRevisedInfinity);
    // A "<=" row with a negative right side is held as a ">=" row.
    RevisedSimplex n;
    // The row -x1 <= -2 means x1 >= 2, so the minimum is 2. The counter and the sign checked below
    // are those of the row as held, not as typed.
    n.SimplexRevisado(Model(-1, {1}, {{-1}}, {1}, {-2}));
    EXPECT_EQ(n.nMaiorIgual, 1);
    EXPECT_EQ(n.Sinal[1], -1);
    EXPECT_EQ(n.Report.Objective, 2);
}

TEST(RevisedSimplex, FailuresEndTheRunWithTheirMessages)
{
    struct {
        const char* name;
        RevisedModel model;
        const char* error;
        const char* line;
    } cases[] = {
        {"sign counts that do not add up", [] {
             RevisedModel m = Model(1, {1}, {{1}}, {1}, {1});
             // The model has one row but its counters now sum to 0.
             m.L = 0;
             return m;
         }(),
         "Problema com dimensões erradas.", nullptr},
        {"unbounded", Model(1, {1, 1}, {{1, -1}}, {1}, {1}), "O problema é ilimitado.",
         " O problema é ilimitado. O eixo é x = 2"},
        {"infeasible", Model(1, {1, 1}, {{1, 1}, {1, 1}}, {1, -1}, {1, 3}), "O problema é indeterminado.",
         " O problema é indeterminado."},
        {"too large", Model(1, std::vector<Extended>(4000, 1), {}, {}, {}), "O problema não comporta mais de "
         "10.000.000 de coeficientes.", nullptr},
    };
    // Only the declared sizes are raised: 4000 * 3000 is 12,000,000 coefficients, over the limit,
    // while A stays empty and nothing large is allocated. L follows m so that the sign counts
    // still add up and the size message is the one that appears.
    cases[3].model.m = 3000;
    cases[3].model.L = 3000;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RevisedSimplex s;
        TraceLines text;
        s.Texto = &text;
        try {
            s.SimplexRevisado(c.model);
            ADD_FAILURE() << "no error";
        } catch (const RevisedSimplexError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        // Cases with a null line check the exception only.
        if (c.line) {
            EXPECT_TRUE(Has(text, c.line));
        }
        EXPECT_FALSE(s.Report.Reported);
    }
}

TEST(RevisedSimplex, AnArtificialLeftBasicDoesNotGrowInPhase2)
{
    // Maximise -x1 - x2 with x1 + x2 = 2 and x1 + x2 <= 2: the artificial of
    // the "=" row stays basic at zero after phase 1.
    RevisedSimplex s;
    s.SimplexRevisado(Model(1, {-1, -1}, {{1, 1}, {1, 1}}, {0, 1}, {2, 2}));
    EXPECT_NEAR(s.Report.Objective, -2, 1e-15);
    // Only the sum is checked, because every split of 2 between x1 and x2 is optimal.
    EXPECT_NEAR(s.Report.Valor[1] + s.Report.Valor[2], 2, 1e-15);
}

TEST(RevisedSimplex, AStopEndsTheRun)
{
    RevisedSimplex s;
    int calls = 0;
    // The callback answers true to the first question only, so a run that ignored that answer
    // would go on to a report. Here a stop shows in the Stopped flag and no exception is expected,
    // whereas the knapsack methods throw RunStopped.
    RunCallbacks run({}, [&] { return ++calls == 1; });
    s.RunPump = &run;
    s.SimplexRevisado(DefaultModel());
    EXPECT_TRUE(s.Stopped);
    EXPECT_FALSE(s.Report.Reported);
}

// Random small models against the exact vertex enumeration; with the
// complete analysis every alternative reported is an optimum too, and a
// right side moved inside its range changes a non-degenerate optimum at the
// rate of its dual price.
TEST(RevisedSimplex, RandomSmallModelsAgreeWithAnExactEnumeration)
{
    std::mt19937 gen(20261217);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    // The verdicts are counted at got + 1: slot 0 for infeasible, 1 for an optimum, 2 for
    // unbounded.
    int verdicts[3] = {0, 0, 0}, rates = 0;
    // Right sides are moved by 1/8, which is exact in binary and becomes a whole number once the
    // row is multiplied by 8, as the integer enumeration needs.
    constexpr long long D = 8;
    // Indexed by kind + 1, so the order must stay -1, 0, 1.
    const programming::ConstraintKind kindOf[3] = {exactlp::GE, exactlp::EQ, exactlp::LE};
    for (int t = 0; t < 1500; ++t) {
        const int n = pick(1, 3), m = pick(0, 3);
        std::vector<std::vector<long long>> a(m, std::vector<long long>(n));
        std::vector<long long> b(m), c(n);
        std::vector<int> kinds(m);
        for (auto& v : c) v = pick(-4, 4);
        for (int i = 0; i < m; ++i) {
            // About one later row in six repeats the row above it. The kinds are still drawn
            // separately, so the pair may be redundant, force an equality or leave a dependent
            // basis.
            if (i > 0 && pick(0, 5) == 0) {
                a[i] = a[i - 1];
                b[i] = b[i - 1];
            } else {
                for (auto& v : a[i]) v = pick(-3, 3);
                b[i] = pick(-4, 6);
            }
            kinds[i] = pick(-1, 1);
        }
        const int sense = pick(0, 1) == 1 ? 1 : -1;
        auto build = [&](const std::vector<std::vector<long long>>& aa, const std::vector<long long>& bb,
                         bool complete) {
            std::vector<std::vector<Extended>> ae(m);
            for (int i = 0; i < m; ++i) ae[i].assign(aa[i].begin(), aa[i].end());
            return Model(sense, std::vector<Extended>(c.begin(), c.end()), ae, kinds,
                         std::vector<Extended>(bb.begin(), bb.end()), complete);
        };
        // Returns 0 for an optimum, 1 for unbounded and -1 for infeasible, the same codes as got
        // below; opt is read only after a 0. The rows are parameters so that a scaled copy can be
        // enumerated later.
        auto exact = [&](const std::vector<std::vector<long long>>& aa, const std::vector<long long>& bb, Q& opt) {
            LinearProgram p;
            p.Variables = n;
            p.Constraints = m;
            p.Minimise = sense == -1;
            for (int k : kinds) p.Kinds.push_back(kindOf[k + 1]);
            return ExactVerdict(p, aa, bb, c, opt);
        };
        Q optimum;
        const int expected = exact(a, b, optimum);
        SCOPED_TRACE(testing::Message() << "model " << t << " n " << n << " m " << m);
        RevisedSimplex s;
        int calls = 0;
        // The limit turns a run that cycles into a stop after 5000 questions, so the test fails
        // instead of hanging.
        RunCallbacks limit({}, [&] { return ++calls > 5000; });
        s.RunPump = &limit;
        int got = 0;
        try {
            s.SimplexRevisado(build(a, b, true));
        } catch (const RevisedSimplexError& e) {
            got = std::string(e.what()) == "O problema é ilimitado." ? 1 : -1;
        }
        // This comes before the verdict, because a stopped run throws nothing and would leave got
        // at 0, as if it had found an optimum.
        ASSERT_FALSE(s.Stopped) << "no end";
        ASSERT_EQ(got, expected);
        ++verdicts[got + 1];
        if (got != 0) continue;
        // The last optimum reported (an alternative one, when there are).
        const RevisedReport& r = s.Report;
        ASSERT_TRUE(r.Reported);
        EXPECT_NEAR(static_cast<double>(r.Objective), optimum.D(), 1e-12);
        Extended obj = 0;
        for (int j = 0; j < n; ++j) {
            EXPECT_GE(r.Valor[j + 1], -1e-12L);
            // The objective is summed again from the reported values, so that the value and the
            // point are checked against each other. The report counts variables from 1, the test's
            // vectors from 0.
            obj += c[j] * r.Valor[j + 1];
        }
        EXPECT_NEAR(static_cast<double>(obj), optimum.D(), 1e-12);
        for (int i = 0; i < m; ++i) {
            Extended sum = 0;
            for (int j = 0; j < n; ++j) sum += a[i][j] * r.Valor[j + 1];
            if (kinds[i] == 0) EXPECT_NEAR(static_cast<double>(sum), b[i], 1e-12) << "row " << i;
            else if (kinds[i] == 1) EXPECT_LE(sum, b[i] + 1e-12L) << "row " << i;
            else EXPECT_GE(sum, b[i] - 1e-12L) << "row " << i;
        }
        // The rates, on the run's own optimum (no alternatives), when it is
        // not degenerate.
        RevisedSimplex own;
        // Without the complete text there is no walk through alternatives, so the object keeps the
        // basis that its dual prices belong to.
        own.SimplexRevisado(build(a, b, false));
        bool degenerate = false;
        // One such row is enough to drop the model. At a degenerate vertex the dual prices need
        // not be unique, and the objective may change at different rates upwards and downwards.
        for (int row = 1; row <= m; ++row) degenerate |= own.XB[row] < 1e-9L || own.IBS[row] > own.N2;
        if (degenerate) continue;
        // The run without analysis leaves the B ranges to the test, which sizes them for rows 1 to
        // m before calling the analysis directly.
        own.Report.RightSideLower.assign(m + 1, 0);
        own.Report.RightSideUpper.assign(m + 1, 0);
        own.AnaliseSensitividadeB();
        for (int i = 0; i < m; ++i) {
            for (int k : {-1, 1}) {
                const Extended delta = static_cast<Extended>(k) / D;
                int ordered = 0;
                // The B vector is in the solver's order and the ranges are in the typed order, so
                // the position holding typed row i + 1 has to be found first.
                for (int o = 1; o <= m; ++o)
                    if (own.OrdLinha[o] == i + 1) ordered = o;
                const Extended moved = own.B[ordered] + delta;
                // A move that reaches an end of the range is skipped, since the basis may change
                // there and the rate with it.
                if (moved <= own.Report.RightSideLower[i + 1] || moved >= own.Report.RightSideUpper[i + 1]) continue;
                std::vector<std::vector<long long>> a2(a);
                std::vector<long long> b2(b);
                // Multiplying the whole row by a positive number keeps its feasible points, so the
                // enumeration solves the moved model itself.
                for (auto& v : a2[i]) v *= D;
                // A row typed with a negative right side is held negated, so a rise there is a
                // fall in the typed number. With b = -2 and k = 1 the held 2 becomes 2.125, the
                // typed side -2.125, and times 8 that is -16 - 1 = -17.
                b2[i] = b[i] * D + (b[i] < 0 ? -k : k);
                Q moved2;
                ASSERT_EQ(exact(a2, b2, moved2), 0);
                // The expected change is price times move; a price of 22.5 and a move of 1/8 would
                // give 2.8125.
                EXPECT_NEAR(moved2.D() - optimum.D(), static_cast<double>(own.Report.Dual[i + 1] * delta), 1e-12)
                    << "row " << i;
                ++rates;
            }
        }
    }
    // These floors keep the test meaningful: if the generator were changed so that one verdict
    // became rare, or nearly every rate check were skipped, the loop above could pass while
    // checking little.
    for (int v : verdicts) EXPECT_GT(v, 150);
    EXPECT_GT(rates, 300);
}

}  // namespace
