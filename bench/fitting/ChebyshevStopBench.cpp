// How soon "Sa&ir" stops the Chebyshev window's run when its grids are as
// large as they get: a degree of 3.000.000 or 4.999.998 (a coefficient grid
// of 3.000.002 or 5.000.000 rows, the most it holds, and a fit that would run
// for days), and the most sentences the
// sentence grid holds (2.499.999, every one read and compiled by the run,
// and every node above 0 looked for through all of them).
// Clicks come at random moments of the first 1,5 s of the run, and in the
// first moments of a new window's first run.
#include "StopLatency.h"
#include "methods/fitting/UChebyshev.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr double kSpreadMs = 1500;

// The grid of the degree typed; the event loop then runs, as it does
// before a user can click.
void StopWithDegree(benchmark::State& state)
{
    TfrmChebyshev w;
    w.ng->SetValue(static_cast<Extended>(state.range(0)));
    QCoreApplication::processEvents();
    stoplatency::Measure(state, w.Sair, [&] { w.Calcula->Click(); }, kSpreadMs);
}
// 4.999.998: the most the coefficient grid holds.
BENCHMARK(StopWithDegree)->Arg(3'000'000)->Arg(4'999'998)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first run of a new window of that degree: the grid headed by the
// typing, the event loop run, then the click on "&Calcula".
void StopInTheFirstRunOfANewWindow(benchmark::State& state)
{
    std::unique_ptr<TfrmChebyshev> w;
    stoplatency::MeasureFirstRuns(
        state,
        [&] {
            w = std::make_unique<TfrmChebyshev>();
            w->ng->SetValue(static_cast<Extended>(state.range(0)));
            QCoreApplication::processEvents();
            return stoplatency::FreshWindow{w->Sair, [&] { w->Calcula->Click(); }};
        },
        [&] { w.reset(); });
}
BENCHMARK(StopInTheFirstRunOfANewWindow)->Arg(4'999'998)->Iterations(24)->Unit(benchmark::kMillisecond)->UseRealTime();

void StopWithTheMostSentences(benchmark::State& state)
{
    TfrmChebyshev w;
    w.m->SetValue(2'499'999);
    w.xxaChange(w.m);
    // Every sentence but the first and the last is [0, 0], so a node above
    // 0 is looked for through all of them.
    w.y->SetCells(2, 2, "0");
    w.ng->SetValue(2000);
    QCoreApplication::processEvents();
    stoplatency::Measure(state, w.Sair, [&] { w.Calcula->Click(); }, kSpreadMs);
}
BENCHMARK(StopWithTheMostSentences)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
