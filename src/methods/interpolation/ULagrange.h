// Lagrange interpolation through arbitrary distinct points, with the
// interpolating polynomial written out and drawn over the points
// (TfrmLagrange, menu 3.2).
#pragma once
#include "framework/PointTableWindow.h"
#include "numeric/DenseSolver.h"

class TfrmLagrange : public FittedCurveWindow {
    Q_OBJECT
public:
    explicit TfrmLagrange(QWidget* parent = nullptr);

    TBitBtn* Calculo = nullptr;

    void CalculaClick() override;
    void poli();

private:
    DenseSystem system_;
};
