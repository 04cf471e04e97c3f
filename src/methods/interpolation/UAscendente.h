// Gregory-Newton forward series always taken from the first point of an
// equally spaced table, with a cap on its terms (TfrmAscendente, menu 3.5).
#pragma once
#include "methods/interpolation/EqualStepWindow.h"

class TfrmAscendente : public interpolation::EqualStepInterpolationWindow {
    Q_OBJECT
public:
    explicit TfrmAscendente(QWidget* parent = nullptr);

    TRxCalcEdit* nter = nullptr;
    TBitBtn* Calculo = nullptr;

    void CalculaClick() override;
    void yEnter();
    void nterEnter();
    void nChange();
};
