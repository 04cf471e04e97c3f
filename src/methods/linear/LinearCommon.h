// Pieces the linear-algebra kernels share: a dense matrix on one contiguous
// array, the reading of a grid cell's text,
// the shortest text of a value that reads back as the same value, and the
// grid-size cap.
#pragma once
#include "platform/Extended.h"
#include "numeric/FaultGuard.h"
#include "numeric/RunControl.h"
#include "platform/GridLimits.h"
#include <cstddef>
#include <string>
#include <vector>

namespace linear {

// A rows x cols matrix of Extended stored row after row in one array.
// Element (r, c) is at r * cols + c; indices are whatever the caller uses
// (the kernels that count from 1 allocate one spare row and column).
class Matrix {
public:
    Matrix() = default;
    Matrix(int rows, int cols, Extended fill = 0)
        : rows_(rows), cols_(cols), a_(static_cast<size_t>(rows) * static_cast<size_t>(cols), fill)
    {
    }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    Extended& operator()(int r, int c) { return a_[static_cast<size_t>(r) * cols_ + c]; }
    Extended operator()(int r, int c) const { return a_[static_cast<size_t>(r) * cols_ + c]; }
    Extended* Row(int r) { return a_.data() + static_cast<size_t>(r) * cols_; }
    const Extended* Row(int r) const { return a_.data() + static_cast<size_t>(r) * cols_; }
    void SwapRows(int r1, int r2);
    bool operator==(const Matrix&) const = default;

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Extended> a_;
};


// Once per row of a matrix kernel: the faults so far, the pump and the stop
// check.
inline void RowTick(RunControl& hook)
{
    faultguard::Check();
    hook.PumpAndCheck();
}

// `text` without the blanks and control characters at either end.
std::string TrimmedText(const std::string& text);

// The value of a grid cell's text as a calculation reads it: the number it
// holds, or 0 when it holds none (an empty text included); `replaced` tells
// the window to write "0" into the cell.
Extended CellValue(const std::string& text, bool& replaced);

}  // namespace linear
