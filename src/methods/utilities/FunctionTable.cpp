/*
 * Lays out a three-column grid and fills it with the points of an axis and a function's values
 * there. LayOutRunTable prepares row 1, and TabulateFunction then writes point i to row i while
 * adding each value to the totals, even for points the table leaves out.
 */
#include "methods/utilities/FunctionTable.h"

namespace functiontable {

void LayOutNewTable(TableSink& sink)
{
    sink.SetRowCount(6);
    sink.Select(1, 1);
    sink.SetText(0, 0, "Pontos:");
    sink.SetText(1, 0, "  Xi = ");
    sink.SetText(2, 0, "  Yi = F(Xi) = ");
    for (int r = 1; r <= 5; ++r) {
        sink.SetText(0, r, utilitytables::RowCaption(r, false));
        sink.SetEmpty(1, r);
        sink.SetEmpty(2, r);
    }
}

void LayOutRunTable(TableSink& sink)
{
    sink.SetRowCount(2);
    sink.Select(1, 1);
    sink.SetText(0, 1, utilitytables::RowCaption(1));
    sink.SetEmpty(1, 1);
    sink.SetEmpty(2, 1);
}

void TabulateFunction(TableSink& sink, const Axis& x, const std::function<Extended(Extended)>& f,
                      const std::function<bool()>& table, RunControl& run, Totals& totals)
{
    for (long long i = 1; i <= x.N;) {
        const Extended xi = x.Point(i);
        const Extended y = f(xi);
        if (table()) {
            // The check precedes both the narrowing to int and the growth of the grid; i + 1
            // counts the header row.
            CheckTableCells(3, i + 1);
            const int r = static_cast<int>(i);
            sink.SetRowCount(r + 1);
            sink.SetText(0, r, utilitytables::RowCaption(i));
            sink.SetNumber(1, r, xi);
            sink.SetNumber(2, r, y);
        }
        utilitytables::Accumulate(totals, y);
        ++i;
        // Here i already names the next point, so a stop leaves point i - 1 written and totalled.
        if (i % kRunCadence == 0) run.PumpAndCheck(i);
    }
}

} // namespace functiontable
