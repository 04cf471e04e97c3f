/*
 * Tabulates a function over evenly spaced points and checks the rows, the running sum and product,
 * and the ways a run can end. TabulateFunction evaluates the points in order, appends a row when
 * the table callback returns true, and updates Totals. A run that is stopped, refused or broken
 * off by a fault leaves the rows and totals reached so far. The layout functions prepare the
 * header and first row beforehand.
 */
#include "methods/utilities/FunctionTable.h"
#include "platform/Exceptions.h"
#include "support/RecordingTableSink.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <vector>

namespace {

using namespace functiontable;
using Texts = std::vector<std::string>;

const std::function<bool()> kTable = [] { return true; };
const std::function<bool()> kNoTable = [] { return false; };
Unwatched kNeverStops;

TEST(FunctionTableTest, LayoutsOfANewWindowAndOfACalculation)
{
    RecordingTableSink s;
    s.SetColCount(3);
    LayOutNewTable(s);
    ASSERT_EQ(s.RowCount(), 6);
    EXPECT_EQ(s.Row(0), (Texts{"Pontos:", "  Xi = ", "  Yi = F(Xi) = "}));
    EXPECT_EQ(s.Row(1), (Texts{" i = 1 - ", "", ""}));
    EXPECT_EQ(s.Row(5), (Texts{" i = 5 - ", "", ""}));
    // A leftover value in row 4: the layout for a calculation must cut the table back to the
    // header and one blank row, so old results cannot remain below the new ones.
    s.SetText(2, 4, "7");
    LayOutRunTable(s);
    ASSERT_EQ(s.RowCount(), 2);
    EXPECT_EQ(s.Row(1), (Texts{"  i = 1 - ", "", ""}));
    EXPECT_EQ(s.selCol, 1);
    EXPECT_EQ(s.selRow, 1);
}

TEST(FunctionTableTest, TabulatesTheWorkedExampleWithItsTotals)
{
    RecordingTableSink s;
    s.SetColCount(3);
    LayOutRunTable(s);
    Totals t;
    // The axis holds the number of points, the first x, the last x and the step.
    TabulateFunction(s, Axis{5, 0, 1, 0.25L}, [](Extended x) { return x * x + 2; }, kTable,
                                 kNeverStops, t);
    ASSERT_EQ(s.RowCount(), 6);
    EXPECT_EQ(s.Column(1), (Texts{"", "0", "0,25", "0,5", "0,75", "1"}));
    EXPECT_EQ(s.Column(2), (Texts{"", "2", "2,0625", "2,25", "2,5625", "3"}));
    EXPECT_EQ(s.Cell(0, 5), "  i = 5 - ");
    // 2 + 2.0625 + 2.25 + 2.5625 + 3 = 11.875. These values, their sum and their product are exact
    // in binary, so the totals can be compared for equality.
    EXPECT_EQ(t.sum, 11.875L);
    EXPECT_EQ(t.product, 71.349609375L);
    EXPECT_FALSE(t.sumDropped || t.productDropped);

    // Without the table only the totals come out.
    RecordingTableSink u;
    u.SetColCount(3);
    LayOutRunTable(u);
    Totals tu;
    TabulateFunction(u, Axis{5, 0, 1, 0.25L}, [](Extended x) { return x * x + 2; }, kNoTable, kNeverStops, tu);
    EXPECT_EQ(u.RowCount(), 2);
    EXPECT_EQ(u.Row(1), (Texts{"  i = 1 - ", "", ""}));
    EXPECT_EQ(tu.sum, 11.875L);
}

TEST(FunctionTableTest, TheLastAbscissaIsXFinalItselfAndTheOthersComeFromTheStep)
{
    const Extended h = (0.7L - 0.1L) / 6;
    std::vector<Extended> xs;
    RecordingTableSink s;
    s.SetColCount(3);
    Totals t;
    // Each x is computed as first + i * step instead of by repeated addition, which would pile up
    // rounding errors. The last point takes 0.7 itself, because 0.1 + 6 * h need not round to it.
    TabulateFunction(s, Axis{7, 0.1L, 0.7L, h},
                     [&](Extended x) {
                         xs.push_back(x);
                         return x;
                     },
                     kTable, kNeverStops, t);
    ASSERT_EQ(xs.size(), 7u);
    EXPECT_EQ(xs[0], 0.1L);
    EXPECT_EQ(xs[3], 0.1L + 3 * h);
    EXPECT_EQ(xs[6], 0.7L);
}

// Each total goes on until its own arithmetic faults and is then left out.
TEST(FunctionTableTest, AnOverflowingTotalIsDroppedAndTheOtherKept)
{
    // In the first case 1e3000 squared overflows while the sum fits. In the second 1e-8000
    // underflows to 0, which is no fault, so the product stays 0 and only the sum overflows. In
    // the third both overflow at the second value and stay dropped although a harmless 1 follows.
    struct Case {
        std::vector<Extended> ys;
        bool sumDropped, productDropped;
        Extended sum, product;
    } cases[] = {
        {{1e3000L, 1e3000L}, false, true, 2e3000L, 0},
        {{1e-4000L, 1e-4000L, LDBL_MAX, LDBL_MAX}, true, false, 0, 0},
        {{-LDBL_MAX, -LDBL_MAX, 1}, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        size_t k = 0;
        RecordingTableSink s;
        s.SetColCount(3);
        Totals t;
        // The function ignores x and hands out ys in turn, which relies on one evaluation per
        // point, in order.
        TabulateFunction(s, Axis{static_cast<long long>(c.ys.size()), 1, 2, 1},
                         [&](Extended) { return c.ys[k++]; }, kNoTable, kNeverStops, t);
        EXPECT_EQ(t.sumDropped, c.sumDropped) << c.ys.size();
        EXPECT_EQ(t.productDropped, c.productDropped) << c.ys.size();
        if (!c.sumDropped) {
            EXPECT_EQ(t.sum, c.sum);
        }
        if (!c.productDropped) {
            EXPECT_EQ(t.product, c.product);
        }
    }
}

TEST(FunctionTableTest, ThePumpRunsEvery1024PointsAndCanStopTheRun)
{
    std::vector<long long> seen;
    RecordingTableSink s;
    s.SetColCount(3);
    Totals t;
    // The stop condition reads seen.back(), so the pump must run before the question whether to
    // stop. At 3072 the stop comes before that point is calculated.
    RunCallbacks run([&](long long next) { seen.push_back(next); }, [&] { return seen.back() == 3072; });
    EXPECT_THROW(TabulateFunction(s, Axis{10'000, 0, 1, 1.0L / 9999}, [](Extended x) { return x; }, kTable, run, t),
                 RunStopped);
    EXPECT_EQ(seen, (std::vector<long long>{1024, 2048, 3072}));
    EXPECT_EQ(s.RowCount(), 3072);   // rows 1 to 3071 and the header
    EXPECT_EQ(s.Cell(0, 3071), "  i = 3071 - ");
}

// Counts rows and keeps no cell, for tables of millions of rows.
class CountingSink : public TableSink {
public:
    int rows = 0;
    void SetRowCount(int r) override { rows = r; }
    void SetColCount(int) override {}
    void SetNumber(int, int, Extended) override {}
    void SetText(int, int, std::string_view) override {}
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void Select(int, int) override {}
};

TEST(FunctionTableTest, ATableBeyondTheCellCapAndAFaultOfTheFormulaEndTheRun)
{
    CountingSink s;
    Totals t;
    try {
        // Four million rows of three cells pass the cap of ten million, so the run is refused on
        // the way. The last size that fits is 10000000 / 3 = 3333333 rows, header included.
        TabulateFunction(s, Axis{4'000'000, 0, 1, 1.0L / 3'999'999}, [](Extended x) { return x; }, kTable,
                         kNeverStops, t);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kTableCapMessage);
    }
    EXPECT_EQ(s.rows, 10'000'000 / 3);

    // A fault of f passes through and leaves the rows and totals before it.
    CountingSink u;
    Totals tu;
    // x = 0, 0.25 and 0.5 succeed and 0.75 throws, which leaves three rows plus the header and a
    // sum of 1 + 1 + 1 = 3.
    EXPECT_THROW(TabulateFunction(u, Axis{5, 0, 1, 0.25L},
                                  [](Extended x) -> Extended {
                                      if (x > 0.5L) throw EZeroDivide("Divisão por Zero.");
                                      return 1;
                                  },
                                  kTable, kNeverStops, tu),
                 EZeroDivide);
    EXPECT_EQ(u.rows, 4);
    EXPECT_EQ(tu.sum, 3);
}

} // namespace
