// The two-dimensional spline of a 60 by 60 table with cubic pieces and the
// default natural conditions (121 fits of 236 unknowns) beside the same 121
// systems solved bare: a prepared matrix copied in and eliminated by the
// dense solver, without building anything.
#include "methods/interpolation/SplineSystem.h"
#include "numeric/DenseSolver.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace interpolation;

constexpr int kN = 60;
constexpr int kD = 3;

struct Table {
    std::vector<Extended> X, Y, Z;
    SplineConditions conditions;
    Table()
    {
        for (int i = 0; i < kN; ++i) {
            X.push_back(i);
            Y.push_back(static_cast<Extended>(i) / 2);
        }
        // j runs fastest, so the value for the pair (k, j) lies at Z[k * kN + j].
        for (int k = 0; k < kN; ++k)
            for (int j = 0; j < kN; ++j) Z.push_back(static_cast<Extended>((j * 7 + k * 13) % 17) / 4);
        // The flags need their full size before the loop below, which sets them by index and can't
        // grow them. Orders count from 1, so order 1 sets element 0; row 1 goes to First and any
        // other row to Last.
        conditions.First.assign(kD, false);
        conditions.Last.assign(kD, false);
        for (const auto& [order, row] : DefaultSplineTicks(kD)) (row == 1 ? conditions.First : conditions.Last)[order - 1] = true;
    }
};

void BM_TwoDimensionalSpline60(benchmark::State& state)
{
    const Table t;
    DenseSystem system;
    TwoDimensionalSpline r;
    for (auto _ : state) {
        // The point lies between nodes on both axes: 20.5 between X = 20 and 21, 10.25 between Y =
        // 10 and 10.5.
        benchmark::DoNotOptimize(InterpolateTwoDimensionalSpline(t.X, t.Y, t.Z, 20.5L, 10.25L, kD, t.conditions, system, r));
        benchmark::DoNotOptimize(r.z);
    }
}
BENCHMARK(BM_TwoDimensionalSpline60)->Unit(benchmark::kMillisecond);

void BM_Bare121Solves(benchmark::State& state)
{
    // Four coefficients for each of the 59 pieces: 4 * 59 = 236 unknowns.
    const std::size_t n = static_cast<std::size_t>((kD + 1) * (kN - 1));
    std::vector<Extended> m0(n * n), b0(n);
    unsigned s = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            s = s * 1103515245u + 12345u;
            // Entries lie from 0 to 0.999 and the diagonal gets 236 more. The other 235 entries of
            // a row sum to at most 234.765, so the diagonal dominates and the matrix can't be
            // singular.
            m0[i * n + j] = static_cast<Extended>((s >> 16) % 1000) / 1000 + (i == j ? static_cast<Extended>(n) : 0);
        }
        b0[i] = static_cast<Extended>(i);
    }
    std::vector<Extended> m(n * n), b(n), c(n);
    for (auto _ : state) {
        // 2 * 60 + 1 = 121 solves.
        for (int k = 0; k < 2 * kN + 1; ++k) {
            // Fresh copies for each solve keep m0 and b0 intact whatever the elimination does to m
            // and b. The sizes match, so copying allocates nothing, but its time is measured.
            m = m0;
            b = b0;
            benchmark::DoNotOptimize(SolveDenseSystem(m.data(), b.data(), c.data(), n));
        }
        benchmark::DoNotOptimize(c.back());
    }
}
BENCHMARK(BM_Bare121Solves)->Unit(benchmark::kMillisecond);

}  // namespace
