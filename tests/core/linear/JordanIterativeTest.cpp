// Jordan's inversion step by step and the three iterative methods on the
// worked systems, with their refusals, stop criteria and the table cap.
#include "methods/linear/IterativeSystems.h"
#include "methods/linear/JordanInverse.h"
#include "LinearTestGrids.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"
#include <gtest/gtest.h>
#include <map>

using namespace linear;

namespace {

// Drives the step-by-step inversion and the iterative solver through in-memory grids and checks
// the texts, values and state they leave behind. For the inversion, Start loads the order and A,
// then each Step hands the run the current format and both grids and folds its report into memo,
// status and det. For the iterative methods, Start must accept the system before Iterate is
// called, and each accepted iteration adds a table column until Concluido turns true. Matrices are
// given as row-by-row lists of cell texts, while grid cells are addressed by (column, row).
struct Inverse {
    JordanInverseRun run;
    // Declared before the grids because their initialisers read it, and members are initialised in
    // declaration order.
    NumberFormat format = DefaultNumberFormat();
    TextGrid a{format}, a1{format};
    std::vector<std::string> memo;
    std::string status, det;
    bool inverseShown = false;
    int n;
    Inverse(int order, std::vector<std::string> A) : n(order)
    {
        // Start comes first; the loop then writes the identity over whatever A1 holds, so the
        // first step meets the starting state of the window.
        run.Start(n, A, a, a1);
        // The window shows the identity in A1.
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) a1.SetText(j, i, i == j ? "1" : "0");
    }
    // Merges one step's output: memo lines pile up, status and det change only when the step
    // supplies them, and inverseShown stays true once set.
    void Apply(const InverseStepOutput& o)
    {
        memo.insert(memo.end(), o.memo.begin(), o.memo.end());
        if (o.status) status = *o.status;
        if (o.determinant) det = *o.determinant;
        inverseShown = inverseShown || o.inverseShown;
    }
    void Step()
    {
        InverseStepOutput o;
        // Each TextGrid formats numbers with its own copy of the format, so a format changed after
        // construction must reach both grids before the step writes cells.
        a.format = a1.format = format;
        run.Step(format, a, a1, o);
        Apply(o);
    }
    // Returns the number of steps taken. The bound of 1000 turns a run that never concludes into a
    // failed expectation instead of a hang.
    int ToEnd()
    {
        int s = 0;
        while (!run.Concluido() && s < 1000) {
            Step();
            ++s;
        }
        return s;
    }
    std::string A1(int c, int r) { return a1(c, r); }
    std::string A(int c, int r) { return a(c, r); }
    // Every data cell of A1 is empty.
    bool A1Empty() const
    {
        // The constructor wrote all n x n cells, so finding only empty texts means the run has
        // cleared them.
        for (const auto& [cell, text] : a1.cells)
            if (!text.empty()) return false;
        return true;
    }
};

// The grids of the iterative window.
struct IterativeScreen {
    NumberFormat format = DefaultNumberFormat();
    TextGrid a{format}, b{format}, x{format}, it{format};
    IterativeGrids Grids() { return {a, b, x, it}; }
};

}  // namespace

TEST(JordanInverse, TwoByTwoStepByStep)
{
    // Worked by hand: row 2 minus 2 times row 1 turns A into (2, 1; 0, 1) and A1 into (1, 0; -2,
    // 1). Row 1 minus row 2 gives (2, 0) and (3, -1), and halving it gives (1, 0) and (1,5; -0,5).
    Inverse v(2, {"2", "1", "4", "3"});
    v.Step();
    EXPECT_EQ(v.memo.back(), "1) L2 = L1 * (-1) * (4/2) + L2");
    // The determinant is reported once the part below the diagonal is zero: 2 * 1 = 2, before row
    // 1 is cleared.
    EXPECT_EQ(v.det, "Valor do Determinante de A = 2");
    v.Step();
    EXPECT_EQ(v.memo.back(), "2) L1 = L2 * (-1) * (1/1) + L1");
    v.Step();
    EXPECT_EQ(v.memo.back(), "3) L1 = L1 / (2)");
    // The second pivot is already 1 and needs no division line, so the fourth step adds nothing to
    // the memo and only ends the run.
    EXPECT_FALSE(v.run.Concluido());
    v.Step();
    EXPECT_EQ(v.memo.size(), 3u);
    EXPECT_EQ(v.status, "Terminado.");
    EXPECT_TRUE(v.inverseShown);
    EXPECT_EQ((std::vector<std::string>{v.A(1, 1), v.A(2, 1), v.A(1, 2), v.A(2, 2)}),
              (std::vector<std::string>{"1", "0", "0", "1"}));
    EXPECT_EQ((std::vector<std::string>{v.A1(1, 1), v.A1(2, 1), v.A1(1, 2), v.A1(2, 2)}),
              (std::vector<std::string>{"1,5", "-0,5", "-2", "1"}));
    EXPECT_EQ(v.run.NumPasso(), 0);
}

