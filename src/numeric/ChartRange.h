// The abscissa of a chart that plots a formula: lower and upper limit, step
// and number of points, of which the user gives some and the rest follow.
//
// Completion, in this order (all tests on the values as they stand; "n <= 1"
// stands for any value that is not greater than 1; rounding halves to even):
// 1. With a preset range (the window's start fields): when both limits are 0
//    and the preset is not (0, 0), the limits take the preset, and when in
//    addition the step is 0 and n <= 1, n := 6001.
// 2. All four empty (limits 0, step 0, n <= 1): -30 to 30 by 0.01.
// 3. Step 0 and n <= 1: nothing can be plotted (the window puts the focus on
//    the lower limit); the values completed so far stay.
// 4. Both limits and the step given: n := round(|(sup - inf) / h|) + 1.
// 5. Step 0: h := (sup - inf) / (n - 1). Otherwise, when n <= 1 or a limit is
//    not 0: n := round(|(sup - inf) / h|) + 1; otherwise (both limits 0, a
//    step and n > 1) sup := inf + (n - 1) h.
// 6. n < 2 becomes 2; finally h := (sup - inf) / (n - 1).
// Arithmetic faults of the completion are ignored, as the chart ignores them.
#pragma once
#include "platform/Extended.h"

struct ChartRange {
    Extended Inf = 0;   // AInf
    Extended Sup = 0;   // ASup
    Extended Step = 0;  // h
    Extended Count = 0; // n
    bool operator==(const ChartRange&) const = default;
};

// Completes `r` in place; false when nothing can be plotted (step 3).
// `preset` is the range of the window's start fields, or null when the
// window has none to offer.
bool CompleteChartRange(ChartRange& r, const ChartRange* preset = nullptr);
