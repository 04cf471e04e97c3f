// Where a kernel writes a table (an iteration table, a tableau, a trace): a
// grid of text cells counted like the window's grid, row 0 the header row
// and column 0 the caption column where the grid has them. The kernel never
// formats a number itself: SetNumber hands the Extended over and the window's
// sink writes it by the program's number format. Writes outside the current
// size are harmless (dropped).
//
// Windows use GridTableSink (framework/GridTableSink.h) over their string
// grid; tests record the cells in a sink of their own.
#pragma once
#include "platform/Exceptions.h"
#include "platform/Extended.h"
#include "platform/GridLimits.h"
#include <string_view>

class TableSink {
public:
    virtual ~TableSink() = default;
    // The grid gets `rows` rows, header included; rows added are empty.
    virtual void SetRowCount(int rows) = 0;
    // The grid gets `cols` columns, caption column included.
    virtual void SetColCount(int cols) = 0;
    // Cell := v written by the program's number format (the window's sink).
    virtual void SetNumber(int col, int row, Extended v) = 0;
    // Cell := text, as given.
    virtual void SetText(int col, int row, std::string_view text) = 0;
    // Cell := "".
    virtual void SetEmpty(int col, int row) = 0;
    // Cell := the text of cell (col, row - 1), as it stands.
    virtual void CopyFromRowAbove(int col, int row) = 0;
    // Rows `row1` and `row2` exchange their texts, as they stand, in columns
    // firstCol .. lastCol.
    virtual void SwapRows(int row1, int row2, int firstCol, int lastCol) = 0;
    // The grid selects (col, row).
    virtual void Select(int col, int row) = 0;
};
