// The real matrix-operations window (menu 7.8): sixteen operations on two
// real matrices A and B (RealMatrix.h) with the determinants of A, B and C,
// and the scratch sheet "&Racunho" that collects them.
#pragma once
#include "methods/linear/MatrixOpsWindow.h"

class TfrmOperMatriz : public TMatrixOpsWindow {
    Q_OBJECT
public:
    explicit TfrmOperMatriz(QWidget* parent = nullptr);

    void Btn1Click() override;
    void AEnter() override;
    void BEnter() override;
    void dEnter() override;
    void BBCopiaClick() override;

private:
    bool LayoutGrid(TStringGrid* g, Extended rows, Extended cols);
};
