/*
 * Walks the abscissas in one loop and evaluates each point under its own fault guard, so a failure
 * costs that point alone.
 */
#include "numeric/FunctionSampler.h"
#include "numeric/ChartLimit.h"
#include "numeric/FaultGuard.h"
#include <cmath>

std::vector<ChartPoint> SampleFunction(const FunctionRef& f, Extended start, Extended step, long long count,
                                       RunControl& run)
{
    std::vector<ChartPoint> points;
    // The reservation stops at a million points; beyond that the vector grows as points are kept.
    if (count > 0) points.reserve(static_cast<size_t>(count < 1'000'000 ? count : 1'000'000));
    Extended x = start;
    for (long long i = 0; i < count; ++i) {
        try {
            const Extended y = faultguard::Step([&] { return f(x); });
            if (!std::isnan(y) && OnChart(y) && OnChart(x)) points.push_back({x, y});
        } catch (...) {
            // A point where the function fails is left out.
        }
        // Stands outside the try, so x also moves past a failed point.
        x = x + step;
        if ((i + 1) % kChartSampleCadence == 0 && run.PumpAndAsk(i + 1)) break;
    }
    faultguard::Discard();
    return points;
}
