// How the programming windows read a grid cell as a number. A whole number
// is an optional sign and decimal digits, with blanks allowed before it; a
// real number is read as every number field of the program reads one
// (blanks on both sides, the decimal separator in force, an optional
// exponent). A text that does not convert (empty, blank, letters, a fraction
// where a whole number is read, a whole number beyond the type's range)
// gives false: the window then reads 0 and writes "0" into the cell.
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace programming {

bool ReadWholeNumber(const std::string& text, int64_t& value);
bool ReadWholeNumber(const std::string& text, int32_t& value);
bool ReadRealNumber(const std::string& text, Extended& value);

// The cells of one grid, read and rewritten by the reading of the problem.
class CellGrid {
public:
    virtual ~CellGrid() = default;
    virtual std::string Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const std::string& text) = 0;
};

// Cells held in memory, for callers without a window: a cell never set is
// empty.
class CellMap : public CellGrid {
public:
    std::string Cell(int col, int row) const override
    {
        const auto it = cells.find({col, row});
        return it == cells.end() ? std::string() : it->second;
    }
    void SetCell(int col, int row, const std::string& text) override { cells[{col, row}] = text; }
    std::map<std::pair<int, int>, std::string> cells;
};

}  // namespace programming