TEST(JordanInverse, NumbersAreWrittenByTheFormatEachStepIsHanded)
{
    Inverse v(2, {"2", "1", "4", "3"});
    v.format = PointFixedFormat(2);
    v.ToEnd();
    EXPECT_EQ(v.det, "Valor do Determinante de A = 2.00");
    EXPECT_EQ(v.memo.back(), "3) L1 = L1 / (2.00)");
    EXPECT_EQ((std::vector<std::string>{v.A1(1, 1), v.A1(2, 1), v.A1(1, 2), v.A1(2, 2)}),
              (std::vector<std::string>{"1.50", "-0.50", "-2.00", "1.00"}));
}

TEST(JordanInverse, PermutationIsItsOwnInverse)
{
    // Exchanging rows 1 and 3 already gives the identity, so the second step just finishes. The
    // single exchange makes the determinant -1.
    Inverse v(3, {"0", "0", "1", "0", "1", "0", "1", "0", "0"});
    v.Step();
    EXPECT_EQ(v.memo, (std::vector<std::string>{"1) Troca L1 por  L3"}));
    EXPECT_FALSE(v.run.Concluido());
    v.Step();
    EXPECT_EQ(v.det, "Valor do Determinante de A = -1");
    EXPECT_EQ(v.status, "Terminado.");
    EXPECT_EQ(v.memo.size(), 1u);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(v.run.MatExtensao(i, j), v.run.MatAOriginal(i, j));
}

TEST(JordanInverse, SingularMatricesEndWithoutInverse)
{
    struct Case {
        int n;
        std::vector<std::string> a;
        const char* status;
        int steps;
    };
    // The three inputs with a row of zeros expect the longer message. The other two expect "Sem
    // Inversa.": (1, 2; 2, 4) gets its zero row only by elimination, and (0, 1; 0, 1) has no pivot
    // in column 1.
    for (const Case& c : {Case{2, {"1", "2", "2", "4"}, "Terminado. Sem Inversa.", 1},
                          Case{2, {"1", "1", "0", "0"}, "Terminado. Não Existe Matriz Inversa.", 1},
                          Case{1, {"0"}, "Terminado. Não Existe Matriz Inversa.", 1},
                          Case{2, {"0", "0", "0", "1"}, "Terminado. Não Existe Matriz Inversa.", 1},
                          Case{2, {"0", "1", "0", "1"}, "Terminado. Sem Inversa.", 1}}) {
        Inverse v(c.n, c.a);
        EXPECT_EQ(v.ToEnd(), c.steps) << c.status;
        EXPECT_EQ(v.status, c.status);
        EXPECT_EQ(v.det, "Valor do Determinante de A = 0");
        EXPECT_TRUE(v.A1Empty());
        EXPECT_FALSE(v.run.HasInverse());
    }
    // No division line for a zero diagonal.
    Inverse zero(1, {"0"});
    zero.ToEnd();
    EXPECT_TRUE(zero.memo.empty());
}

TEST(JordanInverse, OrderOne)
{
    // With order 1 the division and the end fall in the same step, unlike the 2 x 2 case, where
    // the end takes a step of its own.
    Inverse v(1, {"5"});
    EXPECT_EQ(v.ToEnd(), 1);
    EXPECT_EQ(v.memo, (std::vector<std::string>{"1) L1 = L1 / (5)"}));
    EXPECT_EQ(v.det, "Valor do Determinante de A = 5");
    EXPECT_EQ(v.A1(1, 1), "0,2");
    EXPECT_EQ(v.status, "Terminado.");
}

