// The complete tableau of the sensitivity window: the window's default model
// with every value and range, its text page, a table of small models with
// the thresholds and tie-breaks, and random small models checked against an
// exact enumeration of vertices, with right sides moved inside their ranges.
#include "methods/programming/CompleteTableau.h"
#include "ExactVertices.h"
#include "numeric/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace programming;
using exactlp::ExactVerdict;
using exactlp::Q;

namespace {

using K = ConstraintKind;
constexpr K LE = K::LessEqual, GE = K::GreaterEqual, EQ = K::Equal;

LinearProgram Model(bool minimise, std::vector<Extended> c, std::vector<std::vector<Extended>> a,
                    std::vector<K> kinds, std::vector<Extended> b)
{
    // The counts are read from c and b before std::move empties them below, so these assignments
    // must stay ahead of the moves. Nothing checks that each row has as many entries as c; a
    // shorter row would shift the rows after it.
    LinearProgram p;
    p.Variables = static_cast<int>(c.size());
    p.Constraints = static_cast<int>(b.size());
    p.Minimise = minimise;
    p.Objective = std::move(c);
    // Coefficients are stored flat, row by row: with four variables, row i starts at entry 4 * i,
    // counting from 0. An empty a gives a model without constraints, whose variable count still
    // comes from c.
    for (auto& row : a) p.Coefficients.insert(p.Coefficients.end(), row.begin(), row.end());
    p.Kinds = std::move(kinds);
    p.RightSides = std::move(b);
    return p;
}

LinearProgram DefaultModel(bool minimise = true)
{
    return Model(minimise, {50, 80, 15, 180},
                 {{1, 0, 0, 0}, {0, 1, 0, 0}, {300, 1000, 10, 1500}, {20, 110, 10, 0}, {15, 10, 8, 48}},
                 {LE, LE, GE, GE, GE}, {2, 1.5L, 2500, 200, 100});
}

int Solve(CompleteTableau& t, const LinearProgram& p, const std::vector<bool>& known = {})
{
    // MontaQuadro can already settle the outcome, for example with InconsistentData when a row's
    // sign is not known. The phases run only while the situation is still Running, and the caller
    // gets whichever verdict stands at the end.
    t.MontaQuadro(p, known);
    if (t.Situacao == Running) t.ResolveFases();
    return t.Situacao;
}

TEST(CompleteTableau, DefaultModelValuesAndRanges)
{
    CompleteTableau t;
    TraceLines text;
    t.Texto = &text;
    t.DumpTableaux = true;
    t.MontaQuadro(DefaultModel());
    // The model is written before the phases run, so it heads the text page. The checks on L[0] to
    // L[10] further down depend on this order.
    t.EscreveModelo();
    EXPECT_EQ(t.Iteracao, 1) << "the starting tableau is dump 0";
    t.ResolveFases();
    ASSERT_EQ(t.Situacao, Optimal);
    // The counter holds the number of the next dump: dump 0 for the start and one for each of
    // seven pivots leave it at 8.
    EXPECT_EQ(t.Iteracao, 8) << "five pivots of phase 1 and two of phase 2";
    const SensitivityReport r = t.EscreveRelatorio();

    EXPECT_NEAR(r.ValorObjetivo, 335.234375L, 1e-13);
    // At this vertex x2 sits at its limit 1.5, and rows 3 and 5 hold with equality: 1000 * 1.5 +
    // 10 * x3 + 1500 * x4 = 2500 and 10 * 1.5 + 8 * x3 + 48 * x4 = 100. The fractions are the
    // exact solution, and the cost is 120 + 103.515625 + 111.71875 = 335.234375.
    const Extended x[] = {0, 1.5L, 1325.0L / 192, 715.0L / 1152};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(r.VariableLines[j].Valor, x[j], 1e-15) << "Var#" << j + 1;
    const VariableSensitivity& v1 = r.VariableLines[0];
    EXPECT_NEAR(v1.CustoReduzido, -4.296875L, 1e-15);
    // Var# 1 is zero at the optimum, so its cost can rise without limit and change nothing. It can
    // fall by the reduced cost, 50 - 4.296875 = 45.703125, before the variable itself enters,
    // which is why InLo is 1 and InUp is 0.
    EXPECT_NEAR(v1.Inferior, 45.703125L, 1e-13);
    EXPECT_TRUE(v1.UpperUnbounded);
    EXPECT_EQ(v1.InLo, 1);
    EXPECT_EQ(v1.InUp, 0);
    // At a cost of 202 for Var# 4, the prices of rows 3 and 5 become 7/90 and 16/9. Var# 1 is then
    // worth 300 * 7/90 + 15 * 16/9 = 50, exactly its cost, so it is the column that would enter.
    EXPECT_NEAR(r.VariableLines[3].Superior, 202, 1e-12);
    EXPECT_EQ(r.VariableLines[3].InUp, 1);

    // Rows 1 and 4 have room left and are priced at zero. The signs differ by kind: one more unit
    // on the "<=" row 2 changes the cost by -0.46875, while one more unit on the ">=" row 3
    // changes it by +0.0625, the negated entry.
    const Extended shadow[] = {0, -0.46875L, -0.0625L, 0, -1.796875L};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r.ConstraintLines[i].ShadowPrice, shadow[i], 1e-15) << "row " << i + 1;
    const ConstraintSensitivity& r3 = r.ConstraintLines[2];
    // Going down, x4 reaches zero first: x3 is then 85 / 8 = 10.625 and row 3 gives 1500 + 106.25
    // = 1606.25. Going up, the surplus of row 4, column 8, runs out first: x3 = 3.5 and x4 =
    // 1.1875 give 1500 + 35 + 1781.25 = 3316.25.
    EXPECT_NEAR(r3.Inferior, 1606.25L, 1e-12);
    EXPECT_NEAR(r3.Superior, 3316.25L, 1e-12);
    EXPECT_EQ(r3.Current, 2500);
    EXPECT_EQ(r3.OutLo, 4);
    EXPECT_EQ(r3.OutUp, 8);
    const ConstraintSensitivity& r4 = r.ConstraintLines[3];
    // Row 4 evaluates to 110 * 1.5 + 10 * x3 = 234.0104, which is 34.0104 above its right side of
    // 200. Lowering the right side never makes the row bind; raising it does so once that surplus
    // is used up, when column 8 leaves.
    EXPECT_NEAR(r4.Slack, 3265.0L / 96, 1e-13);
    EXPECT_TRUE(r4.LowerUnbounded);
    EXPECT_NEAR(r4.Superior, 200 + 3265.0L / 96, 1e-12);
    EXPECT_EQ(r4.OutLo, 0);
    EXPECT_EQ(r4.OutUp, 8);

