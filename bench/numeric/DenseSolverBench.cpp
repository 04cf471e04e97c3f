// The dense solver on 1000 unknowns beside a bare triple loop doing the same
// multiply-adds on contiguous rows (no pivot search, no exchanges).
#include "numeric/DenseSolver.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr std::size_t kN = 1000;

// A diagonally dominant system, so the pivot search keeps every row.
void Fill(std::vector<Extended>& m, std::vector<Extended>& b)
{
    m.resize(kN * kN);
    b.resize(kN);
    // The fixed seed gives both benchmarks the same system; the unsigned arithmetic wraps modulo
    // 2^32 by definition.
    unsigned s = 12345;
    for (std::size_t i = 0; i < kN; ++i) {
        for (std::size_t j = 0; j < kN; ++j) {
            s = s * 1103515245u + 12345u;
            // Each random part is at most 0.999, so the 999 off-diagonal entries of a row sum to
            // at most 998.001, below the diagonal's 1000 or more.
            m[i * kN + j] = static_cast<Extended>((s >> 16) % 1000) / 1000 + (i == j ? kN : 0);
        }
        b[i] = static_cast<Extended>(i);
    }
}

void BM_DenseSolver1000(benchmark::State& state)
{
    std::vector<Extended> m0, b0;
    Fill(m0, b0);
    std::vector<Extended> m, b, c(kN);
    for (auto _ : state) {
        m = m0;
        b = b0;
        benchmark::DoNotOptimize(SolveDenseSystem(m.data(), b.data(), c.data(), kN));
        benchmark::DoNotOptimize(c.back());
    }
}
BENCHMARK(BM_DenseSolver1000)->Unit(benchmark::kMillisecond);

void BM_BareTripleLoop1000(benchmark::State& state)
{
    std::vector<Extended> m0, b0;
    Fill(m0, b0);
    std::vector<Extended> m, b, c(kN);
    for (auto _ : state) {
        // Elimination overwrites m and b, so each pass needs fresh copies, timed here as in the
        // solver's benchmark.
        m = m0;
        b = b0;
        for (std::size_t i = 0; i < kN; ++i) {
            const Extended* ri = &m[i * kN];
            for (std::size_t k = i + 1; k < kN; ++k) {
                Extended* rk = &m[k * kN];
                // Taken before the inner loop, which starts at column i and so overwrites rk[i].
                // The minus sign turns each row update into a multiply-add.
                const Extended f = -rk[i] / ri[i];
                for (std::size_t j = i; j < kN; ++j) rk[j] = rk[j] + f * ri[j];
                b[k] = b[k] + f * b[i];
            }
        }
        // Testing before decrementing visits 999 down to 0 without the unsigned index wrapping;
        // every c[j] with j > i is already solved.
        for (std::size_t i = kN; i-- > 0;) {
            Extended s = b[i];
            for (std::size_t j = i + 1; j < kN; ++j) s = s - c[j] * m[i * kN + j];
            c[i] = s / m[i * kN + i];
        }
        benchmark::DoNotOptimize(c.back());
    }
}
BENCHMARK(BM_BareTripleLoop1000)->Unit(benchmark::kMillisecond);

}  // namespace
