#include "methods/fitting/LeastSquares.h"
#include "numeric/ExtendedMath.h"
#include "support/NumberFormats.h"
#include "numeric/Settings.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <utility>

using namespace fitting;
using V = std::vector<Extended>;

namespace {

// Rows of values, one row per input row of the table.
FitTable Table(const std::vector<V>& rows)
{
    // Reset takes the number of points first and the number of rows second. The point count comes
    // from the first row, so the list must not be empty and no later row may be shorter. FitTable
    // counts from 1 and the vectors from 0; the last row given holds Y.
    FitTable t;
    t.Reset(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int k = 1; k <= t.Rows(); ++k)
        for (int j = 1; j <= t.Points(); ++j) t.At(k, j) = rows[k - 1][j - 1];
    return t;
}

// Matrix cells are keyed by column and then row, so A.at({2, 1}) is the second cell of the first
// row. Both grids of a Build write into one instance, which lets the order list show how their
// cells interleave.
struct Grids {
    std::map<std::pair<int, int>, std::string> A;
    std::map<int, std::string> B;
    std::vector<std::string> order;  // "A t s" / "B s" in writing order
};

// A normal-equation grid as the window writes it: each number after its
// cell's label.
class NormalGrid : public TableSink {
public:
    NormalGrid(const LeastSquaresModel& model, const NumberFormat& format, Grids& g, bool rhs)
        : model_(model), format_(format), g_(g), rhs_(rhs)
    {
    }
    // The sink is called with the column first, while MatrixLabel wants the row first, hence the
    // swap. The order entries join column and row without a separator, so "A21" is column 2 of row
    // 1; the entries stay unambiguous only while both numbers have one digit.
    void SetNumber(int col, int row, Extended v) override
    {
        if (rhs_) {
            g_.B[row] = NormalCellText(model_.RhsLabel(row), format_(v));
            g_.order.push_back("B" + std::to_string(row));
        } else {
            g_.A[{col, row}] = NormalCellText(model_.MatrixLabel(row, col), format_(v));
            g_.order.push_back("A" + std::to_string(col) + std::to_string(row));
        }
    }
    void SetRowCount(int) override {}
    void SetColCount(int) override {}
    void SetText(int, int, std::string_view) override {}
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void Select(int, int) override {}

private:
    const LeastSquaresModel& model_;
    NumberFormat format_;
    Grids& g_;
    bool rhs_;
};

// The system is left in sys for the caller to solve; the return value holds only the texts the
// grids received. The two grids share g and differ only in the flag that picks matrix or
// right-hand-side labels.
Grids Build(const LeastSquaresModel& model, const FitTable& table, DenseSystem& sys,
            const NumberFormat& format = DefaultNumberFormat())
{
    Grids g;
    NormalGrid a(model, format, g, false), b(model, format, g, true);
    MontaEquacoesNormais(model, table, sys, &a, &b);
    return g;
}

// Counts the cells handed to a grid.
class CountingGrid : public NormalGrid {
public:
    // Two of these can share one counter, which then gives the total over the matrix and the
    // right-hand side. The rhs flag passed to the base has no effect, since the override below
    // neither labels nor formats a number.
    CountingGrid(const LeastSquaresModel& model, Grids& g, int& count)
        : NormalGrid(model, DefaultNumberFormat(), g, false), count_(count)
    {
    }
    void SetNumber(int, int, Extended) override { ++count_; }

private:
    int& count_;
};

const std::string S = "\u00E5";  // shows as the summation sign
const std::string P = "\u00AD";  // shows as the power arrow

// The tolerance is absolute near 0 and grows with the expected value: 1e-15 for 0, 3e-15 for 2.
// The comparison is made in double.
void Near(Extended got, Extended want, const char* what)
{
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(want), 1e-15 * (1 + std::fabs((double)want))) << what;
}

