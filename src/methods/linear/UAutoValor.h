// The real eigenvalue window (menu 7.4): every eigenvalue and eigenvector of
// a real square matrix by the QR algorithm (RealEigen.h), with the step
// counts, the residual check and the optional processing log.
#pragma once
#include "methods/linear/EigenWindow.h"
#include "methods/linear/RealEigen.h"
class TMemo;
class TRxCalcEdit;

class TfrmAutoValor : public EigenWindow {
    Q_OBJECT
public:
    explicit TfrmAutoValor(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit1 = nullptr;
    TCheckBox* cBNorm = nullptr;
    TCheckBox* cbDebug = nullptr;
    TLabel* LErro = nullptr;
    TMemo* Memo1 = nullptr;

    // The QR steps allowed per eigenvalue (tests lower it).
    int IterationLimit = linear::kEigenIterationLimit;
    // The characters the log may reach (tests lower it).
    long long MaxLogChars = kMaxGridCells;

    void Btn1Click() override;
    void SpinEdit1Exit();

private:
    void LayoutInput(int n);
    void LayoutResult(int n);
};
