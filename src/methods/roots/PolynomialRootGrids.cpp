#include "methods/roots/PolynomialRootGrids.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"
#include <cmath>

namespace polyrootwindow {

long long Degree(TRxCalcEdit* n, bool atLeastOne)
{
    long long g = RoundToInt64(n->Value());
    if (atLeastOne && g <= 0) {
        g = 1;
        n->SetValue(1);
    }
    return g;
}

void RefuseOversizedGrids(long long degree, int inputRows)
{
    CheckTableCells(static_cast<Extended>(degree) + 2, inputRows);
    CheckTableCells(4, static_cast<Extended>(degree) + 1);
}

void SetCoefficientColumns(TStringGrid* y, int degree, char letter)
{
    y->SetColCount(degree + 2);
    const std::string l(1, letter);
    for (int c = 1; c <= degree + 1; ++c) {
        const int k = degree + 1 - c;
        std::string header;
        if (k >= 2) header = "X^" + std::to_string(k) + " -> " + l + "(" + std::to_string(k) + ")=  ";
        else if (k == 1) header = "X -> " + l + "(1)=  ";
        else header = "Indep.-> " + l + "(0)= ";
        y->SetCells(c, 0, header);
    }
}

void SetRootRows(TStringGrid* d, int rows)
{
    d->SetRowCount(rows);
    d->SetCells(0, 0, "Raizes:");
    d->SetCells(1, 0, " Parte Real = ");
    d->SetCells(2, 0, U(" Parte Imaginária (i) = "));
    d->SetCells(3, 0, " Valor P(x) na Raiz ");
    for (int r = 1; r < rows; ++r) d->SetCells(0, r, " X" + std::to_string(r) + " = ");
}

void ClearRoots(TStringGrid* d)
{
    d->SetRowCount(2);
    for (int c = 0; c < d->ColCount(); ++c) d->SetCells(c, 1, "");
}

void WriteRoot(TStringGrid* d, int row, TComplexo z, const std::string& residual)
{
    if (d->RowCount() < row + 1) d->SetRowCount(row + 1);
    d->SetCells(0, row, " X" + std::to_string(row) + " = ");
    d->SetCells(1, row, FormataNumero(z.Re));
    d->SetCells(2, row, FormataNumero(z.Im));
    d->SetCells(3, row, residual);
}

void AppendRoot(TStringGrid* d, TComplexo z, const std::string& residual)
{
    int lastRow = d->RowCount() - 1;
    if (!d->Cells(1, lastRow).trimmed().isEmpty() || !d->Cells(2, lastRow).trimmed().isEmpty()) ++lastRow;
    WriteRoot(d, lastRow, z, residual);
}

void SetUpRootGrid(TStringGrid* g, int defaultColWidth)
{
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(defaultColWidth);
    g->SetDefaultRowHeight(18);
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(9);
    g->SetOptions(g->Options() | goRangeSelect | goRowSizing | goColSizing);
}

} // namespace polyrootwindow
