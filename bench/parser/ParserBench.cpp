// Evaluation time per call of compiled formulas, beside the same formulas
// compiled as C++ in Extended: the floor an interpreter can approach.
#include "parser/ParseExpr.h"
#include "platform/FormatSettings.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>

namespace {

struct Formula {
    const char* ours;
    Extended (*native)(Extended);  // the same formula compiled as C++
};

const Formula kFormulas[] = {
    {"x*x+2*x+1", [](Extended x) { return x * x + 2 * x + 1; }},
    {"sin(x)^2+cos(x)^2", [](Extended x) {
         Extended s = std::sin(x), c = std::cos(x);
         return s * s + c * c;
     }},
    {"exp(-x/3)*sqrt(abs(x))+ln(x+5)",
     [](Extended x) { return std::exp(-x / 3) * std::sqrt(std::fabs(x)) + std::log(x + 5); }},
    {"(x+1)*(x-1)/(x*x+1)", [](Extended x) { return (x + 1) * (x - 1) / (x * x + 1); }},
    {"x^3-2*x^2+x-7", [](Extended x) { return x * x * x - 2 * x * x + x - 7; }},
    {"max(x;1)*if(x>0;x;-x)",
     [](Extended x) { return std::max(x, Extended(1)) * (x > 0 ? x : -x); }},
    {"x", [](Extended x) { return x; }},
    {"x+1", [](Extended x) { return x + 1; }},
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

void Native(benchmark::State& state)
{
    auto f = kFormulas[state.range(0)].native;
    state.SetLabel(kFormulas[state.range(0)].ours);
    unsigned i = 0;
    for (auto _ : state) {
        volatile Extended x = Abscissa(i++);
        benchmark::DoNotOptimize(f(x));
    }
}
BENCHMARK(Native)->DenseRange(0, 7);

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
