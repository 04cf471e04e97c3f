// Successive parabolic interpolation for a local maximum or minimum of f(x):
// a parabola through three points x0 < x1 < x2 and their values, its vertex
// x3 as the next point, three of the four points kept with the better of x1
// and x3 in the middle, one row of the table per step.
//
// Table (10 columns): "k - ", X0, F0, X1, F1, X2, F2, X3, F3, the stop
// measure. A step that fails (the vertex's value, a parabola with D = 0)
// changes nothing, so the next click repeats it.
#pragma once
#include "methods/optimization/OneVariableRun.h"

class ParabolicRun : public OneVariableRun {
public:
    static constexpr int kColumns = 10;

    // Rows are labelled as the golden-section table's ("1 - ", ...).
    explicit ParabolicRun(TableSink& table);

    // The initial step from xi, xm, xf: their values, the vertex, the stop
    // measure by `criterion` (item index; any other than 0, 1, 2 counts as 3)
    // and row 1 (the table cut to 2 rows). A failure leaves the run unstarted.
    void Start(const FunctionRef& f, Extended xi, Extended xm, Extended xf, Extended precision, int criterion);
    // One step: the replacement (by `maximize`), the vertex, the measure, a row.
    void Step(const FunctionRef& f, bool maximize, int criterion);

    Extended X0() const { return s_.x0; }
    Extended F0() const { return s_.f0; }
    Extended X1() const { return s_.x1; }
    Extended F1() const { return s_.f1; }
    Extended X2() const { return s_.x2; }
    Extended F2() const { return s_.f2; }
    Extended X3() const { return s_.x3; }
    Extended F3() const { return s_.f3; }
    Extended Error() const { return s_.error; }
    Extended OptimumX() const override { return s_.x3; }
    Extended OptimumF() const override { return s_.f3; }

private:
    struct State {
        Extended x0 = 0, f0 = 0, x1 = 0, f1 = 0, x2 = 0, f2 = 0, x3 = 0, f3 = 0, error = 0;
    };
    static void Vertex(const FunctionRef& f, State& s, int criterion);
    void WriteRow(int row);
    void ClearState() override { s_ = State{}; }

    State s_;
};