TEST(Iterative, FirstIterationOfEachMethod)
{
    // The system is 4 x1 + x2 = 1 and x1 + 3 x2 = 2, started from zero.
    const std::vector<std::string> A{"4", "1", "1", "3"}, B{"1", "2"}, X{"0", "0"};
    struct Case {
        IterativeMethod m;
        Extended w;
        Extended x1, x2;
    };
    // Jacobi takes x2 = 2/3 from the old x1 = 0, Gauss-Seidel (2 - 0.25)/3 from the new one. With
    // w = 1.5, x1 = 1.5 * 0.25 = 0.375, but x2 = 1.5 * (2 - 0.25)/3 = 0.875: its sum uses x1
    // before relaxation, not 0.375.
    for (const Case& c : {Case{IterativeMethod::Jacobi, 1, 0.25L, 2.0L / 3},
                          Case{IterativeMethod::GaussSeidel, 1, 0.25L, 1.75L / 3},
                          Case{IterativeMethod::Relaxation, 1, 0.25L, 1.75L / 3},
                          Case{IterativeMethod::Relaxation, 1.5L, 0.375L, 0.875L}}) {
        IterativeRun run;
        IterativeScreen g;
        IterationOutput out;
        ASSERT_TRUE(run.Start(2, c.m, A, B, X, g.Grids(), out));
        out = {};
        run.Iterate(c.m, 1, 0.0001L, c.w, g.Grids(), out);
        // Neighbouring doubles of this size lie further apart than 1e-18, so both sides must round
        // to the same double.
        EXPECT_NEAR(static_cast<double>(run.XAntigo(1)), static_cast<double>(c.x1), 1e-18);
        EXPECT_NEAR(static_cast<double>(run.XAntigo(2)), static_cast<double>(c.x2), 1e-18);
        // Column 0 holds captions, column 1 the initial values and column 2 the first iteration.
        EXPECT_EQ(g.it.cols, 3);
        EXPECT_EQ(*out.status, "Etapa: Iteração=1");
        // Gauss-Seidel and relaxation leave x(1) of the initial column empty.
        const bool empty1 = c.m != IterativeMethod::Jacobi;
        // The count is needed because the grid returns an empty string for a cell that was never
        // written too.
        EXPECT_EQ(g.it.cells.count({1, 1}) == 1 && g.it(1, 1).empty(), empty1);
        EXPECT_EQ(g.it.numbers.count({1, 1}) == 1, !empty1);
        // The criterion's value under the new column: |x(2) - 0| for Jacobi.
        ASSERT_EQ(g.it.numbers.count({2, 3}), 1u);
        if (c.m == IterativeMethod::Jacobi) {
            EXPECT_EQ((g.it.numbers[{2, 3}]), c.x2);
        }
        int k = 1;
        // The exact solution is (1/11, 7/11). The bound of 200 stops the loop if the criterion is
        // never met, and the assertion after it reports that.
        while (!run.Concluido() && k < 200) {
            out = {};
            run.Iterate(c.m, 1, 0.0001L, c.w, g.Grids(), out);
            ++k;
        }
        ASSERT_TRUE(run.Concluido());
        EXPECT_EQ(*out.status, "Etapa: Iteração=" + std::to_string(k) + " <<FIM.>> ");
        EXPECT_NEAR(static_cast<double>(run.XAntigo(1)), 1.0 / 11, 1e-4);
        EXPECT_NEAR(static_cast<double>(run.XAntigo(2)), 7.0 / 11, 1e-4);
    }
}

TEST(Iterative, ConvergenceTestByRowOrColumn)
{
    struct Case {
        std::vector<std::string> a;
        bool passes;
    };
    // The expectations fit a test made index by index, by row or by column. (3, 4; 1, 2) passes
    // because column 1 has 3 >= 1 and row 2 has 2 >= 1, although neither all rows nor all columns
    // pass. Equality is enough, yet a zero diagonal is refused.
    for (const Case& c : {Case{{"1", "2", "3", "4"}, false}, Case{{"3", "4", "1", "2"}, true},
                          Case{{"2", "2", "2", "2"}, true}, Case{{"0", "0", "0", "1"}, false}}) {
        IterativeRun run;
        IterativeScreen g;
        IterationOutput out;
        EXPECT_EQ(run.Start(2, IterativeMethod::Jacobi, c.a, {"1", "1"}, {"0", "0"}, g.Grids(), out), c.passes);
        if (!c.passes) {
            EXPECT_EQ(*out.status, kConvergenceTestFailed);
        }
    }
}

TEST(Iterative, CriteriaCompareWithLessOrEqual)
{
    // Jacobi on a diagonal system converges in one step to x = b / d; the
    // second iteration changes nothing, so criterion 1 gives exactly 0.
    IterativeRun run;
    IterativeScreen g;
    IterationOutput out;
    ASSERT_TRUE(run.Start(2, IterativeMethod::Jacobi, {"2", "0", "0", "4"}, {"1", "1"}, {"0", "0"}, g.Grids(), out));
    out = {};
    run.Iterate(IterativeMethod::Jacobi, 1, 0.5L, 1, g.Grids(), out);  // d = (0,5; 0,25): 0,5 <= 0,5
    EXPECT_TRUE(run.Concluido());
    EXPECT_EQ((g.it.numbers[{2, 3}]), 0.5L);
    // Criterion 2 with a component that is exactly 0 divides by 1E-20.
    IterativeRun r2;
    IterativeScreen g2;
    // The equation 2x = 0 started at 1 gives x = 0, a change of 1. Divided by 1E-20 that is 1E20,
    // far above the tolerance of 1.
    ASSERT_TRUE(r2.Start(1, IterativeMethod::Jacobi, {"2"}, {"0"}, {"1"}, g2.Grids(), out));
    out = {};
    r2.Iterate(IterativeMethod::Jacobi, 2, 1, 1, g2.Grids(), out);
    EXPECT_EQ(g2.it(2, 2), "1E20");
    EXPECT_FALSE(r2.Concluido());
}

