#include "platform/AxisScale.h"
#include <algorithm>
#include <cmath>

TAxisScale NiceAxisScale(double lo, double hi, int intervals)
{
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) {
        const double d = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        lo -= d;
        hi += d;
    }
    intervals = std::max(intervals, 1);
    // The smallest round step that covers the range, rounded outward, in
    // at most `intervals` steps.
    const double raw = (hi - lo) / intervals;
    // The power of ten at or below raw, by steps of ten (no library maths).
    double power = 1;
    while (power > raw && power > 1e-300) power /= 10;
    while (power * 10 <= raw && power < 1e300) power *= 10;
    // A limit already on a multiple of the step stays there, also when the
    // quotient is a rounding error off the whole number.
    const double eps = 1e-9;
    TAxisScale s;
    for (int k = 0; k < 12; ++k) {
        double factor = k % 3 == 0 ? 1 : k % 3 == 1 ? 2 : 5;
        for (int d = 0; d < k / 3; ++d) factor *= 10;
        const double step = factor * power;
        double first = std::floor(lo / step + eps), last = std::ceil(hi / step - eps);
        if (last <= first) last = first + 1;
        s.Step = step;
        s.Minimum = first * step + 0.0;  // no negative zero
        s.Maximum = last * step;
        s.Ticks = static_cast<int>(std::lround(last - first)) + 1;
        // A multiple that lands a rounding error inside the data is the datum.
        s.Minimum = std::min(s.Minimum, lo);
        s.Maximum = std::max(s.Maximum, hi);
        if (s.Ticks - 1 <= intervals) break;
    }
    return s;
}
