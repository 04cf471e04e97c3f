// The string grid filled the way a long run fills it: one row appended per
// point, four cells a row, the event loop pumped between batches. Reports
// the text store's bytes per cell and the process's resident growth per cell
// (store, view and headers together).
#include "platform/ui/Application.h"
#include "platform/ui/StringGrid.h"
#include "numeric/NumberFormat.h"
#include "framework/GridTableSink.h"
#include "framework/UFuncoes.h"
#include "numeric/Settings.h"
#include "platform/FormatSettings.h"
#include "support/ReferenceNumberText.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Texts made once, so that the grid alone is timed.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> t = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 1024; ++i)
            v.push_back(FormataNumero(Extended(i) / 7));
        return v;
    }();
    return t;
}

void FillRows(benchmark::State& state, bool show, bool format, bool widen = false)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* g = new TStringGrid;
        g->SetSize(4, 2);
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        if (widen)
            UseCellPainter(g);
        if (show) {
            g->resize(600, 400);
            g->show();
        }
        QCoreApplication::processEvents();
        const long before = ResidentBytes();
        state.ResumeTiming();
        for (int i = 1; i <= rows; ++i) {
            g->SetRowCount(i + 1);
            g->SetCells(0, i, "  i = " + std::to_string(i) + " - ");
            if (format) {
                const Extended x = Extended(i) / 1024;
                g->SetCells(1, i, FormataNumero(x));
                g->SetCells(2, i, FormataNumero(x * x + 2));
                g->SetCells(3, i, FormataNumero(x / 3));
            } else {
                const auto& t = Texts();
                g->SetCells(1, i, t[size_t(i) % 1024]);
                g->SetCells(2, i, t[size_t(i + 1) % 1024]);
                g->SetCells(3, i, t[size_t(i + 2) % 1024]);
            }
            if (i % 1024 == 0)
                Application::ProcessMessages();
        }
        g->Flush();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const double cells = 4.0 * (rows + 1);
        state.counters["store_bytes_per_cell"] = double(g->StorageBytes()) / cells;
        state.counters["resident_bytes_per_cell"] = double(ResidentBytes() - before) / cells;
        delete g;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Numbers formatted as a run formats them, grid hidden or shown.
void BM_GridFillHidden(benchmark::State& state) { FillRows(state, false, true); }
void BM_GridFillShown(benchmark::State& state) { FillRows(state, true, true); }
// Texts formatted beforehand: the grid's own cost.
void BM_GridFillShownPreformatted(benchmark::State& state) { FillRows(state, true, false); }
// The same with the result grids' painter, whose columns widen to their texts.
void BM_GridFillShownWidening(benchmark::State& state) { FillRows(state, true, false, true); }

// The three numbers of row i of a run's table.
Extended RowValue(int i, int col)
{
    const Extended x = Extended(i % 1024 + 1) / 7;
    return col == 1 ? x : col == 2 ? x * x + 2 : x / 3;
}

// The numbers themselves, computed once: the fill through the sink then
// measures the formatting of a number beside the copy of its ready text,
// not the divisions that make it.
const std::vector<Extended>& RowValues()
{
    static const std::vector<Extended> v = [] {
        std::vector<Extended> r;
        for (int i = 0; i < 1024; ++i)
            for (int c = 1; c <= 3; ++c) r.push_back(RowValue(i, c));
        return r;
    }();
    return v;
}

// Their texts, made once.
const std::vector<std::string>& RowTexts()
{
    static const std::vector<std::string> t = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 1024; ++i)
            for (int c = 1; c <= 3; ++c) v.push_back(FormataNumero(RowValue(i, c)));
        return v;
    }();
    return t;
}

// A sink that formats its numbers through the conversions the tests keep as
// the reference (the formatter as it was) and writes the texts they return.
class ReferenceFormatSink : public GridTableSink {
public:
    using GridTableSink::GridTableSink;
    void SetNumber(int col, int row, Extended v) override
    {
        SetText(col, row, reference::Formatted(ProgramFormatSettings(), FormatSettings(), v));
    }
};

