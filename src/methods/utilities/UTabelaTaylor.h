// The series table: a function given by the general term y = f(x, n) of its
// series, summed term by term for equally spaced x up to a last index or a
// term below a tolerance, with the sums on the chart page.
#pragma once
#include "framework/MethodWindow.h"
#include "platform/Extended.h"

class TfrmTabelaTaylor : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmTabelaTaylor(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TEdit* funcao = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* Ni = nullptr;
    TRxCalcEdit* Nf = nullptr;
    TRxCalcEdit* Precisao = nullptr;
    TRxCalcEdit* Np = nullptr;
    TLabel* somatorio = nullptr;

    void CalculaClick() override;

private:
    Extended x_ = 0, n_ = 0;
};
