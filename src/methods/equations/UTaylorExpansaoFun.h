// Menu 6.3: y' = f(x, y), y(Xo) = Yo by the Taylor series of order nd from
// the derivative functions DY1 ... DYnd typed into the grid `y` as formulas
// in X, Y and each other: evaluated once at Xo ("Derivadas só na Origem",
// the polynomial about Xo written out and tabulated) or at every new point
// (the Taylor method of order nd, step by step).
#pragma once
#include "framework/GridTableSink.h"
#include "methods/equations/TaylorSeries.h"
#include "methods/equations/TaylorSeriesWindow.h"
#include <memory>
#include <vector>

class TfrmTaylorExpansaoFun : public TaylorSeriesWindow, private DerivativeFunctions {
    Q_OBJECT
public:
    explicit TfrmTaylorExpansaoFun(QWidget* parent = nullptr);
    ~TfrmTaylorExpansaoFun() override;

    TCheckBox* CBOrigem = nullptr;

    OneEquationState* RunState() const override { return run_.get(); }
    const TaylorFunctionsRun& Run() const { return *run_; }
    void ndExit() override;

protected:
    void ReadFields() override;
    void BeginPress() override;
    bool Pass() override { return run_->Pass(fields_.n, atOriginOnly_); }

private:
    // The derivative functions over `Analisador`: a new parser with "x" and
    // "y" bound, then formula k from texts[k - 1] and "dy" + k bound to
    // values[k - 1] right after it.
    void Compile(Extended* x, Extended* y, const std::vector<std::string>& texts,
                 std::vector<Extended>& values);
    Extended Evaluate(int k) override;
    using OneEquationWindow::Compile;
    using OneEquationWindow::Evaluate;

    OdeFields fields_;
    bool atOriginOnly_ = true;
    std::vector<int> indices_;
    std::unique_ptr<GridTableSink> sink_;
    std::unique_ptr<TaylorFunctionsRun> run_;
};
