// The real eigenvalue window (menu 7.4): every eigenvalue and eigenvector of
// a real square matrix by the QR algorithm (RealEigen.h), with the step
// counts, the residual check and the optional processing log.
#pragma once
#include "methods/linear/MatrixWindow.h"
#include "methods/linear/RealEigen.h"
#include <functional>

class TMemo;
class TRxCalcEdit;

class TfrmAutoValor : public TMatrixWindow {
    Q_OBJECT
public:
    explicit TfrmAutoValor(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit1 = nullptr;
    TCheckBox* cBNorm = nullptr;
    TCheckBox* cbDebug = nullptr;
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TStringGrid* AA = nullptr;
    TStringGrid* A1 = nullptr;
    TLabel* LStatus = nullptr;
    TLabel* LErro = nullptr;
    TMemo* Memo1 = nullptr;

    // The QR steps allowed per eigenvalue (tests lower it).
    int IterationLimit = linear::kEigenIterationLimit;
    // The characters the log may reach (tests lower it).
    long long MaxLogChars = 10'000'000;

    // Called at every pump of a calculation with the count of pumps so far
    // (tests act in the middle of a run through it).
    std::function<void(int pumps)> OnPasso;

    void CalculaClick() override { Btn1Click(); }
    void Btn1Click();
    void SpinEdit1Exit();

private:
    void LayoutInput(int n);
    void LayoutResult(int n);
};
