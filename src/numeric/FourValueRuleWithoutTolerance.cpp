/*
 * Completes an equally spaced grid in one guarded region, leaving v untouched when the check
 * refuses it.
 */
#include "numeric/FourValueRuleWithoutTolerance.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include <cmath>

namespace {

Extended RoundAbsRatio(Extended num, Extended den)
{
    return static_cast<Extended>(RoundToInt64(std::fabs(num / den)));
}

}  // namespace

bool FourValueRuleV3WithoutTolerance(FourValues& v)
{
    return faultguard::Region([&] {
        if (!((v.n >= 2 || v.h != 0) && (v.xf != v.xi || v.h != 0) && v.n >= 0)) return false;
        // The recount can move xf afterwards: xi = 1, xf = 2, h = 0.3 give n = 4, then xf = 1.9.
        if (v.xi != 0 && v.xf != 0 && v.h != 0) v.n = RoundAbsRatio(v.xf - v.xi, v.h) + 1;
        if (v.n < 2) v.n = RoundAbsRatio(v.xf - v.xi, v.h) + 1;
        if (v.h == 0) v.h = (v.xf - v.xi) / (v.n - 1);
        if (v.xi == 0 && v.xf != v.xi) v.xi = v.xf - (v.n - 1) * v.h;
        else v.xf = v.xi + (v.n - 1) * v.h;
        if (v.n < 2) v.n = 2;
        // Needed after n is raised to 2: equal ends finish with h = 0.
        v.h = (v.xf - v.xi) / (v.n - 1);
        return true;
    });
}
