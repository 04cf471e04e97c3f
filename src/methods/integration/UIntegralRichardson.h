// Richardson extrapolation: trapezoid (and, where both counts are odd,
// Simpson) integrals of f(x) on two equally spaced point sets, combined.
#pragma once
#include "framework/MethodWindow.h"

class TfrmIntegralRichardson : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralRichardson(QWidget* parent = nullptr);

    TEdit* funcao = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n1 = nullptr;
    TRxCalcEdit* h1 = nullptr;
    TRxCalcEdit* n2 = nullptr;
    TRxCalcEdit* h2 = nullptr;
    TStringGrid* d1 = nullptr;
    TStringGrid* y = nullptr;
    TLabel* Integral = nullptr;
    TCheckBox* CY1 = nullptr;
    TColorButton* CBY1 = nullptr;

    void CalculaClick() override;
    void GraficoClick() override;
    void n1Change();

private:
    Extended x_ = 0;
};
