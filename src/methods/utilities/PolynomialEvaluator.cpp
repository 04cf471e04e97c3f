/*
 * Works on a polynomial's coefficient array, where index j holds the factor of x^j. DerivativesAt
 * and Integral rewrite a copy of the array in place and evaluate it with ValorPolinomio, leaving
 * the caller's array untouched. CompleteChart is independent of them and fills in a chart's
 * limits, step and count.
 */
#include "methods/utilities/PolynomialEvaluator.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include <algorithm>
#include <cstddef>

namespace polynomial {

void DerivativesAt(tPol a, Extended u, long long m, std::vector<Extended>& done,
                   RunControl& run)
{
    done.clear();
    const long long g = static_cast<long long>(a.size()) - 1;
    long long work = 0;  // coefficients handled since the last cadence point
    for (long long i = 0; i <= m; ++i) {
        const long long rest = g - i;
        const Extended v = rest >= 0 ? faultguard::Step([&] { return ValorPolinomio(a, u); }) : Extended(0);
        done.push_back(v);
        work += std::max(rest, 0LL) + 1;
        if (work >= kDerivativePumpWork || rest == 0) {
            work = 0;
            run.PumpAndCheck(i + 1);
        }
        if (rest < 0) continue;   // from order g + 1 on the array is the single 0
        faultguard::Region([&] {
            // Ascending j reads a[j] before the next turn overwrites it: {5, 3, 2} becomes {3, 4}
            // once the top entry is cut.
            for (long long j = 1; j <= rest; ++j) a[j - 1] = static_cast<Extended>(j) * a[j];
        });
        // This matters when rest is 0: the array keeps its one entry, which must become 0.
        a[rest] = 0;
        if (rest > 0) a.resize(static_cast<size_t>(rest));
    }
}

Extended Integral(const tPol& p, Extended li, Extended lf)
{
    tPol a = p;
    a.push_back(0);
    const size_t g1 = a.size() - 1;
    return faultguard::Region([&] {
        // Descending q keeps a[q - 1] original until it is read: {1, 2} becomes {0, 1, 1}, that is
        // x + x^2.
        for (size_t q = g1; q >= 1; --q) a[q] = a[q - 1] / static_cast<Extended>(q);
        a[0] = 0;
        return ValorPolinomio(a, lf) - ValorPolinomio(a, li);
    });
}

bool CompleteChart(ChartFields& f, Extended xi, Extended xf)
{
    // Nothing here ends a drawing on a fault: a limit that faults draws
    // nothing sensible, as the user's values say.
    if (f.AInf == 0 && f.ASup == 0 && (xi != 0 || xf != 0)) {
        f.AInf = xi;
        f.ASup = xf;
        if (f.ceh == 0 && !(f.cen > 1)) f.cen = 6001;
    }
    if (f.AInf == 0 && f.ASup == 0 && f.ceh == 0 && !(f.cen > 1)) {
        f.AInf = -30;
        f.ASup = 30;
        f.ceh = 0.01L;
    }
    if (f.ceh == 0 && !(f.cen > 1)) return false;
    if (f.ceh == 0) {
        f.ceh = (f.ASup - f.AInf) / (f.cen - 1);
    } else if (!(f.cen > 1) || f.AInf != 0 || f.ASup != 0) {
        // Limits 0 and 1 with step 0.3 give 3.33, rounded to 3, so 4 points; the last step below
        // then becomes 1/3.
        f.cen = static_cast<Extended>(RoundToInt64((f.ASup - f.AInf) / f.ceh)) + 1;
    } else {
        f.ASup = f.AInf + (f.cen - 1) * f.ceh;
    }
    if (f.cen < 2) f.cen = 2;
    f.ceh = (f.ASup - f.AInf) / (f.cen - 1);
    return true;
}

} // namespace polynomial
