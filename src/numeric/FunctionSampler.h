// Samples a function for a chart: `count` abscissae from `start`, each the
// previous one plus `step` (accumulated, as the chart routines step), the
// point (x, f(x)) kept when f(x) is a number and both |x| and |f(x)| are below
// 1e300. A point whose evaluation throws or raises a fault flag is left out
// silently; the flags are clear when the sampler returns.
//
// The sampling pumps its run after every kChartSampleCadence points with the
// number sampled so far; once the user stopped the run it ends there and the
// points found so far are returned (a stopped plot keeps what it drew).
#pragma once
#include "numeric/FunctionRef.h"
#include "numeric/RunControl.h"
#include "platform/Extended.h"
#include <vector>

struct ChartPoint {
    Extended x = 0;
    Extended y = 0;
    bool operator==(const ChartPoint&) const = default;
};

inline constexpr long long kChartSampleCadence = 65536;

std::vector<ChartPoint> SampleFunction(const FunctionRef& f, Extended start, Extended step, long long count,
                                       RunControl& run = UnwatchedRun());
