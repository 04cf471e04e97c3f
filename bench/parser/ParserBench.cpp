// Evaluation time per value of compiled formulas over a table of values of x,
// beside the floor an interpreter can approach: the same formulas compiled as
// C++ in Extended, with the program's own maths routines where a word has
// one (so that the comparison measures the evaluation, not the routines).
//
//   C++ call   the formula in a function that the table loop calls for each
//              value, reading x from its variable as a compiled formula does
//   C++ far    the same function called as one in another unit would be: the
//              compiler may not use what it knows of its body at the call
//              (which registers it keeps, that it writes no memory), as it
//              may not for EvaluateExpression in the library
//   ours       EvaluateExpression for each value (x set before each call)
//   C++ loop   the formula written inside the table loop itself
//   batch      EvaluateBatch over the whole table
//
// The loops of C++ call, C++ far and ours put each value of the table into
// x as plain bytes. An assignment of one Extended variable to another is an
// 80-bit load and store, and the 80-bit unit cannot take a value from a store
// still on its way to memory: reading x right after such an assignment waits
// for the store (about 3 ns here). The compiler copies an argument passed by
// value as plain bytes, which C++ call then gets and the others would not;
// copying the bytes in every loop measures the evaluations alike.
//
// Each figure is the fastest of several repetitions (the machine may be
// shared); the table after the runs gives, per formula and as geometric
// means, the ratios ours / C++ call, batch / C++ call, batch / C++ loop and
// ours / C++ far.
#include "numeric/ExtendedMath.h"
#include "parser/ParseExpr.h"
#include "platform/FormatSettings.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

namespace M = ExtendedMath;

constexpr int kValues = 4096;

// Puts v into x as plain bytes (see above).
inline void Place(Extended& x, const Extended& v) { std::memcpy(&x, &v, sizeof(Extended)); }

// x walks over [0.5, 1.5).
const std::vector<Extended>& Abscissas()
{
    static const std::vector<Extended> xs = [] {
        std::vector<Extended> v(kValues);
        for (int i = 0; i < kValues; ++i) v[static_cast<size_t>(i)] = 0.5L + static_cast<Extended>(i) / kValues;
        return v;
    }();
    return xs;
}

// The formulas, each as the parser reads it and as C++ doing the same
// operations in the same order with the same routines: a square is one
// rounded product, a higher whole power goes through PowerInt, as the
// parser does them.
#define QZ_FORMULA(Name, text, expression)                                                                     \
    struct Name {                                                                                            \
        static constexpr const char* Text = text;                                                            \
        static Extended Of(Extended x) { return expression; }                                                \
    };

QZ_FORMULA(Quadratic, "x*x+2*x+1", x * x + 2 * x + 1)
QZ_FORMULA(Pythagoras, "sin(x)^2+cos(x)^2", [](Extended s, Extended c) { return s * s + c * c; }(M::Sin(x), M::Cos(x)))
QZ_FORMULA(Transcendental, "exp(-x/3)*sqrt(abs(x))+ln(x+5)",
           M::Exp(-x / 3) * std::sqrt(std::fabs(x)) + M::Ln(x + 5))
QZ_FORMULA(Rational, "(x+1)*(x-1)/(x*x+1)", (x + 1) * (x - 1) / (x * x + 1))
QZ_FORMULA(Cubic, "x^3-2*x^2+x-7", M::PowerInt(x, 3) - 2 * (x * x) + x - 7)
QZ_FORMULA(Selection, "max(x;1)*if(x>0;x;-x)", (x < 1 ? Extended(1) : x) * (x > 0 ? x : -x))
QZ_FORMULA(Identity, "x", x)
QZ_FORMULA(Shift, "x+1", x + 1)
QZ_FORMULA(Runge, "1/(1+25*x^2)", 1 / (1 + 25 * (x * x)))
QZ_FORMULA(Piecewise, "if(x<1;x*x;2*x-1)+abs(x-1)", (x < 1 ? x * x : 2 * x - 1) + std::fabs(x - 1))
QZ_FORMULA(NestedIf, "if(x<0;-x;if(x<1;x*x;if(x<2;2*x-1;3)))",
           x < 0 ? -x : (x < 1 ? x * x : (x < 2 ? 2 * x - 1 : Extended(3))))
QZ_FORMULA(Quartic, "2*x^4-3*x^3+x^2-5*x+7", 2 * M::PowerInt(x, 4) - 3 * M::PowerInt(x, 3) + x * x - 5 * x + 7)

#undef QZ_FORMULA

template <class F>
[[gnu::noinline]] Extended CallNative(const Extended& x)
{
    return F::Of(x);
}

template <class F>
[[gnu::noipa]] Extended CallFar(const Extended& x)
{
    return F::Of(x);
}

template <class F, Extended (*Call)(const Extended&)>
void NativeCall(benchmark::State& state)
{
    const std::vector<Extended>& xs = Abscissas();
    std::vector<Extended> ys(kValues);
    Extended x = 0;
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i) {
            Place(x, xs[static_cast<size_t>(i)]);
            ys[static_cast<size_t>(i)] = Call(x);
        }
        benchmark::DoNotOptimize(ys.data());
        benchmark::ClobberMemory();
    }
}

