// The tableau simplex: the window's default model step by step, a table of
// small models with their optima or verdicts, the ratio test's tie-break,
// and random small models checked against an exact enumeration of vertices.
#include "methods/programming/TableauSimplex.h"
#include "platform/Exceptions.h"
#include "ExactVertices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

using namespace programming;
using exactlp::Q;
using exactlp::ExactVerdict;

namespace {

using K = ConstraintKind;
constexpr K LE = K::LessEqual, GE = K::GreaterEqual, EQ = K::Equal;

// The sizes come from c and b alone, so each row of a must have c.size() entries and kinds must
// have b.size(). Nothing here checks that. A model without constraints passes empty a, kinds and
// b.
LinearProgram Model(bool minimise, std::vector<Extended> c, std::vector<std::vector<Extended>> a,
                    std::vector<K> kinds, std::vector<Extended> b)
{
    LinearProgram p;
    p.Variables = static_cast<int>(c.size());
    p.Constraints = static_cast<int>(b.size());
    p.Minimise = minimise;
    p.Objective = std::move(c);
    // Rows go in back to back, so the coefficient of row i and variable j (both from 0) sits at i
    // * Variables + j.
    for (auto& row : a) p.Coefficients.insert(p.Coefficients.end(), row.begin(), row.end());
    p.Kinds = std::move(kinds);
    p.RightSides = std::move(b);
    return p;
}

// Runs to the end; returns the number of steps taken.
int Solve(TableauRun& run, const LinearProgram& p, int cap = 10000)
{
    // Preparing first lets a caller pass a run that already holds another model. If the cap is
    // reached, Terminado is still false, so callers assert it before reading a verdict.
    run.PreparaQuadro(p);
    int steps = 0;
    while (!run.Terminado && steps < cap) {
        run.PassoSimplex();
        ++steps;
    }
    return steps;
}

LinearProgram DefaultModel()
{
    return Model(false, {1, 1, 3, -0.5L}, {{1, 0, 2, 0}, {0, 2, 0, -7}, {0, 1, -1, 2}, {1, 1, 1, 1}},
                 {LE, LE, GE, EQ}, {740, 0, 0.5L, 9});
}

// Callers scale this by the size of the value compared. Neighbouring doubles near 17 lie about
// 3.6e-15 apart and near 730 about 1.1e-13, so the bare 1e-15 would demand an exact match there.
constexpr double kTol = 1e-15;

TEST(TableauSimplex, DefaultModelEndsAfterFiveSteps)
{
    TableauRun run;
    run.PreparaQuadro(DefaultModel());
    // The first tableau: rows in sorted order (<=, <=, >=, =), every logical basic.
    EXPECT_EQ(run.NumSlack, 2);
    EXPECT_EQ(run.NumSurplus, 1);
    EXPECT_EQ(run.NumIgual, 1);
    // Index 0 is unused. Columns 1 to 4 are the model's variables, so the logicals of the four
    // rows are numbered 5 to 8.
    EXPECT_EQ(run.Basicas, (tVetor{0, 5, 6, 7, 8}));
    // Column 1 holds the right sides, so variable j is in column j + 1: the cost 3 of x3 is in
    // column 4. Constraint i is in row i + 1 with its coefficients negated, which turns the 2 of
    // x3 in the first row into -2.
    EXPECT_EQ(run.Quadro[1][4], 3);
    EXPECT_EQ(run.Quadro[2][4], -2);
    // Row 6 follows the objective row and the four constraints: -(0.5 + 9) = -9.5.
    EXPECT_EQ(run.Quadro[6][1], -9.5L);  // minus the sum of the ">=" and "=" right sides
    int steps = 0;
    while (!run.Terminado) {
        run.PassoSimplex();
        ++steps;
        ASSERT_LT(steps, 100);
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(run.CasoSolucao, 0);
    const TableauResults r = run.Results();
    // The point gives 3.325 + 3 * 4.725 - 0.5 * 0.95 = 17.025, and the duals times the right sides
    // agree: 0.5 * -1.05 + 9 * 1.95 = 17.025.
    EXPECT_NEAR(r.Objective, 17.025, kTol * 100);
    const double x[] = {0, 3.325, 4.725, 0.95};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(r.Value[j], x[j], kTol * 10) << j;
    // A reduced cost is the duals times the column, less the cost. x1 appears only in the "=" row,
    // so it is 1.95 * 1 - 1 = 0.95.
    EXPECT_NEAR(r.ReducedCost[0], 0.95, kTol * 10);
    for (int j = 1; j < 4; ++j) EXPECT_EQ(r.ReducedCost[j], 0) << j;
    // Only the first row has room left: 740 - 2 * 4.725 = 730.55. The other three hold with
    // equality.
    EXPECT_NEAR(r.Slack[0], 730.55, kTol * 1000);
    const double dual[] = {0, 0.05, -1.05, 1.95};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r.DualPrice[i], dual[i], kTol * 10) << i;
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(r.Slack[i], 0, kTol) << i;
}

struct Case {
    const char* name;
    LinearProgram model;
    // The expected CasoSolucao: 0 for an optimum, 1 for unbounded, -1 for infeasible. The fields
    // below are read only when it is 0.
    int testCase;
    double objective;
    std::vector<double> x;       // empty: not checked
    std::vector<double> slack;   // empty: not checked
    std::vector<double> dual;    // empty: not checked
    std::vector<double> reduced; // empty: not checked
};

TEST(TableauSimplex, SmallModelsEndWithTheirOptimumOrVerdict)
{
    // Duals and reduced costs belong to the maximised form even when minimising: x1 + x2 >= 2
    // reports -1, since -1 * 2 = -2 is the maximum of -(x1 + x2). In the last case the second
    // slack is 4 - (-3) = 7, and x1 has reduced cost (-1)(-1) - (-3) = 4.
    const Case cases[] = {
        {"kinds =, <=, >= in that order", Model(false, {1, 2}, {{1, 1}, {1, 0}, {0, 1}}, {EQ, LE, GE}, {4, 3, 2}),
         0, 8, {0, 4}, {}, {}, {}},
        {"minimise x1 + x2 with x1 + x2 >= 2", Model(true, {1, 1}, {{1, 1}}, {GE}, {2}), 0, 2, {}, {0}, {-1}, {}},
        {"unbounded", Model(false, {1, 1}, {{1, -1}}, {LE}, {1}), 1, 0, {}, {}, {}, {}},
        {"infeasible", Model(false, {1, 1}, {{1, 1}, {1, 1}}, {LE, GE}, {1, 3}), -1, 0, {}, {}, {}, {}},
        {"no constraint, a positive cost", Model(false, {0, 1e-15L}, {}, {}, {}), 1, 0, {}, {}, {}, {}},
        {"no constraint, costs at most the tolerance", Model(false, {-1, 1e-17L}, {}, {}, {}), 0, 0, {0, 0}, {}, {},
         {}},
        {"negative right side", Model(true, {1}, {{-1}}, {LE}, {-2}), 0, 2, {2}, {0}, {}, {}},
        {"an \"=\" artificial driven out at the end of phase 1",
         Model(false, {-3, -1}, {{-1, 1}, {-2, 1}, {-1, 1}}, {EQ, GE, LE}, {4, -3, 4}), 0, -4, {0, 4}, {0, 7, 0},
         {-1, 0, 0}, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableauRun run;
        Solve(run, c.model);
        ASSERT_TRUE(run.Terminado);
        EXPECT_EQ(run.CasoSolucao, c.testCase);
        if (c.testCase != 0) continue;
        const TableauResults r = run.Results();
        EXPECT_NEAR(r.Objective, c.objective, 1e-15);
        for (size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(r.Value[j], c.x[j], 1e-15) << "x" << j + 1;
        for (size_t i = 0; i < c.slack.size(); ++i) EXPECT_NEAR(r.Slack[i], c.slack[i], 1e-15) << "slack " << i + 1;
        for (size_t i = 0; i < c.dual.size(); ++i) EXPECT_NEAR(r.DualPrice[i], c.dual[i], 1e-15) << "dual " << i + 1;
        for (size_t j = 0; j < c.reduced.size(); ++j)
            EXPECT_NEAR(r.ReducedCost[j], c.reduced[j], 1e-15) << "reduced " << j + 1;
    }
}

TEST(TableauSimplex, MinimisationKeepsTheMaximisedValueInTheTableau)
{
    TableauRun run;
    Solve(run, Model(true, {1, 1}, {{1, 1}}, {GE}, {2}));
    // The tableau maximises -(x1 + x2) and so ends at -2; ObjectiveValue turns the sign back for
    // the caller.
    EXPECT_EQ(run.Quadro[1][1], -2);
    EXPECT_EQ(run.ObjectiveValue(), 2);
}

TEST(TableauSimplex, RegroupingByExchangesAndTheEntryOrder)
{
    // Kinds >=, >=, <=: the exchanges give entry 3, entry 2, entry 1.
    TableauRun run;
    run.PreparaQuadro(Model(false, {1}, {{1}, {2}, {3}}, {GE, GE, LE}, {1, 2, 3}));
    // Original positions count from 0. Exchanging the "<=" entry with the first one moves that one
    // to the end, so the two ">=" entries swap their order; a stable sort would give 2, 0, 1.
    EXPECT_EQ(run.OrdemOriginal, (tVetor{2, 1, 0}));
    EXPECT_EQ(run.VetorB, (std::vector<Extended>{3, 2, 1}));
    EXPECT_EQ(run.Sinais, (std::vector<K>{LE, GE, GE}));
    EXPECT_EQ(run.EntryOfLogical(2), 2);
    // A negative right side turns the kind round before the regrouping.
    run.PreparaQuadro(Model(false, {1}, {{1}, {-1}}, {GE, GE}, {1, -4}));
    // -x1 >= -4 becomes x1 <= 4, and as a "<=" row it then moves ahead of the other entry.
    EXPECT_EQ(run.OrdemOriginal, (tVetor{1, 0}));
    EXPECT_EQ(run.MatrizA[0][0], 1);
    EXPECT_EQ(run.VetorB[0], 4);
}

TEST(TableauSimplex, RatioTieBrokenByTheLaterColumns)
{
    // Two rows limit column 1 at the same ratio 2.
    auto tableau = [](Extended a22) {
        // Index 0 is unused in both directions. Rows 2 and 3 are the two constraints, and the
        // result is the constraint's number, one less than its tableau row.
        tMatriz q(5, 4);
        q[2][1] = 2, q[2][2] = -1, q[2][3] = -1;
        // The tie is settled by the next column's entry divided by the size of the pivot entry,
        // the smaller quotient winning. The first row gives -1 / 1 = -1; the second gives a22 / 2,
        // so -3 yields -1.5 and wins.
        q[3][1] = 4, q[3][2] = -2, q[3][3] = a22;
        return q;
    };
    EXPECT_EQ(EscolheLinhaPivo(tableau(-1), 2, 2, 1), 1) << "column 2 ratio -0.5 against -1: the earlier row";
    EXPECT_EQ(EscolheLinhaPivo(tableau(-3), 2, 2, 1), 2) << "column 2 ratio -1.5 against -1: the later row";
    EXPECT_EQ(EscolheLinhaPivo(tableau(-2), 2, 2, 1), 1) << "every ratio equal: the earlier row";
    // Entries at or above minus the tolerance do not limit the column.
    tMatriz q(4, 3);
    // With its only entry inside the tolerance no row limits the column, and the result is 0.
    q[2][1] = 1, q[2][2] = -1e-16L;
    EXPECT_EQ(EscolheLinhaPivo(q, 1, 1, 1), 0);
}

TEST(TableauSimplex, LargestEntryAmongTheCandidates)
{
    tMatriz q(3, 5);
    q[1][2] = 2, q[1][3] = -5, q[1][4] = 2;
    tVetor cand{0, 1, 2, 3};
    // Row 0 is tableau row 1, and candidate k is read from column k + 1. The first of equal
    // entries wins, so column 1 beats column 3, both holding 2.
    BestEntry e = MaiorElementoLinha(q, 0, cand, 3, false);
    EXPECT_EQ(e.coluna, 1);
    EXPECT_EQ(e.valor, 2);
    // The last argument compares by size, yet the value comes back with its sign. With no
    // candidates, as below, both fields are 0.
    e = MaiorElementoLinha(q, 0, cand, 3, true);
    EXPECT_EQ(e.coluna, 2);
    EXPECT_EQ(e.valor, -5);
    e = MaiorElementoLinha(q, 0, cand, 0, false);
    EXPECT_EQ(e.coluna, 0);
    EXPECT_EQ(e.valor, 0);
}

TEST(TableauSimplex, RandomSmallModelsAgreeWithAnExactEnumeration)
{
    std::mt19937 gen(20261215);
    // Every draw comes from one generator, so adding, removing or reordering a call changes all
    // later models. The standard leaves this distribution's algorithm open, so another library may
    // produce different models.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int verdicts[3] = {0, 0, 0};
    for (int t = 0; t < 3000; ++t) {
        const int n = pick(1, 3), m = pick(0, 3);
        std::vector<std::vector<long long>> a(static_cast<size_t>(m), std::vector<long long>(static_cast<size_t>(n)));
        std::vector<long long> b(static_cast<size_t>(m)), c(static_cast<size_t>(n));
        std::vector<K> kinds(static_cast<size_t>(m));
        for (auto& v : c) v = pick(-4, 4);
        for (int i = 0; i < m; ++i) {
            // The kind is still drawn separately below, so a repeated row may be redundant or, as
            // "<=" with ">=", pin the row to equality.
            if (i > 0 && pick(0, 5) == 0) {
                a[i] = a[i - 1];  // a repeated row
                b[i] = b[i - 1];
            } else {
                for (auto& v : a[i]) v = pick(-3, 3);
                b[i] = pick(-4, 6);
            }
            // The cast relies on the three kinds having the values 0 to 2.
            kinds[i] = static_cast<K>(pick(0, 2));
        }
        std::vector<std::vector<Extended>> ae(static_cast<size_t>(m));
        for (int i = 0; i < m; ++i) ae[i].assign(a[i].begin(), a[i].end());
        LinearProgram p = Model(pick(0, 1) == 1, std::vector<Extended>(c.begin(), c.end()), ae, kinds,
                                std::vector<Extended>(b.begin(), b.end()));
        Q optimum;
        const int expected = ExactVerdict(p, a, b, c, optimum);
        TableauRun run;
        const int steps = Solve(run, p, 1000);
        SCOPED_TRACE(testing::Message() << "model " << t << " n " << n << " m " << m);
        ASSERT_TRUE(run.Terminado) << "no end after " << steps << " steps";
        ASSERT_EQ(run.CasoSolucao, expected);
        // Verdicts run from -1 to 1, hence the shift by one.
        ++verdicts[expected + 1];
        if (expected != 0) continue;
        const TableauResults r = run.Results();
        EXPECT_NEAR(static_cast<double>(r.Objective), optimum.D(), 1e-12);
        // The reported point satisfies every row and gives the objective.
        Extended obj = 0;
        // An optimum may be reached at several points, so the point is not compared with a stored
        // one. It is tested against the model's own rows, in the caller's order rather than the
        // regrouped one.
        for (int j = 0; j < n; ++j) {
            EXPECT_GE(r.Value[j], -1e-15L);
            obj += c[j] * r.Value[j];
        }
        EXPECT_NEAR(static_cast<double>(obj), optimum.D(), 1e-12);
        for (int i = 0; i < m; ++i) {
            Extended s = 0;
            for (int j = 0; j < n; ++j) s += a[i][j] * r.Value[j];
            if (kinds[i] == EQ) {
                EXPECT_NEAR(static_cast<double>(s), b[i], 1e-12) << "row " << i;
            } else if (kinds[i] == LE) {
                EXPECT_LE(s, b[i] + 1e-12L) << "row " << i;
            } else {
                EXPECT_GE(s, b[i] - 1e-12L) << "row " << i;
            }
        }
    }
    // Every verdict occurs often enough for the comparison to mean something.
    for (int v : verdicts) EXPECT_GT(v, 200);
}

}  // namespace
