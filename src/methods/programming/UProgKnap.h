// The knapsack window (menu 10.13): a knapsack problem typed into the grids
// (several "<=" or ">=" rows for the heuristics, the first row for dynamic
// programming), the method chosen in RGMD with the heuristics' parameters,
// the report in Memo1 and the point in XSG on the page "&Saída de Dados".
#pragma once
#include "methods/programming/ProgWindow.h"

class TfrmProgKnap : public ProgWindow {
    Q_OBJECT
public:
    explicit TfrmProgKnap(QWidget* parent = nullptr);

    TRadioGroup* RGMD = nullptr;
    TRxCalcEdit* CEAlpa = nullptr;
    TRxCalcEdit* CEBeta = nullptr;
    TRxCalcEdit* CEOM = nullptr;
    TRxCalcEdit* SEISW = nullptr;

protected:
    void Method() override;
    // Dynamic programming reads one row: leaving a size field with it
    // chosen sets m to 1 and locks SEm.
    void BeforeSizeCheck() override;
};
