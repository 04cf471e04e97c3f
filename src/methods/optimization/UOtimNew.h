// Menu 10.3: a stationary point of f(x) by Newton's iteration on f',
// x(i+1) = x(i) - f'(x(i)) / f''(x(i)), step by step or to the end, with the
// verdict local minimum or maximum, and the chart of f, f', f'' and y = x.
#pragma once
#include "methods/optimization/NewtonOptimization.h"
#include "methods/optimization/OneVariableWindow.h"
#include <functional>
#include <memory>

class ParsedFunction;
class TChartSeries;

class TfrmOtimNew : public OneVariableOptimWindow {
    Q_OBJECT
public:
    explicit TfrmOtimNew(QWidget* parent = nullptr);
    ~TfrmOtimNew() override;

    TEdit* Derivada = nullptr;
    TEdit* Derivada2 = nullptr;
    TCheckBox* CY1 = nullptr;
    TCheckBox* CY2 = nullptr;
    TColorButton* CBY1 = nullptr;
    TColorButton* CBY2 = nullptr;

    const NewtonOptimRun& Run() const { return *run_; }

    // "G&ráfico " and "&Traça": the ticked curves, rebuilt at every plot.
    void GraficoClick() override;
    void BBTracaClick() override { GraficoClick(); }
    void CBY1Click();
    void CBY2Click();
    void CY1MouseUp();
    void CY2MouseUp();

protected:
    bool InputsValid() const override;
    void StepBeginClick() override { startedThisClick_ = false; }
    void StartRun() override;
    void StepRun() override;
    OneVariableLabels Labels() const override;

private:
    // The curve "X": the points (x, x) over the completed abscissa range.
    void PlotLine(TChartSeries* series, RunControl& run);

    std::unique_ptr<NewtonOptimRun> run_;
    std::unique_ptr<ParsedFunction> f_, d1_, d2_;
    bool startedThisClick_ = false;
};
