// Filling a window's coefficient tables when the window is created.
#include "tables/UConstantes.h"
#include <benchmark/benchmark.h>

namespace {

// A fresh table and its fill: 31,375 node-weight pairs.
void BM_CarregaTabelaGauss(benchmark::State& state)
{
    for (auto _ : state) {
        TConstantes t;
        t.CarregaTabelaGauss();
        benchmark::DoNotOptimize(t.PesoGauss(250, 249));
    }
}
BENCHMARK(BM_CarregaTabelaGauss)->Unit(benchmark::kMicrosecond);

}  // namespace