enum class CellSource { Numbers, ReadyTexts, ReferenceFormatter };

// A run's rows as a window writes them, through its table sink into a shown
// grid with the result grids' painter: the numbers by the program's format,
// the same numbers' texts made beforehand (the grid's own cost), or the
// numbers through the reference conversions. The ratio of the first two is
// what the formatting adds to a cell; the last is that cost as it was.
template <typename Sink>
void FillThroughSink(benchmark::State& state, CellSource source)
{
    const int rows = int(state.range(0));
    const auto& values = RowValues();
    const auto& texts = RowTexts();
    const auto& captions = Texts();
    for (auto _ : state) {
        state.PauseTiming();
        auto* g = new TStringGrid;
        g->SetSize(4, 2);
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        UseCellPainter(g);
        g->resize(600, 400);
        g->show();
        QCoreApplication::processEvents();
        Sink sink(g);
        state.ResumeTiming();
        for (int i = 1; i <= rows; ++i) {
            sink.SetRowCount(i + 1);
            sink.SetText(0, i, captions[size_t(i) % 1024]);
            for (int c = 1; c <= 3; ++c) {
                if (source != CellSource::ReadyTexts) sink.SetNumber(c, i, values[size_t(i % 1024) * 3 + size_t(c - 1)]);
                else sink.SetText(c, i, texts[size_t(i % 1024) * 3 + size_t(c - 1)]);
            }
            if (i % 1024 == 0)
                Application::ProcessMessages();
        }
        g->Flush();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete g;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
void BM_GridFillThroughSinkNumbers(benchmark::State& state)
{
    FillThroughSink<GridTableSink>(state, CellSource::Numbers);
}
void BM_GridFillThroughSinkReadyTexts(benchmark::State& state)
{
    FillThroughSink<GridTableSink>(state, CellSource::ReadyTexts);
}
void BM_GridFillThroughSinkReferenceFormatter(benchmark::State& state)
{
    FillThroughSink<ReferenceFormatSink>(state, CellSource::ReferenceFormatter);
}

// Columns added at once, each of a width of its own (as widened to a heading
// of its own), beside the same columns at the default width: the two grow
// alike with the count, so their ratio stays near one.
void AddColumns(benchmark::State& state, bool ownWidths)
{
    const int cols = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* g = new TStringGrid;
        g->resize(600, 200);
        g->show();
        g->SetSize(3, 2);
        g->Flush();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        g->SetColCount(cols);
        if (ownWidths)
            for (int c = 3; c < cols; ++c) g->SetColWidths(c, 50 + c % 7);
        g->Flush();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete g;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cols);
}
void BM_GridColumnsOfTheDefaultWidth(benchmark::State& state) { AddColumns(state, false); }
void BM_GridColumnsOfTheirOwnWidths(benchmark::State& state) { AddColumns(state, true); }

// Texts written one after another past a grid that keeps hidden texts,
// beside the same texts written into a grid of that size.
void WriteRow(benchmark::State& state, bool past)
{
    const int cols = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* g = new TStringGrid;
        g->SetKeepHiddenTexts(true);
        g->SetSize(past ? 3 : cols, 2);
        state.ResumeTiming();
        for (int c = 3; c < cols; ++c) g->SetCells(c, 1, "0");
        state.PauseTiming();
        delete g;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cols);
}
void BM_GridRowWrittenInside(benchmark::State& state) { WriteRow(state, false); }
void BM_GridRowWrittenPastTheGrid(benchmark::State& state) { WriteRow(state, true); }

} // namespace

BENCHMARK(BM_GridColumnsOfTheDefaultWidth)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridColumnsOfTheirOwnWidths)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridRowWrittenInside)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridRowWrittenPastTheGrid)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridFillHidden)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridFillShown)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridFillShownPreformatted)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridFillShownWidening)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridFillThroughSinkNumbers)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridFillThroughSinkReadyTexts)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GridFillThroughSinkReferenceFormatter)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