    // The text page: the model, eight dumps numbered 0 to 7, the numbering of
    // the variable columns and the report.
    const std::vector<std::string>& L = text.Lines;
    EXPECT_EQ(L[0], "Minimizar:");
    EXPECT_EQ(L[1], " " + TextoAlinhado("50,00000000", 18) + " * Var#  1 + ");
    EXPECT_EQ(L[4], " " + TextoAlinhado("180,00000000", 18) + " * Var#  4");
    EXPECT_EQ(L[6], " Sujeito à:");
    // Each coefficient takes its own line, zeros included, so the four terms of row 1 fill L[7] to
    // L[10]. The sign and the right side close the last of them.
    EXPECT_EQ(L[7], "   Restrição #   1..." + TextoAlinhado("1,00000000", 18) + " * Var#  1 + ");
    EXPECT_EQ(L[10], " " + std::string(20, ' ') + TextoAlinhado("0,00000000", 18) + " * Var#  4 <= "
                         + TextoAlinhado("2,00000000", 18));
    int dumps = 0;
    for (const std::string& l : L) {
        if (l.rfind(" *** Matriz Simplex :  Iteração:", 0) == 0) {
            // The running count is also the number expected in the heading, so a skipped, repeated
            // or misordered dump fails here and not just in the total.
            EXPECT_EQ(l, " *** Matriz Simplex :  Iteração:" + InteiroAlinhado(dumps++, 3) + " ***");
        }
    }
    EXPECT_EQ(dumps, 8);
    auto has = [&](const std::string& s) { return std::find(L.begin(), L.end(), s) != L.end(); };
    EXPECT_TRUE(has("  * Variáveis do Problema :   1 até   4"));
    EXPECT_TRUE(has("  * Variáveis Slack       :   5 até   6"));
    EXPECT_TRUE(has("  * Variáveis Surplus     :   7 até   9"));
    EXPECT_TRUE(has("  * Variáveis Artificiais :  10 até  12"));
    EXPECT_TRUE(has(" * Valor da Função Objetivo: " + TextoAlinhado("335,23437500", 18)));
    EXPECT_TRUE(has("   1" + TextoAlinhado("45,70312500", 18) + TextoAlinhado("50,00000000", 18)
                    + TextoAlinhado("Sem Limite", 18) + "     1  Nada"));
    EXPECT_TRUE(has("   4" + TextoAlinhado("Sem Limite", 18) + TextoAlinhado("200,00000000", 18)
                    + TextoAlinhado("234,01041667", 18) + "  Nada     8"));
    EXPECT_EQ(L.back(), " ");
}

