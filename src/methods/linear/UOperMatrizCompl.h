// The complex matrix-operations window (menu 7.9): the sixteen operations on
// complex matrices typed as real and imaginary parts in paired grid columns
// (ComplexMatrix.h), the determinants, "1/k", and the scratch sheet.
#pragma once
#include "methods/linear/ComplexMatrix.h"
#include "methods/linear/MatrixOpsWindow.h"

class TfrmOperMatrizCompl : public MatrixOpsWindow {
    Q_OBJECT
    friend class MatrixOpsWindow;

public:
    explicit TfrmOperMatrizCompl(QWidget* parent = nullptr);

    TRxCalcEdit* ki = nullptr;
    TButton* binver = nullptr;

    void Btn1Click() override;
    void BBCopiaClick() override;
    void binverClick();
    void ADrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

private:
    bool LayOutMatrixGrid(TStringGrid* g, Extended rows, Extended cols) override;

    // What the calculation of the base needs of this window (Calculate).
    using OperandMatrix = linear::CMatrix;
    bool MatrixGridFits(long long rows, long long cols) const;
    void ShapeResultGrid();
    void RestoreResultGrid();
    linear::CMatrix ReadMatrix(TStringGrid* g, long long rows, long long cols);
    void Apply(linear::MatrixOp op, const linear::CMatrix& a, const linear::CMatrix& b, int64_t power,
               linear::CMatrixOpResult& res, RunControl& run);
    void WriteResult(const linear::CMatrix& m);
    std::string DeterminantText(const linear::CMatrix& m, RunControl& run);
};
