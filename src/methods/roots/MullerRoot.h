// Müller (8.7): a parabola through the three newest points, and its real
// root nearest the newest one (a negative discriminant is taken by its
// absolute value, so the iteration stays real).
//
// Driven like every root run (RootIteration.h). Start values: `xa`, `xb`,
// `xc` as X0, X1, X2; the start is never rejected. When a kept value is
// exactly 0 that point is the new point, f is not evaluated and the points do
// not shift. Otherwise the points shift once the new point is known, before
// the stop test, so after convergence XC() holds the result. Faults of the
// step (XA = XB, B = 0) leave the kept points as they were.
//
// Table (10 columns): 1..6 "XA =", "f( XA ) =", "XB =", "f( XB ) =", "XC =",
// "f( XC ) =" (the points iteration k starts from), 7 "XN =", 8 "f( XN ) =",
// 9 "Erro =". Criteria 0 to 2.
#pragma once
#include "methods/roots/KeptPointRoots.h"

class MullerRootRun : public KeptPointRootRun {
public:
    explicit MullerRootRun(RootTable& table) : KeptPointRootRun(RootMethod::Muller, table, 10, 3) {}

    RootPass Start(const RootFormulas& formulas, const RootStartValues& start,
                   int criterion) override;

    Extended XA() const { return xa_; }
    Extended XB() const { return xb_; }
    Extended XC() const { return xc_; }
    Extended FXA() const { return fxa_; }
    Extended FXB() const { return fxb_; }
    Extended FXC() const { return fxc_; }

protected:
    NewPoint ComputeNewPoint(const RootFormulas& formulas) override;
    void AcceptNewPoint() override;
    void UpdateKeptPoints(int row) override;

private:
    void WriteKeptPoints(int row);
    Extended xa_ = 0, xb_ = 0, xc_ = 0, fxa_ = 0, fxb_ = 0, fxc_ = 0;
    bool shift_ = false;  // the new point came from the parabola
};