TEST(CompleteTableau, MaximisingTheDefaultModelIsUnbounded)
{
    CompleteTableau t;
    // Var# 3 appears with positive coefficients in ">=" rows only and earns 15 per unit, so it can
    // grow without end.
    EXPECT_EQ(Solve(t, DefaultModel(false)), Unbounded);
}

TEST(CompleteTableau, GreaterRowWithoutUpperLeavingIndexReadsNoneInTheText)
{
    CompleteTableau t;
    TraceLines text;
    t.Texto = &text;
    ASSERT_EQ(Solve(t, Model(true, {1}, {{1}}, {GE}, {1})), Optimal);
    const SensitivityReport r = t.EscreveRelatorio();
    // With x1 >= 1 as the only row, lowering the right side to 0 drives x1, column 1, out of the
    // basis. Raising it just raises x1, so no column leaves and the index is 0.
    EXPECT_EQ(r.ConstraintLines[0].OutLo, 1);
    EXPECT_EQ(r.ConstraintLines[0].OutUp, 0);
    EXPECT_TRUE(r.ConstraintLines[0].UpperUnbounded);
    EXPECT_NE(std::find(text.Lines.begin(), text.Lines.end(),
                        "   1" + TextoAlinhado("0,00000000", 18) + TextoAlinhado("1,00000000", 18)
                            + TextoAlinhado("Sem Limite", 18) + "     1  None"),
              text.Lines.end());
    // Only the blocks that exist are numbered.
    EXPECT_EQ(std::count_if(text.Lines.begin(), text.Lines.end(),
                            [](const std::string& l) { return l.find("Variáveis Slack") != std::string::npos; }),
              0);
}

struct Case {
    const char* name;
    LinearProgram model;
    // The expected value of Situacao. The objective and x are compared only when this is Optimal;
    // for the other verdicts they are fillers.
    int situation;
    double objective;
    std::vector<double> x;  // empty: not checked
};

