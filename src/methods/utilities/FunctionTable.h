// The function table: y = f(x) at N equally spaced points from X inicial to
// X final, one row "  i = <i> - ", x, y per point, with the sum and the
// product of the values.
//
// The model of a method kernel: plain inputs (the completed axis, the
// formula and the table box as callables), the table written through a
// TableSink, the message pump and the stop through the run contract, the
// totals returned in a plain struct; no Qt, so the core tests call it with a
// recording sink, a lambda for the formula and a run of their own.
#pragma once
#include "methods/utilities/UtilityTables.h"
#include "numeric/RunControl.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <functional>

namespace functiontable {

using utilitytables::Axis;
using combinatorics::Totals;

// The table a new window shows: 6 rows, the headers "Pontos:", "  Xi = ",
// "  Yi = F(Xi) = ", rows 1 to 5 captioned " i = <r> - " (one leading
// blank) with empty cells, the current cell (1, 1).
void LayOutNewTable(TableSink& sink);

// The table at the start of a calculation: 2 rows, row 1 captioned
// "  i = 1 - " (two leading blanks) with two empty cells, the current cell
// (1, 1).
void LayOutRunTable(TableSink& sink);

// For i = 1, 2, ..., N: x = first + (i - 1)·step (the last point is `last`
// itself), y = f(x); when `table()` holds (asked at every point) the table
// grows to row i, which reads "  i = <i> - ", x, y; y is added to the sum and
// multiplied into the product, each total dropped for the rest of the run at
// its first fault. When the next i is a multiple of kRunCadence the run
// pumps with i, and a stop there leaves by RunStopped. A fault of f, or of
// the abscissa, passes through; a table that would pass the cell cap throws
// its message.
void TabulateFunction(TableSink& sink, const Axis& x, const std::function<Extended(Extended)>& f,
                      const std::function<bool()>& table, RunControl& run, Totals& totals);

} // namespace functiontable
