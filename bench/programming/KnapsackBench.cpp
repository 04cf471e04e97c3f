// "Knapsack Geral" on 200 variables and a capacity of 400 (80,000 states,
// up to 401 alternatives each) beside a bare loop over the same states and
// alternatives keeping only the best value: the ratio is the cost of the
// method's decisions, nodes, report and stop cadence over the recursion
// itself.
#include "methods/programming/Knapsack.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace programming;

constexpr int kN = 200;
constexpr long long kR = 400;

KnapsackProblem Problem()
{
    KnapsackProblem p{KnapsackChoice(NumberFormat(NumberFormatSettings{}, TFormatSettings{}))};
    p.Choice.Method = 5;
    p.Choice.Variables = kN;
    p.Choice.Constraints = 1;
    p.Choice.Detail = 1;
    p.R = kR;
    for (int j = 0; j < kN; ++j) {
        p.W.push_back(1 + (j * 37) % 23);
        p.V.push_back(static_cast<Extended>(3 + (j * 53) % 41));
    }
    return p;
}

class NoTrace : public TraceSink {
public:
    void WriteMemo(const std::string&) override {}
    void WritelnMemo(const std::string&) override {}
};

void GeneralKnapsack(benchmark::State& state)
{
    const KnapsackProblem p = Problem();
    for (auto _ : state) {
        NoTrace t;
        RunCallbacks run({}, [] { return false; });
        const KnapsackResult r = RunKnapsack(p, t, run);
        benchmark::DoNotOptimize(r.Objective);
        state.counters["optimum"] = static_cast<double>(r.Objective);
    }
}

void BareRecursion(benchmark::State& state)
{
    const KnapsackProblem p = Problem();
    for (auto _ : state) {
        // F over the resource used so far, stage by stage backwards.
        std::vector<Extended> next(kR + 1, 0), f(kR + 1, 0);
        for (int s = kN - 1; s >= 0; --s) {
            const long long w = p.W[size_t(s)];
            for (long long used = 0; used <= kR; ++used) {
                Extended best = 0;
                for (long long k = 0; used + k * w <= kR; ++k) {
                    const Extended v = static_cast<Extended>(k) * p.V[size_t(s)] + next[size_t(used + k * w)];
                    if (v > best) best = v;
                }
                f[size_t(used)] = best;
            }
            next.swap(f);
        }
        benchmark::DoNotOptimize(next[0]);
        state.counters["optimum"] = static_cast<double>(next[0]);
    }
}

BENCHMARK(GeneralKnapsack)->Unit(benchmark::kMillisecond);
BENCHMARK(BareRecursion)->Unit(benchmark::kMillisecond);

}  // namespace
