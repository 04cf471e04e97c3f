// The grid of a table with any spacing as the Lagrange and divided-difference
// derivative windows lay it out: cell (0, 0) "Funcao:", one column per point
// headed by two blanks and its number, the abscissas in row 1 after "X - ",
// the ordinates in row 2 after "Y - ".
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <vector>

class TRxCalcEdit;
class TStringGrid;

// The grid shaped for n points, its current cell (1, 1); the data cells of
// the columns that remain keep their texts.
void LayoutPointGrid(TStringGrid* y, int n);
// The X and Y cells of points first..last emptied.
void EmptyPointCells(TStringGrid* y, int first, int last);
// The number of points in a field, rounded; refused with the grids' cap
// message when its three rows would pass the cap.
int PointCount(const TRxCalcEdit* field);
// The cells (c, 1) and (c, 2), c = 1..n, that do not convert to a number
// (an empty one included) become "0".
void RepairPointCells(TStringGrid* y, int n);
// The values of row `row` (1 abscissas, 2 ordinates) of points 1..n; a
// cell that does not convert (one past the columns the grid has) reads 0.
std::vector<Extended> PointRow(const TStringGrid* y, int n, int row);
