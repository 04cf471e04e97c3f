// The table sink of a window over its string grid: numbers through
// FormataNumero, texts as given, writes outside the grid dropped.
#pragma once
#include "numeric/TableSink.h"

class TStringGrid;

class GridTableSink : public TableSink {
public:
    explicit GridTableSink(TStringGrid* grid) : grid_(grid) {}
    TStringGrid* Grid() const { return grid_; }

    void SetRowCount(int rows) override;
    void SetColCount(int cols) override;
    void SetNumber(int col, int row, Extended v) override;
    void SetText(int col, int row, std::string_view text) override;
    void SetEmpty(int col, int row) override;
    void CopyFromRowAbove(int col, int row) override;
    void SwapRows(int row1, int row2, int firstCol, int lastCol) override;
    void Select(int col, int row) override;

private:
    bool Inside(int col, int row) const;
    TStringGrid* grid_;
};
