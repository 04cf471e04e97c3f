/*
 * Completes a chart's limits, step and point count in place, reading zeros as values not given.
 * Defaults go in first, then the missing value is derived from the others. The step is recomputed
 * last, because a rounded count seldom fits the typed step: 0 to 1 by 0.3 gives 4 points and step
 * 1/3.
 */
#include "numeric/ChartRange.h"
#include "numeric/FaultGuard.h"
#include <cmath>

namespace {

Extended CountFromLimits(const ChartRange& r)
{
    return std::nearbyint(std::fabs((r.Sup - r.Inf) / r.Step)) + 1;
}

bool Complete(ChartRange& r, const ChartRange* preset)
{
    if (preset && r.Inf == 0 && r.Sup == 0 && (preset->Inf != 0 || preset->Sup != 0)) {
        r.Inf = preset->Inf;
        r.Sup = preset->Sup;
        if (r.Step == 0 && r.Count <= 1) r.Count = 6001;
    }
    if (r.Inf == 0 && r.Sup == 0 && r.Step == 0 && r.Count <= 1) {
        r.Inf = -30;
        r.Sup = 30;
        r.Step = 0.01L;
    }
    if (r.Step == 0 && r.Count <= 1) return false;
    if (r.Inf != 0 && r.Sup != 0 && r.Step != 0) r.Count = CountFromLimits(r);
    if (r.Step == 0)
        r.Step = (r.Sup - r.Inf) / (r.Count - 1);
    else if (r.Count <= 1 || r.Inf != 0 || r.Sup != 0)
        r.Count = CountFromLimits(r);
    else
        r.Sup = r.Inf + (r.Count - 1) * r.Step;
    // Equal limits with a step give a count of 1, which would make the next divisor 0.
    if (r.Count < 2) r.Count = 2;
    r.Step = (r.Sup - r.Inf) / (r.Count - 1);
    return true;
}

}  // namespace

bool CompleteChartRange(ChartRange& r, const ChartRange* preset)
{
    const bool ok = Complete(r, preset);
    faultguard::Discard();
    return ok;
}
