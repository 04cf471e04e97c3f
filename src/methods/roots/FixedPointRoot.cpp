#include "methods/roots/FixedPointRoot.h"
#include "numeric/FaultGuard.h"
#include <cmath>

RootPass FixedPointRootRun::Start(const RootFormulas& formulas, const RootStartValues& start,
                                  int criterion)
{
    xn_ = start.xa;
    table_.SetNumber(1, 1, xn_);
    fxn_ = Evaluate(formulas.f, xn_);
    residuo_ = faultguard::Step([&] { return xn_ - fxn_; });
    table_.SetNumber(2, 1, fxn_);
    return FinishOnePointStart(criterion, residuo_, std::fabs(residuo_));
}

RootPass FixedPointRootRun::IteratePass(const RootFormulas& formulas, int k, int criterion,
                                        Extended precisao)
{
    // F at the previous F value; nothing changes until it is known.
    Extended xn = fxn_;
    Extended fxn = Evaluate(formulas.f, xn);
    xnAnterior_ = xn_;
    xn_ = xn;
    fxn_ = fxn;

    const int row = k + 1;
    table_.SetRowCount(k + 2);
    table_.SetText(0, row, RowCaption(row));
    table_.Select(1, row);
    table_.SetNumber(1, row, xn_);
    table_.SetNumber(2, row, fxn_);
    residuo_ = faultguard::Step([&] { return xn_ - fxn_; });
    table_.SetNumber(3, row, residuo_);

    erroAtual_ = criterion == 0 ? std::fabs(residuo_) : DistanceError(criterion, xn_, xnAnterior_);
    table_.SetNumber(4, row, erroAtual_);
    ShowError(erroAtual_);

    RootPass result = RootPass::Continued;
    if (std::fabs(erroAtual_) <= std::fabs(precisao)) {
        Converge();
        result = RootPass::Converged;
    }
    labels_.hasIteracao = true;
    labels_.iteracao = k + 1;
    num_ = k + 1;
    return result;
}

std::string FixedPointIterationFormula(const std::string& F)
{
    return "Fórmula Iterativa: Xn+1 = ( " + IterationFormulaTerm(F) + " )";
}
