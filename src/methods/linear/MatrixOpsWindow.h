// What the real and the complex matrix-operations windows share: the
// dimension fields and their refusal, the sixteen option buttons with their
// enabling and their single choice, the result sizes, and the scratch
// sheet's page with its buttons. Each window builds its own grids and does
// its own calculation and copy.
#pragma once
#include "methods/linear/MatrixWindow.h"
#include "methods/linear/RealMatrix.h"
#include <array>
#include <functional>

class TRadioButton;
class TRxCalcEdit;

class TMatrixOpsWindow : public TMatrixWindow {
    Q_OBJECT
public:
    explicit TMatrixOpsWindow(QWidget* parent = nullptr);

    TRxCalcEdit* La = nullptr;
    TRxCalcEdit* Ca = nullptr;
    TRxCalcEdit* Lb = nullptr;
    TRxCalcEdit* Cb = nullptr;
    TStringGrid* A = nullptr;
    TStringGrid* B = nullptr;
    TLabel* lDetA = nullptr;
    TLabel* lDetB = nullptr;
    TLabel* lDetC = nullptr;
    TRxCalcEdit* k = nullptr;
    TRxCalcEdit* n = nullptr;
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TStringGrid* c = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    // Opt11 .. Opt18, Opt21 .. Opt28, in that order.
    std::array<TRadioButton*, linear::kMatrixOpCount> Opt{};
    // Page "&Racunho" (its grid is the base's `d`).
    TRxCalcEdit* Ld = nullptr;
    TRxCalcEdit* Cd = nullptr;
    TBitBtn* BBLimpa = nullptr;
    TBitBtn* BBOrganiza = nullptr;
    TBitBtn* BBCopia = nullptr;

    // Called at every pump of a calculation (tests act in the middle of one).
    std::function<void(int pumps)> OnPasso;

    void CalculaClick() override { Btn1Click(); }
    virtual void Btn1Click() = 0;
    void LaExit(TRxCalcEdit* field);
    virtual void AEnter() = 0;
    virtual void BEnter() = 0;
    void GroupBox1Enter();
    void Opt11Click(TRadioButton* clicked);
    virtual void dEnter() = 0;
    void BBLimpaClick();
    void BBOrganizaClick();
    virtual void BBCopiaClick() = 0;

protected:
    // The dimension fields and their labels, at the designed places.
    void MakeDimensionFields(QWidget* page);
    // The group box with the sixteen option buttons.
    void MakeOptions(QWidget* page);
    // The page "&Racunho" with its fields and buttons above the grid `d`.
    void MakeScratchPage(const QString& copyCaption, int copyWidth);
    // Empties the data cells of the sheet (first data row `firstRow`).
    void EmptySheet(int firstRow);
    // The selected option's index, -1 for none.
    int SelectedOp() const;
    // The rows and columns of the result of `op` on A (ra x sa) and B (rb x sb).
    static void ResultSize(linear::MatrixOp op, long long ra, long long sa, long long rb, long long sb,
                           long long& rc, long long& sc);
    // A field's value as a whole number (huge values kept as huge).
    static long long Rounded(const TRxCalcEdit* f);
    static long long Whole(Extended v);
    static void RaiseToOne(TRxCalcEdit* f);
    // Runs the first part of a calculation: the enabling, then the refusal
    // when no operation is chosen. Returns the operation, -1 when refused.
    int ChooseOperation();
    void SetInputsEnabled(bool on);
    // Puts `text` into the sheet at (col, row), growing the sheet to hold it.
    void PoeCelulaRascunho(int row, int col, const std::string& text);
    // The copy of A, B and c into the sheet from its current cell (moved to
    // row `firstRow` and column 1 at least): "Matriz A:" and A's rows below
    // it, one empty row, B likewise, then c; the sheet grows to hold them and
    // one more empty row. Returns false, with the refusal shown and nothing
    // changed, when the sheet (with `extraRows` more rows and its column
    // count made odd when `oddColumns`) would pass the cap.
    bool CopyGridsToSheet(int firstRow, int extraRows, bool oddColumns);

private:
    void FocusChanged(QWidget* old, QWidget* now);
};
