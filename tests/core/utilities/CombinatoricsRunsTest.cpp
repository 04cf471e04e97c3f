/*
 * Runs the table calculations of the combinatorics window (a single value, n varying, p varying,
 * and both varying) and compares the texts they write into a recording sink. A test fills a
 * RunInputs and passes it to a run with a number format; the varying runs also take callbacks and
 * a Totals. In the sink's Cell, the column comes first and the row second. An arrangement or
 * combination without a count leaves the totals as they were, while a factorial that has no plain
 * number drops both of them.
 */
#include "methods/utilities/CombinatoricsRuns.h"
#include "support/NumberFormats.h"
#include "platform/Exceptions.h"
#include "support/RecordingTableSink.h"
#include <gtest/gtest.h>

namespace {

using namespace combinatorics;
using Texts = std::vector<std::string>;

Unwatched kNeverStops;

std::string F(Extended v) { return FormataNumero(v); }

// The format the runs write a mantissa by: the program's default, as the
// recording sink writes the numbers.
const NumberFormat kFormat = DefaultNumberFormat();

// Fields other than kind keep their defaults, so assigning a new Kind() in the middle of a test
// also discards the ranges and repetitions of the case before.
RunInputs Kind(int kind)
{
    RunInputs in;
    in.kind = kind;
    return in;
}

TEST(CombinatoricsRunsTest, SingleValueLayoutAndValue)
{
    RecordingTableSink s;
    RunInputs in = Kind(ConditionalArrangement);
    in.n = 10;
    in.p = 4;
    in.n1 = 3;
    in.p1 = 2;
    // A(3, 2) * A(7, 2) = 6 * 42 = 252. A single value has no totals, hence the layout of two rows
    // and two columns.
    RunSingle(s, kFormat, in);
    EXPECT_EQ(s.Row(0), (Texts{"Resultado : ", "Resposta = "}));
    EXPECT_EQ(s.Row(1), (Texts{"Valores = ", "252"}));
    in.kind = Factorial;
    in.n = 1755;
    // 1755! does not fit an Extended, so the cell gets a mantissa and an exponent joined by E
    // instead of a plain number.
    RunSingle(s, kFormat, in);
    EXPECT_EQ(s.Cell(1, 1).substr(0, 4), "3,47");
    EXPECT_EQ(s.Cell(1, 1).substr(s.Cell(1, 1).size() - 5), "E4933");
    // The mantissa by the format handed over.
    RunSingle(s, PointFixedFormat(1), in);
    EXPECT_EQ(s.Cell(1, 1), "3.5E4933");
    in.kind = 11;   // no such kind: only the layout
    // The sink still holds 3.5E4933 from the run before, so the empty cell also shows that the
    // layout clears the old value.
    RunSingle(s, kFormat, in);
    EXPECT_EQ(s.Cell(1, 1), "");
}

TEST(CombinatoricsRunsTest, VaryingNListsValuesWithRunningTotals)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(SimpleArrangement);
    in.nFirst = 0;
    in.nLast = 4;
    in.p = 2;
    // A(0, 2) and A(1, 2) have no value, so those rows stay empty and the totals start with n = 2:
    // sums 2, 2 + 6 = 8, 8 + 12 = 20 and products 2, 2 * 6 = 12, 12 * 12 = 144.
    RunVaryingN(s, kFormat, in, kNeverStops, t);
    EXPECT_EQ(s.Row(0), (Texts{"Resultado : ", "Valores = ", "Somatório = ", "Produtório = "}));
    EXPECT_EQ(s.Row(1), (Texts{"Para n = 0", "", "", ""}));
    EXPECT_EQ(s.Row(2), (Texts{"Para n = 1", "", "", ""}));
    EXPECT_EQ(s.Column(1), (Texts{"Valores = ", "", "", "2", "6", "12"}));
    EXPECT_EQ(s.Column(2), (Texts{"Somatório = ", "", "", "2", "8", "20"}));
    EXPECT_EQ(s.Column(3), (Texts{"Produtório = ", "", "", "2", "12", "144"}));
}

TEST(CombinatoricsRunsTest, VaryingNFactorialDropsBothTotalsWithoutAValue)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(Factorial);
    in.nFirst = 1754;
    in.nLast = 1756;
    RunVaryingN(s, kFormat, in, kNeverStops, t);
    // The sum starts at 0 and the product at 1, so in the first row both totals equal the value.
    const std::string f1754 = F(FatorialReal(1754));
    EXPECT_EQ(s.Row(1), (Texts{"Para n = 1754", f1754, f1754, f1754}));
    EXPECT_EQ(s.Cell(1, 2).substr(s.Cell(1, 2).size() - 5), "E4933");
    // The value for 1756: 3.4734e4933 * 1756 is about 6.099e4936.
    EXPECT_EQ(s.Cell(1, 3).substr(0, 4), "6,09");
    EXPECT_EQ(s.Cell(1, 3).substr(s.Cell(1, 3).size() - 5), "E4936");
    EXPECT_EQ(s.Cell(2, 2), "");
    EXPECT_EQ(s.Cell(3, 3), "");
    EXPECT_TRUE(t.sumDropped);
    EXPECT_TRUE(t.productDropped);
}

