// The random-search window's default run (10,000,000 points of the example:
// three variables, four constraints joined by AND) through the window, lists
// and pumps included, beside a bare loop of the same draws, objective and
// constraints on the same compiled formulas. The window should stay within
// 1.5 times the bare loop.
#include "methods/optimization/ConstrainedSearch.h"
#include "methods/optimization/UOtimRandom.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/ui/StringGrid.h"
#include <benchmark/benchmark.h>

namespace {

constexpr long long kPoints = 10'000'000;

void RandomSearchWindow(benchmark::State& state)
{
    TfrmOtimRandom window;
    window.Seed = 99;
    for (auto _ : state) {
        window.PassoClick();
        benchmark::DoNotOptimize(window.IMax->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void RandomSearchLoop(benchmark::State& state)
{
    const RandomVariable vars[3] = {{0, 5, false}, {2, 4, true}, {-2, 5, false}};
    const char* constraints[] = {"x + y + z <= 7", "(x + y > 3) or (x + z > 3)", "x^2 + 5 * y < 35",
                                "x + y + z <> 4"};
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended x[3] = {};
        p.DefineVariable("x", &x[0]);
        p.DefineVariable("y", &x[1]);
        p.DefineVariable("z", &x[2]);
        const int f = p.AddExpression(LimpaExpressao("5 * x + 2 * y^2  - sin(z)"));
        int c[4];
        for (int k = 0; k < 4; ++k) c[k] = p.AddExpression(LimpaExpressao(constraints[k]));
        SearchRandom sorteio(99);
        Extended melhor = 0;
        long long aceitos = 0;
        for (long long i = 0; i < kPoints; ++i) {
            for (int k = 0; k < 3; ++k) x[k] = RandomSearch::Draw(vars[k], sorteio);
            const Extended v = p.EvaluateExpression(f);
            bool ok = p.EvaluateBoolean(c[0]);
            for (int k = 1; k < 4 && ok; ++k) ok = p.EvaluateBoolean(c[k]);
            if (ok && v > melhor) melhor = v;
            aceitos += ok;
        }
        benchmark::DoNotOptimize(melhor);
        benchmark::DoNotOptimize(aceitos);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(RandomSearchWindow)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RandomSearchLoop)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
