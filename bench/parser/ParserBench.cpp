// Evaluation time per call of compiled formulas, beside muparser (double
// precision) on the same formulas when it is available.
#include "parser/ParseExpr.h"
#include "platform/FormatSettings.h"
#include <benchmark/benchmark.h>
#if QZ_BENCH_MUPARSER
#include <muParser.h>
#endif

namespace {

struct Formula {
    const char* ours;
    const char* theirs;  // the same formula in muparser's syntax
};

const Formula kFormulas[] = {
    {"x*x+2*x+1", "x*x+2*x+1"},
    {"sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2"},
    {"exp(-x/3)*sqrt(abs(x))+ln(x+5)", "exp(-x/3)*sqrt(abs(x))+ln(x+5)"},
    {"(x+1)*(x-1)/(x*x+1)", "(x+1)*(x-1)/(x*x+1)"},
    {"x^3-2*x^2+x-7", "x^3-2*x^2+x-7"},
    {"max(x;1)*if(x>0;x;-x)", "max(x,1)*(x>0 ? x : -x)"},
    {"x", "x"},
    {"x+1", "x+1"},
};

// x walks over 1024 values in [0.5, 1.5).
inline double Abscissa(unsigned i) { return 0.5 + (i & 1023) * (1.0 / 1024); }

void Ours(benchmark::State& state)
{
    SeparatorScope s(",", ".");
    TExpressionParser p;
    Extended x = 0;
    p.DefineVariable("x", &x);
    int k = p.AddExpression(kFormulas[state.range(0)].ours);
    state.SetLabel(kFormulas[state.range(0)].ours);
    unsigned i = 0;
    for (auto _ : state) {
        x = Abscissa(i++);
        benchmark::DoNotOptimize(p.EvaluateExpression(k));
    }
}
BENCHMARK(Ours)->DenseRange(0, 7);

#if QZ_BENCH_MUPARSER
void MuParser(benchmark::State& state)
{
    mu::Parser p;
    double x = 0;
    p.DefineVar("x", &x);
    p.SetExpr(kFormulas[state.range(0)].theirs);
    state.SetLabel(kFormulas[state.range(0)].ours);
    unsigned i = 0;
    for (auto _ : state) {
        x = Abscissa(i++);
        benchmark::DoNotOptimize(p.Eval());
    }
}
BENCHMARK(MuParser)->DenseRange(0, 7);
#endif

}
namespace {
void RawList(benchmark::State& state)
{
    TExpressionParser p;
    Extended x = 0;
    p.DefineVariable("x", &x);
    int k = p.AddExpression(kFormulas[state.range(0)].ours);
    TExprNode* first = p.Expressions[k].List.First();
    unsigned i = 0;
    for (auto _ : state) {
        x = Abscissa(i++);
        benchmark::DoNotOptimize(TCustomExpressionParser::RunList(first));
    }
}
BENCHMARK(RawList)->DenseRange(0, 7);
}
