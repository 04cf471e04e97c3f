// Several functions of several variables: named formulas, which may use one
// another, evaluated at points the user types, with a sum and a product per
// column in the last two rows of the result table.
#pragma once
#include "framework/MethodWindow.h"
#include "platform/Extended.h"
#include <vector>

class TfrmTrocadeVarMulFun : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmTrocadeVarMulFun(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* n = nullptr;
    TLabel* lnVar = nullptr;
    TRxCalcEdit* nVar = nullptr;
    TRxCalcEdit* nFun = nullptr;
    TStringGrid* y = nullptr;
    TStringGrid* Fun = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TCheckBox* CbTabela = nullptr;

    void CalculaClick() override;
    void yEnter();
    void yExit();
    void yKeyPress(TStringGrid* grid, QChar& key);
    void FunKeyPress(TStringGrid* grid, QChar& key);

private:
    void Reshape(bool inputs);
    void SetLocked(bool locked);
    std::vector<Extended> values_, functions_;
};
