// The Runge-Kutta and Euler windows of one equation (menu 6.4 and 6.5): the
// one-equation frame over an OdeStepRun. They differ only in their step,
// their grid (eight columns with the four slopes, or four) and their layout
// (the buttons in a row above the grid, or in a column beside it).
#pragma once
#include "framework/GridTableSink.h"
#include "methods/equations/OneEquationRun.h"
#include "methods/equations/OneEquationWindow.h"
#include <memory>

class OdeStepWindow : public OneEquationWindow {
    Q_OBJECT
public:
    explicit OdeStepWindow(OdeMethod method, QWidget* parent = nullptr);
    ~OdeStepWindow() override;

    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label7 = nullptr;

    OneEquationState* RunState() const override { return run_.get(); }
    const OdeStepRun& Run() const { return *run_; }

protected:
    void ReadFields() override;
    bool OnePass() override
    {
        CompileIfNewRun();
        return run_->Pass(fields_);
    }
    bool StepPumpDue() const override { return run_->CadencePoint(); }

private:
    OdeFields fields_;
    std::unique_ptr<GridTableSink> sink_;
    std::unique_ptr<OdeStepRun> run_;
};
