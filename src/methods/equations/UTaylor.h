// Menu 6.1: the fifth-degree Taylor polynomial of the solution of
// y' = f(x, y), y(Xo) = Yo, from the typed second to fifth derivatives at Xo,
// written out and tabulated at Xo + h, Xo + 2h, ... one point per press or
// all in one press.
#pragma once
#include "framework/GridTableSink.h"
#include "methods/equations/OneEquationRun.h"
#include "methods/equations/OneEquationWindow.h"
#include <memory>

class TMemo;

class TfrmTaylor : public OneEquationWindow {
    Q_OBJECT
public:
    explicit TfrmTaylor(QWidget* parent = nullptr);
    ~TfrmTaylor() override;

    TGroupBox* GB = nullptr;
    TRxCalcEdit* y2 = nullptr;
    TRxCalcEdit* y3 = nullptr;
    TRxCalcEdit* y4 = nullptr;
    TRxCalcEdit* y5 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label6 = nullptr;
    TMemo* Memo1 = nullptr;

    OneEquationState* RunState() const override { return run_.get(); }
    const TaylorPolynomialRun& Run() const { return *run_; }

protected:
    void ReadFields() override;
    void BeginPress() override;
    bool OnePass() override { return run_->Pass(fields_); }
    bool StepPumpDue() const override { return TaylorPolynomialRun::CadencePoint(); }
    void StepEndClick() override;

private:
    TaylorFields fields_;
    std::unique_ptr<GridTableSink> sink_;
    std::unique_ptr<TaylorPolynomialRun> run_;
};