template <class F>
void NativeLoop(benchmark::State& state)
{
    const std::vector<Extended>& xs = Abscissas();
    std::vector<Extended> ys(kValues);
    for (auto _ : state) {
        const Extended* in = xs.data();
        benchmark::DoNotOptimize(in);
        for (int i = 0; i < kValues; ++i) ys[static_cast<size_t>(i)] = F::Of(in[i]);
        benchmark::DoNotOptimize(ys.data());
        benchmark::ClobberMemory();
    }
}

template <class F>
void Ours(benchmark::State& state)
{
    SeparatorScope s(",", ".");
    TExpressionParser p;
    Extended x = 0;
    p.DefineVariable("x", &x);
    const int k = p.AddExpression(F::Text);
    const std::vector<Extended>& xs = Abscissas();
    std::vector<Extended> ys(kValues);
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i) {
            Place(x, xs[static_cast<size_t>(i)]);
            ys[static_cast<size_t>(i)] = p.EvaluateExpression(k);
        }
        benchmark::DoNotOptimize(ys.data());
        benchmark::ClobberMemory();
    }
}

template <class F>
void Batch(benchmark::State& state)
{
    SeparatorScope s(",", ".");
    TExpressionParser p;
    Extended x = 0;
    p.DefineVariable("x", &x);
    const int k = p.AddExpression(F::Text);
    const std::vector<Extended>& xs = Abscissas();
    std::vector<Extended> ys(kValues);
    for (auto _ : state) {
        p.EvaluateBatch(k, &x, xs.data(), ys.data(), kValues);
        benchmark::DoNotOptimize(ys.data());
        benchmark::ClobberMemory();
    }
}

const char* const kKinds[] = {"C++ call", "ours", "C++ loop", "batch", "C++ far"};
constexpr int kKindCount = 5;
std::vector<std::string> gTexts;

template <class F>
void Register()
{
    const int f = static_cast<int>(gTexts.size());
    gTexts.push_back(F::Text);
    void (*const runs[])(benchmark::State&) = {&NativeCall<F, &CallNative<F>>, &Ours<F>, &NativeLoop<F>, &Batch<F>,
                                               &NativeCall<F, &CallFar<F>>};
    for (int kind = 0; kind < kKindCount; ++kind) {
        const std::string name = std::to_string(f) + "/" + kKinds[kind] + "/" + F::Text;
        benchmark::RegisterBenchmark(name.c_str(), runs[kind])
            ->Repetitions(5)
            ->MinTime(0.05)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    }
}

// Keeps the fastest time per value of each run.
class TableReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Nanoseconds;

    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.aggregate_name != "min") continue;
            Nanoseconds[run.run_name.function_name] = run.GetAdjustedCPUTime() / kValues;
        }
        ConsoleReporter::ReportRuns(reports);
    }
};

}

int main(int argc, char** argv)
{
    Register<Quadratic>();
    Register<Pythagoras>();
    Register<Transcendental>();
    Register<Rational>();
    Register<Cubic>();
    Register<Selection>();
    Register<Identity>();
    Register<Shift>();
    Register<Runge>();
    Register<Piecewise>();
    Register<NestedIf>();
    Register<Quartic>();
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nnanoseconds per value (fastest of the repetitions); ratios to the C++ floors\n");
    std::printf("%-32s %9s %9s %9s %9s %9s %7s %7s %7s %7s\n", "formula", "C++ call", "C++ far", "C++ loop", "ours",
                "batch", "ours/c", "bat/c", "bat/l", "ours/f");
    double logs[4] = {};
    int rows = 0;
    for (size_t f = 0; f < gTexts.size(); ++f) {
        double t[kKindCount];
        bool all = true;
        for (int kind = 0; kind < kKindCount; ++kind) {
            auto it = reporter.Nanoseconds.find(std::to_string(f) + "/" + kKinds[kind] + "/" + gTexts[f]);
            all = all && it != reporter.Nanoseconds.end();
            t[kind] = all ? it->second : 0;
        }
        if (!all) continue;
        const double ratios[4] = {t[1] / t[0], t[3] / t[0], t[3] / t[2], t[1] / t[4]};
        std::printf("%-32s %9.2f %9.2f %9.2f %9.2f %9.2f %7.2f %7.2f %7.2f %7.2f\n", gTexts[f].c_str(), t[0], t[4],
                    t[2], t[1], t[3], ratios[0], ratios[1], ratios[2], ratios[3]);
        for (int r = 0; r < 4; ++r) logs[r] += std::log(ratios[r]);
        ++rows;
    }
    if (rows)
        std::printf("%-32s %9s %9s %9s %9s %9s %7.2f %7.2f %7.2f %7.2f\n", "geometric mean", "", "", "", "", "",
                    std::exp(logs[0] / rows), std::exp(logs[1] / rows), std::exp(logs[2] / rows),
                    std::exp(logs[3] / rows));
    return 0;
}
