// The function-table window: y = f(x) at n equally spaced points from X
// inicial to X final, with the sum and the product of the values, and the
// table on the chart page. The table and the totals are the kernel's
// (FunctionTable.h); the window reads its fields, binds x in the parser and
// shows what the kernel returns.
#pragma once
#include "platform/Extended.h"
#include "framework/MethodWindow.h"
#include <functional>

class TfrmTabelaFun : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmTabelaFun(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* h = nullptr;
    TEdit* funcao = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TCheckBox* CbTabela = nullptr;
    TLabel* somatorio = nullptr;
    TLabel* Produtorio = nullptr;

    void CalculaClick() override;

    // Called at every cadence point of the run, before the message pump
    // (tests use it to act in the middle of a run).
    std::function<void(long long i)> OnCadence;

private:
    Extended x_ = 0;
};
