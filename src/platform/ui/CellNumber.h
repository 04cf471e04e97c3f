// A grid cell read as a number, as the windows read their input grids: the
// cell's text through TryStrToFloat (blanks and tabs around it allowed, the
// current decimal separator). False, and `value` untouched, when the text is
// no number.
#pragma once
#include "platform/Extended.h"

class TStringGrid;

bool CellNumber(const TStringGrid* grid, int col, int row, Extended& value);
// The same after every kind of white space around the text is dropped (line
// breaks, no-break spaces), as the equation windows and the periodic fit
// read their cells.
bool TrimmedCellNumber(const TStringGrid* grid, int col, int row, Extended& value);
