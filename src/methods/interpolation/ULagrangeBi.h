// Two-dimensional Lagrange interpolation on an x-y table (TfrmLagrangeBi,
// menu 3.8).
#pragma once
#include "methods/interpolation/XYTableWindow.h"

class TfrmLagrangeBi : public interpolation::XYTableWindow {
    Q_OBJECT
public:
    explicit TfrmLagrangeBi(QWidget* parent = nullptr);

    TBitBtn* Calculo = nullptr;

    void CalculaClick() override;
};
