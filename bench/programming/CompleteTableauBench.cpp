// One pivot of the complete tableau (dense 200 x 200 model: 202 rows of 601
// columns, the 1e-8 zeroing of every new entry) beside a bare loop that does
// the same multiply-subtract on a block of the same size. The ratio of the
// two is the cost of the pivot's bookkeeping over the arithmetic itself.
#include "methods/programming/CompleteTableau.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace programming;

constexpr int kN = 200;
constexpr int kM = 200;

LinearProgram Model()
{
    LinearProgram p;
    p.Variables = kN;
    p.Constraints = kM;
    for (int j = 1; j <= kN; ++j) p.Objective.push_back(1 + j % 7);
    for (int i = 1; i <= kM; ++i) {
        for (int j = 1; j <= kN; ++j) p.Coefficients.push_back(1 + (i * 13 + j * 29) % 9);
        p.RightSides.push_back(1000 + i);
        p.Kinds.push_back(i % 5 == 0 ? ConstraintKind::GreaterEqual : ConstraintKind::LessEqual);
    }
    return p;
}

void Pivoteia(benchmark::State& state)
{
    CompleteTableau t;
    t.MontaQuadro(Model());
    // Pivoting again on the same element repeats the same work.
    for (auto _ : state) {
        t.Pivoteia(7, 3);
        benchmark::DoNotOptimize(t.Quadro[1][1]);
    }
    state.counters["cells"] = double(kM + 2) * t.ColunaRHS;
}

void BareMultiplySubtract(benchmark::State& state)
{
    CompleteTableau t;
    t.MontaQuadro(Model());
    const int rows = kM + 2, cols = t.ColunaRHS;
    // The inputs stay as they are, so every pass does the same arithmetic.
    const std::size_t size = static_cast<std::size_t>(rows + 1) * (cols + 1);
    std::vector<Extended> q(size, 1.5L), out(size);
    std::vector<Extended> pivot(static_cast<std::size_t>(cols + 1), 0.25L);
    for (auto _ : state) {
        for (int i = 1; i <= rows; ++i) {
            const std::size_t at = static_cast<std::size_t>(i) * (cols + 1);
            const Extended f = q[at + 3];
            for (int j = 1; j <= cols; ++j) out[at + j] = q[at + j] - f * pivot[j];
        }
        benchmark::DoNotOptimize(out[1]);
    }
    state.counters["cells"] = double(rows) * cols;
}

BENCHMARK(Pivoteia)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareMultiplySubtract)->Unit(benchmark::kMicrosecond);

}  // namespace
