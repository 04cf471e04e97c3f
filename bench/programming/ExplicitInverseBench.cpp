// The product-form update of an explicit 400 x 400 inverse (the revised
// simplex's AtualizaInversa) beside a bare loop that adds a multiple of one
// row to every other row of a block of the same size. The ratio of the two
// is the cost of the update's own work (the eta vector, the scaling of the
// pivot row) over the arithmetic itself.
#include "methods/programming/ExplicitInverse.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace programming;

constexpr int kM = 400;

void UpdateInverse(benchmark::State& state)
{
    tMatriz bi(kM + 1, kM + 1);
    for (int r = 1; r <= kM; ++r) bi[r][r] = 1;
    // A column whose pivot is 1 and whose other entries are 0 keeps the
    // inverse as it is, so every pass does the same arithmetic.
    std::vector<Extended> alpha(kM + 1, 0), eta(kM + 1, 0);
    alpha[17] = 1;
    for (auto _ : state) {
        UpdateExplicitInverse(bi, kM, alpha, 17, eta);
        benchmark::DoNotOptimize(bi[1][1]);
    }
}

void BareMultiplyAdd(benchmark::State& state)
{
    const std::size_t size = static_cast<std::size_t>(kM + 1) * (kM + 1);
    std::vector<Extended> q(size, 1.5L), out(size);
    std::vector<Extended> eta(kM + 1, 0.25L);
    for (auto _ : state) {
        const Extended* pivot = q.data() + 17 * (kM + 1);
        for (int r = 1; r <= kM; ++r) {
            const std::size_t at = static_cast<std::size_t>(r) * (kM + 1);
            const Extended e = eta[static_cast<std::size_t>(r)];
            for (int i = 1; i <= kM; ++i) out[at + i] = q[at + i] + pivot[i] * e;
        }
        benchmark::DoNotOptimize(out[1]);
    }
}

BENCHMARK(UpdateInverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareMultiplyAdd)->Unit(benchmark::kMicrosecond);

}  // namespace
