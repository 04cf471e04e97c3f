// A grid of the linear-systems windows as the window shows it, for the
// kernel tests: the texts by (column, row), numbers written by the format the
// window writes them with, the numbers also kept as values, the row count
// and the current cell.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include <map>
#include <string>
#include <utility>

class TextGrid : public TableSink {
public:
    explicit TextGrid(const NumberFormat& f) : format(f) {}

    void SetRowCount(int r) override { rows = r; }
    void SetColCount(int c) override { cols = c; }
    void SetNumber(int col, int row, Extended v) override
    {
        cells[{col, row}] = format(v);
        numbers[{col, row}] = v;
    }
    void SetText(int col, int row, std::string_view text) override
    {
        cells[{col, row}] = std::string(text);
        numbers.erase({col, row});
    }
    void SetEmpty(int col, int row) override { SetText(col, row, ""); }
    void CopyFromRowAbove(int col, int row) override { cells[{col, row}] = cells[{col, row - 1}]; }
    void SwapRows(int row1, int row2, int firstCol, int lastCol) override
    {
        for (int c = firstCol; c <= lastCol; ++c) {
            std::swap(cells[{c, row1}], cells[{c, row2}]);
            Swap(numbers, {c, row1}, {c, row2});
        }
    }
    void Select(int col, int row) override { current = {col, row}; }

    std::string operator()(int col, int row) const
    {
        const auto it = cells.find({col, row});
        return it == cells.end() ? std::string() : it->second;
    }
    // Data cells written (texts, empty ones included).
    size_t Written() const { return cells.size(); }

    NumberFormat format;
    std::map<std::pair<int, int>, std::string> cells;
    std::map<std::pair<int, int>, Extended> numbers;
    int rows = 0, cols = 0;
    std::pair<int, int> current{0, 0};

private:
    static void Swap(std::map<std::pair<int, int>, Extended>& m, std::pair<int, int> a, std::pair<int, int> b)
    {
        const auto ia = m.find(a), ib = m.find(b);
        const bool ha = ia != m.end(), hb = ib != m.end();
        const Extended va = ha ? ia->second : 0, vb = hb ? ib->second : 0;
        m.erase(a);
        m.erase(b);
        if (ha) m[b] = va;
        if (hb) m[a] = vb;
    }
};
