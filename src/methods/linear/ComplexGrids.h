// The grid layout of a complex matrix in the complex operations and
// polynomial windows: two fixed rows ("Matriz:" / "Parte:" in the corner),
// "Coluna:" j over the two grid columns of matrix column j, "Real:" and
// "Imag.:" under them, "Linha:" i before matrix row i; the imaginary parts
// (even columns) painted money green.
#pragma once
#include "platform/ui/StringGrid.h"
#include <QRect>

class QPainter;

// Sets rows x cols matrix cells (rows + 2 grid rows, 2 cols + 1 grid columns)
// and writes the headers; other texts stay.
void ComplexLayout(TStringGrid* grid, int rows, int cols);
// The fixed rows and column and the headers for the grid's present size.
void ComplexHeaders(TStringGrid* grid);
// The matrix size a complex grid holds now.
int ComplexRows(const TStringGrid* grid);
int ComplexCols(const TStringGrid* grid);
// The painter of complex grids.
void ComplexDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);
