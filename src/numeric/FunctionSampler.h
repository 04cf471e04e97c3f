// Samples a function for a chart: `count` abscissae from `start`, each the
// previous one plus `step` (accumulated, as the chart routines step), the
// point (x, f(x)) kept when f(x) is a number and both |x| and |f(x)| are below
// 1e300. A point whose evaluation throws or raises a fault flag is left out
// silently; the flags are clear when the sampler returns.
#pragma once
#include "numeric/FunctionRef.h"
#include "platform/Extended.h"
#include <functional>
#include <vector>

struct ChartPoint {
    Extended x = 0;
    Extended y = 0;
    bool operator==(const ChartPoint&) const = default;
};

std::vector<ChartPoint> SampleFunction(const FunctionRef& f, Extended start, Extended step,
                                       long long count);

// The same with a message pump: `pump` is called after every 65,536 points
// with the number sampled so far; when it answers true the sampling stops
// there and the points found so far are returned.
std::vector<ChartPoint> SampleFunction(const FunctionRef& f, Extended start, Extended step, long long count,
                                       const std::function<bool(long long done)>& pump);
