// Menu 6.7: a system of first-order equations in named variables by the
// classic fourth-order Runge-Kutta method, the stages simultaneous over the
// equations.
#pragma once
#include "methods/equations/NamedSystemWindow.h"

class TfrmRungeMulVar : public NamedSystemWindow {
    Q_OBJECT
public:
    explicit TfrmRungeMulVar(QWidget* parent = nullptr);
};
