// Test doubles of the equation kernels: a table that records what a kernel
// writes (numbers as the Extended values handed over), and a formula of x and
// y given as a lambda.
#pragma once
#include "methods/equations/OneEquationRun.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace eqtest {

struct Cell {
    enum Kind { Empty, Number, Text };
    Kind kind = Empty;
    Extended v = 0;
    std::string text;
};

// A grid of cells that grows and shrinks like the window's grid: rows that
// go take their cells with them, new rows are empty.
class RecordingTable : public TableSink {
public:
    explicit RecordingTable(int cols, int rows = 2) : cols_(cols), rows_(rows, std::vector<Cell>(cols)) {}
    void SetRowCount(int rows) override { rows_.resize(static_cast<size_t>(rows), std::vector<Cell>(cols_)); }
    void SetColCount(int cols) override
    {
        cols_ = cols;
        for (auto& r : rows_) r.resize(static_cast<size_t>(cols));
    }
    void SetNumber(int col, int row, Extended v) override
    {
        if (In(col, row)) rows_[row][col] = {Cell::Number, v, ""};
    }
    void SetText(int col, int row, std::string_view text) override
    {
        if (In(col, row)) rows_[row][col] = {Cell::Text, 0, std::string(text)};
    }
    void SetEmpty(int col, int row) override
    {
        if (In(col, row)) rows_[row][col] = Cell();
    }
    void CopyFromRowAbove(int col, int row) override
    {
        if (In(col, row) && row > 0) rows_[row][col] = rows_[row - 1][col];
    }
    void SwapRows(int row1, int row2, int firstCol, int lastCol) override
    {
        for (int c = firstCol; c <= lastCol; ++c)
            if (In(c, row1) && In(c, row2)) std::swap(rows_[row1][c], rows_[row2][c]);
    }
    void Select(int col, int row) override
    {
        selCol = col;
        selRow = row;
    }

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColCount() const { return cols_; }
    const Cell& At(int col, int row) const { return rows_.at(row).at(col); }
    bool IsEmpty(int col, int row) const { return At(col, row).kind == Cell::Empty; }
    std::string Text(int col, int row) const { return At(col, row).text; }
    // The number of a cell; fails the test when the cell holds none.
    Extended Value(int col, int row) const
    {
        const Cell& c = At(col, row);
        EXPECT_EQ(c.kind, Cell::Number) << "cell (" << col << ", " << row << ")";
        return c.v;
    }

    int selCol = 0, selRow = 0;

private:
    bool In(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < RowCount(); }
    int cols_;
    std::vector<std::vector<Cell>> rows_;
};

// y' = f(x, y) as a lambda of the bound values; counts compilations and
// evaluations.
class LambdaFormula : public OdeFormula {
public:
    explicit LambdaFormula(std::function<Extended(Extended, Extended)> f) : f_(std::move(f)) {}
    // As the window compiles the formula when a run starts.
    void Compile(Extended* x, Extended* y)
    {
        x_ = x;
        y_ = y;
        ++compilations;
    }
    Extended Evaluate() override
    {
        ++evaluations;
        return f_(*x_, *y_);
    }
    // Before the pass or press that starts a run (NumIteracao 0), as the
    // window does.
    void CompileIfNewRun(OneEquationState& run)
    {
        if (run.NumIteracao == 0) Compile(&run.XAtual, &run.YAtual);
    }
    int compilations = 0;
    long long evaluations = 0;

private:
    std::function<Extended(Extended, Extended)> f_;
    Extended* x_ = nullptr;
    Extended* y_ = nullptr;
};

// |a - b| within `ulps` units in the last place of b.
inline ::testing::AssertionResult NearUlps(Extended a, Extended b, int ulps = 4)
{
    const Extended tol = ulps * std::fabs(b) * 1.0842021724855044340e-19L;  // 2^-63
    if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(a) << " is not within " << ulps << " ulps of "
                                         << static_cast<double>(b);
}

}  // namespace eqtest
