/*
 * Evaluates the formula through one guarded path, Current, which At reaches after filling the
 * cells; only an evaluation that passed both checks is counted.
 */
#include "methods/optimization/PointObjective.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include <algorithm>

Extended PointObjective::At(const Extended* point)
{
    std::copy(point, point + cells_.size(), cells_.begin());
    return Current();
}

Extended PointObjective::Current()
{
    const Extended v = faultguard::Step([this] { return Evaluate(); });
    CheckNotNaN(v);
    if (++evaluations_ % kRunCadence == 0) run_.PumpAndCheck(evaluations_);
    return v;
}
