// The four-value rule of equally spaced inputs: of first abscissa xi, last
// abscissa xf, number of points n and step h, at least three are given and
// the rule completes or corrects the others. Each variant returns whether the
// four values are acceptable and, when they are, leaves the completed values
// in place for the window to write back. Comparisons are exact; roundings to
// an integer are halves to even. Arithmetic faults raised by the completion
// (a division by zero in V4) throw like any other guarded step.
#pragma once
#include "platform/Extended.h"
#include <string>

struct FourValues {
    Extended xi = 0;
    Extended xf = 0;
    Extended n = 0;  // number of points (V3g: number of sub-intervals)
    Extended h = 0;
};

// One table of equally spaced points; a one-point table (n = 1, h = 0) is valid.
// Without `recount` the first step (n from xi, xf and h when all three are
// given) is left out, so a given n is kept and the last value follows from it
// (the two-variable table and the series table).
bool FourValueRuleV1(FourValues& v, bool recount = true);
// Difference tables and the Gregory-Newton family: a negative step alone does
// not count as given.
bool FourValueRuleV2(FourValues& v);
// At least two points (integration and differentiation on equally spaced points).
bool FourValueRuleV3(FourValues& v);
// Gauss quadrature: n sub-intervals of step h, xf = xi + n h. Without
// `recount` a given n is kept even when xi, xf and h are all given (the
// multiple Gauss window).
bool FourValueRuleV3g(FourValues& v, bool recount = true);
// Extrapolation.
bool FourValueRuleV4(FourValues& v);

// The variants by name, for windows that choose one: V1KeepCount and
// V3gKeepCount are V1 and V3g keeping a given n (the two tables of the
// utilities, the multiple Gauss window).
enum class FourValueVariant { V1, V1KeepCount, V2, V3, V3g, V3gKeepCount, V4 };
bool ApplyFourValueRule(FourValueVariant variant, FourValues& v);

// The messages shown when the values are not acceptable.
enum class FourValueAxis {
    Points,             // one axis, points
    AxisX,              // x axis of a two- or three-axis window
    AxisY,
    AxisZ,
    Subintervals,       // V3g
    SubintervalsX,      // x axis of the multiple Gauss window
};
const std::string& FourValueMessage(FourValueAxis axis);
