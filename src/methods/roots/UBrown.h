// A system of n non-linear equations F(x) = 0 solved by Brown's
// derivative-free method in one click: variables and start values in `Va`,
// the functions in `fu`, the solution in `It`, the iteration protocol (with
// "Mostra Processamento" ticked) and the verdict in `Memo1`.
#pragma once
#include "framework/MethodWindow.h"

class TMemo;

class TfrmBrown : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmBrown(QWidget* parent = nullptr);

    TRxCalcEdit* SE1 = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TRxCalcEdit* IterMax = nullptr;
    TStringGrid* Va = nullptr;
    TStringGrid* fu = nullptr;
    TStringGrid* It = nullptr;
    TMemo* Memo1 = nullptr;
    TLabel* LStatus = nullptr;
    TCheckBox* cBPasso = nullptr;
    TBitBtn* Passo = nullptr;  // "&Calcula >>"

    void CalculaClick() override;
    void PassoClick() { CalculaClick(); }
    // The input reset (leaving `SE1` or `Va`, entering `fu`).
    void SE1Exit();
};
