// The characteristic polynomial of a complex matrix (menu 7.7): the
// Leverrier-Faddeev recurrence in complex arithmetic (ComplexMatrix.h), the
// matrix typed as real and imaginary parts in paired grid columns.
#pragma once
#include "methods/linear/MatrixWindow.h"
#include <functional>

class TMemo;
class TRxCalcEdit;

class TfrmCarMatrizCompl : public TMatrixWindow {
    Q_OBJECT
public:
    explicit TfrmCarMatrizCompl(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit1 = nullptr;
    TStringGrid* A = nullptr;
    TLabel* Lstatus = nullptr;
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TStringGrid* y = nullptr;
    TMemo* Memo1 = nullptr;

    // Called at every pump of a calculation (tests act in the middle of one).
    std::function<void(int pumps)> OnPasso;

    void CalculaClick() override { Btn1Click(); }
    void Btn1Click();
    void AEnter();
    void SpinEdit1Exit();
    void ADrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

private:
    bool Build(bool create);
    void CoefficientHeaders(int n);
};
