/*
 * Both readers pass the cell's text to TryStrToFloat and return its verdict.
 */
#include "platform/ui/CellNumber.h"
#include "platform/NumberText.h"
#include "platform/ui/StringGrid.h"
#include <string>

bool CellNumber(const TStringGrid* grid, int col, int row, Extended& value)
{
    return TryStrToFloat(std::string(grid->CellView(col, row)), value);
}

// The trimming works on a copy; the cell keeps its text.
bool TrimmedCellNumber(const TStringGrid* grid, int col, int row, Extended& value)
{
    return TryStrToFloat(grid->Cells(col, row).trimmed().toStdString(), value);
}
