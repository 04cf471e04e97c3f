/*
 * Finds a root by following the tangent from one current estimate, held as xCurrent_ with its
 * value fxn_ and slope dfxn_. Start fills these three, and each pass consumes them, writes the new
 * estimate into its own row and evaluates the next slope only if the run goes on.
 */
#include "methods/roots/NewtonRoot.h"
#include "numeric/FaultGuard.h"
#include <cmath>

RootPass NewtonRootRun::Start(const RootFormulas& formulas, const RootStartValues& start,
                              int criterion)
{
    xCurrent_ = start.xa;
    table_.SetNumber(1, 1, xCurrent_);
    xn_ = xCurrent_;
    fxn_ = Evaluate(formulas.f, xn_);
    table_.SetNumber(2, 1, fxn_);
    dfxn_ = Evaluate(formulas.df, xn_);
    return FinishOnePointStart(criterion, dfxn_, std::fabs(fxn_));
}

RootPass NewtonRootRun::IteratePass(const RootFormulas& formulas, int k, int criterion,
                                    Extended precisao)
{
    xnPrevious_ = xCurrent_;
    // The point and its value stay in locals until both are known, so a fault in either leaves the
    // current estimate, its value and the table unchanged. With x = 2, f = 2 and f´ = 4 the new
    // point is 1.5.
    Extended xn = faultguard::Step([&] { return xCurrent_ - fxn_ / dfxn_; });
    Extended fxn = Evaluate(formulas.f, xn);

    const int row = k + 1;
    table_.SetRowCount(k + 2);
    table_.SetText(0, row, RowCaption(row));
    for (int c = 1; c <= 4; ++c) table_.SetEmpty(c, row);
    table_.Select(1, row);
    xn_ = xn;
    table_.SetNumber(1, row, xn_);
    xCurrent_ = xn_;
    table_.SetNumber(2, row, fxn);
    fxn_ = fxn;

    currentError_ = criterion == 0 ? std::fabs(fxn_) : DistanceError(criterion, xn_, xnPrevious_);
    table_.SetNumber(4, row, currentError_);
    ShowError(currentError_);

    RootPass result;
    // Strictly less: an error equal to the precision goes on.
    if (std::fabs(currentError_) < std::fabs(precisao)) {
        Converge();
        result = RootPass::Converged;
    } else {
        dfxn_ = Evaluate(formulas.df, xn_);
        table_.SetNumber(3, row, dfxn_);
        result = RootPass::Continued;
    }
    labels_.hasIteration = true;
    labels_.iteration = k + 1;
    num_ = k + 1;
    return result;
}

std::string NewtonIterationFormula(const std::string& f, const std::string& df)
{
    return "Fórmula Iterativa: Xn+1 = Xn - ( " + IterationFormulaTerm(f) + " ) / ( " +
           IterationFormulaTerm(df) + " )";
}
