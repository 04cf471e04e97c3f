// The dense kernels of the matrix windows beside bare loops doing the same
// multiply-adds on contiguous rows: the LU factorisation of 1000 unknowns and
// the product of two matrices of order 500.
#include "methods/linear/RealMatrix.h"
#include "methods/linear/SystemPages.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A dense matrix whose diagonal dominates, so that no row is exchanged.
linear::Matrix Dense(int n)
{
    linear::Matrix m(n, n);
    unsigned s = 12345;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            s = s * 1103515245u + 12345u;
            m(i, j) = static_cast<Extended>((s >> 16) % 1000) / 1000 + (i == j ? n : 0);
        }
    return m;
}

void BM_LuFactor1000(benchmark::State& state)
{
    const linear::Matrix a = Dense(1000);
    for (auto _ : state) {
        linear::LuFactors f = linear::LuFactor(a, linear::LuRule::Partial, UnwatchedRun());
        benchmark::DoNotOptimize(f.U(999, 999));
    }
}
BENCHMARK(BM_LuFactor1000)->Unit(benchmark::kMillisecond);

// The same eliminations as a bare loop on a copy of the rows.
void BM_BareElimination1000(benchmark::State& state)
{
    const int n = 1000;
    const linear::Matrix a = Dense(n);
    for (auto _ : state) {
        std::vector<Extended> u(static_cast<size_t>(n) * n);
        std::vector<Extended> l(static_cast<size_t>(n) * n, 0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) u[static_cast<size_t>(i) * n + j] = a(i, j);
        for (int k = 0; k < n; ++k) {
            const Extended* uk = &u[static_cast<size_t>(k) * n];
            for (int i = k + 1; i < n; ++i) {
                Extended* ui = &u[static_cast<size_t>(i) * n];
                const Extended m = -ui[k] / uk[k];
                l[static_cast<size_t>(i) * n + k] = -m;
                for (int j = k; j < n; ++j) ui[j] = uk[j] * m + ui[j];
            }
        }
        benchmark::DoNotOptimize(u.back());
    }
}
BENCHMARK(BM_BareElimination1000)->Unit(benchmark::kMillisecond);

void BM_MatrixProduct500(benchmark::State& state)
{
    const linear::Matrix p = Dense(500), q = Dense(500);
    linear::Matrix r(500, 500);
    for (auto _ : state) {
        linear::MultiplicaMatriz(p, q, r);
        benchmark::DoNotOptimize(r(499, 499));
    }
}
BENCHMARK(BM_MatrixProduct500)->Unit(benchmark::kMillisecond);

void BM_BareTripleLoop500(benchmark::State& state)
{
    const int n = 500;
    const linear::Matrix p = Dense(n), q = Dense(n);
    std::vector<Extended> r(static_cast<size_t>(n) * n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                Extended s = 0;
                for (int k = 0; k < n; ++k) s = s + p(i, k) * q(k, j);
                r[static_cast<size_t>(i) * n + j] = s;
            }
        benchmark::DoNotOptimize(r.back());
    }
}
BENCHMARK(BM_BareTripleLoop500)->Unit(benchmark::kMillisecond);

}  // namespace
