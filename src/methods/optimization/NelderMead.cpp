/*
 * Minimises f by moving a simplex of n + 1 vertices, updating the caller's arrays in place. Each
 * pass ranks the vertices, tests the spread of their values, then replaces the worst by a
 * reflected, expanded or contracted point, or shrinks the simplex towards the best.
 */
#include "methods/optimization/NelderMead.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <stdexcept>

int MinimizaNelderMead(PointObjective& f, std::vector<Extended>& vertices, std::vector<Extended>& values, int n,
                       int limit, Extended tolerance, const NelderMeadCoefficients& k)
{
    // Vertex i occupies n consecutive entries from i * n, so vertices needs (n + 1) * n entries.
    // The n + 1 values must be computed before the call, as they are ranked before f is first
    // evaluated.
    if (n < 1) throw std::logic_error("MinimizaNelderMead: n < 1");
    const size_t un = static_cast<size_t>(n);
    Extended* v = vertices.data();
    Extended* y = values.data();
    auto vertex = [&](int i) { return v + static_cast<size_t>(i) * un; };
    // The work vectors, once per run.
    std::vector<Extended> c(un), r(un), t(un);
    const Extended alpha = k.Reflexao, gamma = k.Expansao, beta = k.Contracao, delta = k.Encolhimento;

    int passes = 0;
    for (;;) {
        int best = 0, worst, second;
        if (y[0] > y[1]) {
            worst = 0;
            second = 1;
        } else {
            worst = 1;
            second = 0;
        }
        // Values {3, 1, 2} give worst 0, best 1 and second 2. Without the test against worst, the
        // worst vertex could also become second.
        for (int i = 0; i <= n; ++i) {
            if (y[i] < y[best]) best = i;
            if (y[i] > y[worst]) {
                second = worst;
                worst = i;
            } else if (y[i] > y[second] && i != worst) {
                second = i;
            }
        }
        const Extended num = faultguard::Step([&] { return 2 * std::fabs(y[worst] - y[best]); });
        const Extended den = faultguard::Step([&] { return std::fabs(y[worst]) + std::fabs(y[best]); });
        const Extended spread = faultguard::Quotient(num, den);
        // Values 3 and 1 give a spread of 4 / 4 = 1. This test precedes the limit, so a tight
        // simplex returns 0 passes even with limit 0.
        if (spread < tolerance) return passes;
        if (passes == limit) return passes;
        ++passes;

        Extended* w = vertex(worst);
        const Extended* b = vertex(best);
        faultguard::Region([&] {
            for (size_t j = 0; j < un; ++j) {
                Extended s = 0;
                for (int i = 0; i <= n; ++i)
                    if (i != worst) s += vertex(i)[j];
                c[j] = s / static_cast<Extended>(n);
                r[j] = (1 + alpha) * c[j] - alpha * w[j];
            }
        });
        const Extended fr = f.At(r.data());
        auto replaceWorst = [&](const std::vector<Extended>& p, Extended fp) {
            for (size_t j = 0; j < un; ++j) w[j] = p[j];
            y[worst] = fp;
        };

        if (fr <= y[best]) {
            faultguard::Region([&] {
                for (size_t j = 0; j < un; ++j) t[j] = gamma * r[j] + (1 - gamma) * c[j];
            });
            const Extended fe = f.At(t.data());
            if (fe < y[best])
                replaceWorst(t, fe);
            else
                replaceWorst(r, fr);
            continue;
        }
        if (fr < y[second]) {
            replaceWorst(r, fr);
            continue;
        }
        // Since w points into the simplex, an accepted reflection becomes the point contracted
        // below, and ft must then beat fr.
        if (fr < y[worst]) replaceWorst(r, fr);
        faultguard::Region([&] {
            for (size_t j = 0; j < un; ++j) t[j] = beta * w[j] + (1 - beta) * c[j];
        });
        const Extended ft = f.At(t.data());
        if (ft < y[worst]) {
            replaceWorst(t, ft);
            continue;
        }
        for (int i = 0; i <= n; ++i) {
            // The best vertex is the fixed centre of the shrink. With delta 0.5, a coordinate 3
            // against a best of 1 moves to 2.
            if (i == best) continue;
            Extended* p = vertex(i);
            faultguard::Region([&] {
                for (size_t j = 0; j < un; ++j) p[j] = b[j] + delta * (p[j] - b[j]);
            });
            y[i] = f.At(p);
        }
    }
}
