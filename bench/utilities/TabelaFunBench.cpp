// The function-table window's run over a million points, and its kernel over
// a sink that formats every cell and keeps none, beside the bare loop they are
// built around: evaluating the formula and formatting the values.
#include "methods/utilities/FunctionTable.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "methods/utilities/UTabelaFun.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr long long kPoints = 1'000'000;

void TabelaFunWindow(benchmark::State& state, bool tabela)
{
    TfrmTabelaFun form;
    form.CbTabela->SetChecked(tabela);
    for (auto _ : state) {
        form.xi->SetValue(0);
        form.xf->SetValue(1);
        form.n->SetValue(kPoints);
        form.h->SetValue(0);
        form.CalculaClick();
        benchmark::DoNotOptimize(form.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Formats what it is handed, as the window's grid sink does, and keeps only
// the length.
class FormattingSink : public TableSink {
public:
    size_t total = 0;
    void SetRowCount(int) override {}
    void SetColCount(int) override {}
    void SetNumber(int, int, Extended v) override { total += FormataNumero(v).size(); }
    void SetText(int, int, std::string_view t) override { total += t.size(); }
    void SetEmpty(int, int) override {}
    void CopyFromRowAbove(int, int) override {}
    void SwapRows(int, int, int, int) override {}
    void Select(int, int) override {}
};

void Kernel(benchmark::State& state)
{
    for (auto _ : state) {
        TExpressionParser p;
        Extended x = 0;
        p.DefineVariable("x", &x);
        int f = p.AddExpression(LimpaExpressao("X * X + 2"));
        FormattingSink sink;
        functiontable::Totals t;
        functiontable::TabulateFunction(
            sink, functiontable::Axis{kPoints, 0, 1, 1.0L / (kPoints - 1)},
            [&](Extended v) {
                x = v;
                return p.EvaluateExpression(f);
            },
            [] { return true; }, UnwatchedRun(), t);
        benchmark::DoNotOptimize(sink.total);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The loop alone: x from the step, y from the formula, y formatted (and x as
// well when `ambos`, as the table shows both).
void BareLoop(benchmark::State& state, bool ambos)
{
    for (auto _ : state) {
        TExpressionParser p;
        Extended x = 0;
        p.DefineVariable("x", &x);
        int f = p.AddExpression(LimpaExpressao("X * X + 2"));
        const Extended h = 1.0L / (kPoints - 1);
        size_t total = 0;
        for (long long i = 1; i <= kPoints; ++i) {
            x = static_cast<Extended>(i - 1) * h;
            Extended y = p.EvaluateExpression(f);
            total += FormataNumero(y).size();
            if (ambos) total += FormataNumero(x).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK_CAPTURE(TabelaFunWindow, WithTable, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TabelaFunWindow, WithoutTable, false)->Unit(benchmark::kMillisecond);
BENCHMARK(Kernel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareLoop, FormatY, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareLoop, FormatXAndY, true)->Unit(benchmark::kMillisecond);

} // namespace

