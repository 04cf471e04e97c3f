// The LP text and MPSX listings of a sparse model of 10,000 rows and 10,000
// columns (three coefficients a column), beside a bare pass over the same
// entries: the listings go through the entries once, not row by column.
#include "lpengine/MemoryHost.h"
#include "lpengine/go_lp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSize = 10000;

// The host is declared before the engine built on it, so it is constructed first and destroyed
// last.
struct BigModel {
    MemoryHost host;
    std::unique_ptr<tlp6> lp;
    BigModel()
    {
        host.SetPage(TextPage::Memo6, DefaultParameterText());
        lp = std::make_unique<tlp6>(host);
        lp->ModeloCarregado = true;
        (void)lp->DefineLinha("OBJ", 'N');
        lp->NomeObjetivo = "OBJ";
        for (int i = 1; i <= kSize - 1; ++i) (void)lp->DefineLinha("R" + std::to_string(i), i % 2 ? 'L' : 'G');
        for (int j = 1; j <= kSize; ++j) {
            std::string c = "C" + std::to_string(j);
            lp->DefineCoeficiente("OBJ", c, 1 + j % 7);
            // The remainder keeps the row numbers within 1 ... 9,999, so no undefined row is
            // named: column 10,000 goes to R2 here and, since 70,000 % 9,999 is 7, to R8 below.
            lp->DefineCoeficiente("R" + std::to_string(1 + j % (kSize - 1)), c, 1.5L);
            lp->DefineCoeficiente("R" + std::to_string(1 + (j * 7) % (kSize - 1)), c, -0.25L);
        }
        for (int i = 1; i <= kSize - 1; ++i) lp->DefineRHS("R" + std::to_string(i), 10 + i % 3);
        (void)lp->Maximiza();
    }
};

// Built at the first call and shared by the benchmarks below, each of which calls it before its
// timed loop, so that building the model is not measured.
BigModel& Model()
{
    static BigModel model;
    return model;
}

void BM_BarePassOverEntries(benchmark::State& state)
{
    tlp6& lp = *Model().lp;
    for (auto _ : state) {
        Extended sum = 0;
        int64_t count = 0;
        for (int32_t j = -1; j <= lp.Ultima; ++j)
            for (const EntradaEsparsa& e : lp.Col(j)) {
                // Using both the value and the row number makes the pass load both fields of the
                // entry.
                sum = sum + e.Valor * e.Linha;
                ++count;
            }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BarePassOverEntries)->Unit(benchmark::kMillisecond);

void BM_ListingLp(benchmark::State& state)
{
    BigModel& m = Model();
    for (auto _ : state) {
        if (!m.lp->EscreveFormatoLP()) state.SkipWithError("listing failed");
        // Emptied on each turn, within the timing, so that text put on this page cannot pile up
        // over the iterations.
        m.host.Page(TextPage::Memo1).clear();
    }
    state.counters["lines"] = static_cast<double>(m.host.Page(TextPage::Memo3).size());
}
BENCHMARK(BM_ListingLp)->Unit(benchmark::kMillisecond);

void BM_ListingMpsx(benchmark::State& state)
{
    BigModel& m = Model();
    for (auto _ : state) {
        if (!m.lp->EscreveFormatoMPSX()) state.SkipWithError("listing failed");
        m.host.Page(TextPage::Memo1).clear();
    }
    // Counted after the loop, from what the page holds then; the LP listing is counted on Memo3
    // instead.
    state.counters["lines"] = static_cast<double>(m.host.Page(TextPage::Memo2).size());
}
BENCHMARK(BM_ListingMpsx)->Unit(benchmark::kMillisecond);

}  // namespace
