// The complex eigenvalue window (menu 7.5): all eigenpairs of a complex
// matrix typed as real and imaginary parts (ComplexEigen.h), ordered by
// modulus, every vector scaled to a largest component of 1.
#pragma once
#include "methods/linear/ComplexEigen.h"
#include "methods/linear/EigenWindow.h"
class TRxCalcEdit;

class TfrmAutoValorComplexo : public EigenWindow {
    Q_OBJECT
public:
    explicit TfrmAutoValorComplexo(QWidget* parent = nullptr);

    TRxCalcEdit* SEn = nullptr;

    // Sweeps allowed per eigenvalue (tests lower it).
    int SweepLimit = linear::kComplexSweepLimit;
    void Btn1Click() override;
    void SEnExit();
    void A1DrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

private:
    bool Build();
};
