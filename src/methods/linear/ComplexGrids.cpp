/*
 * Lays out, labels, measures and paints grids that show each complex matrix element as two
 * neighbouring cells. ComplexLayout sizes the grid first, since ComplexHeaders takes its loop
 * bounds from the grid's present size.
 */
#include "methods/linear/ComplexGrids.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/linear/MatrixWindow.h"

void ComplexLayout(TStringGrid* grid, int rows, int cols)
{
    grid->SetSize(2 * cols + 1, rows + 2);
    ComplexHeaders(grid);
}

void ComplexHeaders(TStringGrid* grid)
{
    grid->SetFixedCols(1);
    grid->SetFixedRows(2);
    grid->SetCells(0, 0, U("Matriz:"));
    grid->SetCells(0, 1, U("Parte:"));
    for (int r = 2; r < grid->RowCount(); ++r) grid->SetCells(0, r, U("Linha:") + QString::number(r - 1));
    for (int c = 1; c < grid->ColCount(); ++c) {
        // Whole-number division pairs the columns: 3 and 4 both give 2, from 4 / 2 and 5 / 2.
        grid->SetCells(c, 0, U("Coluna:") + QString::number((c + 1) / 2));
        grid->SetCells(c, 1, c % 2 == 1 ? U("Real:") : U("Imag.:"));
    }
}

int ComplexRows(const TStringGrid* grid) { return grid->RowCount() - 2; }
int ComplexCols(const TStringGrid* grid) { return (grid->ColCount() - 1) / 2; }

void ComplexDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas)
{
    DesenhaCelula(grid, col, row, rect, state, canvas, col % 2 == 0 ? MatrixWindow::kMoneyGreen : QColor());
}
