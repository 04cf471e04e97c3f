// The Taylor-series runs of one equation y' = f(x, y), y(Xo) = Yo: the series
// of order nd about Xo from derivative values typed as numbers (menu 6.2),
// and from derivative functions DY1 ... DYnd in X, Y and each other (menu
// 6.3), either evaluated once at the start ("Derivadas só na Origem") or
// evaluated again at every point, which makes the Taylor method of order nd.
//
// Both runs keep their state across the presses of "&Calcula" as the other
// one-equation runs do (OneEquationRun.h). Rows read "  i  " in column 0;
// row 1 holds the starting point.
#pragma once
#include "methods/equations/OneEquationRun.h"
#include <string>
#include <vector>

// "Polinômio de Taylor: P(X)= " Yo followed by one term per derivative value
// d[k - 1] about Xo: "  +(X-a)*(c)", "  +(X-a)^k *(c)/k!" (X alone for Xo 0,
// "X+|Xo|" below 0). The numbers are written by `format`.
std::string TaylorSeriesText(Extended xo, Extended yo, const std::vector<Extended>& d, const NumberFormat& format);

// y + sum over k of d[k - 1] t^k / k!, the power and the factorial carried
// from term to term, in that order.
Extended TaylorSeriesSum(Extended y, const std::vector<Extended>& d, Extended t);

// "  " + i + "  ": the caption of row i.
std::string SeriesRowCaption(int i);

// Menu 6.2: every row is the series about the starting point.
class TaylorSeriesRun : public OneEquationState {
public:
    explicit TaylorSeriesRun(TableSink& table) : table_(table) {}

    // The start of every press with its fields and derivative values: the
    // starting point in row 1; true when a new run begins (its text is then
    // PolynomialText()).
    bool BeginPress(const OdeFields& in, const std::vector<Extended>& d);
    // Row NumIteracao + 1 from the start; true while the press may go on by
    // itself (the run has not ended and n is not 0).
    bool Pass(Extended n);
    std::string PolynomialText(const NumberFormat& format) const
    {
        return TaylorSeriesText(press_.Xo, press_.Yo, d_, format);
    }

private:
    TableSink& table_;
    OdeFields press_;
    std::vector<Extended> d_;
};

// The derivative functions of menu 6.3 as the window's parser gives them.
class DerivativeFunctions {
public:
    virtual ~DerivativeFunctions() = default;
    // Formula k (from 1) at the current bindings. The window compiles the
    // formulas when a run starts (TaylorFunctionsRun::BeginPress): a fresh
    // parser with "x" bound to the run's XAtual and "y" to its YAtual; then,
    // in order, formula k and "dy" + k bound to DerivativeValues()[k - 1]
    // right after it (which stays where it is for the run).
    virtual Extended Evaluate(int k) = 0;
};

// Menu 6.3.
class TaylorFunctionsRun : public OneEquationState {
public:
    TaylorFunctionsRun(DerivativeFunctions& f, TableSink& table) : f_(f), table_(table) {}

    // The start of a press: when NumIteracao is 0, a new run of `order`
    // derivative functions from the fields: row 1 with the starting point,
    // the headers " DYk ". True when a new run was set up: the window then
    // compiles its formulas over the run's bindings and calls StartValues().
    bool BeginPress(const OdeFields& in, int order);
    // The values the formulas' "dyk" are bound to (one per function).
    std::vector<Extended>& DerivativeValues() { return derivatives_; }
    // The derivatives at the starting point, in row 1.
    void StartValues();
    // One row. With `origin` the series about the starting point at
    // Xo + i h; otherwise one step of h from the last row, the derivatives
    // evaluated again at the new point. A fault while they are evaluated
    // leaves the run at its last completed row.
    bool Pass(Extended n, bool origin);

    int Order() const { return static_cast<int>(derivatives_.size()); }
    const std::vector<Extended>& Derivatives() const { return derivatives_; }
    // The text of the series about the starting point.
    std::string PolynomialText(const NumberFormat& format) const
    {
        return TaylorSeriesText(xo_, yo_, start_, format);
    }

private:
    void EvaluateAll();

    DerivativeFunctions& f_;
    TableSink& table_;
    Extended xo_ = 0, yo_ = 0, step_ = 0;  // step_: PassoAtual
    std::vector<Extended> derivatives_;    // D_k, bound to "dyk"
    std::vector<Extended> start_;          // D_k at the starting point
    std::vector<Extended> previous_;       // D_k of the last completed row
};
