// The additive algorithm on a random 24-variable 0-1 problem beside a bare
// loop over all of its 2^24 0/1 vectors (row sums kept incrementally in Gray
// code order), the obvious way to solve the same problem.
#include "methods/programming/AdditiveAlgorithm.h"
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace programming;

// Must stay below 32, since EveryVector shifts an unsigned 1 by it.
constexpr int kN = 24;
constexpr int kM = 6;

BinaryProblem Problem()
{
    // The fixed seed gives both benchmarks the same problem, so their objective counters can be
    // compared.
    std::mt19937 gen(424242);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    BinaryProblem p;
    p.Variables = kN;
    p.Constraints = kM;
    p.Sense = 1;
    for (int j = 0; j < kN; ++j) p.FO.push_back(pick(1, 20));
    for (int i = 0; i < kM; ++i) {
        for (int j = 0; j < kN; ++j) p.A.push_back(pick(0, 9));
        p.B.push_back(40 + 5 * i);
        p.IBT.push_back(1);
    }
    return p;
}

void Additive(benchmark::State& state)
{
    const BinaryProblem p = Problem();
    for (auto _ : state) {
        TraceLines t;
        const BinaryResult r = AdditiveAlgorithm(p, t);
        state.counters["objective"] = r.Objective;
    }
}

void EveryVector(benchmark::State& state)
{
    const BinaryProblem p = Problem();
    for (auto _ : state) {
        int32_t rows[kM] = {};
        // The loop skips the all-zero vector, but any single variable fits (at most 9 against 40)
        // and gains at least 1, so best ends above 0.
        int32_t z = 0, best = -1;
        unsigned gray = 0;
        for (unsigned k = 1; k < (1u << kN); ++k) {
            // The lowest set bit of k picks the one variable to flip: k = 1, 2, 3 flips 0, 1, 0,
            // taking gray through 1, 3, 2.
            const int j = __builtin_ctz(k);
            const int sign = (gray >> j & 1) ? -1 : 1;
            gray ^= 1u << j;
            z += sign * p.FO[j];
            bool ok = true;
            for (int i = 0; i < kM; ++i) {
                // No early exit on a violated row: the next vector builds on every sum.
                rows[i] += sign * p.A[size_t(i) * kN + j];
                ok &= rows[i] <= p.B[size_t(i)];
            }
            if (ok && z > best) best = z;
        }
        state.counters["objective"] = best;
    }
}

BENCHMARK(Additive)->Unit(benchmark::kMillisecond);
BENCHMARK(EveryVector)->Unit(benchmark::kMillisecond);

}  // namespace
