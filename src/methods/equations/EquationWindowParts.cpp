/*
 * Filters the keys of name cells and reads initial values, writing a formatted zero over a cell
 * that does not convert.
 */
#include "methods/equations/EquationWindowParts.h"
#include "platform/ui/CellNumber.h"
#include "framework/MethodWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/NumberText.h"
#include "platform/ui/StringGrid.h"

void NameKeyFilter(QChar& key)
{
    const char16_t k = key.unicode();
    const bool keep = k == 8 || (k >= u'0' && k <= u'9') || (k >= u'A' && k <= u'Z') || (k >= u'a' && k <= u'z')
                      || k == u'_';
    // A null QChar drops the key; only ASCII letters pass, so accented ones are refused.
    if (!keep) key = QChar();
}

Extended ReadInitialValue(TStringGrid* grid, int col, int row)
{
    Extended v = 0;
    if (TrimmedCellNumber(grid, col, row, v)) return v;
    grid->SetCells(col, row, QString::fromStdString(FormataNumero(0)));
    return 0;
}
