/*
 * Fills in the values missing from an equally spaced axis of start, end, step and count. The
 * acceptance test has to pass first, since it rules out a zero step where the count is derived
 * from it. Completion then settles count, step, one end and the final step, in that order.
 */
#include "numeric/AxisCompletion.h"
#include "numeric/FaultGuard.h"
#include <cmath>

namespace {

Extended CountFromStep(const FourValues& v)
{
    return static_cast<Extended>(RoundToInt64(std::fabs((v.xf - v.xi) / v.h))) + 1;
}

}  // namespace

bool FourValuesAccepted(const FourValues& v)
{
    return (v.n >= 2 || v.h != 0) && (v.xi != v.xf || v.h != 0) && v.n >= 0;
}

void CompleteAcceptedFourValues(FourValues& v, const FourValueOptions& o)
{
    faultguard::Region([&] {
        if (o.RecountFromStep && v.xi != 0 && v.xf != 0 && v.h != 0) v.n = CountFromStep(v);
        if (v.n < 2) v.n = CountFromStep(v);
        if (v.h == 0) v.h = (v.xf - v.xi) / (v.n - 1);
        // A start of 0 counts as not given and is the end that moves: 0 to 10 by 3 with n = 0
        // gives n = 4, start 1 and step 3.
        if (v.xi != 0 || v.xi == v.xf) {
            Extended e = v.xi + (v.n - 1) * v.h;
            if (!o.EndTolerance || std::fabs(v.xf - e) > v.h / 1024) v.xf = e;
        } else {
            Extended s = v.xf - (v.n - 1) * v.h;
            if (!o.EndTolerance || std::fabs(v.xi - s) > v.h / 1024) v.xi = s;
        }
        if (v.n < 2) v.n = 2;
        Extended q = (v.xf - v.xi) / (v.n - 1);
        if (!o.StepTolerance || std::fabs(v.h - q) > q / 1024) v.h = q;
    });
}

bool CompletaQuatroValores(FourValues& v, const FourValueOptions& options)
{
    if (!FourValuesAccepted(v)) return false;
    CompleteAcceptedFourValues(v, options);
    return true;
}

void RepeatCountAndStep(FourValues& v)
{
    faultguard::Region([&] {
        if (v.n < 2) v.n = 2;
        v.h = (v.xf - v.xi) / (v.n - 1);
    });
}
