// A TableSink for kernel tests: it keeps the table as text cells, numbers
// written as FormataNumero would write them in the window, and can be read
// back by cell, by row or by column.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include <string>
#include <vector>

// Stores the grid as one row-major vector of texts, where a cell's index is row·cols_ + col.
// Writes pass through Put and reads through Cell, and both check the bounds: a write outside the
// grid is dropped and a read there gives an empty text. The grid starts with no cells, so both
// counts must be set before a write can land.
class RecordingTableSink : public TableSink {
public:
    void SetRowCount(int rows) override { Resize(cols_, rows); }
    void SetColCount(int cols) override { Resize(cols, rows_); }
    void SetNumber(int col, int row, Extended v) override { Put(col, row, FormataNumero(v)); }
    void SetText(int col, int row, std::string_view text) override { Put(col, row, std::string(text)); }
    void SetEmpty(int col, int row) override { Put(col, row, ""); }
    void CopyFromRowAbove(int col, int row) override
    {
        // Row 0 has nothing above it and keeps its text.
        if (row >= 1) Put(col, row, Cell(col, row - 1));
    }
    void SwapRows(int row1, int row2, int firstCol, int lastCol) override
    {
        for (int c = firstCol; c <= lastCol; ++c) {
            // The copy is needed because the next Put overwrites this cell.
            const std::string t = Cell(c, row1);
            Put(c, row1, Cell(c, row2));
            Put(c, row2, t);
        }
    }
    void Select(int col, int row) override
    {
        selCol = col;
        selRow = row;
    }

    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    std::string Cell(int col, int row) const
    {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return "";
        return cells_[static_cast<size_t>(row) * cols_ + col];
    }
    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> r;
        for (int c = 0; c < cols_; ++c) r.push_back(Cell(c, row));
        return r;
    }
    std::vector<std::string> Column(int col) const
    {
        std::vector<std::string> r;
        for (int k = 0; k < rows_; ++k) r.push_back(Cell(col, k));
        return r;
    }

    // Hold -1 until Select is called, and take its arguments without a bounds check.
    int selCol = -1, selRow = -1;

private:
    void Put(int col, int row, std::string text)
    {
        if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
        cells_[static_cast<size_t>(row) * cols_ + col] = std::move(text);
    }
    void Resize(int cols, int rows)
    {
        std::vector<std::string> next(static_cast<size_t>(cols) * rows);
        // Copies the part both sizes share; other cells start empty. Cell still indexes by the old
        // cols_, so the counts may change only after this loop. Going from 2 to 3 columns moves
        // the cell at column 1, row 1 from index 3 to 4.
        for (int r = 0; r < rows && r < rows_; ++r)
            for (int c = 0; c < cols && c < cols_; ++c) next[static_cast<size_t>(r) * cols + c] = Cell(c, r);
        cells_ = std::move(next);
        cols_ = cols;
        rows_ = rows;
    }
    int cols_ = 0, rows_ = 0;
    std::vector<std::string> cells_;
};
