// Interpolation on an equally spaced table by Gregory-Newton forward,
// backward or Stirling's formula, chosen or automatic (TfrmGregory, menu 3.1).
#pragma once
#include "methods/interpolation/EqualStepWindow.h"

class TRadioGroup;

class TfrmGregory : public interpolation::EqualStepInterpolationWindow {
    Q_OBJECT
public:
    explicit TfrmGregory(QWidget* parent = nullptr);

    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TRxCalcEdit* nTer = nullptr;
    TRadioGroup* RG1 = nullptr;
    TBitBtn* Calculo = nullptr;  // the base's calculate button under its name here

    void CalculaClick() override;
    void yEnter();
    void nTerEnter();
    void nChange();
    void uExit();
};
