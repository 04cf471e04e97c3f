// The inverse-and-determinant window (menu 7.1): Jordan's elimination on
// [A | I], one elementary transformation per click or to the end. The run is
// the JordanInverseRun of JordanInverse.h.
#pragma once
#include "methods/linear/JordanInverse.h"
#include "methods/linear/MatrixWindow.h"
#include <functional>

class TMemo;
class TRxCalcEdit;

class TfrmInversa : public TMatrixWindow {
    Q_OBJECT
public:
    explicit TfrmInversa(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit1 = nullptr;
    TStringGrid* A = nullptr;
    TStringGrid* A1 = nullptr;
    TLabel* Label3 = nullptr;
    TMemo* Memo1 = nullptr;
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TCheckBox* cBPasso = nullptr;
    TLabel* LStatus = nullptr;
    TLabel* LDet = nullptr;
    TBitBtn* Reinicia = nullptr;

    const linear::JordanInverseRun& Run() const { return run_; }

    void CalculaClick() override { Btn1Click(); }
    void Btn1Click();
    void SpinEdit1Exit();
    void ReiniciaClick();

    // Called after every step, before the message pump (tests act in the
    // middle of a run through it).
    std::function<void(int numPasso)> OnPasso;

private:
    void Layout(int n);
    void Identity(int n);
    void Apply(const linear::InverseStepOutput& out);
    bool StartRun();

    linear::JordanInverseRun run_;
};
