// Menu 6.4: y' = f(x, y) by the classic fourth-order Runge-Kutta method, one
// step per press or continuously, every row with its four slopes.
#pragma once
#include "methods/equations/OdeStepWindow.h"

class TfrmRungeKutta : public OdeStepWindow {
    Q_OBJECT
public:
    explicit TfrmRungeKutta(QWidget* parent = nullptr);
};
