// The direct-systems run on the worked systems: transformations, pivots,
// exchanges, determinant, solution and the Gauss table, as the window would
// show them (the grids as the run writes them through its sinks, numbers
// written by the window's format).
#include "methods/linear/DirectSystems.h"
#include "LinearTestGrids.h"
#include "platform/FloatFaults.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace linear;

namespace {

// What the window shows: its grids as texts (numbers written by the
// window's format) and its memo and labels.
struct Screen {
    int n = 0;
    TextGrid a, b, x, q;
    std::vector<std::string> memo;
    std::string status = "Inicio", pivot = "Pivo =", det = "Valor do Determinante de A =";

    explicit Screen(const NumberFormat& f) : a(f), b(f), x(f), q(f) {}
    DirectSystemGrids Grids() { return {a, b, x, q}; }
    // The window lays the Gauss table out before a run that fills it.
    void LayOutTable()
    {
        q.cells.clear();
        q.rows = n + 1;
        q.current = {2, 1};
    }
    void Apply(const DirectStepOutput& o)
    {
        memo.insert(memo.end(), o.memo.begin(), o.memo.end());
        if (o.status) status = *o.status;
        if (o.pivot) pivot = *o.pivot;
        if (o.determinant) det = *o.determinant;
    }
    std::string Q(int c, int r) { return q(c, r); }
    std::string A(int c, int r) { return a(c, r); }
    std::string B(int r) { return b(1, r); }
    std::string X(int r) { return x(1, r); }
};

struct Solve {
    DirectSystemRun run;
    NumberFormat format;  // what the window hands every call and formats its grids with
    Screen screen;
    Solve(int n, DirectMethod m, std::vector<std::string> A, std::vector<std::string> B, bool table = true,
          const NumberFormat& f = DefaultNumberFormat())
        : format(f), screen(f)
    {
        screen.n = n;
        if (table) screen.LayOutTable();
        run.Start(n, m, A, B, table, screen.Grids());
    }
    // One step; the output is applied also when the step throws.
    void Step(bool table = true)
    {
        DirectStepOutput out;
        try {
            run.Step(table, format, screen.Grids(), out);
        } catch (...) {
            screen.Apply(out);
            throw;
        }
        screen.Apply(out);
    }
    int ToEnd(int limit = 10000)
    {
        int steps = 0;
        while (!run.Concluido() && steps < limit) {
            Step();
            ++steps;
        }
        return steps;
    }
};

}  // namespace

