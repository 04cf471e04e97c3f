/*
 * Runs the table kernels into a sink that keeps the grid as text, then checks cells, totals and
 * the places where a run can be stopped. A RunCallbacks takes two functions: the first is called
 * at each pump, the second answers whether to stop, and a stop reaches the test as RunStopped.
 * Cells are addressed column first, as Cell(col, row). The two-variable tests prepare their grid
 * through LayOutTwoVariableTable, while the others set the row and column counts themselves before
 * the run.
 */
#include "methods/utilities/UtilityTables.h"
#include "numeric/ExtendedMath.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"
#include "support/RecordingTableSink.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

using namespace utilitytables;
using Texts = std::vector<std::string>;

Unwatched kNeverStops;
// Tells a kernel that the table is wanted; a flag returning false leaves it only the totals to
// work out.
const Flag kAlways = [] { return true; };

Axis MakeAxis(long long n, Extended a, Extended b)
{
    // The step is the range over n - 1 intervals, so three points from 0 to 1 lie 0.5 apart. A
    // single point has no interval, and the guard avoids dividing by zero.
    return Axis{n, a, b, n > 1 ? (b - a) / (n - 1) : 0};
}

TEST(UtilityTablesTest, TwoVariableTableOfTheDefaultFormula)
{
    RecordingTableSink s;
    LayOutTwoVariableTable(s);
    Totals t;
    RunTwoVariableTable(s, DefaultNumberFormat(), MakeAxis(3, 0, 1), MakeAxis(2, 0, 2),
                        [](Extended x, Extended y) { return x * y + 2; }, kAlways, kNeverStops, t);
    EXPECT_EQ(s.Row(0), (Texts{"Z=F(Xi,Yj):", "i=1 : Xi=0", "i=2 : Xi=0,5", "i=3 : Xi=1"}));
    EXPECT_EQ(s.Row(1), (Texts{"j=1 : Yj=0", "2", "2", "2"}));
    EXPECT_EQ(s.Row(2), (Texts{"j=2 : Yj=2", "2", "3", "4"}));
    // The six values are 2, 2, 2, 2, 3 and 4: their sum is 15 and their product 16·12 = 192.
    EXPECT_EQ(t.sum, 15);
    EXPECT_EQ(t.product, 192);
    // The headings' points by the format handed over; the values are the
    // sink's to write.
    RecordingTableSink f;
    LayOutTwoVariableTable(f);
    Totals tf;
    RunTwoVariableTable(f, PointFixedFormat(2), MakeAxis(3, 0, 1), MakeAxis(2, 0, 2),
                        [](Extended x, Extended y) { return x * y + 2; }, kAlways, kNeverStops, tf);
    EXPECT_EQ(f.Row(0), (Texts{"Z=F(Xi,Yj):", "i=1 : Xi=0.00", "i=2 : Xi=0.50", "i=3 : Xi=1.00"}));
    EXPECT_EQ(f.Row(2), (Texts{"j=2 : Yj=2.00", "2", "3", "4"}));

    // With the table flag false the headings stay without their points and no value is written,
    // yet the sum is still complete.
    RecordingTableSink u;
    LayOutTwoVariableTable(u);
    Totals tu;
    RunTwoVariableTable(u, DefaultNumberFormat(), MakeAxis(3, 0, 1), MakeAxis(2, 0, 2), [](Extended x, Extended y) { return x * y + 2; },
                        [] { return false; }, kNeverStops, tu);
    EXPECT_EQ(u.Row(0), (Texts{"Z=F(Xi,Yj):", "i=1 : Xi="}));
    EXPECT_EQ(u.Row(1), (Texts{"j=1 : Yj=", ""}));
    EXPECT_EQ(tu.sum, 15);
}

