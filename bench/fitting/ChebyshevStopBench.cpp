// How soon "Sa&ir" stops the Chebyshev window's run when its grids are as
// large as they get: a degree of 3.000.000 (a coefficient grid of 3.000.002
// rows, and a fit that would run for days), and the most sentences the
// sentence grid holds (2.499.999, every one read and compiled by the run,
// and every node above 0 looked for through all of them).
// Clicks come at random moments of the first 1,5 s of the run.
#include "StopLatency.h"
#include "methods/fitting/UChebyshev.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <benchmark/benchmark.h>

namespace {

constexpr double kSpreadMs = 1500;

void StopWithDegree3M(benchmark::State& state)
{
    TfrmChebyshev w;
    w.ng->SetValue(3'000'000);
    stoplatency::Measure(state, w.Sair, [&] { w.Calcula->Click(); }, kSpreadMs);
}
BENCHMARK(StopWithDegree3M)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

void StopWithTheMostSentences(benchmark::State& state)
{
    TfrmChebyshev w;
    w.m->SetValue(2'499'999);
    w.xxaChange(w.m);
    // Every sentence but the first and the last is [0, 0], so a node above
    // 0 is looked for through all of them.
    w.y->SetCells(2, 2, "0");
    w.ng->SetValue(2000);
    stoplatency::Measure(state, w.Sair, [&] { w.Calcula->Click(); }, kSpreadMs);
}
BENCHMARK(StopWithTheMostSentences)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
