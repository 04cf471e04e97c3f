/*
 * Iterates x = F(x) by taking each pass's F value as the next estimate, so a pass costs one
 * evaluation and depends on the fxn_ left by Start or the pass before.
 */
#include "methods/roots/FixedPointRoot.h"
#include "numeric/FaultGuard.h"
#include <cmath>

RootPass FixedPointRootRun::Start(const RootFormulas& formulas, const RootStartValues& start,
                                  int criterion)
{
    xn_ = start.xa;
    table_.SetNumber(1, 1, xn_);
    fxn_ = Evaluate(formulas.f, xn_);
    residual_ = faultguard::Step([&] { return xn_ - fxn_; });
    table_.SetNumber(2, 1, fxn_);
    return FinishOnePointStart(criterion, residual_, std::fabs(residual_));
}

RootPass FixedPointRootRun::IteratePass(const RootFormulas& formulas, int k, int criterion,
                                        Extended precisao)
{
    // F at the previous F value; nothing changes until it is known.
    Extended xn = fxn_;
    Extended fxn = Evaluate(formulas.f, xn);
    // The old estimate is saved before xn_ is replaced, because DistanceError compares the two.
    xnPrevious_ = xn_;
    xn_ = xn;
    fxn_ = fxn;

    // Iteration 1 fills row 2, since Start used row 1; the count k + 2 includes row 0.
    const int row = k + 1;
    table_.SetRowCount(k + 2);
    table_.SetText(0, row, RowCaption(row));
    table_.Select(1, row);
    table_.SetNumber(1, row, xn_);
    table_.SetNumber(2, row, fxn_);
    residual_ = faultguard::Step([&] { return xn_ - fxn_; });
    table_.SetNumber(3, row, residual_);

    // For F(x) = x/2 + 1 from 1, the first pass has X = 1.5 and F = 1.75, so criterion 0 gives
    // 0.25.
    currentError_ = criterion == 0 ? std::fabs(residual_) : DistanceError(criterion, xn_, xnPrevious_);
    table_.SetNumber(4, row, currentError_);
    ShowError(currentError_);

    RootPass result = RootPass::Continued;
    // A negative precision acts by its size.
    if (std::fabs(currentError_) <= std::fabs(precisao)) {
        Converge();
        result = RootPass::Converged;
    }
    labels_.hasIteration = true;
    labels_.iteration = k + 1;
    num_ = k + 1;
    return result;
}

std::string FixedPointIterationFormula(const std::string& F)
{
    return "Fórmula Iterativa: Xn+1 = ( " + IterationFormulaTerm(F) + " )";
}
