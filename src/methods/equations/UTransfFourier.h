// Menu 6.9: the discrete Fourier transform of n complex values, direct
// (Y -> C, the inverse Fourier matrix scaled by 1/n) or inverse (C -> Y, the
// Fourier matrix), with the matrix used shown in `fo`.
#pragma once
#include "methods/equations/FourierWindow.h"

class TfrmTransfFourier : public FourierWindow {
    Q_OBJECT
public:
    explicit TfrmTransfFourier(QWidget* parent = nullptr);

    TRxCalcEdit* n = nullptr;
    TStringGrid* fo = nullptr;
    TLabel* lMatriz = nullptr;

    void CalculaClick() override;
    void nExit();

private:
    // The grids for `points` and the direction (the values stay).
    void Rebuild(int points);
};
