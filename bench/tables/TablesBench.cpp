// Filling a window's coefficient tables when the window is created.
#include "tables/NewtonCotesTables.h"
#include "tables/DerivativeFormulaTable.h"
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

// A fresh Newton-Cotes table and its loading: 11,688 stores.
void BM_CarregaTabelaCotes(benchmark::State& state)
{
    for (auto _ : state) {
        NewtonCotesTables t;
        t.CarregaTabelaCotes();
        benchmark::DoNotOptimize(t.PesoFechada(102, 102));
    }
}
BENCHMARK(BM_CarregaTabelaCotes)->Unit(benchmark::kMicrosecond);

// The derivative formula table: 1360 records of 16 slots.
void BM_CarregaTabelaFormulas(benchmark::State& state)
{
    for (auto _ : state) {
        UDerivadaPouco2::DerivativeFormulaTable t;
        t.CarregaTabelaFormulas();
        benchmark::DoNotOptimize(t.Formulas[1359].DenominadorFormula);
    }
}
BENCHMARK(BM_CarregaTabelaFormulas)->Unit(benchmark::kMicrosecond);

}  // namespace
