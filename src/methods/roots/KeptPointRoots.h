// The pass of the root windows that keep points between iterations
// (bisection, regula falsi, Pegasus, secants, Müller): the method computes a
// new point from its kept points; the engine writes it and its value into the
// current row, measures the error, tests convergence and, when the run goes
// on, adds the next row and lets the method update its kept points into it.
//
// Layout of a row k: the kept points and their values with which iteration k
// starts in columns 1 to ColCount() - 4, then the new point, its value and the
// error in the last three columns (5, 6, 7; Müller 7, 8, 9).
#pragma once
#include "methods/roots/RootIteration.h"

class KeptPointRootRun : public RootRun {
protected:
    KeptPointRootRun(RootMethod method, RootTable& table, int colCount, int criterionCount)
        : RootRun(method, table, colCount, criterionCount)
    {
    }

    struct NewPoint {
        Extended xn;
        Extended fxn;
    };
    // The new point and f there, without changing the run state.
    virtual NewPoint ComputeNewPoint(const RootFormulas& formulas) = 0;
    // Called once the new point and its error are known, before the stop
    // test (Müller shifts its points here).
    virtual void AcceptNewPoint() {}
    // The error of criterion index 3, where the window has it.
    virtual Extended IntervalWidth() const { return 0; }
    // After an iteration that did not converge: update the kept points,
    // write them into `row` (already added and emptied) and select the cell.
    virtual void UpdateKeptPoints(int row) = 0;

    int NewPointColumn() const { return ColCount() - 3; }

private:
    RootPass IteratePass(const RootFormulas& formulas, int k, int criterion,
                         Extended precisao) final;
};
