/*
 * Estimates a derivative from central differences with a shrinking step, extrapolated row by row
 * towards step zero. Run holds the scheme and takes the function as a callable: for order 1 that
 * is the counted user function, for higher orders it is the derivative one order lower, computed
 * by another Run. The counts and the run control are shared by all levels, so a stop request or a
 * fault leaves the whole nest.
 */
#include "methods/differentiation/RiddersDerivative.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <limits>

namespace {

// Ordered comparisons fault on a NaN operand (not whatever the processor's
// comparison gives).
void NotNaN(Extended a, Extended b)
{
    if (std::isnan(a) || std::isnan(b)) throw EInvalidOp();
}
bool AtMost(Extended a, Extended b)
{
    NotNaN(a, b);
    return a <= b;
}
Extended Larger(Extended a, Extended b)
{
    NotNaN(a, b);
    return a >= b ? a : b;
}

// One run of the scheme over the values g gives.
template <class G>
Extended Run(G&& g, Extended x, Extended h, Extended tolerance, Extended c, int64_t maxRows,
             RiddersTableau* tableau)
{
    Extended answer = std::numeric_limits<Extended>::quiet_NaN();
    // A step that is not positive returns NaN without evaluating g.
    if (!(h > 0)) return answer;
    const Extended c2 = faultguard::Step([&] { return c * c; });
    const Extended SAFE = 2;
    std::vector<std::vector<Extended>> a;
    std::vector<Extended> steps;
    Extended s = h;
    // Both values of g are taken before Begin, because g may itself run a nested scheme with its
    // own guarded sections.
    auto difference = [&](Extended step) {
        const Extended plus = g(x + step);
        const Extended minus = g(x - step);
        faultguard::Begin();
        return faultguard::Checked((plus - minus) / (2 * step));
    };
    a.push_back({difference(s)});
    steps.push_back(s);
    Extended err = 0;
    for (int64_t i = 1;; ++i) {
        // Row 0 counts towards the limit: with maxRows = 5, rows 0 to 4 may be formed and the need
        // for a sixth throws.
        if (i >= maxRows) throw Exception(kRiddersRowsMessage);
        faultguard::Begin();
        s = faultguard::Checked(s / c);
        // The table grows before row and previous are bound, since a reallocation would leave
        // earlier references dangling.
        a.emplace_back();
        std::vector<Extended>& row = a.back();
        row.reserve(static_cast<size_t>(i) + 1);
        row.push_back(difference(s));
        steps.push_back(s);
        const std::vector<Extended>& previous = a[static_cast<size_t>(i) - 1];
        Extended q = c2;
        Extended e = 0;
        faultguard::Begin();
        for (int64_t j = 1; j <= i; ++j) {
            // Cancels the next even power of the step. For x cubed at 1 with h = 1 and c = 2, the
            // differences are 4 and 3.25, and (3.25 * 4 - 4) / 3 gives exactly 3.
            const Extended v = faultguard::Checked((row[j - 1] * q - previous[j - 1]) / (q - 1));
            row.push_back(v);
            q = faultguard::Checked(q * c2);
            e = Larger(std::fabs(v - row[j - 1]), std::fabs(v - previous[j - 1]));
            // Row 1 has a single extrapolation, accepted unconditionally so that err and answer
            // have real values before any comparison.
            if (i == 1 || AtMost(e, err)) {
                err = e;
                answer = v;
            }
        }
        // Stops when the diagonal moved by at least twice the best error, a sign that higher
        // orders are getting worse. The second test uses e, the error of the row's last entry;
        // answer still holds the entry with the smallest error.
        const Extended jump = std::fabs(row[i] - previous[i - 1]);
        if (AtMost(faultguard::Checked(SAFE * err), jump)) break;
        if (AtMost(e, tolerance)) break;
    }
    if (tableau) {
        tableau->Rows = std::move(a);
        tableau->Steps = std::move(steps);
    }
    return answer;
}

Extended Evaluate(const RiddersFunction& f, Extended t, RiddersCounts& counts, RunControl& run)
{
    const Extended v = f(t);
    if (++counts.Evaluations % kRunCadence == 0) run.PumpAndCheck(counts.Evaluations);
    return v;
}

}  // namespace

Extended DerivadaRidders(const RiddersFunction& f, Extended x, Extended h, Extended tolerance, Extended c,
                         RiddersCounts& counts, RiddersTableau* tableau, RunControl& run)
{
    // Cleared first, so a throw or a rejected step leaves an empty tableau rather than old rows.
    if (tableau) *tableau = {};
    return Run([&](Extended t) { return Evaluate(f, t, counts, run); }, x, h, tolerance, c, counts.MaxRows,
               tableau);
}

Extended DerivadaRiddersOrdem(const RiddersFunction& f, int64_t k, Extended x, Extended h, Extended tolerance,
                              Extended c, RiddersCounts& counts, RunControl& run)
{
    // Costs multiply with the order: a run of 4 rows makes 8 calls, so order 3 with 4 rows at each
    // level evaluates f 512 times.
    if (k <= 1) return DerivadaRidders(f, x, h, tolerance, c, counts, nullptr, run);
    return Run([&](Extended t) { return DerivadaRiddersOrdem(f, k - 1, t, h, tolerance, c, counts, run); }, x, h,
               tolerance, c, counts.MaxRows, nullptr);
}
