// The real matrix-operations window (menu 7.8): sixteen operations on two
// real matrices A and B (RealMatrix.h) with the determinants of A, B and C,
// and the scratch sheet "&Racunho" that collects them.
#pragma once
#include "methods/linear/MatrixWindow.h"
#include "methods/linear/RealMatrix.h"
#include <array>
#include <functional>

class TRadioButton;
class TRxCalcEdit;

class TfrmOperMatriz : public TMatrixWindow {
    Q_OBJECT
public:
    explicit TfrmOperMatriz(QWidget* parent = nullptr);

    // Page "&Principal".
    TRxCalcEdit* La = nullptr;
    TRxCalcEdit* Ca = nullptr;
    TRxCalcEdit* Lb = nullptr;
    TRxCalcEdit* Cb = nullptr;
    TStringGrid* A = nullptr;
    TStringGrid* B = nullptr;
    TLabel* lDetA = nullptr;
    TLabel* lDetB = nullptr;
    TRxCalcEdit* k = nullptr;
    TRxCalcEdit* n = nullptr;
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TLabel* lDetC = nullptr;
    TStringGrid* c = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    // Opt11 .. Opt18, Opt21 .. Opt28, in that order.
    std::array<TRadioButton*, linear::kMatrixOpCount> Opt{};
    // Page "&Racunho".
    TRxCalcEdit* Ld = nullptr;
    TRxCalcEdit* Cd = nullptr;
    TBitBtn* BBLimpa = nullptr;
    TBitBtn* BBOrganiza = nullptr;
    TBitBtn* BBCopia = nullptr;
    // The sheet's grid is the base's `d`.

    // Called at every pump of a calculation (tests act in the middle of one).
    std::function<void(int pumps)> OnPasso;

    void CalculaClick() override { Btn1Click(); }
    void Btn1Click();
    void LaExit(TRxCalcEdit* field);
    void AEnter();
    void BEnter();
    void GroupBox1Enter();
    void Opt11Click(TRadioButton* clicked);
    void dEnter();
    void BBLimpaClick();
    void BBOrganizaClick();
    void BBCopiaClick();

private:
    bool LayoutGrid(TStringGrid* g, Extended rows, Extended cols);
    void WriteSheetHeaders();
    int SelectedOp() const;
    void FocusChanged(QWidget* old, QWidget* now);
};
