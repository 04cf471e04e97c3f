// Golden-section search for a local maximum or minimum of f(x) on a bracket
// [Xi, Xs], one step at a time, every state written as a row of its table.
//
// The run keeps what the window keeps between clicks: the bracket and its two
// interior points with their values, the golden step d, the ratio R, the
// precision taken at the start, the better point and the error. A step whose
// evaluation fails changes nothing, so the next click repeats it.
//
// Table (10 columns): "k - ", Xi, f(Xi), X2, f(X2), X1, f(X1), Xs, f(Xs), the
// error of the chosen criterion. Row 1 is the starting bracket.
#pragma once
#include "methods/optimization/OneVariableRun.h"
#include <string>

// The stopping criteria of the window's group, by item index.
enum class GoldenCriterion {
    Width = 0,             // |Xs - Xi|
    ValueSpread = 1,       // |f(Xs) - f(Xi)|
    RelativeWidth = 2,     // |Xs - Xi| / |Xopt|
    RelativeSpread = 3,    // |f(Xs) - f(Xi)| / |f(Xopt)|
};

// "k - " for a row that a run writes.
std::string GoldenRowCaption(int row);

class GoldenSectionRun : public OneVariableRun {
public:
    static constexpr int kColumns = 10;

    explicit GoldenSectionRun(TableSink& table) : OneVariableRun(table, kColumns, GoldenRowCaption(1)) {}

    // Evaluates f at Xi, Xs, X1 and X2, picks the better point, computes the
    // error and writes row 1 (the table cut to 2 rows, (1, 1) selected).
    // `criterion` is an item index; any index other than 0, 1, 2 counts as 3.
    // A failure leaves the run as it was (not started).
    void Start(const FunctionRef& f, Extended xi, Extended xs, Extended precision, bool maximize,
               int criterion);
    // One step (the run is in progress and has not converged): the bracket
    // shrinks by R towards the better point, one new evaluation, a new row.
    // A failure, or a table that would pass its cap, leaves the run as it was.
    void Step(const FunctionRef& f, bool maximize, int criterion);

    Extended Xi() const { return s_.xi; }
    Extended FXi() const { return s_.fxi; }
    Extended Xs() const { return s_.xs; }
    Extended FXs() const { return s_.fxs; }
    Extended X1() const { return s_.x1; }
    Extended FX1() const { return s_.fx1; }
    Extended X2() const { return s_.x2; }
    Extended FX2() const { return s_.fx2; }
    Extended Xopt() const { return s_.xopt; }
    Extended FXopt() const { return s_.fxopt; }
    Extended Error() const { return s_.error; }
    Extended D() const { return s_.d; }
    Extended OptimumX() const override { return s_.xopt; }
    Extended OptimumF() const override { return s_.fxopt; }

    // (sqrt(5) - 1) / 2 in Extended.
    static Extended Ratio();

private:
    struct State {
        Extended xi = 0, fxi = 0, xs = 0, fxs = 0;
        Extended x1 = 0, fx1 = 0, x2 = 0, fx2 = 0;
        Extended d = 0, xopt = 0, fxopt = 0, error = 0;
    };
    static bool X1IsBetter(const State& s, bool maximize);
    static void Settle(State& s, bool maximize, int criterion);
    void WriteRow(int row, const State& s);
    void ClearState() override { s_ = State{}; }

    State s_;
    Extended r_ = 0;
};