TEST(CompleteTableau, SmallModelsEndWithTheirOptimumOrVerdict)
{
    const Case cases[] = {
        {"no constraint, costs not above the threshold", Model(false, {1e-8L, -3}, {}, {}, {}), Optimal, 0, {0, 0}},
        {"no constraint, a cost just past the threshold", Model(false, {1.0000001e-8L}, {}, {}, {}), Unbounded, 0, {}},
        {"no constraint, minimised", Model(true, {-1}, {}, {}, {}), Unbounded, 0, {}},
        {"infeasible", Model(false, {1, 1}, {{1, 1}, {1, 1}}, {LE, GE}, {1, 3}), NoFeasibleSolution, 0, {}},
        {"a redundant \"=\" row keeps its artificial", Model(false, {1, 0}, {{1, 1}, {2, 2}}, {EQ, EQ}, {2, 4}),
         Optimal, 2, {2, 0}},
        {"rows typed >=, <=, =", Model(true, {1, 2}, {{1, 0}, {0, 1}, {1, 1}}, {GE, LE, EQ}, {1, 3, 4}), Optimal, 4,
         {4, 0}},
        {"a negative right side is the row negated", Model(true, {1}, {{-1}}, {LE}, {-2}), Optimal, 2, {2}},
        {"an = row with a negative right side", Model(false, {-1, -1}, {{-1, -1}}, {EQ}, {-3}), Optimal, -3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteTableau t;
        ASSERT_EQ(Solve(t, c.model), c.situation);
        if (c.situation != Optimal) continue;
        // Without EscreveRelatorio, the basic columns are mapped explicitly before Sensitivity is
        // asked for the values.
        t.MapeiaColunasBasicas();
        const SensitivityReport r = t.Sensitivity();
        EXPECT_NEAR(r.ValorObjetivo, c.objective, 1e-15);
        for (size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(r.VariableLines[j].Valor, c.x[j], 1e-15) << j;
    }
}

TEST(CompleteTableau, RowsArePlacedByKindAndReportedInEntryOrder)
{
    CompleteTableau t;
    ASSERT_EQ(Solve(t, Model(true, {1, 2}, {{1, 0}, {0, 1}, {1, 1}}, {GE, LE, EQ}, {1, 3, 4})), Optimal);
    // Entry 0 is unused, and entry i holds the tableau row of constraint i. The tableau takes "<="
    // first, then "=", then ">=", so the constraints entered as >=, <=, = land in rows 3, 1 and 2.
    EXPECT_EQ(t.LinhaNoQuadro, (tVetor{0, 3, 1, 2}));
    t.MapeiaColunasBasicas();
    const SensitivityReport r = t.Sensitivity();
    EXPECT_EQ(r.ConstraintLines[0].RightSideValue, 1);
    EXPECT_EQ(r.ConstraintLines[1].RightSideValue, 3);
    EXPECT_EQ(r.ConstraintLines[2].RightSideValue, 4);
    EXPECT_EQ(r.ConstraintLines[0].Kind, GE);

    // The mended negative right side: the row is held as x1 >= 2.
    CompleteTableau n;
    ASSERT_EQ(Solve(n, Model(true, {1}, {{-1}}, {LE}, {-2})), Optimal);
    // RowKinds counts from 0, unlike LinhaNoQuadro. The turned row needs a surplus column, and the
    // report shows the right side as 2, not the -2 that was entered.
    EXPECT_EQ(n.RowKinds[0], GE);
    EXPECT_EQ(n.NumSurplus, 1);
    n.MapeiaColunasBasicas();
    EXPECT_EQ(n.Sensitivity().ConstraintLines[0].RightSideValue, 2);

    // A redundant "=" row: its artificial stays basic at zero.
    CompleteTableau e;
    ASSERT_EQ(Solve(e, Model(false, {1, 0}, {{1, 1}, {2, 2}}, {EQ, EQ}, {2, 4})), Optimal);
    // The second row is twice the first, so once a real variable enters for one of them the other
    // becomes all zero and offers no pivot. Which of the two keeps its artificial depends on the
    // tie-break, hence the maximum over both.
    EXPECT_GT(std::max(e.Base[1], e.Base[2]), e.UltimaColunaReal);
}

TEST(CompleteTableau, ThresholdsAndTieBreaks)
{
    CompleteTableau t;
    // Two equally good columns: the lower one enters; two equal ratios: the
    // lower row leaves.
    t.MontaQuadro(Model(false, {1, 1}, {{1, 0}, {2, 0}, {0, 1}}, {LE, LE, LE}, {2, 4, 5}));
    // Both costs stand as -1 in the objective row, so only the column order decides. In column 1
    // the ratios are 2 / 1 and 4 / 2, a tie that goes to row 1.
    EXPECT_EQ(t.ColunaQueEntra(t.LinhaObjetivo), 1);
    EXPECT_EQ(t.LinhaQueSai(1), 1);
    // Entries of at most 1e-8 do not limit a column.
    t.Quadro[1][2] = 1e-8L;
    t.Quadro[2][2] = 0;
    EXPECT_EQ(t.LinhaQueSai(2), 3);
    t.Quadro[3][2] = -1;
    // This is the sharper check of the two: with row 3 negative, row 1 would be chosen if its 1e-8
    // counted, whereas before, its huge ratio would have lost to row 3 anyway. A result of 0 means
    // that no row limits the column.
    EXPECT_EQ(t.LinhaQueSai(2), 0);
    // Entries of -1e-8 do not enter.
    t.Quadro[t.LinhaObjetivo][1] = -1e-8L;
    t.Quadro[t.LinhaObjetivo][2] = 0;
    EXPECT_EQ(t.ColunaQueEntra(t.LinhaObjetivo), 0);
    // The pivot zeroes what falls below 1e-8.
    t.MontaQuadro(Model(false, {1, 1}, {{1, 1}, {1, 1 + 1e-9L}}, {LE, LE}, {1, 1}));
    // Subtracting row 1 from row 2 leaves 1e-9 in column 2 and 1 - 1 = 0 on the right. The
    // remainder must become an exact zero, or rounding noise could later serve as a pivot.
    t.Pivoteia(1, 1);
    EXPECT_EQ(t.Quadro[2][2], 0);
    EXPECT_EQ(t.Quadro[2][t.ColunaRHS], 0);
    EXPECT_EQ(t.Base[1], 1);
}

TEST(CompleteTableau, UnknownSignsAreInconsistentData)
{
    CompleteTableau t;
    TraceLines text;
    t.Texto = &text;
    EXPECT_EQ(Solve(t, Model(false, {1}, {{1}, {1}}, {LE, LE}, {1, 2}), {true, false}), InconsistentData);
    // The second constraint has no known sign and gets no tableau row, which shows as 0.
    EXPECT_EQ(t.LinhaNoQuadro, (tVetor{0, 1, 0}));
    t.EscreveModelo();
    int rows = 0;
    for (const std::string& l : text.Lines) rows += l.find("Restrição #") != std::string::npos;
    EXPECT_EQ(rows, 1) << "the row without a sign is left out of the model text";
}

TEST(CompleteTableau, AStopEndsTheRunAfterThePivot)
{
    CompleteTableau t;
    int pivots = 0;
    // The second callback answers true on its second call, which asks for the stop. The default
    // model needs seven pivots, so the run is still in phase 1 at that point.
    RunCallbacks run({}, [&] { return ++pivots == 2; });
    t.RunPump = &run;
    t.MontaQuadro(DefaultModel());
    EXPECT_THROW(t.ResolveFases(), RunStopped);
    // A stopped run has no verdict: Situacao stays Running, so it cannot be mistaken for a
    // finished one.
    EXPECT_EQ(t.Situacao, Running);
    EXPECT_EQ(pivots, 2);
    // run is declared after t and therefore destroyed before it, so the pointer is set back while
    // both still exist.
    t.RunPump = &UnwatchedRun();
}

TEST(CompleteTableau, DumpsStopBeforeTheTextGrowsTooLarge)
{
    // 200 x 200 rows: each dump holds about 200 lines of 600 numbers.
    const int n = 200, m = 200;
    LinearProgram p;
    p.Variables = n;
    p.Constraints = m;
    p.Objective.assign(n, 1);
    // The 2 on the diagonal keeps each variable at or below 0.5, so the model is bounded, and the
    // small entries elsewhere fill the tableau with numbers that change from pivot to pivot.
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) p.Coefficients.push_back(i == j ? 2 : ((i + j) % 7) * 0.01L);
    p.RightSides.assign(m, 1);
    p.Kinds.assign(m, LE);
    CompleteTableau t;
    TraceLines text;
    t.Texto = &text;
    t.DumpTableaux = true;
    ASSERT_EQ(Solve(t, p), Optimal);
    long long chars = 0;
    for (const std::string& l : text.Lines) chars += static_cast<long long>(l.size());
    // The extra million is room for text beyond the cap, so the check does not depend on exactly
    // where the dumps break off.
    EXPECT_LT(chars, CompleteTableau::kMaxTableauText + 1'000'000);
    // The notice stands once for all the dumps left out, not once for each, and the solution still
    // runs on to Optimal.
    EXPECT_EQ(std::count(text.Lines.begin(), text.Lines.end(),
                         " -- Os quadros seguintes não são mostrados: o texto passaria de 10.000.000 de caracteres --"),
              1);
}

// Random small models against the exact vertex enumeration; a right side
// moved inside its range changes a non-degenerate optimum at the rate of its
// shadow price (negated for ">=" rows, which are priced on their surplus).
TEST(CompleteTableau, RandomSmallModelsAgreeWithAnExactEnumeration)
{
    // The fixed seed repeats the same models on each run with a given standard library. Adding,
    // removing or reordering a call of pick changes every model after it.
    std::mt19937 gen(20261216);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    // Counts by verdict, indexed with the value of Situacao. The ASSERT_EQ before the increment
    // leaves only the three expected values as an index.
    int verdicts[4] = {0, 0, 0, 0}, rates = 0;
    constexpr long long D = 8;  // right sides move by 1/8
    for (int t = 0; t < 2000; ++t) {
        const int n = pick(1, 3), m = pick(0, 3);
        std::vector<std::vector<long long>> a(m, std::vector<long long>(n));
        std::vector<long long> b(m), c(n);
        std::vector<K> kinds(m);
        for (auto& v : c) v = pick(-4, 4);
        for (int i = 0; i < m; ++i) {
            // About one row in six after the first copies the left and right sides of the row
            // before it but draws its own kind. This brings in redundant rows, and pairs such as
            // <= with >= that together force equality.
            if (i > 0 && pick(0, 5) == 0) {
                a[i] = a[i - 1];
                b[i] = b[i - 1];
            } else {
                for (auto& v : a[i]) v = pick(-3, 3);
                b[i] = pick(-4, 6);
            }
            kinds[i] = static_cast<K>(pick(0, 2));
        }
        // Takes the matrix and right sides as arguments so the moved models further down can reuse
        // it; the costs and kinds are those of the current model.
        auto build = [&](const std::vector<std::vector<long long>>& aa, const std::vector<long long>& bb, bool mn) {
            std::vector<std::vector<Extended>> ae(m);
            for (int i = 0; i < m; ++i) ae[i].assign(aa[i].begin(), aa[i].end());
            return Model(mn, std::vector<Extended>(c.begin(), c.end()), ae, kinds,
                         std::vector<Extended>(bb.begin(), bb.end()));
        };
        const bool minimise = pick(0, 1) == 1;
        const LinearProgram p = build(a, b, minimise);
        Q optimum;
        const int expected = ExactVerdict(p, a, b, c, optimum);
        SCOPED_TRACE(testing::Message() << "model " << t << " n " << n << " m " << m);
        CompleteTableau tab;
        const int got = Solve(tab, p);
        // ExactVerdict answers -1 for no feasible point, 1 for unbounded and 0 for an optimum,
        // which it hands back through its last argument.
        const int want = expected == -1 ? NoFeasibleSolution : expected == 1 ? Unbounded : Optimal;
        ASSERT_EQ(got, want);
        ++verdicts[got];
        if (got != Optimal) continue;
        tab.MapeiaColunasBasicas();
        const SensitivityReport r = tab.Sensitivity();
        EXPECT_NEAR(static_cast<double>(r.ValorObjetivo), optimum.D(), 1e-12);
        // Several points can share the optimal cost, so the variables are not compared with a
        // fixed answer. Instead the reported point must be non-negative, cost what the exact
        // optimum costs and satisfy each row as entered.
        Extended obj = 0;
        for (int j = 0; j < n; ++j) {
            EXPECT_GE(r.VariableLines[j].Valor, -1e-15L);
            obj += c[j] * r.VariableLines[j].Valor;
        }
        EXPECT_NEAR(static_cast<double>(obj), optimum.D(), 1e-12);
        for (int i = 0; i < m; ++i) {
            Extended s = 0;
            for (int j = 0; j < n; ++j) s += a[i][j] * r.VariableLines[j].Valor;
            if (kinds[i] == EQ) EXPECT_NEAR(static_cast<double>(s), b[i], 1e-12) << "row " << i;
            else if (kinds[i] == LE) EXPECT_LE(s, b[i] + 1e-12L) << "row " << i;
            else EXPECT_GE(s, b[i] - 1e-12L) << "row " << i;
        }
        // Non-degenerate: every basic value clear of zero.
        bool degenerate = false;
        // With a basic value at zero, the shadow price may hold in one direction only, so such
        // models skip the rate check. A redundant "=" row with its artificial at zero falls out
        // here too.
        for (int row = 1; row <= m; ++row) degenerate |= tab.Quadro[row][tab.ColunaRHS] < 1e-9L;
        if (degenerate) continue;
        for (int i = 0; i < m; ++i) {
            const ConstraintSensitivity& cs = r.ConstraintLines[i];
            for (int k : {-1, 1}) {
                const Extended delta = static_cast<Extended>(k) / D;
                const Extended moved = cs.Current + delta;
                // Only moves strictly inside the range are tried, because the basis can change at
                // its ends. Inside it an optimum must still exist, which the assertion on the
                // moved model relies on.
                if ((!cs.LowerUnbounded && moved <= cs.Inferior) || (!cs.UpperUnbounded && moved >= cs.Superior))
                    continue;
                // The normalised row's right side moves by delta: the row as
                // entered moves by -delta when it was negated.
                std::vector<std::vector<long long>> a2(a);
                std::vector<long long> b2(b);
                // Multiplying row i by 8 keeps the moved right side whole for the exact solver: a
                // row with right side 3 moved by +1/8 becomes 8 * a <= 25, the same as a <= 3.125.
                // For an entered -2, the normalised 2 moves to 2.125 and the entered row to -17 /
                // 8.
                for (auto& v : a2[i]) v *= D;
                b2[i] = b[i] * D + (b[i] < 0 ? -k : k);
                Q moved2;
                ASSERT_EQ(ExactVerdict(build(a2, b2, minimise), a2, b2, c, moved2), 0);
                // The kind comes from the report and not from kinds[i], since a negated "<=" row
                // is priced as a ">=" row.
                const Extended rate = cs.Kind == GE ? -cs.ShadowPrice : cs.ShadowPrice;
                EXPECT_NEAR(moved2.D() - optimum.D(), static_cast<double>(rate * delta), 1e-12)
                    << "row " << i << " moved by " << static_cast<double>(delta);
                ++rates;
            }
        }
    }
    // These floors guard against a generator that hardly ever produces one of the verdicts, or
    // hardly any movable right sides, which would let the test pass while checking next to
    // nothing.
    for (int v : {verdicts[Optimal], verdicts[Unbounded], verdicts[NoFeasibleSolution]}) EXPECT_GT(v, 150);
    EXPECT_GT(rates, 300);
}

}  // namespace