// The number format is program-wide state, so it is restored before and after each test. The table
// lies exactly on Y = 1 + 2*X1 - 0.5*X2: the second point gives 1 + 4 - 0.5 = 4.5. A fit with
// intercept must therefore return these three numbers with no residual.
class LeastSquares : public ::testing::Test {
protected:
    void SetUp() override { RestoreDefaultFormat(); }
    void TearDown() override { RestoreDefaultFormat(); }
    // (X1, X2, Y) = (1, 0, 3), (2, 1, 4.5), (3, 0, 7), (4, 1, 8.5)
    FitTable fitTable = Table({{1, 2, 3, 4}, {0, 1, 0, 1}, {3, 4.5L, 7, 8.5L}});
};

}  // namespace

TEST_F(LeastSquares, InterceptModelSumsLabelsAndFit)
{
    LinearWithIntercept model(2);
    DenseSystem sys;
    const Grids g = Build(model, fitTable, sys);
    const char* want[3][3] = {{"  N  |4", "\u00E5C1  |10", "\u00E5C2  |2"},
                              {"\u00E5C1  |10", "\u00E5C1\u00AD2|30", "\u00E5C1C2|6"},
                              {"\u00E5C2  |2", "\u00E5C2C1|6", "\u00E5C2\u00AD2|2"}};
    for (int s = 1; s <= 3; ++s)
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(g.A.at({t, s}), want[s - 1][t - 1]) << s << "," << t;
    EXPECT_EQ(g.B.at(1), S + "U   |23");
    EXPECT_EQ(g.B.at(2), S + "U C1|67");
    EXPECT_EQ(g.B.at(3), S + "U C2|13");
    // Row by row, each row's matrix cells before its right-hand side.
    EXPECT_EQ(g.order, (std::vector<std::string>{"A11", "A21", "A31", "B1", "A12", "A22", "A32", "B2", "A13", "A23",
                                                 "A33", "B3"}));
    V b;
    ASSERT_TRUE(EliminacaoGauss(sys, b));
    Near(b[0], 1, "b0");
    Near(b[1], 2, "b1");
    Near(b[2], -0.5L, "b2");
    std::vector<int> seen;
    // The fourth argument is the point count that enters R2. The callback must come once per
    // point, in table order.
    const Residuals r = ListaResiduos(model, fitTable, b, 4, [&](int j, Extended, Extended) { seen.push_back(j); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_LT(std::fabs(static_cast<double>(r.SSE)), 1e-30);
    Near(r.R2, 1, "R2");
    EXPECT_EQ(model.CoefficientLabel(1), "b0 :");
}

TEST_F(LeastSquares, ThroughOriginResidualsAndUncentredR2)
{
    LinearThroughOrigin model(2);
    DenseSystem sys;
    const Grids g = Build(model, fitTable, sys);
    EXPECT_EQ(g.A.at({1, 1}), S + "C1" + P + "2|30");
    EXPECT_EQ(g.A.at({2, 1}), S + "C1C2|6");
    EXPECT_EQ(g.A.at({1, 2}), S + "C2C1|6");
    EXPECT_EQ(g.A.at({2, 2}), S + "C2" + P + "2|2");
    EXPECT_EQ(g.B.at(1), S + "U C1|67");
    EXPECT_EQ(g.B.at(2), S + "U C2|13");
    V b;
    ASSERT_TRUE(EliminacaoGauss(sys, b));
    // The equations are 30*b1 + 6*b2 = 67 and 6*b1 + 2*b2 = 13. Three times the second taken from
    // the first leaves 12*b1 = 28, so b1 = 7/3 and b2 = (13 - 14)/2 = -0.5.
    Near(b[0], 7.0L / 3, "b1");
    Near(b[1], -0.5L, "b2");
    const Residuals r = ListaResiduos(model, fitTable, b, 4, [](int, Extended, Extended) {});
    const V want = {2.0L / 3, 1.0L / 3, 0, -1.0L / 3};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(static_cast<double>(r.Residual[j]), static_cast<double>(want[j]), 1e-15);
    Near(r.SSE, 2.0L / 3, "SSE");
    // Without an intercept R2 is measured against the plain sum of Y squared, 150.5, not the
    // centred one: 1 - (2/3)/150.5 = 899/903.
    Near(r.R2, 899.0L / 903, "R2");
    EXPECT_EQ(model.CoefficientLabel(1), "b1 :");
}

TEST_F(LeastSquares, SingularTablesFail)
{
    // One X row all zero, and X1 equal to X2 at every point.
    const std::vector<FitTable> tables = {Table({{1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}}),
                                          Table({{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 5}})};
    for (const FitTable& t : tables) {
        for (int kind = 0; kind < 2; ++kind) {
            LinearWithIntercept with(2);
            LinearThroughOrigin without(2);
            // The cast gives both arms of the conditional one common base type, so the reference
            // binds to the model itself. Both models are locals that outlive it.
            const LeastSquaresModel& model = kind == 0 ? static_cast<const LeastSquaresModel&>(with) : without;
            DenseSystem sys;
            Build(model, t, sys);
            // The marker value shows that a failed elimination leaves the caller's vector as it
            // was.
            V b = {42};
            EXPECT_FALSE(EliminacaoGauss(sys, b)) << kind;
            EXPECT_EQ(b, V{42});
        }
    }
    // Three equal points with a line: the second pivot is exactly 0.
    PolynomialFit line(1);
    DenseSystem sys;
    // Every sum is 3, so eliminating the first column leaves 3 - 3*3/3 = 0 as the second pivot.
    Build(line, Table({{1, 1, 1}, {1, 1, 1}}), sys);
    V b;
    EXPECT_FALSE(EliminacaoGauss(sys, b));
}

TEST_F(LeastSquares, FunctionLines)
{
    LinearWithIntercept with(3);
    // A zero coefficient drops its term and a coefficient of 1 drops its number, but -1 is written
    // out. The first term written carries no plus sign, whichever coefficient it belongs to.
    EXPECT_EQ(MontaTextoFuncao(with, {1.5L, 2, -0.5L, 1}, DefaultNumberFormat()), "A função linear é : 1,5  +2*X1  -0,5*X2  +X3");
    EXPECT_EQ(MontaTextoFuncao(with, {0, 0, 0, 0}, DefaultNumberFormat()), "A função linear é : ");
    EXPECT_EQ(MontaTextoFuncao(with, {-2, 0, 3, 0}, DefaultNumberFormat()), "A função linear é : -2  +3*X2");
    LinearThroughOrigin without(2);
    EXPECT_EQ(MontaTextoFuncao(without, {1, -1}, DefaultNumberFormat()), "A função linear é : X1  -1*X2");
    PolynomialFit poly(3);
    EXPECT_EQ(MontaTextoFuncao(poly, {1, -2.5L, 0, 1}, DefaultNumberFormat()), "A função polinômial é : 1  -2,5*X  +X^3");
    EXPECT_EQ(MontaTextoFuncao(poly, {0, 1, 2, 0}, DefaultNumberFormat()), "A função polinômial é : X  +2*X^2");
    EXPECT_EQ(MontaTextoFuncao(with, {1.5L, 2, -0.5L, 1}, PointFixedFormat(2)),
              "A função linear é : 1.50  +2.00*X1  -0.50*X2  +X3");
    // Another number writer, for the chart's formula.
    EXPECT_EQ(MontaTextoFuncao(poly, {1, -2.5L, 0, 1}, [](Extended v) { return FormataNumero(v) + "0"; }),
              "A função polinômial é : 10  -2,50*X  +X^3");
}

TEST_F(LeastSquares, PolynomialLabelsAndExactFits)
{
    PolynomialFit model(2);
    DenseSystem sys;
    const Grids g = Build(model, Table({{0, 1, 2}, {1, 1, 1}}), sys);
    EXPECT_EQ(g.A.at({1, 1}), "  N  |3");  // x = 0 counts 1 to the power 0
    EXPECT_EQ(g.A.at({2, 1}), S + "C   |3");
    // The cell at row s and column t sums x to the power s + t - 2; for x = 0, 1, 2 the squares
    // give 5 and the fourth powers 17. Short labels are padded to five characters so that the bars
    // line up.
    EXPECT_EQ(g.A.at({3, 1}), S + "C" + P + "2 |5");
    EXPECT_EQ(g.A.at({3, 3}), S + "C" + P + "4 |17");
    EXPECT_EQ(g.B.at(1), S + "U   |3");
    EXPECT_EQ(g.B.at(2), S + "UC  |3");
    EXPECT_EQ(g.B.at(3), S + "UC" + P + "2|5");
    // The sums by the format handed over.
    const Grids fixed = Build(model, Table({{0, 1, 2}, {1, 1, 1}}), sys, PointFixedFormat(1));
    EXPECT_EQ(fixed.A.at({3, 3}), S + "C" + P + "4 |17.0");
    EXPECT_EQ(fixed.B.at(2), S + "UC  |3.0");
    // Two-digit powers already fill five characters.
    EXPECT_EQ(PolynomialFit(10).MatrixLabel(6, 7), S + "C" + P + "11");

    struct Case {
        FitTable table;
        const char* line;
        Extended R2;
    };
    const std::vector<Case> cases = {
        {Table({{1, 2, 3}, {2, 3, 4}}), "A função polinômial é : 1  +X", 1},
        {Table({{1, 2, 3}, {1, 1, 1}}), "A função polinômial é : 1", 1},  // D = 0 and SSE = 0
        {Table({{1, 2, 3}, {0, 0, 0}}), "A função polinômial é : ", 1},
    };
    for (const Case& c : cases) {
        PolynomialFit line(1);
        DenseSystem s;
        Build(line, c.table, s);
        V b;
        ASSERT_TRUE(EliminacaoGauss(s, b)) << c.line;
        EXPECT_EQ(MontaTextoFuncao(line, b, DefaultNumberFormat()), c.line);
        // These small whole numbers leave no rounding, so SSE can be compared with exactly 0. For
        // the constant rows the centred denominator is 0 as well, and R2 is then 1.
        const Residuals r = ListaResiduos(line, c.table, b, 3, [](int, Extended, Extended) {});
        EXPECT_EQ(r.SSE, 0) << c.line;
        EXPECT_EQ(r.R2, c.R2) << c.line;
    }
}

TEST_F(LeastSquares, CoefficientOfDeterminationEdges)
{
    // A centred denominator of exactly 0 with SSE not 0 gives 0.
    LinearWithIntercept model(1);
    const FitTable t = Table({{1, 2}, {5, 5}});
    // The coefficients are given, not solved: Y = 4 misses both points by 1, so SSE is 2, while D
    // = 50 - 100/2 = 0.
    const Residuals r = ListaResiduos(model, t, {4, 0}, 2, [](int, Extended, Extended) {});
    EXPECT_EQ(r.SSE, 2);
    EXPECT_EQ(r.R2, 0);
    // The centred form divides Sy^2 by the count field's value.
    const Residuals q = ListaResiduos(model, Table({{1, 2}, {1, 3}}), {0, 1}, 2, [](int, Extended, Extended) {});
    // Y = X meets the first point and misses the second by 1.
    Near(q.SSE, 1, "SSE");
    Near(q.R2, 0.5L, "R2");  // D = 10 - 16/2 = 2
}

TEST_F(LeastSquares, FaultsAndCap)
{
    // x^4 overflows in the fourth cell of the second row: the cells before it
    // are written, that one is not.
    PolynomialFit model(3);
    DenseSystem sys;
    const FitTable t = Table({{1e1500L, 1}, {1, 1}});
    int written = 0;
    Grids g;
    CountingGrid a(model, g, written), b(model, g, written);
    EXPECT_THROW(MontaEquacoesNormais(model, t, sys, &a, &b), EOverflow);
    // The first row gives four matrix cells and its right-hand side, the second row the powers 1
    // to 3: 5 + 3 = 8. The next sum needs 1e6000, beyond the extended range of about 1.2e4932.
    EXPECT_EQ(written, 8);
    // A system beyond the solver's cap is refused before any cell.
    written = 0;
    const PolynomialFit big(5000);
    CountingGrid bigA(big, g, written), bigB(big, g, written);
    // This table would also overflow, at x^4 in the first row, but only after four cells. The
    // count of 0 is what tells the refusal from that fault.
    EXPECT_THROW(MontaEquacoesNormais(big, t, sys, &bigA, &bigB), Exception);
    EXPECT_EQ(written, 0);
}
