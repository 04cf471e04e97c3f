#include "framework/GridTableSink.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/StringGrid.h"

bool GridTableSink::Inside(int col, int row) const
{
    return col >= 0 && row >= 0 && col < grid_->ColCount() && row < grid_->RowCount();
}

void GridTableSink::SetRowCount(int rows) { grid_->SetRowCount(rows); }

void GridTableSink::SetColCount(int cols) { grid_->SetColCount(cols); }

void GridTableSink::SetNumber(int col, int row, Extended v)
{
    if (Inside(col, row)) grid_->SetCells(col, row, FormataNumero(v));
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
    if (row >= 1 && Inside(col, row)) grid_->SetCells(col, row, grid_->CellUtf8(col, row - 1));
}

void GridTableSink::Select(int col, int row)
{
    if (Inside(col, row)) grid_->SetCurrent(col, row);
}
