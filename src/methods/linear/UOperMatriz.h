// The real matrix-operations window (menu 7.8): sixteen operations on two
// real matrices A and B (RealMatrix.h) with the determinants of A, B and C,
// and the scratch sheet "&Racunho" that collects them.
#pragma once
#include "methods/linear/MatrixOpsWindow.h"

class TfrmOperMatriz : public MatrixOpsWindow {
    Q_OBJECT
    friend class MatrixOpsWindow;

public:
    explicit TfrmOperMatriz(QWidget* parent = nullptr);

    void Btn1Click() override;
    void BBCopiaClick() override;

private:
    bool LayOutMatrixGrid(TStringGrid* g, Extended rows, Extended cols) override;

    // What the calculation of the base needs of this window (Calculate).
    using OperandMatrix = linear::Matrix;
    bool MatrixGridFits(long long rows, long long cols) const;
    void ShapeResultGrid();
    void RestoreResultGrid();
    linear::Matrix ReadMatrix(TStringGrid* g, long long rows, long long cols);
    void Apply(linear::MatrixOp op, const linear::Matrix& a, const linear::Matrix& b, int64_t power,
               linear::MatrixOpResult& res, RunControl& run);
    void WriteResult(const linear::Matrix& m);
    std::string DeterminantText(const linear::Matrix& m, RunControl& run);
};
