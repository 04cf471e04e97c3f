// Change of variables with several variables: one formula of variables the
// user names, evaluated at points whose coordinates the user types, with the
// sum and the product of its values.
#pragma once
#include "framework/MethodWindow.h"
#include "platform/Extended.h"
#include <vector>

class TfrmTrocadeVarMul : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmTrocadeVarMul(QWidget* parent = nullptr);

    TRxCalcEdit* n = nullptr;
    TLabel* lnVar = nullptr;
    TRxCalcEdit* nVar = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TStringGrid* y = nullptr;
    TEdit* funcao = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TCheckBox* CbTabela = nullptr;
    TLabel* somatorio = nullptr;
    TLabel* Produtorio = nullptr;

    void CalculaClick() override;
    void yEnter();
    void yExit();
    void yKeyPress(TStringGrid* grid, QChar& key);
    void yDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

private:
    void LayOut(bool clearResults);
    void ResultTitles();
    std::vector<Extended> values_;
};
