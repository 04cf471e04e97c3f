// Newton with a typed derivative (8.4): Xn+1 = Xn - f(Xn) / f´(Xn).
//
// Driven like every root run (RootIteration.h), with these differences:
// - RootFormulas carries f and f´ (the window compiles both at a start pass
//   and writes NewtonIterationFormula(f text, f´ text) into `Memo1` first).
// - The start value is `xo`, passed as RootStartValues::xa. The start pass
//   writes row 1 (x, f, f´; under criterion 0 also |f| as its error) and
//   shows "Iteração : 1"; it has no stop test.
// - One row per estimate: iteration k writes row k + 1 and shows
//   "Iteração : " k + 1 (the number of estimates, the start included). Every
//   criterion measures a real error from iteration 1 on. f´ is not evaluated
//   at the final estimate, so its cell stays empty.
// - A zero f´ is not tested: the step faults ("Divisão por Zero.", or 0/0
//   when f is 0 as well). A fault in f´ at the new point leaves that point
//   as the current estimate with the previous f´.
// - Restart() selects column 2.
//
// Table (5 columns): 1 "   X =", 2 "  f( X ) =", 3 "  f´( X ) =", 4 "  Erro =".
#pragma once
#include "methods/roots/RootIteration.h"

class NewtonRootRun : public RootRun {
public:
    explicit NewtonRootRun(RootTable& table) : RootRun(RootMethod::Newton, table, 5, 3)
    {
        restartColumn_ = 2;
    }

    RootPass Start(const RootFormulas& formulas, const RootStartValues& start,
                   int criterion) override;

    Extended XAtual() const { return xCurrent_; }
    Extended DFXN() const { return dfxn_; }

protected:
    RootPass IteratePass(const RootFormulas& formulas, int k, int criterion,
                         Extended precisao) override;

private:
    Extended xCurrent_ = 0;
    Extended dfxn_ = 0;
};

// The line of `Memo1`: "Fórmula Iterativa: Xn+1 = Xn - ( f ) / ( f´ )" with
// the texts as IterationFormulaTerm writes them.
std::string NewtonIterationFormula(const std::string& f, const std::string& df);
