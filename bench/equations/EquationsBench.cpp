// The equation windows' runs through the window (grid rows, labels and the
// throttled pump included) beside bare loops that make the same evaluations
// of the same compiled formulas. Items per second of each are reported; the
// ratio of a window to its bare loop is what to watch.
#include "methods/equations/DiscreteFourier.h"
#include "methods/equations/URungeKutta.h"
#include "methods/equations/URungeMulVar.h"
#include "numeric/ExtendedMath.h"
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

// Menu 6.7: the default run (80,001 steps of four equations, 801 rows).
void RungeMulVarJanela(benchmark::State& state)
{
    TfrmRungeMulVar janela;
    for (auto _ : state) {
        janela.CalculaClick();
        benchmark::DoNotOptimize(janela.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * 80001);
}

// The same 80,001 x 16 evaluations of the same compiled equations.
void RungeMulVarLaco(benchmark::State& state)
{
    const char* const equacoes[4] = {"V1", "( -4 * V1 - 5 * X1 - 5 * (X1 - X2) ) / 20", "V2",
                                     "( -5 * V2 - 5 * X2 - 5 * (X2 - X1) ) / 15"};
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended t = 0, v[4] = {-3, 0, -5, 0};
        p.DefineVariable("t", &t);
        const char* const nomes[4] = {"X1", "V1", "X2", "V2"};
        for (int k = 0; k < 4; ++k) p.DefineVariable(nomes[k], &v[k]);
        int f[4];
        for (int k = 0; k < 4; ++k) f[k] = p.AddExpression(LimpaExpressao(equacoes[k]));
        Extended soma = 0;
        for (int passo = 0; passo < 80001; ++passo)
            for (int estagio = 0; estagio < 4; ++estagio)
                for (int k = 0; k < 4; ++k) soma += p.EvaluateExpression(f[k]);
        benchmark::DoNotOptimize(soma);
    }
    state.SetItemsProcessed(state.iterations() * 80001);
}

BENCHMARK(RungeMulVarJanela)->Unit(benchmark::kMillisecond);
BENCHMARK(RungeMulVarLaco)->Unit(benchmark::kMillisecond);

// Menu 6.10: a 64 x 64 two-dimensional transform through the kernel
// (64^4 = 16,777,216 exponentials, products and sums).
void Fourier2DKernel(benchmark::State& state)
{
    constexpr int lado = 64;
    std::vector<TComplexo> in(lado * lado), out;
    for (int e = 0; e < lado * lado; ++e) in[e] = {static_cast<Extended>(e % 17), static_cast<Extended>(e % 5)};
    NoEquationHook hook;
    for (auto _ : state) {
        TransformadaFourier2D(in, lado, lado, false, out, hook);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * lado * lado * lado * lado);
}

// The same exponentials and complex products in a bare loop.
void Fourier2DLaco(benchmark::State& state)
{
    constexpr int lado = 64;
    std::vector<TComplexo> in(lado * lado);
    for (int e = 0; e < lado * lado; ++e) in[e] = {static_cast<Extended>(e % 17), static_cast<Extended>(e % 5)};
    for (auto _ : state) {
        TComplexo total{};
        for (int k1 = 0; k1 < lado; ++k1)
            for (int k2 = 0; k2 < lado; ++k2)
                for (int j1 = 0; j1 < lado; ++j1)
                    for (int j2 = 0; j2 < lado; ++j2) {
                        const Extended t = (static_cast<Extended>(k1 * j1) / lado + static_cast<Extended>(k2 * j2) / lado)
                                           * -2 * ExtendedMath::kPi;
                        TComplexo e;
                        ExtendedMath::SinCos(t, e.Im, e.Re);
                        total = total + e * in[j1 * lado + j2];
                    }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * lado * lado * lado * lado);
}

BENCHMARK(Fourier2DKernel)->Unit(benchmark::kMillisecond);
BENCHMARK(Fourier2DLaco)->Unit(benchmark::kMillisecond);

}  // namespace