TEST(CombinatoricsRunsTest, VaryingNPowerDropsOnlyTheOverflowingProduct)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(ArrangementWithRepetition);
    in.nFirst = 1;
    in.nLast = 10;
    in.p = 5000;
    // 9^5000 is about 1e4771 and fits, 10^5000 does not. The running product is (n!)^5000: 6^5000
    // is about 1e3890 at n = 3, but 24^5000 is about 1e6901 at n = 4. Unlike a factorial past the
    // range, the missing 10^5000 leaves the sum undropped.
    RunVaryingN(s, kFormat, in, kNeverStops, t);
    EXPECT_EQ(s.Cell(1, 1), "1");
    EXPECT_NE(s.Cell(1, 9), "");                 // 9^5000 fits
    EXPECT_EQ(s.Row(10), (Texts{"Para n = 10", "", "", ""}));
    EXPECT_NE(s.Cell(3, 3), "");                 // 3^5000 · 2^5000 fits
    EXPECT_EQ(s.Cell(3, 4), "");                 // the product passes the range at n = 4
    EXPECT_NE(s.Cell(2, 9), "");                 // the sum goes on
    EXPECT_TRUE(t.productDropped);
    EXPECT_FALSE(t.sumDropped);
}

TEST(CombinatoricsRunsTest, VaryingNRepetitionsAndAnEmptyRange)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(PermutationWithRepetition);
    in.nFirst = 1;
    in.nLast = 4;
    in.reps = MakeRepetitions({Extended(2), Extended(1)});
    // Each value is n!/(2! * 1!), which gives 1/2, 2/2, 6/2 and 24/2; below n = 3 the count need
    // not be whole.
    RunVaryingN(s, kFormat, in, kNeverStops, t);
    EXPECT_EQ(s.Column(1), (Texts{"Valores = ", "0,5", "1", "3", "12"}));
    EXPECT_EQ(s.Column(2), (Texts{"Somatório = ", "0,5", "1,5", "4,5", "16,5"}));
    EXPECT_EQ(s.Column(3), (Texts{"Produtório = ", "0,5", "0,5", "1,5", "18"}));
    // nFirst = 5 is now above nLast = 4. An empty range keeps one blank row labelled n = 1,
    // whatever nFirst is, and the rows of the earlier run are gone.
    in.nFirst = 5;
    RunVaryingN(s, kFormat, in, kNeverStops, t);
    EXPECT_EQ(s.RowCount(), 2);
    EXPECT_EQ(s.Row(1), (Texts{"Para n = 1", "", "", ""}));
}

TEST(CombinatoricsRunsTest, AStopEndsTheRunBeforeTheNextValueKeepingTheRows)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(SimpleCombination);
    in.nFirst = 0;
    in.nLast = 1'000'000;
    in.p = 2;
    int calls = 0;
    // The pump is called before each value, so its fifth call comes ahead of n = 4 and the stop
    // leaves the header and n = 0 to 3. The sum is then C(2, 2) + C(3, 2) = 1 + 3 = 4.
    RunCallbacks run([&](long long) { ++calls; }, [&] { return calls > 4; });
    EXPECT_THROW(RunVaryingN(s, kFormat, in, run, t), RunStopped);
    EXPECT_EQ(s.RowCount(), 5);
    EXPECT_EQ(s.Column(3), (Texts{"Produtório = ", "", "", "1", "3"}));
    EXPECT_EQ(t.sum, 4);
}

TEST(CombinatoricsRunsTest, VaryingPColumnsAndSingleValueKinds)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(SimpleArrangement);
    in.n = 5;
    in.pFirst = 3;
    in.pLast = 7;
    // Here p runs across the columns, so values and totals are rows. A(5, 6) and A(5, 7) do not
    // exist and leave the cells of all three rows empty.
    RunVaryingP(s, kFormat, in, kNeverStops, t);
    EXPECT_EQ(s.Column(0), (Texts{"Resultado : ", "Valores = ", "Somatório = ", "Produtório = "}));
    EXPECT_EQ(s.Row(0), (Texts{"Resultado : ", "Para p = 3", "Para p = 4", "Para p = 5", "Para p = 6", "Para p = 7"}));
    EXPECT_EQ(s.Row(1), (Texts{"Valores = ", "60", "120", "120", "", ""}));
    EXPECT_EQ(s.Row(2), (Texts{"Somatório = ", "60", "180", "300", "", ""}));
    EXPECT_EQ(s.Row(3), (Texts{"Produtório = ", "60", "7200", "864000", "", ""}));

    RecordingTableSink z;
    Totals tz;
    in = Kind(ArrangementWithRepetition);
    in.n = 0;
    in.pFirst = -1;
    in.pLast = 2;
    // 0^-1 has no value and is skipped, 0^0 counts as 1, and 0^1 then turns the product into 0 for
    // good.
    RunVaryingP(z, kFormat, in, kNeverStops, tz);
    EXPECT_EQ(z.Row(1), (Texts{"Valores = ", "", "1", "0", "0"}));
    EXPECT_EQ(z.Row(3), (Texts{"Produtório = ", "", "1", "0", "0"}));

    RecordingTableSink one;
    in = Kind(PermutationWithRepetition);
    // This kind does not depend on p, so a single value comes out without total rows. Its n is
    // given in x alone: 5!/(2! * 2! * 1!) = 120/4 = 30.
    in.x = 5;
    in.reps = MakeRepetitions({Extended(2), Extended(2), Extended(1)});
    RunVaryingP(one, kFormat, in, kNeverStops, tz);
    EXPECT_EQ(one.RowCount(), 2);
    EXPECT_EQ(one.Row(1), (Texts{"Valores = ", "30"}));
}

