// Menu 6.5: y' = f(x, y) by Euler's method, Y(i+1) = Y(i) + h f(X(i), Y(i)).
#pragma once
#include "methods/equations/OdeStepWindow.h"

class TfrmEuler : public OdeStepWindow {
    Q_OBJECT
public:
    explicit TfrmEuler(QWidget* parent = nullptr);
};
