// Test doubles of the root kernels: a table that records what the kernel
// writes, and a host that plays the window around a click.
#pragma once
#include "methods/roots/RootIteration.h"
#include "numeric/StepRun.h"
#include "support/NumberFormats.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace roottest {

// The format the tests hand to the label texts: fixed, 6 decimals, "." as
// the separator, so that a label written by the program's settings differs.
inline const NumberFormat kLabelFormat = PointFixedFormat(6);

struct Cell {
    enum Kind { Empty, Number, Text };
    Kind kind = Empty;
    Extended v = 0;
    std::string text;
    bool operator==(const Cell& o) const
    {
        return kind == o.kind && (kind != Number || v == o.v) && text == o.text;
    }
};

// The grid `t` as a matrix of cells; writes outside it are dropped.
class RecordingTable : public RootTable {
public:
    explicit RecordingTable(int cols) : cols_(cols), rows_(2, std::vector<Cell>(cols))
    {
        rows_[1][0] = {Cell::Text, 0, RowCaption(1)};
    }
    void SetRowCount(int rows) override { rows_.resize(rows, std::vector<Cell>(cols_)); }
    void SetColCount(int cols) override
    {
        cols_ = cols;
        for (auto& r : rows_) r.resize(cols);
    }
    void SetNumber(int col, int row, Extended v) override
    {
        if (In(col, row)) rows_[row][col] = {Cell::Number, v, ""};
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
    void SetText(int col, int row, std::string_view text) override
    {
        if (In(col, row)) rows_[row][col] = {Cell::Text, 0, std::string(text)};
    }
    void Select(int col, int row) override
    {
        selCol = col;
        selRow = row;
    }

    int RowCount() const { return static_cast<int>(rows_.size()); }
    const Cell& At(int col, int row) const { return rows_.at(row).at(col); }
    bool IsEmpty(int col, int row) const { return At(col, row).kind == Cell::Empty; }
    // The number in a cell; fails the test when the cell holds none.
    Extended Value(int col, int row) const;
    bool operator==(const RecordingTable& o) const { return rows_ == o.rows_; }

    int selCol = 1, selRow = 1;

private:
    bool In(int col, int row) const
    {
        return col >= 0 && col < cols_ && row >= 0 && row < RowCount();
    }
    int cols_;
    std::vector<std::vector<Cell>> rows_;
};

using Fn = std::function<Extended(Extended)>;

// One click of "&Calcula >>" as the step-window base runs it for a root
// window: the run's BeginClick(), then for every pass (a start pass first
// cuts the table and compiles the host's formulas) RootStepPass() with the
// host's values, each followed by `afterPass` (labels, pump), which ends the
// click by returning true. Returns how the last pass ended.
template <class Host, class AfterPass>
RootPass StepClick(RootRun& run, Host& host, AfterPass&& afterPass)
{
    run.BeginClick();
    RootPass r = RootPass::Started;
    RunStepClick(
        [&] {
            if (run.NumIteracao() == 0) {
                run.PrepareStart();
                host.CompileFormulas();
            }
            r = RootStepPass(run, host.PassInputs());
            return RootGoesOn(r);
        },
        afterPass);
    return r;
}

// The window around a click: fields, a "parser" that keeps the formulas of
// the last start pass, the step box and the stop flag.
class TestHost {
public:
    Fn f, df;                  // the formula fields
    RootStartValues start;     // the start fields
    int criterion = 0;         // RGParada
    Extended precision = 1e-4L;
    bool step = false;         // cBPasso
    int stopAtPass = 0;        // the stop flag is set at this pass of a click (0: never)
    std::function<void(TestHost&)> pump;  // input handled by the pump
    int compiles = 0;
    int passesThisClick = 0;

    void CompileFormulas()
    {
        ++compiles;
        compiledF = f;
        compiledDf = df;
    }
    RootFormulas Formulas()
    {
        RootFormulas r;
        if (compiledF) r.f = compiledF;
        if (compiledDf) r.df = compiledDf;
        return r;
    }
    RootPassInputs PassInputs() { return {Formulas(), start, criterion, precision}; }
    // After every pass: the pump's input handled; true ends the click.
    bool AfterPass()
    {
        ++passesThisClick;
        stopped = false;
        if (pump) pump(*this);
        return step || stopped || passesThisClick == stopAtPass;
    }

    // Set by a pump handler to end the click ("&Novo", "Sa&ir", "R&einicia").
    bool stopped = false;

    // One click of "&Calcula >>".
    RootPass Click(RootRun& run)
    {
        passesThisClick = 0;
        return StepClick(run, *this, [this] { return AfterPass(); });
    }

private:
    Fn compiledF, compiledDf;
};

// Clicks until the run converges or is rejected (at most `maxClicks`).
RootPass ClickToEnd(RootRun& run, TestHost& host, int maxClicks = 100000);

// The text of the fault an action ends with, "" when it ends normally.
std::string FaultOf(const std::function<void()>& action);

}  // namespace roottest
