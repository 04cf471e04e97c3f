// The complex matrix-operations window (menu 7.9): the sixteen operations on
// complex matrices typed as real and imaginary parts in paired grid columns
// (ComplexMatrix.h), the determinants, "1/k", and the scratch sheet.
#pragma once
#include "methods/linear/ComplexMatrix.h"
#include "methods/linear/MatrixOpsWindow.h"

class TfrmOperMatrizCompl : public TMatrixOpsWindow {
    Q_OBJECT
public:
    explicit TfrmOperMatrizCompl(QWidget* parent = nullptr);

    TRxCalcEdit* ki = nullptr;
    TButton* binver = nullptr;

    void Btn1Click() override;
    void AEnter() override;
    void BEnter() override;
    void dEnter() override;
    void BBCopiaClick() override;
    void binverClick();
    void ADrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

private:
    bool Layout(TStringGrid* g, Extended rows, Extended cols);
    linear::CMatrix Read(TStringGrid* g, long long rows, long long cols);
};
