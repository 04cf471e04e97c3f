// The runs of the one-equation windows y' = f(x, y), y(Xo) = Yo: Runge-Kutta
// of fourth order and Euler (menu 6.4 and 6.5) and the fifth-degree Taylor
// polynomial (menu 6.1).
//
// A run lives across the presses of "&Calcula >>": it keeps the step count
// `NumIteracao` (0: the next press starts a new run), the end flag `Fim` and
// the current point `XAtual`, `YAtual`, to which the window's parser binds
// the formula's names "x" and "y". A change of an input calls ResetInputs().
//
// How a window drives it: the window's step-window base (StepWindow) runs
// the press; the window's pass is run.Pass(fields) (true while the press may
// go on by itself), the base pumps messages when CadencePoint() holds and
// ends the press when the step box is ticked or a stop was asked for. The
// table is written through a TableSink over the grid `d`.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <string>

// The formula of a one-equation run as the window's parser gives it: the
// window compiles it afresh before the pass (or press) that starts a run
// (NumIteracao 0), with "x" and "y" bound to the run's XAtual and YAtual;
// the run evaluates it with their current values.
class OdeFormula {
public:
    virtual ~OdeFormula() = default;
    virtual Extended Evaluate() = 0;
};

// The fields a pass reads: Xo (`xi`), Yo (`yi`), the step (`h`) and the
// number of points (`n`, 0 for no end).
struct OdeFields {
    Extended Xo = 0;
    Extended Yo = 0;
    Extended h = 0;
    Extended n = 0;
};

// The message of a run whose table would pass the cell limit.
extern const char* const kOdeTableFullMessage;

// "  " + r + " -": the caption of the row of point r.
std::string PointCaption(int r);
// "Iteração: " + count, with " FIM." when the run has just reached its end.
std::string IterationCaption(int count, bool end);

// What every one-equation run keeps between presses.
class OneEquationState {
public:
    int NumIteracao = 0;   // steps (points) made in the current run
    bool Fim = false;      // the current run has reached its number of points
    Extended XAtual = 0;   // bound to "x"
    Extended YAtual = 0;   // bound to "y"

    void ResetInputs() { NumIteracao = 0; }
    // The caption of `Iteracao` after the last pass.
    std::string IterationLabelText() const { return IterationCaption(NumIteracao, endedLast_); }

protected:
    // Counts a step and decides the end by the field n; true at the end.
    bool CountStep(Extended n);
    // Refuses a pass whose table of `cols` columns would then pass the cell
    // limit with `rows` rows.
    static void CheckTableSize(long long rows, int cols);

    bool endedLast_ = false;
};

enum class OdeMethod { RungeKutta, Euler };

// The four slopes of one Runge-Kutta step and the new y.
struct RungeKuttaStage {
    Extended k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    Extended y = 0;
};

// The classic fourth-order step from (x0, y0) with step h; every stage writes
// its x and y into *x, *y before it evaluates f. On return *x holds x0 + h and
// *y the new value.
RungeKuttaStage RungeKuttaStep(OdeFormula& f, Extended* x, Extended* y, Extended x0, Extended y0, Extended h);

// The Runge-Kutta and Euler windows' run (grid of 8 or 4 columns).
class OdeStepRun : public OneEquationState {
public:
    OdeStepRun(OdeMethod method, OdeFormula& formula, TableSink& table)
        : method_(method), formula_(formula), table_(table)
    {
    }

    OdeMethod Method() const { return method_; }
    int ColCount() const { return method_ == OdeMethod::RungeKutta ? 8 : 4; }

    // One pass: a new run set up when NumIteracao is 0 (its formula just
    // compiled by the window), then one step from
    // the current point, its slopes written into the row it leaves, the row of
    // the new point added. A fault in the step leaves the run at its last
    // completed point, so that the next press makes the step again. True while
    // the press may go on (the run has not ended and n is not 0).
    bool Pass(const OdeFields& in);
    // The message pump is due after this pass (every 128th step).
    bool CadencePoint() const { return NumIteracao % 128 == 0; }

private:
    OdeMethod method_;
    OdeFormula& formula_;
    TableSink& table_;
};

// The fields of the Taylor polynomial window besides those of OdeFields:
// the second to fifth derivatives of the solution at Xo.
struct TaylorFields : OdeFields {
    Extended y2 = 0, y3 = 0, y4 = 0, y5 = 0;
};

// P(t) = Yo + t q + y2 t^2/2 + y3 t^3/6 + y4 t^4/24 + y5 t^5/120, summed in
// that order with the powers as repeated products.
Extended TaylorPolynomial(const TaylorFields& in, Extended q, Extended t);
// "Polinômio de Taylor: P(X)= " Yo and its five terms about Xo, the numbers
// written by `format`.
std::string TaylorPolynomialText(const TaylorFields& in, Extended q, const NumberFormat& format);

// The Taylor polynomial window's run (grid of 4 columns).
class TaylorPolynomialRun : public OneEquationState {
public:
    TaylorPolynomialRun(OdeFormula& formula, TableSink& table) : formula_(formula), table_(table) {}

    static constexpr int ColCount() { return 4; }

    // The start of every press (the window has compiled the formula when
    // NumIteracao is 0): the starting point and its slope q are set (cells
    // (1, 1) to (3, 1)). Returns true when a new run was set up (its
    // polynomial text is then PolynomialText()).
    bool BeginPress(const TaylorFields& in);
    // One point k = NumIteracao + 1 computed from the start of the run. The
    // derivative fields are those of `in`; Xo, Yo, h and q are the press's.
    bool Pass(const TaylorFields& derivatives);
    // Every point is followed by the message pump.
    static constexpr bool CadencePoint() { return true; }
    Extended Slope() const { return q_; }
    std::string PolynomialText(const TaylorFields& in, const NumberFormat& format) const
    {
        return TaylorPolynomialText(in, q_, format);
    }

private:
    OdeFormula& formula_;
    TableSink& table_;
    TaylorFields press_;   // Xo, Yo, h as the press read them
    Extended q_ = 0;
};
