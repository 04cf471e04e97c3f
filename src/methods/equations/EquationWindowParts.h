// Small pieces the equation windows of named variables share: the key filter
// of name cells and the reading of an initial-value cell.
#pragma once
#include "platform/Extended.h"
#include <QChar>

class TStringGrid;

// Keys of a name cell: backspace, digits, letters and "_" pass; any other
// key is dropped.
void NameKeyFilter(QChar& key);

// The number in cell (col, row); a cell that does not convert counts as 0
// and shows FormataNumero(0) from then on.
Extended ReadInitialValue(TStringGrid* grid, int col, int row);
