// Reading a model of N generated columns (10,000, 100,000 and 1,000,000) in
// each of the engine's three readers, beside a bare pass over the same text
// that splits its lines into words and enters every column name in a hash
// map: the ratio to the bare pass stays the same as N grows when reading is
// linear. The names share their first letters and differ in their last
// digits, as generated names do, so that they crowd the store's hash slots.
#include "lpengine/MemoryHost.h"
#include "lpengine/go_lp.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kRows = 50;

std::string ColumnName(int j)
{
    std::string digits = std::to_string(j);
    return "X" + std::string(7 - digits.size(), '0') + digits;
}

// Column j has its objective coefficient and entries in two rows.
int RowOf(int j, int k) { return 1 + (j * 7 + k * 13) % kRows; }

// Relaxed MPSX or fixed-field MPSX (the layout of the fixed fields suits both).
std::vector<std::string> MpsText(int n)
{
    std::vector<std::string> t = {"NAME          GERADO", "ROWS", " N  CUSTO"};
    for (int i = 1; i <= kRows; ++i) t.push_back(" L  R" + std::to_string(i));
    t.push_back("COLUMNS");
    auto field = [](std::string s, std::size_t w) { return s + std::string(s.size() < w ? w - s.size() : 1, ' '); };
    for (int j = 1; j <= n; ++j) {
        std::string name = ColumnName(j);
        t.push_back("    " + field(name, 10) + field("CUSTO", 10) + field(std::to_string(1 + j % 9), 15) +
                    field("R" + std::to_string(RowOf(j, 0)), 10) + "1");
        t.push_back("    " + field(name, 10) + field("R" + std::to_string(RowOf(j, 1)), 10) + "2");
    }
    t.push_back("RHS");
    for (int i = 1; i <= kRows; ++i) t.push_back("    RHS       " + field("R" + std::to_string(i), 10) + "1000");
    t.push_back("BOUNDS");
    for (int j = 1; j <= n; j += 10) t.push_back(" UP BND       " + field(ColumnName(j), 10) + "5");
    t.push_back("ENDATA");
    return t;
}

// The LP text: the objective over every tenth column (a row holds at most
// 714,285 terms), then the rows, terms continued over lines of about 200
// characters.
std::vector<std::string> LpText(int n)
{
    std::vector<std::string> t;
    auto row = [&](const std::string& head, const std::vector<std::string>& terms, const std::string& tail) {
        std::string line = head;
        for (const std::string& term : terms) {
            if (line.size() + term.size() > 200) {
                t.push_back(line);
                line.clear();
            }
            line += term;
        }
        t.push_back(line + tail);
    };
    std::vector<std::vector<std::string>> rows(kRows + 1);
    std::vector<std::string> objective;
    for (int j = 1; j <= n; ++j) {
        std::string name = ColumnName(j);
        if (j % 10 == 1) objective.push_back(" +" + std::to_string(1 + j % 9) + name);
        rows[static_cast<std::size_t>(RowOf(j, 0))].push_back(" +" + name);
        rows[static_cast<std::size_t>(RowOf(j, 1))].push_back(" +2" + name);
    }
    row("MAX:", objective, ";");
    for (int i = 1; i <= kRows; ++i) row("R" + std::to_string(i) + ":", rows[static_cast<std::size_t>(i)], " < 1000;");
    t.push_back(":ENDE");
    t.push_back("BOUNDS");
    for (int j = 1; j <= n; j += 10) t.push_back(" UP BND       " + ColumnName(j) + " 5");
    t.push_back("ENDATA");
    return t;
}

enum Reader { kRelaxed, kFixed, kLp };

void Read(benchmark::State& state, Reader reader)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> text = reader == kLp ? LpText(n) : MpsText(n);
    int32_t columns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<MemoryHost>();
        host->SetPage(TextPage::Memo6, DefaultParameterText());
        host->SetPage(TextPage::Memo9, text);
        auto lp = std::make_unique<tlp6>(*host);
        state.ResumeTiming();
        if (reader == kRelaxed) lp->LeFormatoMPSX();
        else if (reader == kFixed) lp->LeFormatoMPSXCompleto();
        else lp->LeFormatoLP();
        columns = lp->Ultima;
        state.PauseTiming();
        if (!lp->ModeloCarregado) state.SkipWithError("the model was refused");
        lp.reset();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["columns"] = columns;
}

// The same text split into blank-separated words, every first word of a
// record looked up in (and entered into) a hash map.
void BarePass(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> text = MpsText(n);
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

void RelaxedMpsx(benchmark::State& s) { Read(s, kRelaxed); }
void FixedMpsx(benchmark::State& s) { Read(s, kFixed); }
void LpFormat(benchmark::State& s) { Read(s, kLp); }

BENCHMARK(BarePass)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(RelaxedMpsx)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FixedMpsx)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LpFormat)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
