// Secants (8.6): two kept points, X1 always the one with the smaller |f|.
//
// Driven like every root run (RootIteration.h). Start values: `xa` as X0 and
// `xb` as X1; they swap roles at the start when |f(X1)| > |f(X0)|, and the
// start is never rejected. A kept value of exactly 0 is returned as the new
// point without evaluating f, so an exact root never reaches the division;
// two equal kept values that are not 0 fault there (a non-zero step gives
// the division-by-zero fault, equal points 0/0).
//
// Table: columns 1 "XA =" X0, 2 "f( XA ) =" f(X0), 3 "XB =" X1,
// 4 "f( XB ) =" f(X1), 5 "XN =", 6 "f( XN ) =", 7 "Erro =". Criteria 0 to 2.
#pragma once
#include "methods/roots/KeptPointRoots.h"

class SecantRootRun : public KeptPointRootRun {
public:
    explicit SecantRootRun(RootTable& table) : KeptPointRootRun(RootMethod::Secant, table, 8, 3) {}

    RootPass Start(const RootFormulas& formulas, const RootStartValues& start,
                   int criterion) override;

    Extended X0() const { return x0_; }
    Extended X1() const { return x1_; }
    Extended FX0() const { return fx0_; }
    Extended FX1() const { return fx1_; }

protected:
    NewPoint ComputeNewPoint(const RootFormulas& formulas) override;
    void UpdateKeptPoints(int row) override;

private:
    void WriteKeptPoints(int row);
    Extended x0_ = 0, x1_ = 0, fx0_ = 0, fx1_ = 0;
};
