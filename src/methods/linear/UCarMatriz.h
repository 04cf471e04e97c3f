// The characteristic polynomial of a real matrix (menu 7.6) by the
// Leverrier-Faddeev recurrence (RealMatrix.h): its coefficients in a grid and
// the polynomial as one more line of text.
#pragma once
#include "methods/linear/MatrixWindow.h"
#include <functional>

class TMemo;
class TRxCalcEdit;

class TfrmCarMatriz : public TMatrixWindow {
    Q_OBJECT
public:
    explicit TfrmCarMatriz(QWidget* parent = nullptr);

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

private:
    bool Build(bool create);
    void CoefficientHeaders(int n);
};
