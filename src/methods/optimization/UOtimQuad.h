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

private:
    std::unique_ptr<ParabolicRun> run_;
    std::unique_ptr<ParsedFunction> formula_;
};
