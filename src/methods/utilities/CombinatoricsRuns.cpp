/*
 * Fills a results table through the sink for a single count or for ranges of n, of p or of both.
 * Each run first cuts the table to a small starting layout, then grows it one row or column at a
 * time, takes each cell from Value and adds what has a value to the caller's Totals. No run resets
 * those totals, so they must hold their starting values beforehand. Kinds that do not depend on p
 * fall back to a simpler run, and an unknown kind leaves just the starting layout.
 */
#include "methods/utilities/CombinatoricsRuns.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include <string>

namespace combinatorics {

namespace {

const char* const kResultCaption = "Resultado : ";
const char* const kValuesCaption = "Valores = ";
const char* const kSumCaption = "Somatório = ";
const char* const kProductCaption = "Produtório = ";

std::string Caption(const char* head, int64_t v) { return head + std::to_string(v); }

// An empty value writes nothing, so the cell must already have been cleared by the caller or it
// keeps its former text.
void Write(TableSink& sink, const NumberFormat& format, int col, int row, const CellValue& v)
{
    switch (v.shape) {
    case CellValue::Shape::Number:
        sink.SetNumber(col, row, v.value);
        break;
    case CellValue::Shape::Scientific:
        // A mantissa whose text is 1.5 with exponent 5000 shows as 1.5E5000.
        sink.SetText(col, row, format(v.mantissa) + "E" + std::to_string(v.exponent));
        break;
    case CellValue::Shape::Empty:
        break;
    }
}

// Adds `v` to the running totals; each total that is not dropped is written
// to its cell when the cell is given (col >= 0).
void Accumulate(TableSink& sink, Totals& t, Extended v, int sumCol, int sumRow, int prodCol, int prodRow)
{
    Extended r;
    // When TryStep fails, the sum keeps its last good value and is skipped from then on. The
    // product has its own flag, so it can overflow and stop while the sum still grows.
    if (!t.sumDropped) {
        if (faultguard::TryStep([&] { return t.sum + v; }, r)) {
            t.sum = r;
            if (sumCol >= 0) sink.SetNumber(sumCol, sumRow, t.sum);
        } else {
            t.sumDropped = true;
        }
    }
    if (!t.productDropped) {
        if (faultguard::TryStep([&] { return t.product * v; }, r)) {
            t.product = r;
            if (prodCol >= 0) sink.SetNumber(prodCol, prodRow, t.product);
        } else {
            t.productDropped = true;
        }
    }
}

// The totals of the factorial kind: n! itself from FatorialReal, and a
// factorial without a value drops the total.
void AccumulateFactorial(TableSink& sink, Totals& t, int64_t n, int row)
{
    // The shown value cannot be used here: from 1755 on it is Scientific and its value field is 0,
    // which would turn the product into 0. FatorialReal gives -1 there, and both totals are
    // dropped instead.
    const Extended f = FatorialReal(static_cast<Extended>(n));
    if (f > 0) {
        Accumulate(sink, t, f, 2, row, 3, row);
    } else {
        t.sumDropped = true;
        t.productDropped = true;
    }
}

// x is passed separately because the single count starts from in.x, whereas the range runs pass
// the whole n.
Args ArgsFor(const RunInputs& in, int64_t n, int64_t p, Extended x) { return Args{n, p, in.n1, in.p1, x}; }

// The four captions of a range run's caption row or caption column.
void FourCaptions(TableSink& sink, bool inRow)
{
    const char* const texts[] = {kResultCaption, kValuesCaption, kSumCaption, kProductCaption};
    for (int k = 0; k < 4; ++k) {
        if (inRow) sink.SetText(k, 0, texts[k]);
        else sink.SetText(0, k, texts[k]);
    }
}

// "Para n = " rows of the single-range runs (pages 2 and 4): the kinds that
// do not depend on p, and on page 2 every kind.
void RowsOverN(TableSink& sink, const NumberFormat& format, const RunInputs& in, RunControl& run, Totals& t,
               int64_t p)
{
    if (in.nLast < in.nFirst) return;
    int rows = 2;
    int r = 1;
    // The exit test stands at the end, before the increment, so n is not pushed past nLast even
    // when that is the largest int64_t.
    for (int64_t n = in.nFirst;; ++n) {
        run.PumpAndCheck();
        // Row 0 holds the captions and row 1 comes with the layout, so growth begins at the second
        // value: r = 2 checks 4 by 3 cells, then sets 3 rows.
        if (rows - 1 < r) {
            CheckTableCells(4, r + 1);
            rows = r + 1;
            sink.SetRowCount(rows);
        }
        sink.SetText(0, r, Caption("Para n = ", n));
        // Needed because a count without a value and a dropped total both leave their cells
        // unwritten.
        for (int c = 1; c <= 3; ++c) sink.SetEmpty(c, r);
        const CellValue v = Value(in.kind, ArgsFor(in, n, p, static_cast<Extended>(n)), &in.reps);
        Write(sink, format, 1, r, v);
        if (in.kind == Factorial) AccumulateFactorial(sink, t, n, r);
        else if (v.shown()) Accumulate(sink, t, v.value, 2, r, 3, r);
        ++r;
        if (n == in.nLast) break;
    }
}

// The caption for n = 1 is a placeholder: the first row of a run overwrites it, and it stays when
// the range is empty or the kind unknown.
void LayOutRows(TableSink& sink)
{
    sink.SetRowCount(2);
    sink.SetColCount(4);
    sink.Select(1, 1);
    FourCaptions(sink, true);
    sink.SetText(0, 1, Caption("Para n = ", 1));
    for (int c = 1; c <= 3; ++c) sink.SetEmpty(c, 1);
}

bool KnownKind(int kind) { return kind >= 1 && kind <= 10; }

} // namespace

void LayOutSingle(TableSink& sink)
{
    sink.SetRowCount(2);
    sink.SetColCount(2);
    sink.Select(1, 1);
    sink.SetText(0, 0, kResultCaption);
    sink.SetText(1, 0, "Resposta = ");
    sink.SetText(0, 1, kValuesCaption);
    sink.SetEmpty(1, 1);
}

void RunSingle(TableSink& sink, const NumberFormat& format, const RunInputs& in)
{
    LayOutSingle(sink);
    if (!KnownKind(in.kind)) return;
    Write(sink, format, 1, 1, Value(in.kind, ArgsFor(in, in.n, in.p, in.x), &in.reps));
}

void RunVaryingN(TableSink& sink, const NumberFormat& format, const RunInputs& in, RunControl& run, Totals& t)
{
    LayOutRows(sink);
    if (!KnownKind(in.kind)) return;
    RowsOverN(sink, format, in, run, t, in.p);
}

void RunVaryingP(TableSink& sink, const NumberFormat& format, const RunInputs& in, RunControl& run, Totals& t)
{
    sink.SetRowCount(4);
    sink.SetColCount(2);
    sink.Select(1, 1);
    FourCaptions(sink, false);
    sink.SetText(1, 0, Caption("Para p = ", 1));
    for (int r = 1; r <= 3; ++r) sink.SetEmpty(1, r);
    if (!KnownKind(in.kind)) return;
    // With p irrelevant there is one value to show, so the table is laid out again as two by two
    // and the totals stay untouched.
    if (!DependsOnP(in.kind)) {
        RunSingle(sink, format, in);
        return;
    }
    if (in.pLast < in.pFirst) return;
    int cols = 2;
    int j = 1;
    for (int64_t p = in.pFirst;; ++p) {
        run.PumpAndCheck();
        // Same growth as by rows, but sideways: j = 2 checks 3 columns by 4 rows before widening
        // the table.
        if (cols - 1 < j) {
            CheckTableCells(j + 1, 4);
            cols = j + 1;
            sink.SetColCount(cols);
        }
        sink.SetText(j, 0, Caption("Para p = ", p));
        for (int r = 1; r <= 3; ++r) sink.SetEmpty(j, r);
        const CellValue v = Value(in.kind, ArgsFor(in, in.n, p, static_cast<Extended>(in.n)), &in.reps);
        Write(sink, format, j, 1, v);
        if (v.shown()) Accumulate(sink, t, v.value, j, 2, j, 3);
        ++j;
        if (p == in.pLast) break;
    }
}

// Builds a grid with n down and p across; the totals have no cells here.
void RunVaryingNP(TableSink& sink, const NumberFormat& format, const RunInputs& in, RunControl& run, Totals& t)
{
    sink.SetRowCount(2);
    sink.SetColCount(2);
    sink.Select(1, 1);
    sink.SetText(0, 0, kResultCaption);
    sink.SetText(1, 0, Caption("Para p = ", 1));
    sink.SetText(0, 1, Caption("Para n = ", 1));
    sink.SetEmpty(1, 1);
    if (!KnownKind(in.kind)) return;
    // Without p the grid would repeat one column, so the four-column layout replaces it, with
    // running totals beside each n.
    if (!DependsOnP(in.kind)) {
        LayOutRows(sink);
        RowsOverN(sink, format, in, run, t, in.p);
        return;
    }
    if (in.nLast < in.nFirst) return;
    int rows = 2, cols = 2;
    int i = 1;
    for (int64_t n = in.nFirst;; ++n) {
        run.PumpAndCheck();
        if (i > rows - 1) {
            CheckTableCells(cols, i + 1);
            rows = i + 1;
            sink.SetRowCount(rows);
            for (int c = 0; c < cols; ++c) sink.SetEmpty(c, i);
        }
        sink.SetText(0, i, Caption("Para n = ", n));
        // An empty p range still gives every n its captioned row, with no values.
        if (in.pFirst <= in.pLast) {
            int j = 1;
            for (int64_t p = in.pFirst;; ++p) {
                // Columns grow during the first n only. For p from 3 to 5, j = 2 and j = 3 widen
                // the table to 4 columns, and later rows reuse them.
                if (j > cols - 1) {
                    CheckTableCells(j + 1, rows);
                    cols = j + 1;
                    sink.SetColCount(cols);
                    for (int r = 0; r < rows; ++r) sink.SetEmpty(j, r);
                }
                sink.SetText(j, 0, Caption("Para p = ", p));
                sink.SetEmpty(j, i);
                const CellValue v = Value(in.kind, ArgsFor(in, n, p, static_cast<Extended>(n)), &in.reps);
                Write(sink, format, j, i, v);
                // The column of -1 keeps Accumulate from writing, so the results stay in t for the
                // caller.
                if (v.shown()) Accumulate(sink, t, v.value, -1, 0, -1, 0);
                ++j;
                if (p == in.pLast) break;
            }
        }
        ++i;
        if (n == in.nLast) break;
    }
}

} // namespace combinatorics
