// What a chart draws: values below 1e300 in magnitude. Larger ones (and
// infinities) would only squash the axes, and NaN is never below.
#pragma once
#include "platform/Extended.h"
#include <cmath>

constexpr Extended kChartLimit = 1e300L;

inline bool OnChart(Extended v) { return std::fabs(v) < kChartLimit; }
inline bool OnChart(Extended x, Extended y) { return OnChart(x) && OnChart(y); }
