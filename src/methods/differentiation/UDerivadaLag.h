// The derivatives of a table with any spacing by its Lagrange polynomial:
// the interpolated value at x, the derivatives of order 1 to K there, and
// the polynomial and each derivative written in powers of X (Memo1).
#pragma once
#include "framework/MethodWindow.h"

class TMemo;

class TfrmDerivadaLag : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmDerivadaLag(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* SpinEdit1 = nullptr;
    TRxCalcEdit* SpinEdit2 = nullptr;
    TStringGrid* y = nullptr;
    TRxCalcEdit* u = nullptr;
    TBitBtn* Calculo = nullptr;
    TLabel* interpolado = nullptr;
    TMemo* l = nullptr;
    TMemo* Memo1 = nullptr;

    void CalculaClick() override;
    void SpinEdit1Exit();
    void SpinEdit2Exit();
    void DefineNCalculos(int v) { NCalculos_ = v; }
    int NCalculos() const { return NCalculos_; }

private:
    int NCalculos_ = 0;
};
