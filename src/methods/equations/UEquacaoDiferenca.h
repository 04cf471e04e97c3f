// Menu 6.11: one difference equation X(n) = f(n, X(n-1), ..., X(n-p)) by
// recursion from p initial values ending at index m; the values of the
// indices first to last listed with their sum and product, and charted.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/equations/DifferenceEquation.h"
#include <functional>

class TfrmEquacaoDiferenca : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmEquacaoDiferenca(QWidget* parent = nullptr);

    TRxCalcEdit* sep = nullptr;
    TRxCalcEdit* seii = nullptr;
    TStringGrid* Va = nullptr;
    TEdit* funcao = nullptr;
    TRxCalcEdit* sei = nullptr;
    TRxCalcEdit* sef = nullptr;
    TCheckBox* CbTabela = nullptr;
    TLabel* somatorio = nullptr;
    TLabel* Produtorio = nullptr;

    void CalculaClick() override;
    void sepExit();
    void seiiExit();
    void VaEnter();
    void VaKeyPress(QChar& key);
    void VaSetEditText(int col, int row, const QString& value);

    // Called at every pump of a run (tests act in the middle of a run).
    std::function<void()> OnPump;

private:
    int Order() const;
};
