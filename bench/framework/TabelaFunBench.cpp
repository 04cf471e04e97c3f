// The function-table window's run over a million points beside the bare
// loop it is built around: evaluating the formula and formatting the value.
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "numeric/NumberFormat.h"
#include "shell/UTabelaFun.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr long long kPontos = 1'000'000;

void JanelaTabelaFun(benchmark::State& state, bool tabela)
{
    TfrmTabelaFun janela;
    janela.CbTabela->SetChecked(tabela);
    for (auto _ : state) {
        janela.xi->SetValue(0);
        janela.xf->SetValue(1);
        janela.n->SetValue(kPontos);
        janela.h->SetValue(0);
        janela.CalculaClick();
        benchmark::DoNotOptimize(janela.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kPontos);
}

// The loop alone: x from the step, y from the formula, y formatted (and x as
// well when `ambos`, as the table shows both).
void LacoSimples(benchmark::State& state, bool ambos)
{
    for (auto _ : state) {
        TExpressionParser p;
        Extended x = 0;
        p.DefineVariable("x", &x);
        int f = p.AddExpression(LimpaExpressao("X * X + 2"));
        const Extended h = 1.0L / (kPontos - 1);
        size_t total = 0;
        for (long long i = 1; i <= kPontos; ++i) {
            x = static_cast<Extended>(i - 1) * h;
            Extended y = p.EvaluateExpression(f);
            total += FormataNumero(y).size();
            if (ambos) total += FormataNumero(x).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPontos);
}

BENCHMARK_CAPTURE(JanelaTabelaFun, ComTabela, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JanelaTabelaFun, SemTabela, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LacoSimples, FormataY, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LacoSimples, FormataXeY, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
