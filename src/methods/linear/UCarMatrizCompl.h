// The characteristic polynomial of a complex matrix (menu 7.7): the
// Leverrier-Faddeev recurrence in complex arithmetic (ComplexMatrix.h), the
// matrix typed as real and imaginary parts in paired grid columns.
#pragma once
#include "methods/linear/CharacteristicPolynomialWindow.h"
#include "methods/linear/ComplexMatrix.h"

class TfrmCarMatrizCompl : public CharacteristicPolynomialWindow {
    Q_OBJECT
public:
    explicit TfrmCarMatrizCompl(QWidget* parent = nullptr);

    void ADrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

protected:
    bool LayOutMatrix(long long n) override;
    void ReadMatrix(int n) override;
    std::string RunRecurrence(int n, RunControl& run) override;

private:
    linear::CMatrix m_;
};
