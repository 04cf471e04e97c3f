// One major iteration of the branch-and-bound window's bounded simplex over
// 1000 nonbasic columns of 50 rows (no column improves, so all ten segments
// of 100 are priced) beside a bare loop of the same 1000 dot products of a
// column with the multipliers. The ratio of the two is the cost of the
// pricing's bookkeeping (states, sign adjustment, candidate list) over the
// arithmetic itself.
#include "methods/programming/BoundedSimplex.h"
#include <benchmark/benchmark.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace programming;

constexpr int kN = 1000;
constexpr int kM = 50;

// Maximise with negative costs under "<=" rows: the start is optimal and
// every column prices positive.
void Prepare(BoundedSimplex& lp)
{
    std::mt19937 gen(1015);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    CellMap fo, asg, s, bsg;
    for (int j = 1; j <= kN; ++j) {
        fo.SetCell(j, 1, std::to_string(-pick(1, 9)));
        fo.SetCell(j, 2, "Real");
        fo.SetCell(j, 3, "0");
        fo.SetCell(j, 4, "10");
    }
    for (int i = 1; i <= kM; ++i) {
        for (int j = 1; j <= kN; ++j) asg.SetCell(j, i, std::to_string(pick(-5, 9)));
        s.SetCell(1, i, "\u00A3");
        bsg.SetCell(1, i, std::to_string(pick(10, 90)));
    }
    BoundedSettings st(NumberFormat(NumberFormatSettings{}, TFormatSettings{}));
    st.n = kN;
    st.m = kM;
    st.Detalhe = 1;
    lp.LeDados(st, fo, asg, s, bsg);
    lp.NumSegmentos = kN / 100 + 1;
    lp.SolucaoInicial();
    lp.FuncaoObjetiva();
    // Multipliers of some size, so that the products are real work.
    for (int i = 1; i <= kM; ++i) lp.PI[static_cast<std::size_t>(i)] = 0.001L * i;
}

void MajorIteration(benchmark::State& state)
{
    BoundedSimplex lp;
    Prepare(lp);
    for (auto _ : state) {
        lp.IteracaoMaior();
        benchmark::DoNotOptimize(lp.CMIN);
    }
    state.counters["candidates"] = lp.NumCandidatas;
}

void BareDotProducts(benchmark::State& state)
{
    BoundedSimplex lp;
    Prepare(lp);
    // The same columns, contiguous, as the pricing reads them.
    std::vector<Extended> columns(static_cast<std::size_t>(kN) * kM);
    for (int j = 0; j < kN; ++j)
        for (int i = 0; i < kM; ++i) columns[static_cast<std::size_t>(j) * kM + i] = lp.A[i + 1][j + 1];
    const Extended* pi = lp.PI.data() + 1;
    for (auto _ : state) {
        Extended least = 1e30L;
        for (int j = 0; j < kN; ++j) {
            const Extended* a = columns.data() + static_cast<std::size_t>(j) * kM;
            Extended d = 0;
            for (int i = 0; i < kM; ++i) d += a[i] * pi[i];
            if (d < least) least = d;
        }
        benchmark::DoNotOptimize(least);
    }
}

BENCHMARK(MajorIteration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareDotProducts)->Unit(benchmark::kMicrosecond);

}  // namespace
