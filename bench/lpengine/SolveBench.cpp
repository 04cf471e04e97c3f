// The public LP models solved by the engine on an in-memory host (on the
// system clock, as in the window), beside the reading and
// preparation of the same model as the baseline of the same run: the ratio
// says what the simplex costs over loading the model.
#include "lpengine/MemoryHost.h"
#include "lpengine/go_lp.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifndef QZ_LP_MODELS_DIR
#define QZ_LP_MODELS_DIR ""
#endif

namespace {

// Unpacks kind/name.mps.gz into lines without their line ends. A file that cannot be opened gives
// an empty list, which Run reports as a skipped benchmark.
std::vector<std::string> Lines(const std::string& kind, const std::string& name)
{
    // The environment variable, when set, takes precedence over the folder compiled in.
    std::filesystem::path dir = std::getenv("QZ_LP_MODELS") ? std::getenv("QZ_LP_MODELS") : QZ_LP_MODELS_DIR;
    std::vector<std::string> lines;
    gzFile f = gzopen((dir / kind / (name + ".mps.gz")).string().c_str(), "rb");
    if (!f) return lines;
    // Kept across reads, because a line may begin in one buffer of 8192 bytes and end in the next;
    // it becomes a line only when its '\n' arrives.
    std::string pending;
    char buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        for (int i = 0; i < n; ++i) {
            if (buf[i] != '\n') {
                pending += buf[i];
                continue;
            }
            while (!pending.empty() && pending.back() == '\r') pending.pop_back();
            lines.push_back(pending);
            pending.clear();
        }
    gzclose(f);
    return lines;
}

// Reads and prepares the model; with solve, also minimises and solves it.
void Run(benchmark::State& state, const char* kind, const char* name, bool solve)
{
    // Unpacked before the timed loop, so that neither the load nor the solve figure includes
    // decompression.
    std::vector<std::string> lines = Lines(kind, name);
    if (lines.empty()) {
        state.SkipWithError("model folder not found (QZ_LP_MODELS)");
        return;
    }
    Extended objective = 0, integer = 0;
    int nodes = 0, iterations = 0, inversions = 0;
    bool found = false;
    for (auto _ : state) {
        // A new host and engine on every turn, so that no iteration starts from an already solved
        // model. Their set-up is timed in the load and the solve alike, and so weighs equally on
        // both.
        MemoryHost host;
        host.UseSystemClock = true;
        host.SetPage(TextPage::Memo6, DefaultParameterText());
        host.SetPage(TextPage::Memo9, lines);
        tlp6 lp(host);
        lp.LeFormatoMPSXCompleto();
        if (!lp.ConcluiCarga()) state.SkipWithError("preparation failed");
        // The order matters: the direction is set first, and Resolve is not called when Minimiza
        // fails.
        if (solve && (!lp.Minimiza() || !lp.Resolve())) state.SkipWithError("solve failed");
        objective = lp.ValorObjetivo;
        integer = lp.IntegerObjective;
        found = lp.Ramificacao.TemSolucaoInteira;
        nodes = lp.ContaNos;
        iterations = lp.NumIteracoes;
        inversions = lp.NumInversoes;
        benchmark::DoNotOptimize(objective);
    }
    // The counters describe the last iteration, as the variables are overwritten on each turn.
    state.counters["objective"] = static_cast<double>(objective);
    // Left out when no integer solution was found, so that a missing counter is not mistaken for
    // an objective of 0.
    if (solve && found) state.counters["integer"] = static_cast<double>(integer);
    if (solve) {
        state.counters["nodes"] = nodes;
        state.counters["iterations"] = iterations;
        state.counters["inversions"] = inversions;
    }
}

// The name serves both as the file name and as part of the function names: QZ_MODEL("lp", agg)
// reads lp/agg.mps.gz and registers BM_Load_agg and BM_Solve_agg. It must therefore be valid
// within an identifier.
#define QZ_MODEL(kind, name)                                                                   \
    void BM_Load_##name(benchmark::State& s) { Run(s, kind, #name, false); }                 \
    void BM_Solve_##name(benchmark::State& s) { Run(s, kind, #name, true); }                 \
    BENCHMARK(BM_Load_##name)->Unit(benchmark::kMillisecond);                               \
    BENCHMARK(BM_Solve_##name)->Unit(benchmark::kMillisecond);

QZ_MODEL("lp", agg)
QZ_MODEL("lp", boeing2)
QZ_MODEL("lp", bore3d)
QZ_MODEL("lp", brandy)
QZ_MODEL("lp", capri)
QZ_MODEL("lp", lotfi)
QZ_MODEL("lp", recipe)
QZ_MODEL("lp", sc205)
QZ_MODEL("lp", scagr7)
QZ_MODEL("lp", scsd1)
QZ_MODEL("lp", vtpbase)

}  // namespace

namespace {
// This is the same unnamed namespace as above, so a model name may not appear in both lists, even
// with a different folder.
QZ_MODEL("mip", bell3a)
QZ_MODEL("mip", gt2)
QZ_MODEL("mip", misc03)
QZ_MODEL("mip", p0282)
QZ_MODEL("mip", pk1)
QZ_MODEL("mip", pp08a)
QZ_MODEL("mip", rgn)
QZ_MODEL("mip", stein45)
QZ_MODEL("mip", vpm1)
}  // namespace
