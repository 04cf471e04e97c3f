/*
 * Builds the window of operations on complex matrices, where an element fills two neighbouring
 * grid columns, the real part and then the imaginary one. Btn1Click passes the window to Calculate
 * of the base class, which reaches the size check, the reading, the operation and the writing
 * through the private methods here. Two heading rows and one heading column come before the data,
 * and the index arithmetic of these methods must agree on that. binverClick stands apart from the
 * calculation and changes just the scalar fields k and ki.
 */
#include "methods/linear/UOperMatrizCompl.h"
#include "platform/ui/QtText.h"
#include "methods/linear/ComplexGrids.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <algorithm>

using namespace linear;

TfrmOperMatrizCompl::TfrmOperMatrizCompl(QWidget* parent) : MatrixOpsWindow(parent)
{
    MakeOperands("frmOperMatrizCompl",
                 U("Operações com Matrizes Complexas [a+b i]: (Entrada em A e B) com (Resultado em C)."));
    QWidget* p = MainTab;
    auto painted = [this](TStringGrid* g) {
        g->OnDrawCell = [this](TStringGrid* s, int col, int row, const QRect& rc, TGridDrawState st, QPainter* pt) {
            ADrawCell(s, col, row, rc, st, pt);
        };
        g->SetFixedRows(2);
    };
    lDetA = MakeLabel(p, U("Determinante de (A):"), QRect(2, 209, 358, 14), "lDetA");
    lDetB = MakeLabel(p, U("Determinante de (B):"), QRect(367, 209, 355, 14), "lDetB");
    lDetC = MakeLabel(p, U("Determinante de (C):"), QRect(522, 232, 232, 14), "lDetC");
    MakeLabel(p, U("Escalar (k):"), QRect(2, 231, 66, 16), "Label8");
    k = MakeParameterField(p, "k", QRect(68, 227, 84, 22), 0);
    MakeLabel(p, U("+ i . "), QRect(156, 232, 26, 16), "Label13");
    ki = MakeParameterField(p, "ki", QRect(182, 227, 84, 22), 0);
    MakeLabel(p, U("Const. Inteira (n):"), QRect(1, 257, 100, 16), "Label9");
    n = MakeOrderField(p, "n", QRect(102, 252, 78, 22), 0, 11);
    binver = MakeButton(p, "binver", U("1/k"), QRect(182, 253, 32, 25), [this] { binverClick(); });
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(206, 253, 75, 25);
    Novo->setGeometry(284, 224, 75, 25);
    Sair->setGeometry(284, 253, 75, 25);
    MakeLabel(p, U("Matriz C   -   Resultado:"), QRect(394, 232, 124, 14), "Label7");
    c = MakeMatrixGrid(p, "c", QRect(392, 247, 372, 176), false, GridHint());
    for (TStringGrid* g : {A, B, c}) painted(g);
    MakeOptions(p);
    MakeScratchPage(U("C&opia A,B,C"), 93);
    painted(d);

    // Creation.
    LayOutMatrixGrid(A, La->Value(), Ca->Value());
    LayOutMatrixGrid(B, Lb->Value(), Cb->Value());
    // Seven columns are one of headings and three pairs; seven rows are two of headings and five
    // of data.
    c->SetSize(7, 7);
    ComplexHeaders(c);
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    dEnter();
}

void TfrmOperMatrizCompl::ADrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                    QPainter* canvas)
{
    ComplexDrawCell(grid, col, row, rect, state, canvas);
}

bool TfrmOperMatrizCompl::LayOutMatrixGrid(TStringGrid* g, Extended rows, Extended cols)
{
    const long long r = Whole(rows), s = Whole(cols);
    if (!MatrixGridFits(r, s)) return false;
    ComplexLayout(g, static_cast<int>(r), static_cast<int>(s));
    return true;
}

void TfrmOperMatrizCompl::Btn1Click() { Calculate(*this); }

bool TfrmOperMatrizCompl::MatrixGridFits(long long rows, long long cols) const
{
    // A 2 x 3 matrix needs 2 * 3 + 1 = 7 columns and 2 + 2 = 4 rows.
    return SizeFits(2 * cols + 1, rows + 2);
}

void TfrmOperMatrizCompl::ShapeResultGrid()
{
    // Three columns hold the headings and one pair, and three rows hold the two heading rows and
    // one of data: the smallest complex grid.
    c->SetSize(std::max(c->ColCount(), 3), std::max(c->RowCount(), 3));
    ComplexHeaders(c);
}

void TfrmOperMatrizCompl::RestoreResultGrid()
{
    ShapeResultGrid();
    DefaultSizes(c, true);
}

CMatrix TfrmOperMatrizCompl::ReadMatrix(TStringGrid* g, long long rows, long long cols)
{
    CMatrix m(static_cast<int>(rows), static_cast<int>(cols));
    for (int r = 1; r <= rows; ++r)
        for (int j = 1; j <= cols; ++j) {
            // Element (2, 3), counted from 1, is read from columns 5 and 6 of grid row 3.
            m(r - 1, j - 1).Re = ReadCell(g, 2 * j - 1, r + 1);
            m(r - 1, j - 1).Im = ReadCell(g, 2 * j, r + 1);
        }
    return m;
}

void TfrmOperMatrizCompl::Apply(MatrixOp op, const CMatrix& a, const CMatrix& b, int64_t power,
                                CMatrixOpResult& res, RunControl& run)
{
    ApplyComplexMatrixOp(op, a, b, {k->Value(), ki->Value()}, power, res, run);
}

void TfrmOperMatrizCompl::WriteResult(const CMatrix& m)
{
    // The same layout as in ReadMatrix, but with indices from 0: m(0, 1) goes to columns 3 and 4
    // of row 2.
    c->SetSize(2 * m.Cols() + 1, m.Rows() + 2);
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j) {
            c->SetCells(2 * j + 1, i + 2, FormataNumero(m(i, j).Re));
            c->SetCells(2 * j + 2, i + 2, FormataNumero(m(i, j).Im));
        }
}

std::string TfrmOperMatrizCompl::DeterminantText(const CMatrix& m, RunControl& run)
{
    return ComplexDeterminantText(DeterminanteMatrizCompl(m, run), NumberFormat::Current());
}

// Replaces k + i.ki by its inverse: 3 + 4i has the scale 1 / 25 and becomes 0.12 - 0.16i. z holds
// both old parts, so writing k first does not disturb the value given to ki.
void TfrmOperMatrizCompl::binverClick()
{
    const TComplexo z{k->Value(), ki->Value()};
    TComplexo r;
    try {
        // The scale first, so that a zero k + i.ki is named a division by
        // zero (and not the invalid product that follows it).
        faultguard::Step([&] { return 1 / (z.Re * z.Re + z.Im * z.Im); });
        faultguard::Region([&] { r = DivideComplexa({1, 0}, z); });
    } catch (...) {
        RethrowMathFault(std::current_exception());
    }
    k->SetValue(r.Re);
    ki->SetValue(r.Im);
}

void TfrmOperMatrizCompl::BBCopiaClick()
{
    // The final layout adds a row and keeps every column written.
    if (!CopyGridsToSheet(2, 1, true)) return;
    // The column pairs rounded up, so that no copied column falls outside.
    const int ld = d->RowCount() - 1;
    // The integer division drops the heading column: 7 columns give 3 pairs, and 8 columns, with
    // one left over, give 4.
    const int cd = d->ColCount() / 2;
    Ld->SetValue(ld);
    Cd->SetValue(cd);
    ComplexLayout(d, ld, cd);
    DefaultSizes(d, true);
}
