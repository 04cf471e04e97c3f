/*
 * Carries one iteration of the root methods that keep points: ComputeNewPoint delivers the point,
 * the pass writes it, measures its error and tests it, then either converges or opens the next row
 * for UpdateKeptPoints. xnPrevious_ is renewed only when the run goes on, after the error has been
 * measured against it.
 */
#include "methods/roots/KeptPointRoots.h"
#include <cmath>

RootPass KeptPointRootRun::IteratePass(const RootFormulas& formulas, int k, int criterion,
                                       Extended precisao)
{
    const int col = NewPointColumn();
    NewPoint p = ComputeNewPoint(formulas);
    xn_ = p.xn;
    fxn_ = p.fxn;
    table_.SetNumber(col, k, xn_);
    table_.SetNumber(col + 1, k, fxn_);

    // The first iteration has no previous point: the distance criteria then
    // take a value that never meets the precision and show nothing.
    if (k > 1 || criterion == 0 || criterion == 3) {
        Extended e;
        if (criterion == 0)
            e = std::fabs(fxn_);
        else if (criterion == 3)
            e = IntervalWidth();
        else
            e = DistanceError(criterion, xn_, xnPrevious_);
        currentError_ = e;
        table_.SetNumber(col + 2, k, e);
        ShowError(e);
    } else {
        // With precisao 0.0001 this gives 0.0101, so the strict stop test below fails on the first
        // pass.
        currentError_ = std::fabs(precisao) + 0.01L;
    }
    AcceptNewPoint();

    RootPass result;
    if (std::fabs(currentError_) < std::fabs(precisao)) {
        Converge();
        result = RootPass::Converged;
    } else {
        // Row 0 holds the headings, so rows 1 to k + 1 need k + 2 rows.
        table_.SetRowCount(k + 2);
        table_.SetText(0, k + 1, RowCaption(k + 1));
        for (int c = 1; c < ColCount(); ++c) table_.SetEmpty(c, k + 1);
        xnPrevious_ = xn_;
        UpdateKeptPoints(k + 1);
        result = RootPass::Continued;
    }
    labels_.hasIteration = true;
    labels_.iteration = k;
    num_ = k + 1;
    return result;
}
