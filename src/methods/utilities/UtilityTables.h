// The loops of the utility windows that tabulate formulas: z = f(x, y) over
// two equally spaced axes, a function given by the general term of its
// series, and formulas evaluated at points the user types. Each lays out and
// fills its result table through a TableSink; the formulas come in as
// callables (the windows bind the parser's variables in them).
//
// Every loop pumps its run at its cadence (the window lets its pending
// messages run); a stop found there leaves by RunStopped before the loop's
// next step. `table` is asked at every point whether the point
// goes into the table ("Tabela a Função" is read at every point).
#pragma once
#include "methods/utilities/CombinatoricsRuns.h"
#include "methods/utilities/PolynomialEvaluator.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "numeric/RunControl.h"
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

namespace utilitytables {

using combinatorics::Totals;
using Flag = std::function<bool()>;

// Points between two cadence points of the table of typed points.
inline constexpr long long kPointTableCadence = 128;

// Adds v to the sum and multiplies it into the product, each in a guarded
// step of its own; a fault drops that total for the rest of the run.
void Accumulate(Totals& t, Extended v);

// One completed axis: N points from first to last (the last point is `last`
// itself), `step` apart.
struct Axis {
    long long N = 0;
    Extended first = 0, last = 0, step = 0;
    Extended Point(long long k) const;   // k = 1..N
};

// z = f(x, y): one column per x (headed "i=<i> : Xi=<x>"), one row per y
// ("j=<j> : Yj=<y>"), row by row; sum and product of every z in `t`. The
// points in the headings are written by `format`; the values go to the sink
// as numbers.
void RunTwoVariableTable(TableSink& sink, const NumberFormat& format, const Axis& x, const Axis& y,
                         const std::function<Extended(Extended, Extended)>& f, const Flag& table,
                         RunControl& run, Totals& t);
// The reset table of a calculation (2 x 2, the corner and the first headers).
void LayOutTwoVariableTable(TableSink& sink);

// The series table: for each x the terms f(x, n) for n = round(Ni), +s, ...
// while the continuation test holds (Ni and Nf read again at every test
// through `limits`), each term in a column of its own, the row's sum in
// column 2 and the total of the sums returned in `total` (not guarded: a
// fault ends the run). Pumps after every term.
struct SeriesLimits {
    Extended Ni = 0, Nf = 0;
};
void RunSeriesTable(TableSink& sink, const Axis& x, Extended tolerance, long long step,
                    const std::function<SeriesLimits()>& limits,
                    const std::function<Extended(Extended, Extended)>& term, RunControl& run,
                    Extended& total);

// Formulas at typed points: for k = 1..P, `read(k)` puts the point's values
// into `values` (the window reads its input grid then; the parser reads
// `values` through its bindings), then each formula i in order gives
// results[i] := eval(i) (bound too, so a formula can use the results before
// it). A table row holds the caption "  i = <k> - ", the values and the
// results. `totals` gets one entry per column (values first, then results).
// Pumps after every kPointTableCadence-th point.
// `rows` is the table's row count as the run finds it and leaves it.
void RunPointTable(TableSink& sink, long long P, std::vector<Extended>& values,
                   std::vector<Extended>& results, const std::function<void(long long k)>& read,
                   const std::function<Extended(int i)>& eval, const Flag& table, RunControl& run,
                   std::vector<Totals>& totals, int& rows);

// The two total rows after the points: "Somatório:" with each column's sum,
// then "Produtório:" with its product (a dropped total leaves its cell empty).
void AppendTotalRows(TableSink& sink, const std::vector<Totals>& totals, int& rows);

// The polynomial's table: x = xi + (k - 1)·h (the last point xf itself) and
// P(x) by Horner's rule in rows "  i = <k> - ", pumping when k + 1 is a
// multiple of kRunCadence. Faults of the arithmetic are thrown.
void RunPolynomialTable(TableSink& sink, const tPol& a, const Axis& x, RunControl& run);

// "  i = <k> - " (two leading blanks), or " i = <k> - " with one.
std::string RowCaption(long long k, bool twoBlanks = true);

} // namespace utilitytables
