// The complex eigenvalue window (menu 7.5): all eigenpairs of a complex
// matrix typed as real and imaginary parts (ComplexEigen.h), ordered by
// modulus, every vector scaled to a largest component of 1.
#pragma once
#include "methods/linear/ComplexEigen.h"
#include "methods/linear/MatrixWindow.h"
#include <functional>

class TRxCalcEdit;

class TfrmAutoValorComplexo : public TMatrixWindow {
    Q_OBJECT
public:
    explicit TfrmAutoValorComplexo(QWidget* parent = nullptr);

    TRxCalcEdit* SEn = nullptr;
    TLabel* LStatus = nullptr;
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TStringGrid* AA = nullptr;
    TStringGrid* A1 = nullptr;

    // Sweeps allowed per eigenvalue (tests lower it).
    int SweepLimit = linear::kComplexSweepLimit;
    // Called at every pump of a calculation (tests act in the middle of one).
    std::function<void(int pumps)> OnPasso;

    void CalculaClick() override { Btn1Click(); }
    void Btn1Click();
    void SEnExit();
    void A1DrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

private:
    bool Build();
};
