// Rational interpolation R(x) = P(x)/Q(x) through nn = n + m + 1 points,
// written out and drawn over the points (TfrmInterRacional, menu 3.7).
#pragma once
#include "framework/PointTableWindow.h"
#include "numeric/DenseSolver.h"

class TfrmInterRacional : public FittedCurveWindow {
    Q_OBJECT
public:
    explicit TfrmInterRacional(QWidget* parent = nullptr);

    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* m = nullptr;
    TBitBtn* Calculo = nullptr;

    void CalculaClick() override;
    void yEnter() override;
    void nExit();
    void mExit();

private:
    // Degrees into range for the point count, written back.
    void AdjustDegrees(int nn);
    DenseSystem system_;
};
