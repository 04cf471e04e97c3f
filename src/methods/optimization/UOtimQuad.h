// Menu 10.2: a local maximum or minimum of f(x) by successive parabolic
// interpolation, step by step or to the end, with its table and the chart
// of f.
#pragma once
#include "methods/optimization/OneVariableWindow.h"
#include "methods/optimization/ParabolicInterpolation.h"
#include <memory>

class ParsedFunction;

class TfrmOtimQuad : public OneVariableOptimWindow {
    Q_OBJECT
public:
    explicit TfrmOtimQuad(QWidget* parent = nullptr);
    ~TfrmOtimQuad() override;

    TRxCalcEdit* xm = nullptr;
    const ParabolicRun& Run() const { return *run_; }

protected:
    bool InputsValid() const override;
    void StartRun() override;
    void StepRun() override;
    void ResetRun() override { run_->Reset(); }
    bool RunInProgress() const override { return run_->InProgress(); }
    bool RunConverged() const override { return run_->Converged(); }
    int RunRows() const override { return run_->Rows(); }
    Extended OptimumX() const override { return run_->X3(); }
    Extended OptimumF() const override { return run_->F3(); }

private:
    std::unique_ptr<ParabolicRun> run_;
    std::unique_ptr<ParsedFunction> formula_;
};