TEST(CombinatoricsRunsTest, VaryingNAndPTableAndTotals)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(SimpleCombination);
    in.nFirst = 3;
    in.nLast = 4;
    in.pFirst = 0;
    in.pLast = 4;
    RunVaryingNP(s, kFormat, in, kNeverStops, t);
    EXPECT_EQ(s.Row(0), (Texts{"Resultado : ", "Para p = 0", "Para p = 1", "Para p = 2", "Para p = 3", "Para p = 4"}));
    EXPECT_EQ(s.Row(1), (Texts{"Para n = 3", "1", "3", "3", "1", ""}));
    EXPECT_EQ(s.Row(2), (Texts{"Para n = 4", "1", "4", "6", "4", "1"}));
    // With both ranges varying the totals cover the whole table and are reported only in t: the
    // rows add 8 and 16, and their products are 9 and 96. The missing C(3, 4) is passed over.
    EXPECT_EQ(t.sum, 24);
    EXPECT_EQ(t.product, 864);

    RecordingTableSink q;
    Totals tq;
    in = Kind(ArrangementWithRepetition);
    in.nFirst = 0;
    in.nLast = 2;
    in.pFirst = -1;
    in.pLast = 1;
    RunVaryingNP(q, kFormat, in, kNeverStops, tq);
    EXPECT_EQ(q.Row(1), (Texts{"Para n = 0", "", "1", "0"}));
    EXPECT_EQ(q.Row(3), (Texts{"Para n = 2", "0,5", "1", "2"}));
    // Row sums are 1, 3 and 3.5. The product is 0 because of 0^1, while 0^-1 has no value and
    // takes no part.
    EXPECT_EQ(tq.sum, 7.5L);
    EXPECT_EQ(tq.product, 0);
}

TEST(CombinatoricsRunsTest, VaryingNAndPFactorialAndEmptyRanges)
{
    RecordingTableSink s;
    Totals t;
    RunInputs in = Kind(Factorial);
    in.nFirst = -1;
    in.nLast = 2;
    // A factorial has no p, so the table keeps the one-column form with a sum beside it. (-1)! has
    // no value; both totals end up dropped and the sum stays blank even beside the values 1, 1 and
    // 2.
    RunVaryingNP(s, kFormat, in, kNeverStops, t);
    EXPECT_EQ(s.Column(1), (Texts{"Valores = ", "", "1", "1", "2"}));
    EXPECT_EQ(s.Column(2), (Texts{"Somatório = ", "", "", "", ""}));
    EXPECT_TRUE(t.sumDropped && t.productDropped);

    RecordingTableSink e;
    Totals te;
    in = Kind(SimpleArrangement);
    in.nFirst = 2;
    in.nLast = 1;
    RunVaryingNP(e, kFormat, in, kNeverStops, te);
    EXPECT_EQ(e.Row(0), (Texts{"Resultado : ", "Para p = 1"}));
    EXPECT_EQ(e.Row(1), (Texts{"Para n = 1", ""}));
    // With nothing calculated the totals keep their starting values, 0 for the sum and 1 for the
    // product.
    EXPECT_EQ(te.sum, 0);
    EXPECT_EQ(te.product, 1);
}

// Keeps only the table's size, for runs that reach the cell cap.
class SizeOnlySink : public TableSink {
public:
    void SetRowCount(int r) override { rows = r; }
    void SetColCount(int c) override { cols = c; }
    void SetNumber(int, int, Extended) override {}
    void SetText(int, int, std::string_view) override {}
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void Select(int, int) override {}
    // Wider than the int parameters, so that multiplying rows by columns for the comparison with
    // the cap cannot overflow.
    long long rows = 0, cols = 0;
};

TEST(CombinatoricsRunsTest, ARangeBeyondTheGridCapIsRefused)
{
    SizeOnlySink s;
    Totals t;
    RunInputs in = Kind(SimpleCombination);
    in.nFirst = 0;
    in.nLast = 2'000'000'000;
    in.p = 2;
    try {
        // The table grows as the run goes on, and the refusal comes only when the next row would
        // pass the cap. The rows already made stay, and the four columns fill the cap exactly.
        RunVaryingN(s, kFormat, in, kNeverStops, t);
        FAIL() << "the run went past the cell cap";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, kTableCapMessage);
    }
    EXPECT_EQ(s.rows * s.cols, kMaxGridCells);
    EXPECT_FALSE(t.sumDropped);
}

} // namespace
