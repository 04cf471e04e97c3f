/*
 * Builds the window of operations on real matrices and supplies the steps that depend on how a
 * real matrix sits in a grid. A click on Btn1 hands the window itself to Calculate of the base
 * class, which uses the private methods here to check sizes, read the operands, apply the
 * operation and write the result. Row 0 and column 0 of a grid hold headings, so element (i, j),
 * counted from zero, is the cell in column j + 1 and row i + 1.
 */
#include "methods/linear/UOperMatriz.h"
#include "platform/ui/QtText.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <algorithm>

using namespace linear;

TfrmOperMatriz::TfrmOperMatriz(QWidget* parent) : MatrixOpsWindow(parent)
{
    MakeOperands("frmOperMatriz", U("Operações com Matrizes: (Entrada em A e B) com (Resultado em C)."));
    QWidget* p = MainTab;
    lDetA = MakeLabel(p, U("Determinante de (A):"), QRect(115, 209, 245, 14), "lDetA");
    lDetB = MakeLabel(p, U("Determinante de (B):"), QRect(490, 209, 232, 14), "lDetB");
    MakeLabel(p, U("Constante Escalar (k):"), QRect(2, 231, 136, 16), "Label8");
    k = MakeParameterField(p, "k", QRect(140, 227, 62, 22), 0);
    MakeLabel(p, U("Constante Inteira (n):"), QRect(1, 257, 136, 16), "Label9");
    n = MakeOrderField(p, "n", QRect(140, 254, 62, 22), 0, 11);
    Btn1 = Calcula;
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setGeometry(206, 225, 75, 25);
    Novo->setGeometry(284, 224, 75, 25);
    Sair->setGeometry(284, 253, 75, 25);
    MakeLabel(p, U("Matriz C   -   Resultado:"), QRect(394, 231, 124, 14), "Label7");
    lDetC = MakeLabel(p, U("Determinante de (C):"), QRect(522, 231, 232, 14), "lDetC");
    for (TLabel* l : {lDetA, lDetB, lDetC}) {
        QFont f = l->font();
        f.setPixelSize(9);
        l->setFont(f);
    }
    c = MakeMatrixGrid(p, "c", QRect(392, 245, 372, 178), false, GridHint());
    MakeOptions(p);

    MakeScratchPage(U("C&opia A, B, C"), 101);

    // Creation.
    LayOutMatrixGrid(A, La->Value(), Ca->Value());
    LayOutMatrixGrid(B, Lb->Value(), Cb->Value());
    c->SetSize(7, 7);
    WriteHeaders(c, U("Matriz:"));
    RaiseToOne(Ld);
    RaiseToOne(Cd);
    dEnter();
}

// Refuses a size that does not fit before touching the grid, so on false g keeps its former
// layout. SetSize takes the columns first: 2 rows by 3 columns become SetSize(4, 3).
bool TfrmOperMatriz::LayOutMatrixGrid(TStringGrid* g, Extended rows, Extended cols)
{
    const long long r = Whole(rows), s = Whole(cols);
    if (!MatrixGridFits(r, s)) return false;
    g->SetSize(static_cast<int>(s) + 1, static_cast<int>(r) + 1);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    WriteHeaders(g, U("Matriz:"));
    return true;
}

void TfrmOperMatriz::Btn1Click() { Calculate(*this); }

bool TfrmOperMatriz::MatrixGridFits(long long rows, long long cols) const { return SizeFits(cols + 1, rows + 1); }

void TfrmOperMatriz::ShapeResultGrid()
{
    // At least two of each, so that one column and one row remain beside the fixed headings.
    c->SetSize(std::max(c->ColCount(), 2), std::max(c->RowCount(), 2));
    c->SetFixedCols(1);
    c->SetFixedRows(1);
    WriteHeaders(c, U("Matriz:"));
}

void TfrmOperMatriz::RestoreResultGrid()
{
    DefaultSizes(c, true);
    ShapeResultGrid();
}

Matrix TfrmOperMatriz::ReadMatrix(TStringGrid* g, long long rows, long long cols)
{
    Matrix m(static_cast<int>(rows), static_cast<int>(cols));
    // The loops count grid cells from 1 and the matrix counts from 0; ReadCell takes the column
    // before the row.
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) m(i - 1, j - 1) = ReadCell(g, j, i);
    return m;
}

void TfrmOperMatriz::Apply(MatrixOp op, const Matrix& a, const Matrix& b, int64_t power, MatrixOpResult& res,
                           RunControl& run)
{
    ApplyMatrixOp(op, a, b, k->Value(), power, res, run);
}

void TfrmOperMatriz::WriteResult(const Matrix& m)
{
    c->SetSize(m.Cols() + 1, m.Rows() + 1);
    for (int i = 0; i < m.Rows(); ++i)
        for (int j = 0; j < m.Cols(); ++j) c->SetCells(j + 1, i + 1, FormataNumero(m(i, j)));
}

std::string TfrmOperMatriz::DeterminantText(const Matrix& m, RunControl& run)
{
    return FormataNumero(DeterminanteMatriz(m, run));
}

void TfrmOperMatriz::BBCopiaClick()
{
    if (!CopyGridsToSheet(1, 0, false)) return;
    // The heading row and column are not part of the order: a sheet of 8 rows sets Ld to 7.
    Ld->SetValue(d->RowCount() - 1);
    Cd->SetValue(d->ColCount() - 1);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    WriteHeaders(d, U("Matriz:"));
    DefaultSizes(d, true);
}
