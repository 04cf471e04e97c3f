// Time per call of each Extended maths routine beside the C library routine
// it replaces, in one run, and their ratio (the routines are to cost at most
// 1.5 times the library's), from the fastest of five repetitions of each. Each benchmark walks over 1024 arguments of the
// routine's usual range; the calls are independent, so this measures the
// throughput a kernel loop sees.
#include "numeric/ExtendedMath.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

namespace X = ExtendedMath;
using Fn = Extended (*)(Extended, Extended);

struct Pairing {
    const char* name;
    Fn ours, library;
    Extended lo, hi;      // range of the first argument
    Extended ylo, yhi;    // range of the second
    bool wholeSecond = false;
};

// The library's long double routines: glibc computes them with the x87
// transcendental instructions (the trigonometric ones and asinl in C).
const Pairing kPairings[] = {
    {"Exp", [](Extended x, Extended) { return X::Exp(x); }, [](Extended x, Extended) { return std::exp(x); }, -50, 50, 0, 0},
    {"ExpMinus1", [](Extended x, Extended) { return X::ExpMinus1(x); }, [](Extended x, Extended) { return std::expm1(x); }, -2, 2, 0, 0},
    {"Ln", [](Extended x, Extended) { return X::Ln(x); }, [](Extended x, Extended) { return std::log(x); }, 0.01L, 100, 0, 0},
    {"LnOnePlus", [](Extended x, Extended) { return X::LnOnePlus(x); }, [](Extended x, Extended) { return std::log1p(x); }, -0.5L, 2, 0, 0},
    {"Log10", [](Extended x, Extended) { return X::Log10(x); }, [](Extended x, Extended) { return std::log10(x); }, 0.01L, 100, 0, 0},
    {"Log2", [](Extended x, Extended) { return X::Log2(x); }, [](Extended x, Extended) { return std::log2(x); }, 0.01L, 100, 0, 0},
    // logN(x; y) was log2(y) / log2(x).
    {"LogBase", [](Extended b, Extended x) { return X::LogBase(b, x); },
     [](Extended b, Extended x) { return std::log2(x) / std::log2(b); }, 1.5L, 20, 0.01L, 100},
    {"Power", [](Extended x, Extended y) { return X::Power(x, y); }, [](Extended x, Extended y) { return std::pow(x, y); },
     0.1L, 100, -20.3L, 20.7L},
    {"PowerInt", [](Extended x, Extended n) { return X::PowerInt(x, static_cast<int64_t>(n)); },
     [](Extended x, Extended n) { return std::pow(x, n); }, 0.5L, 2, -40, 40, true},
    {"Sin", [](Extended x, Extended) { return X::Sin(x); }, [](Extended x, Extended) { return std::sin(x); }, -10, 10, 0, 0},
    {"Cos", [](Extended x, Extended) { return X::Cos(x); }, [](Extended x, Extended) { return std::cos(x); }, -10, 10, 0, 0},
    {"Tan", [](Extended x, Extended) { return X::Tan(x); }, [](Extended x, Extended) { return std::tan(x); }, -10, 10, 0, 0},
    {"SinLarge", [](Extended x, Extended) { return X::Sin(x); }, [](Extended x, Extended) { return std::sin(x); }, 1e6L, 1e300L, 0, 0},
    {"ArcSin", [](Extended x, Extended) { return X::ArcSin(x); }, [](Extended x, Extended) { return std::asin(x); }, -1, 1, 0, 0},
    {"ArcCos", [](Extended x, Extended) { return X::ArcCos(x); }, [](Extended x, Extended) { return std::acos(x); }, -1, 1, 0, 0},
    {"ArcTan", [](Extended x, Extended) { return X::ArcTan(x); }, [](Extended x, Extended) { return std::atan(x); }, -10, 10, 0, 0},
    {"ArcTan2", [](Extended y, Extended x) { return X::ArcTan2(y, x); }, [](Extended y, Extended x) { return std::atan2(y, x); },
     -10, 10, -10, 10},
    {"Sinh", [](Extended x, Extended) { return X::Sinh(x); }, [](Extended x, Extended) { return std::sinh(x); }, -10, 10, 0, 0},
    {"Cosh", [](Extended x, Extended) { return X::Cosh(x); }, [](Extended x, Extended) { return std::cosh(x); }, -10, 10, 0, 0},
    {"Tanh", [](Extended x, Extended) { return X::Tanh(x); }, [](Extended x, Extended) { return std::tanh(x); }, -3, 3, 0, 0},
    {"ArcSinh", [](Extended x, Extended) { return X::ArcSinh(x); }, [](Extended x, Extended) { return std::asinh(x); }, -10, 10, 0, 0},
    {"ArcCosh", [](Extended x, Extended) { return X::ArcCosh(x); }, [](Extended x, Extended) { return std::acosh(x); }, 1, 10, 0, 0},
    {"ArcTanh", [](Extended x, Extended) { return X::ArcTanh(x); }, [](Extended x, Extended) { return std::atanh(x); }, -0.9L, 0.9L, 0, 0},
};

constexpr int kArguments = 1024;

// Spread over the range without a pattern that a branch predictor learns.
std::vector<Extended> Arguments(Extended lo, Extended hi, bool whole, unsigned seed)
{
    std::vector<Extended> v(kArguments);
    uint64_t s = seed;
    bool logScale = lo > 0 && hi / lo > 1e6L;
    for (Extended& a : v) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        Extended u = static_cast<Extended>(s >> 11) * 0x1p-53L;
        a = logScale ? lo * X::Exp(u * X::Ln(hi / lo)) : lo + (hi - lo) * u;
        if (whole) a = std::nearbyint(a);
    }
    return v;
}

void Run(benchmark::State& state, const Pairing& p, bool ours)
{
    std::vector<Extended> xs = Arguments(p.lo, p.hi, false, 1);
    std::vector<Extended> ys = Arguments(p.ylo, p.yhi, p.wholeSecond, 2);
    Fn f = ours ? p.ours : p.library;
    unsigned i = 0;
    for (auto _ : state) {
        unsigned k = i++ & (kArguments - 1);
        benchmark::DoNotOptimize(f(xs[k], ys[k]));
    }
}

// Collects the fastest repetition of each benchmark (the one least disturbed
// by other work on the machine) and prints the ratios when all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            double t = r.GetAdjustedRealTime();
            auto [it, added] = times_.emplace(r.run_name.function_name, t);
            if (!added && t < it->second) it->second = t;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-10s %10s %10s %7s\n", "routine", "ours ns", "library ns", "ratio");
        for (const Pairing& p : kPairings) {
            auto o = times_.find(std::string(p.name) + "/ours"), l = times_.find(std::string(p.name) + "/library");
            if (o == times_.end() || l == times_.end()) continue;
            std::printf("%-10s %10.1f %10.1f %7.2f\n", p.name, o->second, l->second, o->second / l->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    for (const Pairing& p : kPairings) {
        benchmark::RegisterBenchmark((std::string(p.name) + "/ours").c_str(),
                                     [&p](benchmark::State& s) { Run(s, p, true); });
        benchmark::RegisterBenchmark((std::string(p.name) + "/library").c_str(),
                                     [&p](benchmark::State& s) { Run(s, p, false); });
    }
    // Five repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!given) args.push_back(repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
