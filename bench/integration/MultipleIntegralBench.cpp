// The multiple-integral windows' runs through the window (its progress
// label, gauge and throttled pump included) beside a bare loop that
// evaluates the same compiled integrand as often. Evaluations per second of
// both are reported; the window should stay within twice the bare loop.
#include "methods/integration/UIntegralMul.h"
#include "methods/integration/UIntegralMulFunGauss.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr const char* kIntegrand = "X * X + 2 * Y + Z";

// "Tripla" with 251 points per axis from 0 to 1: 15,813,251 evaluations.
void MultipleIntegralWindow(benchmark::State& state)
{
    constexpr long long n = 251;
    TfrmIntegralMul form;
    for (auto _ : state) {
        for (int p = 0; p < 3; ++p) {
            static_cast<TRxCalcEdit*>(form.Starts[p])->SetValue(0);
            static_cast<TRxCalcEdit*>(form.Final[p])->SetValue(1);
            form.Counts[p]->SetValue(n);
            form.Steps[p]->SetValue(0);
        }
        form.CalculaClick();
        benchmark::DoNotOptimize(form.Integral->Caption());
    }
    state.SetItemsProcessed(state.iterations() * n * n * n);
}

// The multiple Gauss window, "Tripla" with 250 points and one sub-interval
// per axis: 15,625,000 evaluations.
void MultipleGaussWindow(benchmark::State& state)
{
    TfrmIntegralMulFunGauss form;
    for (auto _ : state) {
        static_cast<TRxCalcEdit*>(form.Starts[0])->SetValue(0);
        static_cast<TRxCalcEdit*>(form.Final[0])->SetValue(1);
        form.Counts[0]->SetValue(1);
        form.Steps[0]->SetValue(0);
        for (int p = 1; p < 3; ++p) {
            static_cast<TEdit*>(form.Starts[p])->SetText(QStringLiteral("0"));
            static_cast<TEdit*>(form.Final[p])->SetText(QStringLiteral("1"));
            form.Counts[p]->SetValue(1);
            form.Steps[p]->SetValue(0);
        }
        form.SE->SetValue(250);
        form.CalculaClick();
        benchmark::DoNotOptimize(form.Integral->Caption());
    }
    state.SetItemsProcessed(state.iterations() * 250 * 250 * 250);
}

void BareLoop(benchmark::State& state, long long n)
{
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended x = 0, y = 0, z = 0;
        p.DefineVariable("x", &x);
        p.DefineVariable("y", &y);
        p.DefineVariable("z", &z);
        const int f = p.AddExpression(LimpaExpressao(kIntegrand));
        Extended sum = 0;
        for (long long i = 0; i < n * n * n; ++i) sum += p.EvaluateExpression(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n * n * n);
}

BENCHMARK(MultipleIntegralWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareLoop, Points251, 251)->Unit(benchmark::kMillisecond);
BENCHMARK(MultipleGaussWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareLoop, Points250, 250)->Unit(benchmark::kMillisecond);

}  // namespace

