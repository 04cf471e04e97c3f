// The engine on the random sparse models of RandomModels.h: 20,000 rows by
// 50,000 columns (200,000 entries) and 200,000 by 500,000 (2,000,000
// entries). For each it times the read of the fixed-field text, the
// preparation of the loaded model, and the first iterations of the simplex
// (the run is stopped at a fixed count, so the same pivots are timed on
// every build), beside the bare pass over the same text that ReadBench uses
// as its baseline. The counters give iterations a second and the heap the
// engine holds (what the host's pages hold left out); the times in them are
// processor times, which a busy machine does not stretch.
#include "RandomModels.h"
#include "lpengine/MemoryHost.h"
#include "lpengine/go_lp.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Size {
    int rows, columns, iterations;
};
// The iterations timed on each model.
constexpr Size kSizes[] = {{20000, 50000, 3000}, {200000, 500000, 1000}};

const std::vector<std::string>& Text(int which)
{
    static std::vector<std::string> texts[2];
    std::vector<std::string>& t = texts[which];
    if (t.empty()) t = randommodels::MpsText(kSizes[which].rows, kSizes[which].columns);
    return t;
}

double HeapMegabytes()
{
    struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

// What the host's pages hold (the model text, the log the engine writes):
// the window's memory, not the engine's.
double PageMegabytes(MemoryHost& host)
{
    std::size_t bytes = 0;
    for (int p = 0; p < TextPageCount; ++p) {
        const std::vector<std::string>& lines = host.Page(static_cast<TextPage>(p));
        bytes += lines.capacity() * sizeof(std::string);
        for (const std::string& l : lines)
            if (l.capacity() > 15) bytes += l.capacity() + 1;
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Processor time of this thread: a busy machine stretches the wall clock,
// not the work.
double Now()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

enum Stage { kRead, kPrepare, kIterate };

// One read, preparation and capped solve of the model; the stage named is
// the one timed.
void Run(benchmark::State& state, Stage stage)
{
    const int which = static_cast<int>(state.range(0));
    const Size size = kSizes[which];
    Text(which);
    double read = 0, prepare = 0, iterate = 0, heapLoaded = 0, heapSolved = 0;
    int32_t iterations = 0, inversions = 0, etas = 0;
    Extended objective = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<MemoryHost>();
        host->UseSystemClock = true;
        host->SetPage(TextPage::Memo6, DefaultParameterText());
        host->SetPage(TextPage::Memo9, Text(which));
        const double heap0 = HeapMegabytes() - PageMegabytes(*host);
        auto lp = std::make_unique<tlp6>(*host);
        tlp6* engine = lp.get();
        host->OnPump = [&host, engine, &size] {
            if (engine->NumIteracoes >= size.iterations && host->StopAtPump == 0) host->StopAtPump = host->Pumps;
        };
        if (stage == kRead) state.ResumeTiming();
        double t0 = Now();
        lp->LeFormatoMPSXCompleto();
        read = Now() - t0;
        if (stage == kRead) state.PauseTiming();
        if (!lp->ModeloCarregado) {
            state.SkipWithError("the model was refused");
            break;
        }
        if (stage == kPrepare) state.ResumeTiming();
        t0 = Now();
        const bool prepared = lp->ConcluiCarga();
        prepare = Now() - t0;
        if (stage == kPrepare) state.PauseTiming();
        if (!prepared || !lp->Maximiza()) {
            state.SkipWithError("preparation failed");
            break;
        }
        heapLoaded = HeapMegabytes() - PageMegabytes(*host) - heap0;
        if (stage == kIterate) {
            state.ResumeTiming();
            t0 = Now();
            if (!lp->Resolve()) state.SkipWithError("solve failed");
            iterate = Now() - t0;
            state.PauseTiming();
            heapSolved = HeapMegabytes() - PageMegabytes(*host) - heap0;
        }
        iterations = lp->NumIteracoes;
        inversions = lp->NumInversoes;
        etas = lp->ArquivoEta.TotalEntradas;
        objective = lp->ValorObjetivo;
        lp.reset();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["read_s"] = read;
    state.counters["prepare_s"] = prepare;
    state.counters["heap_loaded_MB"] = heapLoaded;
    if (stage == kIterate) {
        state.counters["iterations"] = iterations;
        state.counters["inversions"] = inversions;
        state.counters["eta_entries"] = etas;
        state.counters["objective"] = static_cast<double>(objective);
        state.counters["iterations_per_s"] = iterate > 0 ? iterations / iterate : 0;
        state.counters["heap_solved_MB"] = heapSolved;
    }
}

// The baseline of the same run: the text split into blank-separated words,
// every first word of a record entered into a hash map.
void BarePass(benchmark::State& state)
{
    const std::vector<std::string>& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unordered_map<std::string, int> names;
        std::size_t words = 0;
        for (const std::string& line : text) {
            std::size_t i = 0;
            bool first = true;
            while (i < line.size()) {
                while (i < line.size() && line[i] == ' ') ++i;
                std::size_t s = i;
                while (i < line.size() && line[i] != ' ') ++i;
                if (i == s) break;
                ++words;
                if (first && line[0] == ' ') names.emplace(line.substr(s, i - s), static_cast<int>(names.size()));
                first = false;
            }
        }
        benchmark::DoNotOptimize(words);
        benchmark::DoNotOptimize(names.size());
    }
}

void RandomRead(benchmark::State& s) { Run(s, kRead); }
void RandomPrepare(benchmark::State& s) { Run(s, kPrepare); }
void RandomIterations(benchmark::State& s) { Run(s, kIterate); }

BENCHMARK(BarePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RandomRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RandomPrepare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RandomIterations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