TEST(DirectSystems, GaussTwoByTwoStepByStepWithTable)
{
    Solve r(2, DirectMethod::Gauss, {"2", "1", "4", "3"}, {"3", "7"});
    r.Step();
    EXPECT_EQ(r.screen.memo, (std::vector<std::string>{"1) L2 = L1 * (-1) * (4 / 2) + L2"}));
    EXPECT_EQ(r.screen.A(1, 2), "0");
    EXPECT_EQ(r.screen.A(2, 2), "1");
    EXPECT_EQ(r.screen.B(2), "1");
    EXPECT_EQ(r.screen.status, "Passo:1");
    EXPECT_EQ(r.screen.pivot, "Pivo = 2");
    EXPECT_EQ(r.screen.det, "Valor do Determinante = 2");
    EXPECT_FALSE(r.run.Concluido());
    r.Step();
    EXPECT_EQ(r.screen.X(1), "1");
    EXPECT_EQ(r.screen.X(2), "1");
    EXPECT_EQ(r.screen.status, "Terminado.");
    EXPECT_EQ(r.screen.pivot, "");
    EXPECT_TRUE(r.run.Concluido());
    EXPECT_TRUE(r.run.HasSolution());
    // The table: the two equations read and the eliminated one.
    EXPECT_EQ(r.screen.q.rows, 4);
    EXPECT_EQ(r.screen.Q(1, 1), "");
    EXPECT_EQ((std::vector<std::string>{r.screen.Q(2, 1), r.screen.Q(3, 1), r.screen.Q(4, 1)}),
              (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(r.screen.Q(1, 2), "-2");
    EXPECT_EQ((std::vector<std::string>{r.screen.Q(2, 2), r.screen.Q(3, 2), r.screen.Q(4, 2)}),
              (std::vector<std::string>{"4", "3", "7"}));
    EXPECT_EQ(r.screen.Q(0, 3), "L3 :");
    EXPECT_EQ((std::vector<std::string>{r.screen.Q(2, 3), r.screen.Q(3, 3), r.screen.Q(4, 3)}),
              (std::vector<std::string>{"0", "1", "1"}));
    EXPECT_EQ(r.screen.Q(5, 3), "L2 + (-2) * L1");
    EXPECT_EQ(r.run.LinhaQuadro(2), 3);
    EXPECT_EQ(r.screen.q.current, (std::pair<int, int>{2, 3}));
}

TEST(DirectSystems, NumbersAreWrittenByTheFormatEachCallIsHanded)
{
    Solve r(2, DirectMethod::Gauss, {"2", "1", "4", "3"}, {"3", "7"}, true, PointFixedFormat(2));
    EXPECT_EQ(r.screen.Q(2, 1), "2.00");
    r.Step();
    // The memo quotes the element as the grid shows it (typed) and the pivot
    // by the format.
    EXPECT_EQ(r.screen.memo, (std::vector<std::string>{"1) L2 = L1 * (-1) * (4 / 2.00) + L2"}));
    EXPECT_EQ(r.screen.A(2, 2), "1.00");
    EXPECT_EQ(r.screen.pivot, "Pivo = 2.00");
    EXPECT_EQ(r.screen.det, "Valor do Determinante = 2.00");
    EXPECT_EQ(r.screen.Q(5, 3), "L2 + (-2.00) * L1");
    r.Step();
    EXPECT_EQ((std::vector<std::string>{r.screen.X(1), r.screen.X(2)}), (std::vector<std::string>{"1.00", "1.00"}));
}

TEST(DirectSystems, ExchangesChangeTheDeterminantsSign)
{
    {
        Solve r(2, DirectMethod::Gauss, {"0", "1", "1", "1"}, {"1", "2"});
        r.Step();
        EXPECT_EQ(r.screen.memo, (std::vector<std::string>{"1) Troca L1 por  L2"}));
        EXPECT_EQ(r.screen.det, "Valor do Determinante = -1");
        EXPECT_EQ(r.screen.status, "Terminado.");
        EXPECT_EQ(r.screen.X(1), "1");
        EXPECT_EQ(r.screen.X(2), "1");
        EXPECT_EQ(r.screen.Q(5, 1), "Troca de L1 por  L2");
        EXPECT_EQ(r.screen.Q(5, 2), "Troca de L2 por  L1");
        // The rows' contents went with the exchange.
        EXPECT_EQ(r.screen.Q(2, 1), "1");
        EXPECT_EQ(r.screen.Q(2, 2), "0");
    }
    {
        Solve r(3, DirectMethod::Gauss, {"0", "1", "0", "0", "0", "1", "1", "0", "0"}, {"1", "2", "3"});
        r.ToEnd();
        EXPECT_EQ(r.screen.memo, (std::vector<std::string>{"1) Troca L1 por  L3", "2) Troca L2 por  L3"}));
        EXPECT_EQ(r.screen.det, "Valor do Determinante = 1");
        EXPECT_EQ(r.screen.status, "Terminado.");
        // x = (3, 1, 2): row 1 of A picks x2, row 2 x3, row 3 x1.
        EXPECT_EQ(r.screen.X(1), "3");
        EXPECT_EQ(r.screen.X(2), "1");
        EXPECT_EQ(r.screen.X(3), "2");
        // The notes go with the rows' contents; a second note follows the
        // first after " | ".
        EXPECT_EQ(r.screen.Q(6, 1), "Troca de L1 por  L3");
        EXPECT_EQ(r.screen.Q(6, 2), "Troca de L3 por  L1 | Troca de L2 por  L3");
        EXPECT_EQ(r.screen.Q(6, 3), "Troca de L3 por  L2");
    }
}

TEST(DirectSystems, PartialPivotingTakesTheFirstLargestAndWritesNoDeterminant)
{
    Solve r(3, DirectMethod::PartialPivoting, {"1", "1", "1", "-3", "1", "2", "3", "2", "1"}, {"3", "0", "6"});
    r.Step();
    EXPECT_EQ(r.run.LinhaPivo(1), 2);
    EXPECT_EQ(r.screen.pivot, "Pivo = -3");
    EXPECT_EQ(r.screen.memo.back(), "1) L1 = L2 * (-1) * (1 / -3) + L1");
    EXPECT_EQ(r.screen.det, "");
    r.ToEnd();
    EXPECT_EQ(r.screen.status, "Terminado.");
    EXPECT_EQ(r.screen.det, "");
    // Solution of the system: (1, -1, 3) gives B (3, 2, 4)... check by values.
    const Extended x1 = r.run.VetX(1), x2 = r.run.VetX(2), x3 = r.run.VetX(3);
    EXPECT_NEAR(static_cast<double>(x1 + x2 + x3), 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(-3 * x1 + x2 + 2 * x3), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(3 * x1 + 2 * x2 + x3), 6, 1e-15);
}

TEST(DirectSystems, CompletePivotingWritesXInTheOrderOfTheUnknowns)
{
    // The largest element is in column 2, so the first stage solves for x2.
    Solve r(2, DirectMethod::CompletePivoting, {"1", "4", "2", "1"}, {"9", "4"}, false);
    r.Step();
    EXPECT_EQ(r.run.LinhaPivo(1), 1);
    EXPECT_EQ(r.run.ColunaPivo(1), 2);
    r.ToEnd();
    EXPECT_EQ(r.screen.status, "Terminado.");
    EXPECT_EQ(r.screen.X(1), "1");
    EXPECT_EQ(r.screen.X(2), "2");
}

TEST(DirectSystems, ARowAlreadyZeroInThePivotColumnGetsNoStep)
{
    for (DirectMethod m : {DirectMethod::Jordan, DirectMethod::Gauss, DirectMethod::PartialPivoting, DirectMethod::CompletePivoting}) {
        Solve r(3, m, {"2", "0", "0", "0", "3", "0", "4", "0", "5"}, {"2", "3", "9"}, false);
        r.ToEnd();
        EXPECT_EQ(r.screen.status, "Terminado.") << static_cast<int>(m);
        for (const std::string& line : r.screen.memo)
            EXPECT_FALSE(line.find(") L2 = L") != std::string::npos && line.find("* (-1)") != std::string::npos)
                << line;
        EXPECT_NEAR(static_cast<double>(r.run.VetX(1)), 1, 1e-18);
        EXPECT_NEAR(static_cast<double>(r.run.VetX(2)), 1, 1e-18);
        EXPECT_NEAR(static_cast<double>(r.run.VetX(3)), 1, 1e-18);
    }
}

TEST(DirectSystems, JordanNormalisesOneRowPerStepAndPassesOverDiagonalsOfOne)
{
    Solve r(2, DirectMethod::Jordan, {"2", "1", "4", "3"}, {"3", "7"});
    r.ToEnd();
    EXPECT_EQ(r.screen.memo, (std::vector<std::string>{"1) L2 = L1 * (-1) * (4 / 2) + L2",
                                                       "2) L1 = L2 * (-1) * (1 / 1) + L1",
                                                       "3) L1 = L1 / (2)"}));
    EXPECT_EQ(r.screen.status, "Terminado.");
    EXPECT_EQ(r.run.NumPasso(), 4);  // the fourth step finds nothing left to divide
    EXPECT_EQ(r.screen.X(1), "1");
    EXPECT_EQ(r.screen.X(2), "1");
    EXPECT_EQ(r.run.LinhaNorm(), 1);
    // Table: 2 read, 2 eliminations, 1 normalisation.
    EXPECT_EQ(r.screen.q.rows, 6);
    EXPECT_EQ(r.screen.Q(5, 5), "L4 / (2)");
    EXPECT_EQ(r.screen.Q(1, 4), "0,5");
}

TEST(DirectSystems, SingularSystemsEndWithoutSolution)
{
    // Empty grids: every cell becomes "0" and the first step ends the run.
    for (DirectMethod m : {DirectMethod::Jordan, DirectMethod::Gauss, DirectMethod::PartialPivoting, DirectMethod::CompletePivoting}) {
        Solve r(3, m, std::vector<std::string>(9), std::vector<std::string>(3), false);
        EXPECT_EQ(r.screen.a.Written(), 9u);
        EXPECT_EQ(r.screen.A(2, 3), "0");
        EXPECT_EQ(r.screen.B(3), "0");
        r.Step();
        EXPECT_TRUE(r.run.Concluido()) << static_cast<int>(m);
        EXPECT_EQ(r.screen.status, "Terminado. Sem Solução.");
        EXPECT_EQ(r.screen.x.Written(), 0u);
    }
    // A zero diagonal that reaches the final stage: no solution, no division.
    for (DirectMethod m : {DirectMethod::Jordan, DirectMethod::Gauss}) {
        Solve r(2, m, {"0", "0", "0", "1"}, {"1", "1"}, false);
        r.ToEnd();
        EXPECT_EQ(r.screen.status, "Terminado. Sem Solução.") << static_cast<int>(m);
        EXPECT_EQ(r.screen.det, "Valor do Determinante = 0");
        EXPECT_EQ(r.screen.x.Written(), 0u);
        EXPECT_FALSE(r.run.HasSolution());
    }
    // A zero determinant found after an elimination.
    Solve r(2, DirectMethod::Gauss, {"1", "2", "2", "4"}, {"1", "1"}, false);
    r.Step();
    EXPECT_EQ(r.screen.status, "Terminado. Sem Solução.");
    EXPECT_EQ(r.screen.det, "Valor do Determinante = 0");
    EXPECT_TRUE(r.run.Concluido());
}

TEST(DirectSystems, TextsKeepWhatTheUserTypedUntilAStepRewritesThem)
{
    Solve r(2, DirectMethod::Gauss, {"2,0", "1", "4,00", "x"}, {"3", "7"});
    EXPECT_EQ(r.screen.A(2, 2), "0");  // not a number: counts as 0
    r.Step();
    EXPECT_EQ(r.screen.memo.front(), "1) L2 = L1 * (-1) * (4,00 / 2) + L2");
    EXPECT_EQ(r.run.MatAOriginal(2, 1), 4);
    EXPECT_EQ(r.run.MatAOriginal(2, 2), 0);
}

TEST(DirectSystems, AnOverflowLeavesTheRunToTryTheSameRowAgain)
{
    Solve r(2, DirectMethod::Gauss, {"1E-4000", "1E4000", "1", "1"}, {"1", "1"}, false);
    EXPECT_THROW(r.Step(), EOverflow);
    EXPECT_EQ(r.run.NumPasso(), 0);
    EXPECT_TRUE(r.screen.memo.empty());
    EXPECT_EQ(r.run.MatA(2, 2), 1);
    EXPECT_THROW(r.Step(), EOverflow);
    EXPECT_EQ(r.run.NumPasso(), 0);
}

TEST(DirectSystems, TableBoundCountsEveryRowARunCanAdd)
{
    EXPECT_EQ(GaussTableMaxRows(3, DirectMethod::Jordan), 13);
    EXPECT_EQ(GaussTableMaxRows(3, DirectMethod::Gauss), 7);
    // Jordan on a full 3 x 3: 6 eliminations and 3 normalisations at most.
    Solve r(3, DirectMethod::Jordan, {"2", "1", "1", "1", "3", "2", "1", "0", "0"}, {"4", "5", "6"});
    r.ToEnd();
    EXPECT_EQ(r.screen.status, "Terminado.");
    EXPECT_LE(r.screen.q.rows, 13);
    EXPECT_GE(r.screen.q.rows, 4 + 6);
}
