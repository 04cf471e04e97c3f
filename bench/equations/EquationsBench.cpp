// The equation windows' runs through the window (grid rows, labels and the
// throttled pump included) beside bare loops that make the same evaluations
// of the same compiled formulas. Items per second of each are reported; the
// ratio of a window to its bare loop is what to watch.
#include "methods/equations/URungeKutta.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr const char* kFuncao = "X * X + 2 * Y";

// Menu 6.4: one continuous press of 100,000 steps (400,000 evaluations).
void RungeKuttaJanela(benchmark::State& state)
{
    constexpr int passos = 100'000;
    TfrmRungeKutta janela;
    janela.cBPasso->SetChecked(false);
    for (auto _ : state) {
        janela.h->SetValue(1e-6L);
        janela.n->SetValue(passos);  // a change: every press a new run
        janela.n->SetValue(passos + 1);
        janela.n->SetValue(passos);
        janela.CalculaClick();
        benchmark::DoNotOptimize(janela.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * passos);
}

// The same 400,000 evaluations of the compiled formula, in a bare loop.
void RungeKuttaLaco(benchmark::State& state)
{
    constexpr int passos = 100'000;
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended x = 0, y = 0;
        p.DefineVariable("x", &x);
        p.DefineVariable("y", &y);
        const int f = p.AddExpression(LimpaExpressao(kFuncao));
        Extended soma = 0;
        for (int i = 0; i < 4 * passos; ++i) {
            x = i * 1e-6L;
            soma += p.EvaluateExpression(f);
        }
        benchmark::DoNotOptimize(soma);
    }
    state.SetItemsProcessed(state.iterations() * passos);
}

BENCHMARK(RungeKuttaJanela)->Unit(benchmark::kMillisecond);
BENCHMARK(RungeKuttaLaco)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
