// The "n and p varying" page of the combinatorics window with simple
// combinations over n 0 to 1000 and p 0 to 500, beside the same loop on the
// floating products alone (the quotients (n - i) / (k - i) multiplied in
// turn, whose last digits are off): the exact counts should cost at most a
// few times that.
#include "methods/utilities/CombinatoricsRuns.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <string>

namespace {

// A sink that keeps nothing, so that the grid's cost is left out of both.
class NullSink final : public TableSink {
public:
    void SetRowCount(int) override {}
    void SetColCount(int) override {}
    void SetNumber(int, int, Extended v) override { benchmark::DoNotOptimize(v); }
    void SetText(int, int, std::string_view t) override { benchmark::DoNotOptimize(t.data()); }
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void Select(int, int) override {}
};

void BM_PageFourCombinations(benchmark::State& state)
{
    combinatorics::RunInputs in;
    in.kind = combinatorics::SimpleCombination;
    in.nFirst = 0;
    in.nLast = 1000;
    in.pFirst = 0;
    in.pLast = 500;
    NullSink sink;
    const NumberFormat format = NumberFormat::Current();
    for (auto _ : state) {
        combinatorics::Totals t;
        combinatorics::RunVaryingNP(sink, format, in, UnwatchedRun(), t);
        benchmark::DoNotOptimize(t.sum);
    }
}
BENCHMARK(BM_PageFourCombinations)->Unit(benchmark::kMillisecond);

// The floating product alone.
Extended FloatingCombination(int64_t a, int64_t b)
{
    if (a < b) return -1;
    const int64_t k = std::min(b, a - b);
    Extended c = 1;
    for (int64_t i = 0; i < k; ++i) {
        const Extended d = static_cast<Extended>(a - i) / static_cast<Extended>(k - i);
        if (c > 1.1e4932L / d) return -1;
        c *= d;
    }
    return c;
}

void BM_SameLoopFloatingProducts(benchmark::State& state)
{
    NullSink sink;
    for (auto _ : state) {
        Extended sum = 0;
        for (int64_t n = 0, i = 1; n <= 1000; ++n, ++i) {
            sink.SetText(0, static_cast<int>(i), "Para n = " + std::to_string(n));
            for (int64_t p = 0, j = 1; p <= 500; ++p, ++j) {
                sink.SetText(static_cast<int>(j), 0, "Para p = " + std::to_string(p));
                sink.SetEmpty(static_cast<int>(j), static_cast<int>(i));
                const Extended v = FloatingCombination(n, p);
                if (v >= 0) {
                    sink.SetNumber(static_cast<int>(j), static_cast<int>(i), v);
                    sum += v;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SameLoopFloatingProducts)->Unit(benchmark::kMillisecond);

}  // namespace
