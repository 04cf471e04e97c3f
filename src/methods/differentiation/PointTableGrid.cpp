/*
 * Shapes, clears, repairs and reads a grid that holds a point table in three rows: headings,
 * abscissas, ordinates. Running RepairPointCells before PointRow makes the cells show the zeros
 * that PointRow would otherwise substitute silently.
 */
#include "methods/differentiation/PointTableGrid.h"
#include "platform/ui/CellNumber.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"
#include <string>

void LayoutPointGrid(TStringGrid* y, int n)
{
    y->SetCells(0, 0, "Funcao:");
    y->SetRowCount(3);
    y->SetColCount(n + 1);
    y->SetCells(0, 1, "X - ");
    y->SetCells(0, 2, "Y - ");
    y->SetCurrent(1, 1);
    for (int c = 1; c <= n; ++c) y->SetCells(c, 0, "  " + std::to_string(c));
}

void EmptyPointCells(TStringGrid* y, int first, int last)
{
    for (int c = first; c <= last; ++c) {
        y->SetCells(c, 1, "");
        y->SetCells(c, 2, "");
    }
}

int PointCount(const TRxCalcEdit* field)
{
    // The cap is tested before rounding, so a huge value is refused without reaching the integer
    // conversion. A negative value counts as no points.
    const Extended v = field->Value();
    // Three rows of n + 1 cells.
    if (!(v < (kMaxGridCells / 3) - 1)) throw Exception(kTableCapMessage);
    if (v < 0) return 0;
    return static_cast<int>(RoundToInt64(v));
}

void RepairPointCells(TStringGrid* y, int n)
{
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= 2; ++r) {
            Extended v;
            if (!CellNumber(y, c, r, v)) y->SetCells(c, r, "0");
        }
}

std::vector<Extended> PointRow(const TStringGrid* y, int n, int row)
{
    // A negative n gives an empty vector instead of wrapping to a huge size. Point c lands at
    // index c - 1.
    std::vector<Extended> v(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int c = 1; c <= n; ++c) v[static_cast<std::size_t>(c - 1)] = StrToFloatDef(y->CellUtf8(c, row), 0);
    return v;
}
