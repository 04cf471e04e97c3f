// The runs of the combinatorics window's pages: one value ("&Simples"), a
// range of n with running totals ("Variando &n"), a range of p ("Variando
// &p") and both ranges ("&Variando n e p"). Each run lays out its result
// table through a TableSink and computes its values with the counting rules
// of CombinatorialFunctions.h.
//
// The pages that run over a range pump their run before each value of the
// range (the first included): the window's pending messages run, and a stop
// found set ends the run at once by RunStopped, with what was written so
// far.
//
// A value too large for an Extended is written as its mantissa, "E" and its
// exponent, the mantissa by the format the window hands the run; every other
// number goes to the sink as a number.
#pragma once
#include "methods/utilities/CombinatorialFunctions.h"
#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "numeric/TableSink.h"
#include <functional>

namespace combinatorics {

// The inputs of a run, as the page reads them once (integers already rounded).
struct RunInputs {
    int kind = 1;                      // 1 to 10; any other runs nothing
    int64_t nFirst = 0, nLast = 0;     // the range of n (pages 2 and 4)
    int64_t pFirst = 0, pLast = 0;     // the range of p (pages 3 and 4)
    int64_t n = 0, p = 0, n1 = 0, p1 = 0;
    Extended x = 0;                    // the unrounded n field (pages 1 and 3)
    Repetitions reps;                  // kind 6
};

// Running totals, each dropped for the rest of the run at its first fault.
struct Totals {
    Extended sum = 0;
    Extended product = 1;
    bool sumDropped = false;
    bool productDropped = false;
};


// The single-value layout (2 x 2: "Resultado : ", "Resposta = ",
// "Valores = " and an empty value cell) and the value of the kind in (1, 1).
void LayOutSingle(TableSink& sink);
void RunSingle(TableSink& sink, const NumberFormat& format, const RunInputs& in);

// The range runs keep their totals in `t` as they go, so that a run that is
// stopped, or that throws (a table that would pass the grid's cell cap), has
// its totals so far there.

// "Variando &n": one row per n with the value and the running sum and product.
void RunVaryingN(TableSink& sink, const NumberFormat& format, const RunInputs& in, RunControl& run, Totals& t);

// "Variando &p": one column per p for the kinds that depend on p; the others
// give one value in the single-value layout.
void RunVaryingP(TableSink& sink, const NumberFormat& format, const RunInputs& in, RunControl& run, Totals& t);

// "&Variando n e p": one row per n with running totals for the kinds that do
// not depend on p, a table of n by p for the others; the totals go to the
// page's labels.
void RunVaryingNP(TableSink& sink, const NumberFormat& format, const RunInputs& in, RunControl& run, Totals& t);

} // namespace combinatorics
