// Every root of a polynomial with complex coefficients by Laguerre's method
// with deflation: the window of the Newton method with the bounds of the
// relative error and the iteration limit.
#pragma once
#include "methods/roots/URaizPolNewton.h"

class TfrmRaizPolLaguerre : public ComplexRootsWindow {
    Q_OBJECT
public:
    explicit TfrmRaizPolLaguerre(QWidget* parent = nullptr);

    TRxCalcEdit* ErroMin = nullptr;
    TRxCalcEdit* ErroMax = nullptr;
    TRxCalcEdit* IterMax = nullptr;

    void CalculaClick() override;
};
