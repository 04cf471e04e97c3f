// An engine host that keeps its pages in memory and records everything the
// engine asks of it: the host of the engine's tests, benchmarks and headless
// runs. Its clock stands still unless told otherwise, so durations are fixed.
#pragma once
#include "lpengine/LpHost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MemoryHost : public LpHost {
public:
    MemoryHost();

    int LineCount(TextPage page) const override;
    std::string Line(TextPage page, int index) const override;
    void AddLine(TextPage page, const std::string& text) override;
    void ReplaceLastLine(TextPage page, const std::string& text) override;
    void ClearPage(TextPage page) override;

    void ShowMessage(const std::string& text) override;
    bool StopRequested() override;
    bool ProcessMessages() override;
    void Beep() override;

    Extended Relogio() override;
    void SeedRandom(uint64_t seed) override;
    Extended NextRandom() override;

    void SetGridSize(ModelGrid grid, int cols, int rows) override;
    std::string GridCell(ModelGrid grid, int col, int row) const override;
    void SetGridCell(ModelGrid grid, int col, int row, const std::string& text) override;
    void SetTitleField(const std::string& text) override { TitleField = text; }
    void SetCountFields(int variables, int rows) override
    {
        VariablesField = variables;
        RowsField = rows;
    }
    NumberFormat GridNumberFormat() const override { return GridFormat; }

    // A grid kept as texts, column after column; resizing keeps the cells
    // that stay inside.
    struct Grid {
        int Cols = 0;
        int Rows = 0;
        std::vector<std::string> Cells;
        int Resizes = 0;
    };
    Grid& GridOf(ModelGrid grid) { return grids_[static_cast<std::size_t>(grid)]; }
    const Grid& GridOf(ModelGrid grid) const { return grids_[static_cast<std::size_t>(grid)]; }
    std::string TitleField;
    int VariablesField = 0;
    int RowsField = 0;
    // The format of the numbers in the grids: the program's defaults unless
    // a test sets another.
    NumberFormat GridFormat{NumberFormatSettings{}, TFormatSettings{}};

    // The lines of a page, and the whole page as one text with "\n" between lines.
    std::vector<std::string>& Page(TextPage page) { return pages_[Index(page)]; }
    const std::vector<std::string>& Page(TextPage page) const { return pages_[Index(page)]; }
    void SetPage(TextPage page, const std::vector<std::string>& lines) { Page(page) = lines; }
    // The last line of the log page, "" when it is empty.
    std::string LastLogLine() const;

    // Recorded requests.
    std::vector<std::string> Messages;  // texts of the message boxes, in order
    int Beeps = 0;
    int Pumps = 0;
    // The interrupt: raised by Stopped, or from the pump numbered StopAtPump
    // (counting from 1) on; StopAtPump 0 raises it at no pump.
    bool Stopped = false;
    int StopAtPump = 0;
    // Called at every pump, after it is counted and before its answer (a
    // test sets StopAtPump from what the pages hold then).
    std::function<void()> OnPump;

    // The clock: each reading returns ClockNow and then advances it by ClockStep.
    // With UseSystemClock the readings come from the system clock instead.
    Extended ClockNow = 1000;
    Extended ClockStep = 0;
    bool UseSystemClock = false;
    int ClockReadings = 0;

    // The random source: a fixed-seed generator; SeedRandom seeds it.
    uint64_t RandomState = 0x853c49e6748fea9bULL;
    int RandomSeeds = 0;

private:
    static int Index(TextPage page) { return static_cast<int>(page); }
    std::array<std::vector<std::string>, TextPageCount> pages_;
    std::array<Grid, ModelGridCount> grids_;
};
