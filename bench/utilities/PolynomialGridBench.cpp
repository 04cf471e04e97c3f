// The polynomial evaluator's coefficient grid entered at the degree
// 1.000.000: a million columns, each with a heading of its own, on a shown
// window that widens its columns to their texts. Beside it, the baseline: the
// same million headings made and written into a grid of that size that is
// neither shown nor widening, the least any entry has to do.
#include "methods/utilities/UAvalPol.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kDegree = 1'000'000;

void WindowEntry(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto* form = new TfrmAvalPol;
        form->resize(700, 460);
        form->show();
        form->np->SetValue(kDegree);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->yEnter();
        form->y->Flush();
        QCoreApplication::processEvents();
        state.PauseTiming();
        benchmark::DoNotOptimize(form->y->ColWidths(1));
        if (form->y->ColCount() != kDegree + 2)
            state.SkipWithError("the grid did not take the degree");
        delete form;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kDegree + 1));
}

void HeadingsIntoAPlainGrid(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto* g = new TStringGrid;
        g->SetKeepHiddenTexts(true);
        g->SetSize(6, 2);
        state.ResumeTiming();
        g->SetColCount(kDegree + 2);
        for (int k = 0; k <= kDegree; ++k)
            g->SetCells(k + 1, 0, "X^" + std::to_string(k) + " -> A(" + std::to_string(k) + ")=  ");
        g->Flush();
        state.PauseTiming();
        benchmark::DoNotOptimize(g->CellView(kDegree + 1, 0));
        delete g;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kDegree + 1));
}

} // namespace

BENCHMARK(WindowEntry)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HeadingsIntoAPlainGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
