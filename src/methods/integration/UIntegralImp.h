// The improper integral window: f(x) between limits either of which may be
// infinite, cut into at most three finite pieces (a piece reaching an
// infinite limit mapped by x = 1/t), each integrated by a composite open
// Newton-Cotes rule; its chart plots the formula.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/integration/ImproperIntegral.h"

class TRadioButton;

class TfrmIntegralImp : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralImp(QWidget* parent = nullptr);

    TEdit* funcao = nullptr;
    TRxCalcEdit* n = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* Xinti = nullptr;
    TRxCalcEdit* Xints = nullptr;
    TCheckBox* cb2 = nullptr;
    TCheckBox* cb3 = nullptr;
    TCheckBox* cb4 = nullptr;
    TCheckBox* cb5 = nullptr;
    TCheckBox* cb6 = nullptr;
    TLabel* Integral = nullptr;
    TLabel* metodo = nullptr;
    TRxCalcEdit* h = nullptr;    // chart page: step
    TRxCalcEdit* cen = nullptr;  // chart page: number of points

    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override;
    void BBPadraoClick() override;
    void xiExit();
    void RadioButtonExit(int k);
    void XintiEnter();
    void XintsEnter();
    void XintiExit();
    void XintsExit();

private:
    ImproperLimit Inferior() const;
    ImproperLimit Superior() const;
    Extended x_ = 0;
};
