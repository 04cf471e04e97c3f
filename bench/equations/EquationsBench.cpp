// The equation windows' runs through the window (grid rows, labels and the
// throttled pump included) beside bare loops that make the same evaluations
// of the same compiled formulas. Items per second of each are reported; the
// ratio of a window to its bare loop is what to watch.
#include "methods/equations/DiscreteFourier.h"
#include "methods/equations/UEquacaoDiferencaMul.h"
#include "methods/equations/URungeKutta.h"
#include "methods/equations/URungeMulVar.h"
#include "framework/GridTableSink.h"
#include "numeric/ExtendedMath.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "numeric/Settings.h"
#include "platform/FormatSettings.h"
#include "support/ReferenceNumberText.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kFormula = "X * X + 2 * Y";

// Menu 6.4: one continuous press of 100,000 steps (400,000 evaluations).
void RungeKuttaWindow(benchmark::State& state)
{
    constexpr int steps = 100'000;
    TfrmRungeKutta window;
    window.cBPasso->SetChecked(false);
    for (auto _ : state) {
        window.h->SetValue(1e-6L);
        window.n->SetValue(steps);  // a change: every press a new run
        window.n->SetValue(steps + 1);
        window.n->SetValue(steps);
        window.CalculaClick();
        benchmark::DoNotOptimize(window.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

// The same 400,000 evaluations of the compiled formula, in a bare loop.
void RungeKuttaLoop(benchmark::State& state)
{
    constexpr int steps = 100'000;
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended x = 0, y = 0;
        p.DefineVariable("x", &x);
        p.DefineVariable("y", &y);
        const int f = p.AddExpression(LimpaExpressao(kFormula));
        Extended sum = 0;
        for (int i = 0; i < 4 * steps; ++i) {
            x = i * 1e-6L;
            sum += p.EvaluateExpression(f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

// The texts of a 6.4 run, made beforehand: a window's numbers as they come.
const std::vector<std::string>& RungeKuttaTexts()
{
    static const std::vector<std::string> texts = [] {
        TfrmRungeKutta window;
        window.cBPasso->SetChecked(false);
        window.h->SetValue(1e-6L);
        window.n->SetValue(1024);
        window.CalculaClick();
        std::vector<std::string> t;
        for (int r = 1; r <= 1024; ++r)
            for (int c = 1; c <= 7; ++c)
                if (!window.d->CellUtf8(c, r).empty()) t.push_back(window.d->CellUtf8(c, r));
        return t;
    }();
    return texts;
}

// A grid sink that writes, where the run hands a number over, the next of
// texts made beforehand.
class ReadyTextSink : public GridTableSink {
public:
    using GridTableSink::GridTableSink;
    void SetNumber(int col, int row, Extended) override
    {
        const std::vector<std::string>& t = RungeKuttaTexts();
        SetText(col, row, t[next_++ % t.size()]);
    }

private:
    size_t next_ = 0;
};

// A grid sink that formats the run's numbers through the conversions the
// tests keep as the reference (the formatter as it was).
class ReferenceFormatSink : public GridTableSink {
public:
    using GridTableSink::GridTableSink;
    void SetNumber(int col, int row, Extended v) override
    {
        SetText(col, row, reference::Formatted(ProgramFormatSettings(), FormatSettings(), v));
    }
};

// The 6.4 window whose run writes its cells through another sink: texts made
// beforehand instead of its numbers (the window's cost without the
// formatting), or its numbers through the reference conversions.
template <typename Sink>
class OtherSinkRungeKutta : public TfrmRungeKutta {
public:
    OtherSinkRungeKutta() : sink_(d), run_(OdeMethod::RungeKutta, *this, sink_) {}
    OneEquationState* RunState() const override { return &run_; }

protected:
    void ReadFields() override
    {
        fields_.Xo = xi->Value();
        fields_.Yo = yi->Value();
        fields_.h = h->Value();
        fields_.n = n->Value();
    }
    bool OnePass() override
    {
        CompileIfNewRun();
        return run_.Pass(fields_);
    }
    bool StepPumpDue() const override { return run_.CadencePoint(); }

private:
    Sink sink_;
    mutable OdeStepRun run_;
    OdeFields fields_;
};

// Menu 6.4 as above, its cells written through another sink.
template <typename Sink>
void RungeKuttaWindowThrough(benchmark::State& state)
{
    constexpr int steps = 100'000;
    RungeKuttaTexts();
    OtherSinkRungeKutta<Sink> window;
    window.cBPasso->SetChecked(false);
    for (auto _ : state) {
        window.h->SetValue(1e-6L);
        window.n->SetValue(steps);
        window.n->SetValue(steps + 1);
        window.n->SetValue(steps);
        window.CalculaClick();
        benchmark::DoNotOptimize(window.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

BENCHMARK(RungeKuttaWindow)->Unit(benchmark::kMillisecond);
// Its numbers replaced by ready texts.
void RungeKuttaWindowReadyTexts(benchmark::State& state) { RungeKuttaWindowThrough<ReadyTextSink>(state); }
// Its numbers through the reference conversions.
void RungeKuttaWindowReferenceFormatter(benchmark::State& state)
{
    RungeKuttaWindowThrough<ReferenceFormatSink>(state);
}
BENCHMARK(RungeKuttaWindowReadyTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(RungeKuttaWindowReferenceFormatter)->Unit(benchmark::kMillisecond);
BENCHMARK(RungeKuttaLoop)->Unit(benchmark::kMillisecond);

// Menu 6.7: the default run (80,001 steps of four equations, 801 rows).
void RungeMulVarWindow(benchmark::State& state)
{
    TfrmRungeMulVar window;
    for (auto _ : state) {
        window.CalculaClick();
        benchmark::DoNotOptimize(window.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * 80001);
}

// The same 80,001 x 16 evaluations of the same compiled equations.
void RungeMulVarLoop(benchmark::State& state)
{
    const char* const equacoes[4] = {"V1", "( -4 * V1 - 5 * X1 - 5 * (X1 - X2) ) / 20", "V2",
                                     "( -5 * V2 - 5 * X2 - 5 * (X2 - X1) ) / 15"};
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended t = 0, v[4] = {-3, 0, -5, 0};
        p.DefineVariable("t", &t);
        const char* const names[4] = {"X1", "V1", "X2", "V2"};
        for (int k = 0; k < 4; ++k) p.DefineVariable(names[k], &v[k]);
        int f[4];
        for (int k = 0; k < 4; ++k) f[k] = p.AddExpression(LimpaExpressao(equacoes[k]));
        Extended sum = 0;
        for (int passo = 0; passo < 80001; ++passo)
            for (int estagio = 0; estagio < 4; ++estagio)
                for (int k = 0; k < 4; ++k) sum += p.EvaluateExpression(f[k]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 80001);
}

BENCHMARK(RungeMulVarWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(RungeMulVarLoop)->Unit(benchmark::kMillisecond);

// Menu 6.12: the default system leaves the Extended range near index 7,700
// (Z doubles at every index), so these runs take its three variables of
// orders 2, 1 and 1 with its equations divided by 4, which converge.
const char* const kSistema[3] = {"(X1 + X0 + Y1) / 4", "(Y1 + Z1 + X2) / 4", "(2*Z1 + 2 + Y2) / 4"};

// The window over the indices 1 to 1,000,000 with "Calcula Valores"
// unchecked (only the totals rows written).
void DifferenceSystemWindow(benchmark::State& state)
{
    constexpr int indices = 1'000'000;
    TfrmEquacaoDiferencaMul window;
    window.CbTabela->SetChecked(false);
    for (int r = 1; r <= 3; ++r) window.Va->SetCells(3, r, kSistema[r - 1]);
    window.sef->SetValue(indices);
    for (auto _ : state) {
        window.CalculaClick();
        benchmark::DoNotOptimize(window.d->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * indices);
}

// The same 3,000,000 evaluations of the same compiled equations over the
// same bindings, the histories shifted, in a bare loop.
void DifferenceSystemLoop(benchmark::State& state)
{
    constexpr int indices = 1'000'000;
    for (auto _ : state) {
        TExpressionParser p;
        p.Optimize = true;
        Extended n = 0, x[2] = {1, 0}, y = 2, z = 4, next[3] = {0, 0, 0};
        p.DefineVariable("n", &n);
        p.DefineVariable("X1", &x[0]);
        p.DefineVariable("X0", &x[1]);
        p.DefineVariable("Y1", &y);
        p.DefineVariable("Z1", &z);
        p.DefineVariable("X2", &next[0]);
        p.DefineVariable("Y2", &next[1]);
        p.DefineVariable("Z2", &next[2]);
        int f[3];
        for (int k = 0; k < 3; ++k) f[k] = p.AddExpression(LimpaExpressao(kSistema[k]));
        Extended sum = 0;
        for (int i = 2; i <= indices; ++i) {
            n = i;
            for (int k = 0; k < 3; ++k) next[k] = p.EvaluateExpression(f[k]);
            x[1] = x[0];
            x[0] = next[0];
            y = next[1];
            z = next[2];
            sum += next[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * indices);
}

BENCHMARK(DifferenceSystemWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(DifferenceSystemLoop)->Unit(benchmark::kMillisecond);

// Menu 6.10: a 64 x 64 two-dimensional transform through the kernel
// (64^4 = 16,777,216 exponentials, products and sums).
void Fourier2DKernel(benchmark::State& state)
{
    constexpr int lado = 64;
    std::vector<TComplexo> in(lado * lado), out;
    for (int e = 0; e < lado * lado; ++e) in[e] = {static_cast<Extended>(e % 17), static_cast<Extended>(e % 5)};
    Unwatched hook;
    for (auto _ : state) {
        FourierTransform2D(in, lado, lado, false, out, hook);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * lado * lado * lado * lado);
}

// The same exponentials and complex products in a bare loop.
void Fourier2DLoop(benchmark::State& state)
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
BENCHMARK(Fourier2DLoop)->Unit(benchmark::kMillisecond);

}  // namespace

