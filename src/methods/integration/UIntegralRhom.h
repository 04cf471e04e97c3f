// Romberg integration: trapezoid estimates with 1, 2, 4, ... sub-intervals
// extrapolated column by column until the relative change of the best value
// is within the precision, or the run is stopped; the chart plots f.
#pragma once
#include "framework/MethodWindow.h"
#include <functional>

class TfrmIntegralRhom : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralRhom(QWidget* parent = nullptr);

    TEdit* funcao = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TLabel* Iteracao = nullptr;
    TLabel* Integral = nullptr;
    TRxCalcEdit* h = nullptr;  // chart page
    TRxCalcEdit* n = nullptr;

    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override;
    void BBPadraoClick() override;

    // Called after every iteration, before the pump (tests act through it).
    std::function<void(int k)> OnIteration;

private:
    Extended x_ = 0;
};
