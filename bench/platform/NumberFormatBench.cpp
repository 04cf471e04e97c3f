// FormataNumero in the kinds of the number-format window and the LP engine's
// fixed, compact and exponent texts, beside a bare "%.18Le" conversion of the
// same numbers (the C library's own cost for the digits) and beside the
// conversions through the C library that the tests keep as the reference
// (the formatter as it was, for the figures before and after in one run).
#include "support/ReferenceEngineText.h"
#include "support/ReferenceNumberText.h"
#include "lpengine/util.h"
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include "platform/NumberText.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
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

// FormataNumero under settings: kind, precision, digits, standard formatting.
void Formata(benchmark::State& state, int kind, int p, int d, bool padrao)
{
    ProgramFormatSettings() = NumberFormatSettings{padrao, d, p, static_cast<uint8_t>(kind)};
    auto v = Values();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = FormataNumero(v[i++ & 511]);
        benchmark::DoNotOptimize(s);
    }
    RestoreDefaultFormat();
}
// The same into a TNumberText, as the table sinks write cells.
void FormataInto(benchmark::State& state, int kind, int p, int d, bool padrao)
{
    ProgramFormatSettings() = NumberFormatSettings{padrao, d, p, static_cast<uint8_t>(kind)};
    auto v = Values();
    size_t i = 0;
    TNumberText text;
    for (auto _ : state) {
        FormataNumero(v[i++ & 511], text);
        benchmark::DoNotOptimize(text);
    }
    RestoreDefaultFormat();
}
void BM_FormataNumeroGeneralIntoText(benchmark::State& state) { FormataInto(state, 0, 19, 0, true); }
void BM_FormataNumeroFixedIntoText(benchmark::State& state) { FormataInto(state, 2, 19, 6, true); }
BENCHMARK(BM_FormataNumeroGeneralIntoText);
BENCHMARK(BM_FormataNumeroFixedIntoText);

void BM_FormataNumeroGeneral(benchmark::State& state) { Formata(state, 0, 19, 0, true); }
void BM_FormataNumeroExponent(benchmark::State& state) { Formata(state, 1, 5, 2, true); }
void BM_FormataNumeroFixed(benchmark::State& state) { Formata(state, 2, 19, 6, true); }
void BM_FormataNumeroNumber(benchmark::State& state) { Formata(state, 3, 19, 2, true); }
void BM_FormataNumeroPortuguese(benchmark::State& state) { Formata(state, 1, 19, 2, false); }
BENCHMARK(BM_FormataNumeroGeneral);
BENCHMARK(BM_FormataNumeroExponent);
BENCHMARK(BM_FormataNumeroFixed);
BENCHMARK(BM_FormataNumeroNumber);
BENCHMARK(BM_FormataNumeroPortuguese);

// The same kinds through the reference conversions.
void Reference(benchmark::State& state, int kind, int p, int d, bool padrao)
{
    const NumberFormatSettings f{padrao, d, p, static_cast<uint8_t>(kind)};
    const TFormatSettings separators;
    auto v = Values();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = reference::Formatted(f, separators, v[i++ & 511]);
        benchmark::DoNotOptimize(s);
    }
}
void BM_ReferenceGeneral(benchmark::State& state) { Reference(state, 0, 19, 0, true); }
void BM_ReferenceExponent(benchmark::State& state) { Reference(state, 1, 5, 2, true); }
void BM_ReferenceFixed(benchmark::State& state) { Reference(state, 2, 19, 6, true); }
void BM_ReferenceNumber(benchmark::State& state) { Reference(state, 3, 19, 2, true); }
void BM_ReferencePortuguese(benchmark::State& state) { Reference(state, 1, 19, 2, false); }
BENCHMARK(BM_ReferenceGeneral);
BENCHMARK(BM_ReferenceExponent);
BENCHMARK(BM_ReferenceFixed);
BENCHMARK(BM_ReferenceNumber);
BENCHMARK(BM_ReferencePortuguese);

// The engine's texts as its log lines, reports and listings write them.
template <typename F>
void Engine(benchmark::State& state, F text)
{
    auto v = Values();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = text(v[i++ & 511]);
        benchmark::DoNotOptimize(s);
    }
}
void BM_RealFixo(benchmark::State& state) { Engine(state, [](Extended x) { return RealFixo(x, 14, 10); }); }
void BM_RealCompacto(benchmark::State& state) { Engine(state, [](Extended x) { return RealCompacto(x); }); }
void BM_RealCompactoLongo(benchmark::State& state) { Engine(state, [](Extended x) { return RealCompactoLongo(x); }); }
void BM_RealCientifico(benchmark::State& state) { Engine(state, [](Extended x) { return RealCientifico(x); }); }
BENCHMARK(BM_RealFixo);
BENCHMARK(BM_RealCompacto);
BENCHMARK(BM_RealCompactoLongo);
BENCHMARK(BM_RealCientifico);
void BM_ReferenceRealFixo(benchmark::State& state)
{
    Engine(state, [](Extended x) { return reference_engine::RealFixo(x, 14, 10); });
}
void BM_ReferenceRealCompacto(benchmark::State& state)
{
    Engine(state, [](Extended x) { return reference_engine::RealCompacto(x); });
}
void BM_ReferenceRealCompactoLongo(benchmark::State& state)
{
    Engine(state, [](Extended x) { return reference_engine::RealCompactoLongo(x); });
}
void BM_ReferenceRealCientifico(benchmark::State& state)
{
    Engine(state, [](Extended x) { return reference_engine::RealCientifico(x); });
}
BENCHMARK(BM_ReferenceRealFixo);
BENCHMARK(BM_ReferenceRealCompacto);
BENCHMARK(BM_ReferenceRealCompactoLongo);
BENCHMARK(BM_ReferenceRealCientifico);

// Each number's text waited on before the next number is read, as in a
// table's fill, where the grid's work between two cells is too long for the
// processor to start the next conversion early: the time of one conversion
// from end to end, not of many overlapped. The second one also copies the
// text out as a cell's store does, which must wait for its bytes to be
// stored.
void Chained(benchmark::State& state, bool copied)
{
    auto v = Values();
    size_t i = 0;
    TNumberText text;
    static char store[1 << 16];
    size_t at = 0;
    for (auto _ : state) {
        FormataNumero(v[i & 511], text);
        const auto s = text.View();
        if (copied) {
            std::memcpy(store + at, s.data(), s.size());
            i += 1 + (store[at + 1] == 'x');
            at = (at + 32) & ((1 << 16) - 64);
        } else {
            i += 1 + (s[s.size() - 1] == 'x');
        }
        benchmark::DoNotOptimize(i);
    }
    benchmark::DoNotOptimize(store);
}
void BM_FormataNumeroGeneralChained(benchmark::State& state) { Chained(state, false); }
void BM_FormataNumeroGeneralChainedAndCopied(benchmark::State& state) { Chained(state, true); }
BENCHMARK(BM_FormataNumeroGeneralChained);
BENCHMARK(BM_FormataNumeroGeneralChainedAndCopied);

}  // namespace
