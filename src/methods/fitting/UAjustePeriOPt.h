// Sines, cosines or both with a shift fitted by least squares to points at
// any abscissas within a period, with its chart page (TfrmAjustePeriOPt,
// menu 9.5).
#pragma once
#include "methods/fitting/LeastSquares.h"
#include "methods/fitting/PeriodicFitWindow.h"
#include "numeric/DenseSolver.h"
#include <string>

class TRadioGroup;

class TfrmAjustePeriOPt : public PeriodicFitWindow {
    Q_OBJECT
public:
    explicit TfrmAjustePeriOPt(QWidget* parent = nullptr);

    TLabel* Label5 = nullptr;
    TRxCalcEdit* desl = nullptr;
    TRadioGroup* RG1 = nullptr;

    void CalculaClick() override;  // calculaClick
    void dEnter();
    void dExit();
    void GraficoClick() override;

private:
    DenseSystem system_;
};
