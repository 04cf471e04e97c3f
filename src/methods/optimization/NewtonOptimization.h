// Newton's iteration on the first derivative for a stationary point of f(x):
// x(i+1) = x(i) - f'(x(i)) / f''(x(i)), one row of the table per point, with
// the verdict minimum or maximum at the end point.
//
// Table (6 columns): "k - ", x, f(x), f'(x), f''(x), the stop measure. Row 1
// is the start point ("0 - ", its measure cell empty); row k + 1 the point
// after k steps. A step that fails (f'' = 0, a formula fault at the new
// point) changes nothing, so the next step repeats it.
#pragma once
#include "methods/optimization/OneVariableRun.h"

// f, f' and f'' of one run, evaluated in that order at each point.
struct NewtonOptimFormulas {
    FunctionRef F;
    FunctionRef D1;
    FunctionRef D2;
};

class NewtonOptimRun : public OneVariableRun {
public:
    static constexpr int kColumns = 6;

    explicit NewtonOptimRun(TableSink& table) : OneVariableRun(table, kColumns, "0 - ") {}

    // Newton steps made (rows written less the start row).
    int Steps() const { return Rows() > 0 ? Rows() - 1 : 0; }
    int Iterations() const override { return Steps(); }

    // The start point: f, f', f'' at x0, the table cut to 2 rows and row 1
    // written. The measure starts above the precision so that a step follows.
    // A failure leaves the run unstarted.
    void Start(const NewtonOptimFormulas& f, Extended x0, Extended precision);
    // One step with the stop measure of `criterion` (item index; any other
    // than 0, 1, 2 counts as 3).
    void Step(const NewtonOptimFormulas& f, int criterion);
    // A run whose first step failed in the click that started it counts as
    // not started: the next click starts afresh. The rows stay.
    void Abandon() { inProgress_ = false; }

    // The verdicts of a converged run: f fell in the last step or f'' > 0 at
    // the end point; f rose or f'' < 0. Both or neither can hold.
    bool LocalMinimum() const { return s_.f < s_.fPrevious || s_.d2 > 0; }
    bool LocalMaximum() const { return s_.f > s_.fPrevious || s_.d2 < 0; }

    Extended X() const { return s_.x; }
    Extended F() const { return s_.f; }
    Extended D1() const { return s_.d1; }
    Extended D2() const { return s_.d2; }
    Extended Error() const { return s_.error; }
    Extended OptimumX() const override { return s_.x; }
    Extended OptimumF() const override { return s_.f; }

private:
    struct State {
        Extended x = 0, f = 0, d1 = 0, d2 = 0;
        Extended xPrevious = 0, fPrevious = 0, error = 0;
    };
    static void EvaluateAt(const NewtonOptimFormulas& f, State& s, Extended x);
    void WriteRow(int row, bool withError);
    void ClearState() override { s_ = State{}; }

    State s_;
};
