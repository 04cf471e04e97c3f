// The cutting-plane window (menu 10.14): a pure integer program with bounded
// variables typed into the grids (objective, lower and upper bounds under
// FO), solved by Gomory's fractional cuts on a bounded revised simplex; the
// trace in Memo1 and the integer point in XSG on the page "&Saída de Dados".
#pragma once
#include "methods/programming/ProgWindow.h"

class TfrmProgCut : public ProgWindow {
    Q_OBJECT
public:
    explicit TfrmProgCut(QWidget* parent = nullptr);

    TRxCalcEdit* SECut = nullptr;  // "Número Máximo de Cortes:"

protected:
    void Method() override;
};
