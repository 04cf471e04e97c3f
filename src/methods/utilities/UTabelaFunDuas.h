// The two-variable function table: z = f(x, y) over equally spaced x and y
// values, with the sum and the product of z over every point.
#pragma once
#include "framework/MethodWindow.h"
#include "platform/Extended.h"

class TfrmTabelaFunDuas : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmTabelaFunDuas(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TEdit* funcao = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* nx = nullptr;
    TRxCalcEdit* hx = nullptr;
    TRxCalcEdit* yi = nullptr;
    TRxCalcEdit* yf = nullptr;
    TRxCalcEdit* ny = nullptr;
    TRxCalcEdit* hy = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TCheckBox* CbTabela = nullptr;
    TLabel* somatorio = nullptr;
    TLabel* Produtorio = nullptr;

    void CalculaClick() override;

private:
    bool ApplyTwoAxes();
    Extended x_ = 0, y_ = 0;
};