TEST(Iterative, RelaxationFactorIsClamped)
{
    // The factor is kept strictly between 0 and 2; values on or beyond an end move to the nearest
    // permitted one.
    EXPECT_EQ(ClampRelaxation(0), 1E-10L);
    EXPECT_EQ(ClampRelaxation(-3), 1E-10L);
    EXPECT_EQ(ClampRelaxation(2), 1.9999999999L);
    EXPECT_EQ(ClampRelaxation(1.5L), 1.5L);
}

TEST(Iterative, TableCapEndsTheRunWithItsMessage)
{
    IterativeRun run;
    IterativeScreen g;
    IterationOutput out;
    // The two equations contradict each other and Jacobi keeps changing by 2, so the criterion
    // cannot end the run before the table is full.
    ASSERT_TRUE(run.Start(2, IterativeMethod::Jacobi, {"1", "1", "1", "1"}, {"1", "2"}, {"0", "0"}, g.Grids(), out));
    // 4 rows: 5 columns fit in 20 cells, the sixth does not.
    for (int k = 1; k <= 3; ++k) run.Iterate(IterativeMethod::Jacobi, 1, 0.0001L, 1, g.Grids(), out, 20);
    try {
        run.Iterate(IterativeMethod::Jacobi, 1, 0.0001L, 1, g.Grids(), out, 20);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kIterationTableFull);
    }
    // The refused iteration is not counted, in contrast to one that fails in its arithmetic.
    EXPECT_EQ(run.Iteracao(), 3);
}

// A fault in iteration k counts the iteration: its column is laid out with
// the components computed before the fault, the run keeps the last complete
// iterate, and the next iteration is k + 1, from that iterate.
TEST(Iterative, AFaultCountsItsIterationAndKeepsTheLastCompleteIterate)
{
    struct Case {
        const char* name;
        IterativeMethod m;
        std::vector<std::string> a, b;
        int computedRows;  // components written before the fault
    };
    // The quotient 1E10 / 1E-4930 = 1E4940 exceeds the Extended range of about 1E4932, while the
    // divisor itself is still a nonzero number.
    for (const Case& c : {Case{"Jacobi, second component", IterativeMethod::Jacobi, {"1", "0", "0", "1E-4930"},
                               {"1", "1E10"}, 1},
                          Case{"Gauss-Seidel, first component", IterativeMethod::GaussSeidel,
                               {"1E-4930", "0", "0", "1"}, {"1E10", "1"}, 0}}) {
        IterativeRun run;
        IterativeScreen g;
        IterationOutput out;
        ASSERT_TRUE(run.Start(2, c.m, c.a, c.b, {"0", "0"}, g.Grids(), out)) << c.name;
        // The second pass starts from the same kept iterate, so it meets the same fault, one
        // column further on.
        for (int k = 1; k <= 2; ++k) {
            out = {};
            EXPECT_THROW(run.Iterate(c.m, 1, 0.0001L, 1, g.Grids(), out), EOverflow) << c.name;
            EXPECT_EQ(run.Iteracao(), k) << c.name;
            EXPECT_FALSE(run.Concluido()) << c.name;
            EXPECT_EQ(*out.status, "Etapa: Iteração=" + std::to_string(k)) << c.name;
            EXPECT_EQ(g.it.cols, k + 2) << c.name;
            EXPECT_EQ(g.it(k + 1, 0), IterationCaption(k)) << c.name;
            // The criterion was never reached, so its row shows a dash instead of a number.
            EXPECT_EQ(g.it(k + 1, 3), "-") << c.name;
            int written = 0;
            // The map is ordered by column, then row, so matching the row with the running count
            // proves that the filled rows are 1, 2 and so on without a gap.
            for (const auto& [cell, value] : g.it.numbers)
                if (cell.first == k + 1) {
                    ++written;
                    EXPECT_EQ(cell.second, written) << c.name;
                    EXPECT_EQ(value, 1) << c.name;
                }
            EXPECT_EQ(written, c.computedRows) << c.name;
            // Jacobi had already computed x1 = 1 in this iteration, yet the kept iterate must
            // still be the initial zero.
            EXPECT_EQ(run.XAntigo(1), 0) << c.name;
            EXPECT_EQ(run.XAntigo(2), 0) << c.name;
        }
    }
}
