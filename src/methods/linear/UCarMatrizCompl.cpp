/*
 * Supplies the complex-matrix steps of the characteristic polynomial window. The matrix is read
 * from paired grid columns into m_, which the recurrence then uses, and the coefficients come back
 * as two rows of y plus one text.
 */
#include "methods/linear/UCarMatrizCompl.h"
#include "platform/ui/QtText.h"
#include "methods/linear/ComplexGrids.h"
#include "numeric/NumberFormat.h"

using namespace linear;

TfrmCarMatrizCompl::TfrmCarMatrizCompl(QWidget* parent)
    : CharacteristicPolynomialWindow(
          {"frmCarMatrizCompl", 681, 95, 676, 423, 675, {"Coeficientes: Parte Real:", "Coeficientes: Parte Imag.:"}},
          parent)
{
    // The two header rows and the cell painter are set before Build lays out the window.
    A->SetFixedRows(2);
    A->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        ADrawCell(g, c, r, rc, st, pt);
    };
    Build(true);
}

void TfrmCarMatrizCompl::ADrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                   QPainter* canvas)
{
    ComplexDrawCell(grid, col, row, rect, state, canvas);
}

bool TfrmCarMatrizCompl::LayOutMatrix(long long n)
{
    // Two columns per matrix column plus the labels, and two header rows above the n data rows:
    // order 3 gives 7 by 5.
    if (!SizeFits(2 * n + 1, n + 2)) return false;
    ComplexLayout(A, static_cast<int>(n), static_cast<int>(n));
    return true;
}

void TfrmCarMatrizCompl::ReadMatrix(int n)
{
    m_ = CMatrix(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            // Entry (1, 2) is read from row 2, columns 3 and 4.
            m_(i, j).Re = ReadCell(A, 2 * j - 1, i + 1);
            m_(i, j).Im = ReadCell(A, 2 * j, i + 1);
        }
}

std::string TfrmCarMatrizCompl::RunRecurrence(int n, RunControl& run)
{
    std::vector<TComplexo> c(static_cast<size_t>(n) + 2);
    PolinomioCaracteristicoComplexo(n, m_, c, run);
    std::vector<TComplexo> ascending;
    for (int q = 0; q <= n; ++q) {
        // Turns the order round to ascending powers: for n = 2, c[3], c[2] and c[1] fill grid
        // columns 1, 2 and 3.
        const TComplexo v = c[static_cast<size_t>(n + 1 - q)];
        ascending.push_back(v);
        y->SetCells(q + 1, 1, FormataNumero(v.Re));
        y->SetCells(q + 1, 2, FormataNumero(v.Im));
    }
    return ComplexPolynomialText(ascending, NumberFormat::Current());
}
