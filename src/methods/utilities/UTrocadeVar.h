// Change of variables: f(x) at abscissas the user types one by one, with the
// sum and the product of the values and the table on the chart page.
#pragma once
#include "framework/MethodWindow.h"
#include "platform/Extended.h"

class TfrmTrocadeVar : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmTrocadeVar(QWidget* parent = nullptr);

    TRxCalcEdit* n = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TStringGrid* y = nullptr;
    TEdit* funcao = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TCheckBox* CbTabela = nullptr;
    TLabel* somatorio = nullptr;
    TLabel* Produtorio = nullptr;

    void CalculaClick() override;
    void yEnter();

private:
    Extended x_ = 0;
};
