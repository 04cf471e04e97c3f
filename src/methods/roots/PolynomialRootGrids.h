// What the three polynomial-root windows share: the degree read from its
// field, the refusal of degrees whose grids would be too large, the
// coefficient grid's column headers, the root grid's headers and row labels,
// and the writing of one root row.
#pragma once
#include "platform/ui/QtText.h"
#include "numeric/Complex.h"
#include "platform/Extended.h"
#include <QString>
#include <string>

class TRxCalcEdit;
class TStringGrid;

namespace polyrootwindow {

// The degree field rounded (halves to even), 0 or below becoming 1 when
// `atLeastOne`; written back into the field when it changed.
long long Degree(TRxCalcEdit* n, bool atLeastOne);

// Throws the grid's message when the coefficient grid (inputRows rows and
// degree + 2 columns) or the root grid (4 columns, degree + 1 rows) would
// hold more cells than a grid may.
void RefuseOversizedGrids(long long degree, int inputRows);

// The coefficient grid for the degree: degree + 2 columns, column c headed
// for the power k = degree + 1 - c ("X^k -> <letter>(k)=  ", "X -> <letter>(1)=  ",
// "Indep.-> <letter>(0)= "); cell texts stay.
void SetCoefficientColumns(TStringGrid* y, int degree, char letter);

// The root grid with `rows` rows: its four headers and the row labels
// " X<k> = "; cell texts stay.
void SetRootRows(TStringGrid* d, int rows);
// Cut to 2 rows with row 1 emptied.
void ClearRoots(TStringGrid* d);
// Row `row` := " X<row> = ", the real part, the imaginary part and the
// residual text; the grid grows to row + 1 rows when needed.
void WriteRoot(TStringGrid* d, int row, TComplexo z, const std::string& residual);
// Bairstow's rule: when the last row already has a text in column 1 or 2
// the grid gets one more row; the root goes into the last row.
void AppendRoot(TStringGrid* d, TComplexo z, const std::string& residual);

// The settings of the coefficient and root grids: one fixed row and column,
// Arial, range selection, sizable columns and rows.
void SetUpRootGrid(TStringGrid* g, int defaultColWidth);

} // namespace polyrootwindow
