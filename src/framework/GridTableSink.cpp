/*
 * Passes table output on to a string grid, checking cell positions against the grid's current
 * size. Rows and columns therefore have to be set before the cells are written, or the writes are
 * dropped without an error.
 */
#include "framework/GridTableSink.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/StringGrid.h"
#include <string>

bool GridTableSink::Inside(int col, int row) const
{
    return col >= 0 && row >= 0 && col < grid_->ColCount() && row < grid_->RowCount();
}

void GridTableSink::SetRowCount(int rows) { grid_->SetRowCount(rows); }

void GridTableSink::SetColCount(int cols) { grid_->SetColCount(cols); }

void GridTableSink::SetNumber(int col, int row, Extended v)
{
    if (!Inside(col, row)) return;
    TNumberText text;
    FormataNumero(v, text);
    grid_->SetCells(col, row, text.View());
}

void GridTableSink::SetText(int col, int row, std::string_view text)
{
    if (Inside(col, row)) grid_->SetCells(col, row, text);
}

void GridTableSink::SetEmpty(int col, int row)
{
    if (Inside(col, row)) grid_->SetCells(col, row, "");
}

void GridTableSink::CopyFromRowAbove(int col, int row)
{
    // Inside accepts row 0, so the extra test keeps the source row from becoming -1.
    if (row >= 1 && Inside(col, row)) grid_->SetCells(col, row, grid_->CellUtf8(col, row - 1));
}

void GridTableSink::SwapRows(int row1, int row2, int firstCol, int lastCol)
{
    for (int c = firstCol; c <= lastCol; ++c) {
        // A column missing from either row is skipped whole, so a value is never copied one way
        // only.
        if (!Inside(c, row1) || !Inside(c, row2)) continue;
        const std::string t = grid_->CellUtf8(c, row1);
        grid_->SetCells(c, row1, grid_->CellUtf8(c, row2));
        grid_->SetCells(c, row2, t);
    }
}

void GridTableSink::Select(int col, int row)
{
    if (Inside(col, row)) grid_->SetCurrent(col, row);
}