TEST(UtilityTablesTest, TwoVariableTableLastPointsAreTheLastValuesAndAnOverflowDropsOnlyTheProduct)
{
    RecordingTableSink s;
    LayOutTwoVariableTable(s);
    Totals t;
    std::vector<Extended> xs;
    // The step is given by hand so that stepping to the fourth point could miss 0.3. The exact
    // comparison below holds only if the last point is taken from the axis's end value.
    const Axis x{4, 0, 0.3L, 0.1L};   // 3·0.1 is not 0.3 in binary
    RunTwoVariableTable(s, DefaultNumberFormat(), x, MakeAxis(1, 5, 5),
                        [&](Extended a, Extended) {
                            xs.push_back(a);
                            return Extended(1e3000L);
                        },
                        kAlways, kNeverStops, t);
    EXPECT_EQ(xs.back(), 0.3L);
    // Two factors of 1e3000 already make 1e6000, past the Extended range, while the sum of four is
    // only 4e3000. Each total therefore needs its own dropped mark.
    EXPECT_TRUE(t.productDropped);
    EXPECT_FALSE(t.sumDropped);
}

TEST(UtilityTablesTest, TwoVariableTablePumpsEvery1024PointsAndStops)
{
    RecordingTableSink s;
    LayOutTwoVariableTable(s);
    Totals t;
    int pumps = 0;
    // The stop answer depends on the pump count, so it turns true at the second pump, at point
    // 2·1024 = 2048.
    RunCallbacks run([&](long long) { ++pumps; }, [&] { return pumps == 2; });
    EXPECT_THROW(RunTwoVariableTable(s, DefaultNumberFormat(), MakeAxis(3000, 0, 1), MakeAxis(2, 0, 1),
                                     [](Extended, Extended) { return Extended(1); }, kAlways, run, t),
                 RunStopped);
    EXPECT_EQ(pumps, 2);
    EXPECT_EQ(s.RowCount(), 2);   // stopped in the first row, at point 2048
    // Every value is 1, so a sum of 2047 shows that the stop comes before the value of point 2048
    // is added.
    EXPECT_EQ(t.sum, 2047);
}

Extended Factorial(Extended n)
{
    // Starting from 1 makes 0! and 1! come out as 1 without entering the loop.
    Extended f = 1;
    for (int k = 2; k <= static_cast<int>(n); ++k) f *= k;
    return f;
}

// (-1)^N · X^(2N+1) / (2N+1)!
Extended SineTerm(Extended x, Extended n)
{
    // The index arrives as an Extended but is needed as an integer for the parity that sets the
    // sign and for the power.
    const long long k = static_cast<long long>(n);
    return (k % 2 ? -1 : 1) * ExtendedMath::PowerInt(x, 2 * k + 1) / Factorial(2 * n + 1);
}

TEST(UtilityTablesTest, SeriesTableUpToALastIndex)
{
    RecordingTableSink s;
    s.SetRowCount(2);
    s.SetColCount(3);
    Extended total = 0;
    // The tolerance is 0, so the last index 10 ends each row. That makes 11 terms after the three
    // leading columns (label, X and row sum), hence 14 columns.
    RunSeriesTable(s, MakeAxis(4, 0.5L, 2), 0, 1, [] { return SeriesLimits{0, 10}; }, SineTerm,
                               kNeverStops, total);
    EXPECT_EQ(s.ColCount(), 14);
    EXPECT_EQ(s.Cell(3, 0), "1) Termo N=0 :");
    EXPECT_EQ(s.Cell(13, 0), "11) Termo N=10 :");
    EXPECT_EQ(s.Cell(0, 1), "  i = 1 - ");
    EXPECT_EQ(s.Cell(1, 4), "2");
    EXPECT_EQ(s.Cell(3, 1), "0,5");
    Extended sum = 0;
    for (long long i = 1; i <= 4; ++i) {
        const Extended x = 0.5L * i;
        // The sink writes a decimal comma, which std::stold would stop at in the C locale, so it
        // is turned into a point first. The replacement needs a comma to be there; the four sines
        // are all fractions. The first term left out is at most 2^23 / 23!, about 3e-16, well
        // inside the 1e-12 allowed.
        const Extended row = std::stold(s.Cell(2, static_cast<int>(i)).replace(s.Cell(2, static_cast<int>(i)).find(','), 1, "."));
        EXPECT_NEAR(static_cast<double>(row), static_cast<double>(ExtendedMath::Sin(x)), 1e-12);
        sum += row;
    }
    EXPECT_NEAR(static_cast<double>(total), static_cast<double>(sum), 1e-12);
}

