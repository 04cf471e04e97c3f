// Reinversion of a sparse basis of 1,000 rows with a bump of 300 columns,
// beside a plain dense elimination (partial pivoting) of the same matrix;
// the ratio of their times is what the product form buys.
#include "lpengine/MemoryHost.h"
#include "lpengine/lo2.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kRows = 1000;
constexpr int kTriangular = 500;  // rows 1 ... 500: a lower-triangular part
constexpr int kBump = 300;        // rows 501 ... 800: a bump
// Rows 801 ... 1000 keep their slack columns.

struct SparseBasis {
    // Declared before the engine that is built on it, so that it outlives the engine.
    MemoryHost host;
    std::unique_ptr<tlp2> lp;

    SparseBasis()
    {
        host.SetPage(TextPage::Memo6, DefaultParameterText());
        lp = std::make_unique<tlp2>(host);
        lp->ModeloCarregado = true;
        auto row = [](int r) { return "R" + std::to_string(r); };
        for (int r = 1; r <= kRows; ++r) lp->DefineLinha(row(r), 'L');
        lp->DefineLinha("OBJ", 'N');
        lp->NomeObjetivo = "OBJ";
        // The fixed seed makes both benchmarks of a run work on the same matrix, although each
        // builds its own.
        std::mt19937 gen(7);
        std::uniform_real_distribution<double> v(-1, 1);
        for (int k = 1; k <= kTriangular; ++k) {
            std::string c = "T" + std::to_string(k);
            lp->DefineCoeficiente(row(k), c, 2);
            // Entries lie only below the diagonal, which keeps this part triangular. The last
            // column, T500, reaches rows 501, 503 and 507, inside the bump.
            for (int d : {1, 3, 7}) lp->DefineCoeficiente(row(k + d), c, v(gen));
            lp->DefineCoeficiente("OBJ", c, 1);
        }
        std::uniform_int_distribution<int> bumpRow(kTriangular + 1, kTriangular + kBump);
        for (int k = kTriangular + 1; k <= kTriangular + kBump; ++k) {
            std::string c = "B" + std::to_string(k);
            lp->DefineCoeficiente(row(k), c, 4);
            // The rows are drawn from 501 ... 800 only, with values between 3 and 5; a draw may
            // repeat a row or hit the column's own.
            for (int d = 0; d < 3; ++d) lp->DefineCoeficiente(row(bumpRow(gen)), c, 4 + v(gen));
            // One entry falls in the rows that keep their slacks: column 501 reaches row 801 and
            // column 699 row 999, while columns 700 ... 800 all share row 1000.
            lp->DefineCoeficiente(row(k + kBump < kRows ? k + kBump : kRows), c, v(gen));
        }
        if (!lp->PreparaModelo()) std::abort();
        // The structural column of each row takes that row's basis position.
        for (int k = 1; k <= kTriangular + kBump; ++k) {
            std::string c = (k <= kTriangular ? "T" : "B") + std::to_string(k);
            // The column is looked up by name on each turn, since earlier exchanges may have moved
            // it. DenseElimination later reads the basis from these same positions.
            lp->TrocaColunas(lp->LocalizaColuna(c, kLookupOnly), LocalizaLinha(lp->Linhas, row(k)));
        }
        lp->Silencioso = true;
        // A first reinversion outside the timing: the timed loop then repeats it on a basis that
        // is known to reinvert.
        if (!lp->Reinverte()) std::abort();
    }
};

void SparseReinversion(benchmark::State& state)
{
    SparseBasis b;
    for (auto _ : state) {
        if (!b.lp->Reinverte()) state.SkipWithError("reinversion failed");
        benchmark::DoNotOptimize(b.lp->ArquivoEta.TotalEntradas);
    }
    state.counters["etas"] = b.lp->ArquivoEta.Quantidade;
    state.counters["entries"] = b.lp->ArquivoEta.TotalEntradas;
}

// skipZeros: rows whose multiplier is 0 are passed over, as a dense solver
// tuned for sparse input would.
void DenseElimination(benchmark::State& state, bool skipZeros)
{
    SparseBasis b;
    const int m = b.lp->RowCount();
    std::vector<Extended> basis(static_cast<std::size_t>(m) * m, 0);
    for (int c = 1; c <= m; ++c)
        for (const EntradaEsparsa& e : b.lp->Col(c))
            basis[static_cast<std::size_t>(e.Linha - 1) * m + (c - 1)] = e.Valor;
    std::vector<Extended> a;
    for (auto _ : state) {
        // The elimination overwrites its matrix, so each iteration starts from a new copy; the
        // copying is part of the time.
        a = basis;
        for (int k = 0; k < m; ++k) {
            int piv = k;
            for (int i = k + 1; i < m; ++i)
                if (std::fabs(a[static_cast<std::size_t>(i) * m + k]) > std::fabs(a[static_cast<std::size_t>(piv) * m + k])) piv = i;
            if (piv != k)
                for (int j = 0; j < m; ++j) std::swap(a[static_cast<std::size_t>(k) * m + j], a[static_cast<std::size_t>(piv) * m + j]);
            Extended p = a[static_cast<std::size_t>(k) * m + k];
            for (int i = k + 1; i < m; ++i) {
                Extended f = a[static_cast<std::size_t>(i) * m + k] / p;
                if (skipZeros && f == 0) continue;
                // Starting at k also clears the entry under the pivot: with a pivot of 4 and an
                // entry of 2, f is 0.5 and 2 - 0.5 * 4 leaves 0. The multipliers are not kept.
                for (int j = k; j < m; ++j) a[static_cast<std::size_t>(i) * m + j] -= f * a[static_cast<std::size_t>(k) * m + j];
            }
        }
        benchmark::DoNotOptimize(a.data());
    }
}

BENCHMARK(SparseReinversion)->Unit(benchmark::kMillisecond);
// The count is fixed because one pass without skipping takes about m * m * m / 3
// multiply-subtracts, some 333 million for 1,000 rows.
BENCHMARK_CAPTURE(DenseElimination, EveryRow, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(DenseElimination, SkippingZeros, true)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
