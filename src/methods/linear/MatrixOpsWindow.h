// What the real and the complex matrix-operations windows share: the
// dimension fields and their refusal, the sixteen option buttons with their
// enabling and their single choice, the result sizes, and the scratch
// sheet's page with its buttons. Each window builds its own grids and does
// its own calculation and copy.
#pragma once
#include "methods/linear/MatrixWindow.h"
#include "methods/linear/RealMatrix.h"
#include <array>
#include <cstdint>
#include <exception>
#include <functional>

class TRadioButton;
class TRxCalcEdit;

class MatrixOpsWindow : public MatrixWindow {
    Q_OBJECT
public:
    explicit MatrixOpsWindow(QWidget* parent = nullptr);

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
    std::function<void(int pumps)> OnStep;

    void CalculaClick() override { Btn1Click(); }
    virtual void Btn1Click() = 0;
    void LaExit(TRxCalcEdit* field);
    void AEnter();
    void BEnter();
    void GroupBox1Enter();
    void Opt11Click(TRadioButton* clicked);
    void dEnter();
    void BBLimpaClick();
    void BBOrganizaClick();
    virtual void BBCopiaClick() = 0;

protected:
    // Lays the grid `g` out for a matrix of the fields' values `rows` x
    // `cols` (rounded), headers included; false, with nothing changed and the
    // refusal shown, when the grid would pass the cap. Entering A, B or the
    // sheet raises the grid's fields to 1 first.
    virtual bool LayOutMatrixGrid(TStringGrid* g, Extended rows, Extended cols) = 0;
    // The window's name and caption, its help context and client size, the
    // hint of the first page, the dimension fields with their labels and the
    // input grids A and B (entered by AEnter and BEnter), at the places both
    // designs give them.
    void MakeOperands(const char* objectName, const QString& caption);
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
    // One calculation ("&Calcula >>"), written once for the real and the
    // complex window over the window's matrix type. The window `w` gives
    // (to this base, its friend):
    //   using OperandMatrix            its matrix type (Matrix or CMatrix);
    //   MatrixGridFits(rows, cols)     whether a grid holding a rows x cols
    //                                  matrix fits the cap (refusal shown);
    //   ShapeResultGrid()              `c` at its least size, with its fixed
    //                                  rows and headers for its present size;
    //   RestoreResultGrid()            the closing of `c`: its default sizes
    //                                  and ShapeResultGrid, in its order;
    //   ReadMatrix(grid, rows, cols)   a matrix read from A or B;
    //   Apply(op, a, b, power, result, run)  the operation with its scalar;
    //   WriteResult(m)                 C into `c`;
    //   DeterminantText(m, run)        what follows a determinant's caption.
    template <class Window>
    void Calculate(Window& w);
    // The untyped steps of Calculate.
    void StartCalculation();                 // inputs locked, bare determinant captions
    void ClearResultCells();                 // `c`'s cells below its fixed rows emptied
    int64_t PowerCount(linear::MatrixOp op);  // n rounded for a power, else 0
    static void ShowDeterminant(TLabel* label, const char* caption, const std::string& text);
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

template <class Window>
void MatrixOpsWindow::Calculate(Window& w)
{
    using M = typename Window::OperandMatrix;
    const int sel = ChooseOperation();
    if (sel < 0) return;
    const linear::MatrixOp op = static_cast<linear::MatrixOp>(sel);
    const long long ra = Rounded(La), sa = Rounded(Ca), rb = Rounded(Lb), sb = Rounded(Cb);
    // The sizes of A, B and the result, refused before anything changes when
    // a grid would pass the cap.
    long long rc = 0, sc = 0;
    ResultSize(op, ra, sa, rb, sb, rc, sc);
    if (!w.MatrixGridFits(ra, sa) || !w.MatrixGridFits(rb, sb) || !w.MatrixGridFits(rc, sc)) return;
    Frame(Btn1, [&] {
        StartCalculation();
        w.ShapeResultGrid();
        ClearResultCells();
        // However the click ends, a stop included: the inputs open again.
        AtRunEnd([this, &w] {
            SetInputsEnabled(true);
            DefaultSizes(A, true);
            DefaultSizes(B, true);
            w.RestoreResultGrid();
        });

        M ma, mb;
        linear::BasicMatrixOpResult<M> res;
        WindowRun hook = CountedRun(OnStep);
        // A fault of the operation leaves C unmade and is raised after the
        // determinants.
        const std::exception_ptr opError = FaultOfPart([&] {
            ma = w.ReadMatrix(A, ra, sa);
            mb = w.ReadMatrix(B, rb, sb);
            w.Apply(op, ma, mb, PowerCount(op), res, hook);
            w.WriteResult(res.c);
        });
        // The determinants of the square matrices of two rows or more (C's
        // only when this operation made it and no inverse was missing); a
        // fault ends them and is raised first.
        const std::exception_ptr detError = FaultOfPart([&] {
            struct Label {
                const M* m;
                TLabel* label;
                const char* caption;
            };
            for (const Label& l :
                 {Label{&ma, lDetA, "Determinante de (A):"}, Label{&mb, lDetB, "Determinante de (B):"},
                  Label{res.created && !res.noInverse ? &res.c : nullptr, lDetC, "Determinante de (C):"}}) {
                if (!l.m || l.m->Rows() != l.m->Cols() || l.m->Rows() < 2) continue;
                ShowDeterminant(l.label, l.caption, w.DeterminantText(*l.m, hook));
            }
        });
        if (detError) std::rethrow_exception(detError);
        if (opError) std::rethrow_exception(opError);
    });
}