TEST(UtilityTablesTest, SeriesTableByToleranceGrowsColumnsAsNeeded)
{
    RecordingTableSink s;
    s.SetRowCount(2);
    s.SetColCount(3);
    Extended total = 0;
    // Equal limits of 0 with a tolerance above 0 leave the length of each row to the tolerance.
    RunSeriesTable(s, MakeAxis(4, 0.5L, 2), 0.0001L, 1, [] { return SeriesLimits{0, 0}; }, SineTerm, kNeverStops,
                   total);
    int shortest = 100, longest = 0;
    for (int r = 1; r <= 4; ++r) {
        // Counts the filled term cells of the row. Cell returns an empty text outside the grid
        // too, so the count also ends for the longest row. X = 0.5 takes 4 terms and X = 2 takes
        // 6, which gives 9 columns.
        int terms = 0;
        while (!s.Cell(3 + terms, r).empty()) ++terms;
        // The last term is the first below the tolerance.
        EXPECT_LT(std::fabs(SineTerm(0.5L * r, terms - 1)), 0.0001L);
        EXPECT_GE(std::fabs(SineTerm(0.5L * r, terms - 2)), 0.0001L);
        shortest = std::min(shortest, terms);
        longest = std::max(longest, terms);
    }
    EXPECT_LT(shortest, longest);
    EXPECT_EQ(s.ColCount(), 3 + longest);
}

