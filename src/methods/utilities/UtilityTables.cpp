/*
 * Fills the result tables of the utility windows through a TableSink, which is addressed by column
 * first and row second. Each loop computes a point, grows the table when the point needs room,
 * writes it and pumps the run so that a stop can take effect. The two-variable and typed-point
 * loops also feed Accumulate, whose totals cover points left out of the table. CheckTableCells
 * comes before the growth steps, and the local row and column counts must match the sink's real
 * size.
 */
#include "methods/utilities/UtilityTables.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include <cmath>

namespace utilitytables {

namespace {

std::string Header(const char* head, long long k, const char* tail) { return head + std::to_string(k) + tail; }

} // namespace

std::string RowCaption(long long k, bool twoBlanks)
{
    return Header(twoBlanks ? "  i = " : " i = ", k, " - ");
}

void Accumulate(Totals& t, Extended v)
{
    // The result goes to `r` first, so a faulting step leaves the total untouched. Sum and product
    // drop out separately: a product that overflows does not stop the sum.
    Extended r;
    if (!t.sumDropped) {
        if (faultguard::TryStep([&] { return t.sum + v; }, r)) t.sum = r;
        else t.sumDropped = true;
    }
    if (!t.productDropped) {
        if (faultguard::TryStep([&] { return t.product * v; }, r)) t.product = r;
        else t.productDropped = true;
    }
}

Extended Axis::Point(long long k) const
{
    // Returning `last` itself keeps rounding in `step` out of the end point: from 0 to 1 in steps
    // of 0.1 with N = 11, k = 4 gives 3 * 0.1 + 0, but k = 11 gives exactly 1. With N = 1 the only
    // point is `last`, not `first`.
    if (k == N) return last;
    return faultguard::Step([&] { return static_cast<Extended>(k - 1) * step + first; });
}

void LayOutTwoVariableTable(TableSink& sink)
{
    sink.SetRowCount(2);
    sink.SetColCount(2);
    sink.Select(1, 1);
    sink.SetText(0, 0, "Z=F(Xi,Yj):");
    sink.SetText(0, 1, "j=1 : Yj=");
    sink.SetText(1, 0, "i=1 : Xi=");
    sink.SetEmpty(1, 1);
}

void RunTwoVariableTable(TableSink& sink, const NumberFormat& format, const Axis& x, const Axis& y,
                         const std::function<Extended(Extended, Extended)>& f, const Flag& table,
                         RunControl& run, Totals& t)
{
    // These are the sizes LayOutTwoVariableTable leaves, so it has to run before this loop.
    long long rows = 2, cols = 2;
    for (long long j = 1; j <= y.N;) {
        const Extended yj = y.Point(j);
        for (long long i = 1; i <= x.N;) {
            const Extended xi = x.Point(i);
            const Extended z = f(xi, yj);
            if (table()) {
                // Column headings are written during the first row and row headings at the first
                // column; x number i sits in column i and y number j in row j, with index 0 kept
                // for headings.
                if (j == 1) {
                    if (i + 1 > cols) {
                        CheckTableCells(i + 1, rows);
                        cols = i + 1;
                        sink.SetColCount(static_cast<int>(cols));
                    }
                    sink.SetText(static_cast<int>(i), 0, Header("i=", i, " : Xi=") + format(xi));
                }
                if (i == 1) {
                    if (j + 1 > rows) {
                        CheckTableCells(cols, j + 1);
                        rows = j + 1;
                        sink.SetRowCount(static_cast<int>(rows));
                    }
                    sink.SetText(0, static_cast<int>(j), Header("j=", j, " : Yj=") + format(yj));
                }
                sink.SetNumber(static_cast<int>(i), static_cast<int>(j), z);
            }
            // Outside the table test, so the totals include points that are not shown.
            Accumulate(t, z);
            ++i;
            // Tested after the increment, so the pump comes when the next column number is a
            // multiple of kRunCadence; the row test below works the same way.
            if (i % kRunCadence == 0) run.PumpAndCheck();
        }
        ++j;
        if (j % kRunCadence == 0) run.PumpAndCheck();
    }
}

void RunSeriesTable(TableSink& sink, const Axis& x, Extended tolerance, long long step,
                    const std::function<SeriesLimits()>& limits,
                    const std::function<Extended(Extended, Extended)>& term, RunControl& run,
                    Extended& total)
{
    // The three columns are caption, x and row sum; term j goes to column j + 2. `total` is added
    // to and not reset here, so the caller sets its starting value.
    long long rows = 2, cols = 3;
    const Extended P = tolerance;
    for (long long i = 1; i <= x.N; ++i) {
        const Extended xi = x.Point(i);
        if (i + 1 > rows) {
            CheckTableCells(cols, i + 1);
            rows = i + 1;
            sink.SetRowCount(static_cast<int>(rows));
        }
        for (long long c = 0; c < cols; ++c) sink.SetEmpty(static_cast<int>(c), static_cast<int>(i));
        sink.SetText(0, static_cast<int>(i), RowCaption(i));
        sink.SetNumber(1, static_cast<int>(i), xi);

        long long index = RoundToInt64(limits().Ni);
        long long j = 1;
        // Starting T at the tolerance makes the size test pass before there is a first term.
        Extended T = P;
        Extended rowSum = 0;
        bool indexOverflowed = false;
        for (;;) {
            const SeriesLimits l = limits();
            const Extended c = static_cast<Extended>(index);
            // The direction of `step` decides which side of Nf ends the range; a zero step is
            // never in range.
            const bool inRange = !indexOverflowed && ((step > 0 && c <= l.Nf) || (step < 0 && c >= l.Nf));
            const bool notSmall = std::fabs(T) >= std::fabs(P);
            // Three cases: equal limits mean no upper bound, and only the size of the last term
            // decides; zero tolerance uses the range alone; otherwise both must hold. With Ni = 0,
            // Nf = 4, step 2 and P = 0 the terms are n = 0, 2, 4. With P = 0.01 and terms 1, 0.1,
            // 0.001, the third is still added, and the test after it stops the row.
            const bool next = (l.Ni == l.Nf && notSmall) || (P == 0 && inRange)
                              || (P != 0 && notSmall && l.Ni != l.Nf && inRange);
            if (!next) break;
            T = term(xi, c);
            rowSum = faultguard::Step([&] { return rowSum + T; });
            // A row longer than those before it opens a new column, blanked in full because the
            // earlier rows have no such term.
            if (j > cols - 3) {
                CheckTableCells(cols + 1, rows);
                ++cols;
                sink.SetColCount(static_cast<int>(cols));
                for (long long r = 0; r < rows; ++r) sink.SetEmpty(static_cast<int>(cols - 1), static_cast<int>(r));
                sink.SetText(static_cast<int>(cols - 1), 0,
                             std::to_string(j) + ") Termo N=" + std::to_string(index) + " :");
            }
            sink.SetNumber(static_cast<int>(j + 2), static_cast<int>(i), T);
            run.PumpAndCheck();
            ++j;
            // On overflow the wrapped index must not be compared with Nf, so the flag turns
            // `inRange` false.
            indexOverflowed = __builtin_add_overflow(index, step, &index);
        }
        sink.SetNumber(2, static_cast<int>(i), rowSum);
        total = faultguard::Step([&] { return total + rowSum; });
    }
}

void RunPointTable(TableSink& sink, long long P, std::vector<Extended>& values,
                   std::vector<Extended>& results, const std::function<void(long long k)>& read,
                   const std::function<Extended(int i)>& eval, const Flag& table, RunControl& run,
                   std::vector<Totals>& totals, int& rows)
{
    const int V = static_cast<int>(values.size());
    const int F = static_cast<int>(results.size());
    // One entry per table column after the caption: with two values and two results, entries 0 and
    // 1 are the values, 2 and 3 the results, shown in columns 1 to 4.
    totals.assign(static_cast<size_t>(V + F), Totals{});
    for (long long k = 1; k <= P; ++k) {
        // The order matters: the formulas work on what `read` has just stored, and each result is
        // stored before the next formula is evaluated.
        read(k);
        for (int i = 0; i < F; ++i) results[static_cast<size_t>(i)] = eval(i);
        if (table()) {
            // `rows` counts the heading too, so point k needs k + 1 rows; it grows only for points
            // that are tabulated.
            if (k + 1 > rows) {
                CheckTableCells(V + F + 1, k + 1);
                rows = static_cast<int>(k + 1);
                sink.SetRowCount(rows);
            }
            const int r = static_cast<int>(k);
            sink.SetText(0, r, RowCaption(k));
            for (int c = 0; c < V; ++c) sink.SetNumber(1 + c, r, values[static_cast<size_t>(c)]);
            for (int i = 0; i < F; ++i) sink.SetNumber(1 + V + i, r, results[static_cast<size_t>(i)]);
        }
        for (int c = 0; c < V; ++c) Accumulate(totals[static_cast<size_t>(c)], values[static_cast<size_t>(c)]);
        for (int i = 0; i < F; ++i) Accumulate(totals[static_cast<size_t>(V + i)], results[static_cast<size_t>(i)]);
        if (k % kPointTableCadence == 0) run.PumpAndCheck(k);
    }
}

void RunPolynomialTable(TableSink& sink, const tPol& a, const Axis& x, RunControl& run)
{
    for (long long k = 1; k <= x.N; ++k) {
        const Extended xk = x.Point(k);
        const Extended v = faultguard::Step([&] { return ValorPolinomio(a, xk); });
        // Only rows are added here; the caller provides the three columns for caption, x and
        // value.
        CheckTableCells(3, k + 1);
        const int r = static_cast<int>(k);
        sink.SetRowCount(r + 1);
        sink.SetText(0, r, RowCaption(k));
        sink.SetNumber(1, r, xk);
        sink.SetNumber(2, r, v);
        if ((k + 1) % kRunCadence == 0) run.PumpAndCheck(k);
    }
}

void AppendTotalRows(TableSink& sink, const std::vector<Totals>& totals, int& rows)
{
    // The 2LL makes the sum a long long, so it cannot overflow int before the check.
    CheckTableCells(static_cast<long long>(totals.size()) + 1, rows + 2LL);
    rows += 2;
    sink.SetRowCount(rows);
    // After 5 tabulated points `rows` goes from 6 to 8, with the sums in row 6 and the products in
    // row 7; with no points shown it goes from 1 to 3, and they take rows 1 and 2.
    const int s = rows - 2, p = rows - 1;
    sink.SetText(0, s, "Somatório:");
    sink.SetText(0, p, "Produtório:");
    for (size_t c = 0; c < totals.size(); ++c) {
        const int col = static_cast<int>(c) + 1;
        if (totals[c].sumDropped) sink.SetEmpty(col, s);
        else sink.SetNumber(col, s, totals[c].sum);
        if (totals[c].productDropped) sink.SetEmpty(col, p);
        else sink.SetNumber(col, p, totals[c].product);
    }
}

} // namespace utilitytables
