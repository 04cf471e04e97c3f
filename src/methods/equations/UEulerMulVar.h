// Menu 6.8: a system of first-order equations in named variables by Euler's
// method, every variable advanced with the derivatives taken at the old
// values of all of them.
#pragma once
#include "methods/equations/NamedSystemWindow.h"

class TfrmEulerMulVar : public NamedSystemWindow {
    Q_OBJECT
public:
    explicit TfrmEulerMulVar(QWidget* parent = nullptr);

    void IteracaoClick();
};
