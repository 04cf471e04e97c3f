// Fixed-point iteration (8.5): Xn+1 = F(Xn) for f(x) = 0 rewritten as
// x = F(x); X - F(X) is the residual of f.
//
// Driven like every root run (RootIteration.h), with these differences:
// - RootFormulas::f is F (the window writes FixedPointIterationFormula(text)
//   into `Memo1` at a start pass, before compiling).
// - The start value is `xo`, passed as RootStartValues::xa. The start pass
//   writes row 1 (x, F, x - F; under criterion 0 also |x - F| as its error)
//   and shows "Iteração : 1"; it has no stop test.
// - One row per estimate: iteration k writes row k + 1 and shows
//   "Iteração : " k + 1. Criterion 0 measures |X - F(X)|; every criterion
//   gives a real error from iteration 1 on.
// - The run stops when the error is at most the precision (equality stops).
// - No iteration limit and no divergence test: a diverging iteration runs
//   until the window's stop flag or a fault (an overflow) ends it.
// - A fault in F leaves the run state as it was, so the next click repeats
//   the iteration. Restart() leaves the selection where it is.
//
// Table (5 columns): 1 "   X =", 2 "  f( X ) =", 3 "  X - f( X ) =", 4 "  Erro =".
#pragma once
#include "methods/roots/RootIteration.h"

class FixedPointRootRun : public RootRun {
public:
    explicit FixedPointRootRun(RootTable& table) : RootRun(RootMethod::FixedPoint, table, 5, 3)
    {
        restartColumn_ = 0;
    }

    RootPass Start(const RootFormulas& formulas, const RootStartValues& start,
                   int criterion) override;

    Extended ResiduoXN() const { return residual_; }

protected:
    RootPass IteratePass(const RootFormulas& formulas, int k, int criterion,
                         Extended precisao) override;

private:
    Extended residual_ = 0;
};

// The line of `Memo1`: "Fórmula Iterativa: Xn+1 = ( F )" with the text as
// IterationFormulaTerm writes it.
std::string FixedPointIterationFormula(const std::string& F);
