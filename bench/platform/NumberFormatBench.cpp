// FormataNumero beside a bare "%.18Le" conversion of the same numbers.
#include "platform/NumberText.h"
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {
std::vector<Extended> Values()
{
    std::vector<Extended> v;
    Extended x = 0.000123456789L;
    for (int i = 0; i < 256; ++i) {
        v.push_back(x);
        v.push_back(-x / 3);
        x *= 1.37L;
    }
    return v;
}

void BM_BareSnprintf(benchmark::State& state)
{
    auto v = Values();
    char buf[64];
    size_t i = 0;
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.18Le", v[i++ & 511]);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_BareSnprintf);

void BM_FormataNumeroGeneral(benchmark::State& state)
{
    RestoreDefaultFormat();
    auto v = Values();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = FormataNumero(v[i++ & 511]);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormataNumeroGeneral);

void BM_FormataNumeroFixed(benchmark::State& state)
{
    RestoreDefaultFormat();
    ProgramFormatSettings().NFormato = 2;
    ProgramFormatSettings().Nd = 6;
    auto v = Values();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = FormataNumero(v[i++ & 511]);
        benchmark::DoNotOptimize(s);
    }
    RestoreDefaultFormat();
}
BENCHMARK(BM_FormataNumeroFixed);
}  // namespace
