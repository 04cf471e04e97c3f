// Bisection (8.1), regula falsi (8.2) and Pegasus (8.3): a bracket [A, B]
// whose end values do not have the same sign, narrowed at every iteration.
//
// Driven like every root run (RootIteration.h). Start values: `xa` as A and
// `xb` as B. The start is rejected when f(A)·f(B) > 0 (the product itself is
// tested, so a root at an end is accepted): Start() returns
// RootPass::Rejected, `Erro` shows kRootSameSignMessage, row 1 shows both ends
// and their values, and the run is fresh again. Criterion index 3 measures
// the width |B - A| of the bracket the iteration started from.
//
// Table: columns 1 "XA =", 2 "f( XA ) =", 3 "XB =", 4 "f( XB ) =",
// 5 "XN =", 6 "f( XN ) =", 7 "Erro =". In bisection and regula falsi the end
// that did not move is copied as text from the row above; Pegasus writes all
// four cells and keeps in columns 1 and 2 the end whose value has the sign
// of the starting f(A) (its value possibly scaled down).
#pragma once
#include "methods/roots/KeptPointRoots.h"

class BracketingRootRun : public KeptPointRootRun {
public:
    // method: RootMethod::Bisection, RegulaFalsi or Pegasus.
    BracketingRootRun(RootMethod method, RootTable& table);

    RootPass Start(const RootFormulas& formulas, const RootStartValues& start,
                   int criterion) override;

    Extended XA() const { return xa_; }
    Extended XB() const { return xb_; }
    Extended FXA() const { return fxa_; }
    Extended FXB() const { return fxb_; }

protected:
    NewPoint ComputeNewPoint(const RootFormulas& formulas) override;
    Extended IntervalWidth() const override;
    void UpdateKeptPoints(int row) override;

private:
    Extended xa_ = 0, xb_ = 0, fxa_ = 0, fxb_ = 0;
    bool fxaPositive_ = false;  // Pegasus: f(A) > 0 at the start, for the table layout
};
