// The typed-table difference window filling the forward table of 3000 points
// beside a bare loop computing the same differences and formatting each with
// FormataNumero. The window should stay within twice the bare loop.
#include "methods/interpolation/UOperadores.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 3000;

// The cast comes before the division, so i / 7 keeps its fraction: Valor(1) is 1.25 + 1/7. The i %
// 97 term drops back to 0 at each multiple of 97, so the table isn't a plain straight line.
Extended Valor(int i) { return static_cast<Extended>(i % 97) * 1.25L + static_cast<Extended>(i) / 7; }

void OperatorsWindow(benchmark::State& state)
{
    TfrmOperadores form;
    // One column more than the points, because they go into columns 1 to kPoints and column 0 is
    // left alone.
    form.y->SetColCount(kPoints + 1);
    for (int i = 1; i <= kPoints; ++i) form.y->SetCells(i, 2, FormataNumero(Valor(i)));
    for (auto _ : state) {
        form.xi->SetValue(1);
        form.xf->SetValue(kPoints);
        form.n->SetValue(kPoints);
        form.h->SetValue(0);
        form.RG1->SetItemIndex(0);
        form.CalculaClick();
        benchmark::DoNotOptimize(form.d->CellView(1, 1));
    }
    // Order k has kPoints - k differences, which over all orders makes 3000 * 2999 / 2 = 4,498,500
    // per iteration.
    state.SetItemsProcessed(state.iterations() * kPoints * (kPoints - 1) / 2);
}

void BareLoop(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<Extended> t(kPoints);
        // Shifted by one so that t[0] holds the value of the grid's column 1.
        for (int i = 0; i < kPoints; ++i) t[static_cast<std::size_t>(i)] = Valor(i + 1);
        std::size_t total = 0;
        for (int k = 1; k < kPoints; ++k)
            for (int j = 0; j + k < kPoints; ++j) {
                // Works in place: j must ascend, so that t[j + 1] still holds the previous order
                // when it is read. For example 1, 4, 9 becomes 3, 5 and then 2.
                t[static_cast<std::size_t>(j)] = t[static_cast<std::size_t>(j) + 1] - t[static_cast<std::size_t>(j)];
                const std::string s = FormataNumero(t[static_cast<std::size_t>(j)]);
                total += s.size();
            }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPoints * (kPoints - 1) / 2);
}

BENCHMARK(OperatorsWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BareLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

