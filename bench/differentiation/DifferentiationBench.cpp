// The derivative windows beside bare loops doing the same amount of plain
// work:
// - creating the formula-table window (its table of 1360 formulas and the
//   catalogue of 1361 rows by 40 columns) beside a loop writing as many
//   fixed texts into a grid of that size;
// - the function window at order 7 with its defaults (Ridders' scheme on
//   sin x at 0) beside a loop making as many evaluations of the same
//   compiled formula.
// Each pair runs in one process, so their ratio is what to read.
#include "methods/differentiation/UDerivadaFun.h"
#include "methods/differentiation/UDerivadaPouco2.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void CreateFormulaWindow(benchmark::State& state)
{
    for (auto _ : state) {
        TfrmDerivadaPouco2 form;
        benchmark::DoNotOptimize(form.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * 1361 * 40);
}

void FixedTextGrid(benchmark::State& state)
{
    for (auto _ : state) {
        TStringGrid g;
        g.SetColCount(40);
        g.SetRowCount(1361);
        for (int r = 0; r < 1361; ++r)
            for (int c = 0; c < 40; ++c) g.SetCells(c, r, "F(Xi+1)");
        benchmark::DoNotOptimize(g.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * 1361 * 40);
}

int64_t evaluationsOrder7 = 0;

void RiddersWindowOrder7(benchmark::State& state)
{
    TfrmDerivadaFun form;
    form.nDer->SetValue(7);
    for (auto _ : state) {
        form.CalculaClick();
        evaluationsOrder7 = form.Evaluations();
        benchmark::DoNotOptimize(form.l->Lines().size());
    }
    state.SetItemsProcessed(state.iterations() * evaluationsOrder7);
}

void BareLoop(benchmark::State& state)
{
    const int64_t n = evaluationsOrder7 > 0 ? evaluationsOrder7 : 1;
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended x = 0;
        p.DefineVariable("x", &x);
        const int f = p.AddExpression(LimpaExpressao("SIN( X )"));
        Extended sum = 0;
        for (int64_t i = 0; i < n; ++i) {
            x = static_cast<Extended>(i % 64) * 0.001L;
            sum += p.EvaluateExpression(f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(CreateFormulaWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(FixedTextGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(RiddersWindowOrder7)->Unit(benchmark::kMillisecond);
BENCHMARK(BareLoop)->Unit(benchmark::kMillisecond);

}  // namespace