TEST(UtilityTablesTest, SeriesTableIndexStepsAndEmptyRanges)
{
    RecordingTableSink s;
    s.SetRowCount(2);
    s.SetColCount(3);
    Extended total = 0;
    std::vector<Extended> indices;
    // A step of -1 walks the index down from 5 to 0 with both ends included, and the terms 5 + 4 +
    // 3 + 2 + 1 + 0 make 15.
    RunSeriesTable(s, MakeAxis(1, 1, 1), 0, -1, [] { return SeriesLimits{5, 0}; },
                   [&](Extended, Extended n) {
                       indices.push_back(n);
                       return n;
                   },
                   kNeverStops, total);
    EXPECT_EQ(indices, (std::vector<Extended>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(total, 15);
    total = 0;
    RecordingTableSink e;
    e.SetRowCount(2);
    e.SetColCount(3);
    // A step of 1 can't lead from 5 to 2, so no term is computed and the row sum is written as 0.
    RunSeriesTable(e, MakeAxis(2, 1, 2), 0, 1, [] { return SeriesLimits{5, 2}; }, SineTerm, kNeverStops, total);
    EXPECT_EQ(e.Cell(2, 2), "0");
    EXPECT_EQ(total, 0);
}

TEST(UtilityTablesTest, SeriesTableThatNeverShrinksStopsAtThePump)
{
    RecordingTableSink s;
    s.SetRowCount(2);
    s.SetColCount(3);
    Extended total = 0;
    int pumps = 0;
    RunCallbacks run([&](long long) { ++pumps; }, [&] { return pumps == 50; });
    // Each term equals X = 2 and never falls below the tolerance, so only the stop ends the row.
    // Fifty pumps leave 50 term columns after the first 3, and the unfinished row adds nothing to
    // the total.
    EXPECT_THROW(RunSeriesTable(s, MakeAxis(1, 2, 2), 0.0001L, 1, [] { return SeriesLimits{0, 0}; },
                                [](Extended x, Extended) { return x; }, run, total),
                 RunStopped);
    EXPECT_EQ(s.ColCount(), 53);
    EXPECT_EQ(total, 0);
}

TEST(UtilityTablesTest, PointTableAndTotalRowsOfPolarToCartesian)
{
    RecordingTableSink s;
    s.SetRowCount(1);
    s.SetColCount(5);
    std::vector<Extended> values(2), results(2);
    // Radius and angle in degrees. The results are radius·sin and radius·cos, so the points give
    // (2, about 0) and (0, 1).
    const Extended pts[2][2] = {{2, 90}, {1, 0}};
    std::vector<Totals> totals;
    int rows = 1;
    RunPointTable(
        s, 2, values, results,
        [&](long long k) {
            // Points are numbered from 1, the array from 0. The result function below reads what
            // is loaded here, so loading must come first for each point.
            values[0] = pts[k - 1][0];
            values[1] = pts[k - 1][1];
        },
        [&](int i) {
            const Extended a = values[1] * ExtendedMath::kPi / 180;
            return values[0] * (i == 0 ? ExtendedMath::Sin(a) : ExtendedMath::Cos(a));
        },
        kAlways, kNeverStops, totals, rows);
    AppendTotalRows(s, totals, rows);
    // One heading row, two points, the sums and the products. The count goes by reference through
    // both calls, so the total rows land right below the points.
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(s.Cell(0, 1), "  i = 1 - ");
    EXPECT_EQ(s.Cell(3, 1), "2");
    EXPECT_EQ(s.Cell(4, 2), "1");
    EXPECT_EQ(s.Row(3)[0], "Somatório:");
    EXPECT_EQ(s.Cell(1, 3), "3");
    EXPECT_EQ(s.Cell(2, 3), "90");
    EXPECT_EQ(s.Cell(3, 3), "2");
    EXPECT_EQ(s.Cell(0, 4), "Produtório:");
    EXPECT_EQ(s.Cell(1, 4), "2");
    // The angles multiply to 90·0 = 0.
    EXPECT_EQ(s.Cell(2, 4), "0");
}

TEST(UtilityTablesTest, PointTablePumpsAfterEvery128thPoint)
{
    RecordingTableSink s;
    s.SetRowCount(2);
    s.SetColCount(3);
    std::vector<Extended> values(1), results(1);
    std::vector<Totals> totals;
    std::vector<long long> pumpedAfter;
    long long current = 0;
    int rows = 2;
    // The pump notes the point loaded last, which shows that it runs before the next point is
    // loaded. The stop function is left empty, so this run goes to its end.
    RunCallbacks run([&](long long) { pumpedAfter.push_back(current); }, {});
    RunPointTable(
        s, 300, values, results, [&](long long k) { current = k; values[0] = 0; },
        [&](int) { return values[0] * values[0] + 2; }, [] { return false; }, run, totals, rows);
    EXPECT_EQ(pumpedAfter, (std::vector<long long>{128, 256}));
    EXPECT_EQ(rows, 2);   // no table asked for: the grid is not touched
    // Totals hold the value columns first and then the results, so index 1 is the only result:
    // 300·(0 + 2) = 600.
    EXPECT_EQ(totals[1].sum, 600);
}

TEST(UtilityTablesTest, PolynomialTable)
{
    RecordingTableSink s;
    s.SetRowCount(2);
    s.SetColCount(3);
    RunPolynomialTable(s, tPol{1, 2, 3}, MakeAxis(3, 0, 1), kNeverStops);
    EXPECT_EQ(s.Row(3), (Texts{"  i = 3 - ", "1", "6"}));
    // P(0.5) = 1 + 1 + 0.75 = 2.75.
    EXPECT_EQ(s.Row(2), (Texts{"  i = 2 - ", "0,5", "2,75"}));
}

} // namespace
