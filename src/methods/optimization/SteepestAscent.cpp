/*
 * Each pass of the main loop judges the last trial step by f1, f2 and f3, keeps it or takes it
 * back, estimates g around the point kept and makes the next trial step. The lambdas share h, g,
 * length and the cells by reference, so norm() has to run after g changes and before advance()
 * divides by length. A step must beat f2 to be kept.
 */
#include "methods/optimization/SteepestAscent.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <stdexcept>
#include <vector>

int MaximizaGradiente(PointObjective& f, Extended step, int limit, Extended tolerance)
{
    const int n = f.N();
    if (n < 1) throw std::logic_error("MaximizaGradiente: n < 1");
    const size_t un = static_cast<size_t>(n);
    Extended* x = f.Cells();
    std::vector<Extended> previous(un), g(un);
    Extended h = step;
    Extended length = 1;
    Extended f1 = 0, f2 = 0, f3 = 0;

    auto norm = [&] {
        return faultguard::Step([&] {
            Extended s = 0;
            for (size_t k = 0; k < un; ++k) s += g[k] * g[k];
            return ExtendedMath::Sqrt(s);
        });
    };
    // previous := X; X := X + h G / length; f3 := f(X).
    auto advance = [&] {
        faultguard::Region([&] {
            for (size_t k = 0; k < un; ++k) {
                previous[k] = x[k];
                x[k] = x[k] + h * g[k] / length;
            }
        });
        f3 = f.Current();
    };

    const Extended unit = faultguard::Step([&] { return 1 / ExtendedMath::Sqrt(static_cast<Extended>(n)); });
    for (size_t k = 0; k < un; ++k) g[k] = unit;
    Extended* history[] = {&f1, &f2, &f3};
    // No gradient exists yet, so the first three steps follow the diagonal: for n = 4 each
    // component is 0.5 and the length 1.
    for (Extended* slot : history) {
        *slot = f.Current();
        length = norm();
        advance();
    }

    int count = 0;
    for (;;) {
        const Extended change = faultguard::Step([&] { return f2 - f1; });
        if (std::fabs(change) >= 1e-15L) {
            const Extended ratio = faultguard::Step([&] { return (f3 - f2) / change; });
            // Values 1, 2, 4 give ratio 2 and h grows; falling values 4, 3, 2 also give a positive
            // ratio, and with the halving below h ends at 0.6 of its size.
            if (ratio > 0) h = faultguard::Step([&] { return 1.2L * h; });
        }
        if (f3 < f2) h = faultguard::Step([&] { return h / 2; });
        if (f3 > f2) {
            f1 = f2;
            f2 = f3;
        } else {
            for (size_t k = 0; k < un; ++k) x[k] = previous[k];
        }
        f3 = f.Current();

        for (size_t k = 0; k < un; ++k) {
            const Extended kept = x[k];
            // The probe is half the last step's component, so it needs the old g[k] and the old
            // length; length is therefore renewed only after the loop.
            Extended d = faultguard::Step([&] { return h * g[k] / (2 * length); });
            x[k] = faultguard::Step([&] { return x[k] + d; });
            const Extended fk = f.Current();
            if (d == 0) d = 1e-12L;
            g[k] = faultguard::Step([&] { return (fk - f3) / d; });
            // A zero component would make every later probe of this variable zero too, and it
            // would never move again.
            if (g[k] == 0) g[k] = 1e-5L;
            x[k] = kept;
        }
        length = norm();
        if (length == 0) return count;

        advance();
        ++count;
        if (count >= limit) return count;
        if (faultguard::Step([&] { return std::fabs(f3 - f2); }) < tolerance) return count;
    }
}
