/*
 * Keeps pages, grids, messages and counters in plain memory, so a caller can prepare the input and
 * inspect afterwards what the engine asked for. Pages change through Page(), grids through
 * GridOf(). Both the clock and the random source advance with each reading, which makes a run
 * repeatable as long as the system clock is off. ProcessMessages counts the pump first, and
 * StopRequested derives its answer from that count.
 */
#include "lpengine/MemoryHost.h"

#include "lpengine/util.h"

#include <cstring>

MemoryHost::MemoryHost() = default;

int MemoryHost::LineCount(TextPage page) const
{
    return static_cast<int>(Page(page).size());
}

std::string MemoryHost::Line(TextPage page, int index) const
{
    const auto& lines = Page(page);
    if (index < 0 || index >= static_cast<int>(lines.size())) return std::string();
    return lines[static_cast<std::size_t>(index)];
}

void MemoryHost::AddLine(TextPage page, const std::string& text)
{
    Page(page).push_back(text);
}

void MemoryHost::ReplaceLastLine(TextPage page, const std::string& text)
{
    auto& lines = Page(page);
    if (lines.empty()) lines.push_back(text);
    else lines.back() = text;
}

void MemoryHost::ClearPage(TextPage page)
{
    Page(page).clear();
}

std::string MemoryHost::LastLogLine() const
{
    const auto& lines = Page(TextPage::Memo1);
    return lines.empty() ? std::string() : lines.back();
}

void MemoryHost::ShowMessage(const std::string& text)
{
    Messages.push_back(text);
}

bool MemoryHost::StopRequested()
{
    // With StopAtPump 3, pumps 1 and 2 answer false and the third and later ones true.
    return Stopped || (StopAtPump > 0 && Pumps >= StopAtPump);
}

bool MemoryHost::ProcessMessages()
{
    ++Pumps;
    // Runs before the answer is computed, so a callback that sets Stopped interrupts at this very
    // pump.
    if (OnPump) OnPump();
    return StopRequested();
}

void MemoryHost::Beep()
{
    ++Beeps;
}

Extended MemoryHost::Relogio()
{
    ++ClockReadings;
    // The "::" reaches the free function; without it the member would call itself endlessly.
    if (UseSystemClock) return ::Relogio();
    Extended now = ClockNow;
    ClockNow += ClockStep;
    return now;
}

void MemoryHost::SeedRandom(uint64_t seed)
{
    ++RandomSeeds;
    // Replaces the whole generator state, so numbers drawn earlier have no effect on the sequence
    // that follows.
    RandomState = seed ^ 0x9E3779B97F4A7C15ULL;
}

Extended MemoryHost::NextRandom()
{
    // splitmix64; the top 64 bits as a fraction in [0, 1).
    RandomState += 0x9E3779B97F4A7C15ULL;
    uint64_t z = RandomState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<Extended>(z) * 0x1p-64L;
}

void MemoryHost::SetGridSize(ModelGrid grid, int cols, int rows)
{
    Grid& g = GridOf(grid);
    cols = cols < 0 ? 0 : cols;
    rows = rows < 0 ? 0 : rows;
    // A cell's index is column * rows + row, so a new row count moves the cells: going from 2 rows
    // to 3, cell (1, 0) moves from index 2 to 3. Resizing the old vector in place would mix up the
    // columns.
    std::vector<std::string> cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int c = 0; c < cols && c < g.Cols; ++c)
        for (int r = 0; r < rows && r < g.Rows; ++r)
            cells[static_cast<std::size_t>(c) * rows + r] = std::move(g.Cells[static_cast<std::size_t>(c) * g.Rows + r]);
    g.Cells = std::move(cells);
    g.Cols = cols;
    g.Rows = rows;
    ++g.Resizes;
}

std::string MemoryHost::GridCell(ModelGrid grid, int col, int row) const
{
    const Grid& g = GridOf(grid);
    if (col < 0 || row < 0 || col >= g.Cols || row >= g.Rows) return std::string();
    return g.Cells[static_cast<std::size_t>(col) * g.Rows + row];
}

void MemoryHost::SetGridCell(ModelGrid grid, int col, int row, const std::string& text)
{
    Grid& g = GridOf(grid);
    if (col < 0 || row < 0 || col >= g.Cols || row >= g.Rows) return;
    g.Cells[static_cast<std::size_t>(col) * g.Rows + row] = text;
}
