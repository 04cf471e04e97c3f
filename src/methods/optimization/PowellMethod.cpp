/*
 * Minimises a function of n variables by repeated searches along lines. MinimizaPowell runs the
 * passes and hands each direction to MinimizaNaReta, which loads base and direction into the
 * shared PowellLine, brackets a minimum with CercaMinimo and narrows it with MinimizaBrent. Those
 * two see only a scalar t, which PowellLine turns into a point for the objective. Every evaluation
 * overwrites the objective's cells, so at the end the result is in p, while the cells hold
 * whichever point was tried last.
 */
#include "methods/optimization/PowellMethod.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <utility>

namespace {

constexpr Extended kGold = 1.618034L;
constexpr Extended kGLimit = 100;
// Least size of the parabola's denominator, so that three points on a straight line (q equal to r)
// do not divide by zero.
constexpr Extended kTiny = 1e-20L;
constexpr Extended kCGold = 0.381966L;
// Absolute part of the tolerance: it keeps the smallest step above zero when the minimum lies at t
// = 0.
constexpr Extended kZeps = 1e-10L;
constexpr int kBrentIterations = 100;
constexpr Extended kLineTolerance = 1e-4L;

// One guarded value.
template <class F>
Extended G(F&& f)
{
    return faultguard::Step(std::forward<F>(f));
}

} // namespace

Extended Maior(Extended a, Extended b) { return b > a ? b : a; }
Extended Menor(Extended a, Extended b) { return b < a ? b : a; }
Extended Sinal(Extended a, Extended b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

Extended PowellLine::operator()(Extended t)
{
    faultguard::Region([&] {
        for (size_t j = 0; j < trial_.size(); ++j) trial_[j] = t * direction[j] + base[j];
    });
    return f_.At(trial_.data());
}

bool CercaMinimo(PowellLine& line, Extended& a, Extended& b, Extended& c, Extended& fa, Extended& fb, Extended& fc)
{
    fa = line(a);
    fb = line(b);
    if (fb > fa) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    // From a to b the line now does not rise. Starting from 0 and 1, c is 2.618034, or -1.618034
    // after a swap.
    c = G([&] { return b + kGold * (b - a); });
    fc = line(c);
    while (fb >= fc) {
        // A line along which the formula keeps one value has no bracket.
        if (fa == fb && fb == fc) return false;
        Extended u, ulim;
        faultguard::Region([&] {
            const Extended r = (b - a) * (fb - fc);
            const Extended q = (b - c) * (fb - fa);
            // u is the vertex of the parabola through a, b and c; ulim caps a jump at 100 times
            // the step from b to c.
            u = b - ((b - c) * q - (b - a) * r) / (2 * Sinal(Maior(std::fabs(q - r), kTiny), q - r));
            ulim = b + kGLimit * (c - b);
        });
        Extended fu;
        if (G([&] { return (b - u) * (u - c); }) > 0) {
            fu = line(u);
            if (fu < fc) {
                a = b;
                fa = fb;
                b = u;
                fb = fu;
                return true;
            }
            if (fu > fb) {
                c = u;
                fc = fu;
                return true;
            }
            u = G([&] { return c + kGold * (c - b); });
            fu = line(u);
        } else if (G([&] { return (c - u) * (u - ulim); }) > 0) {
            fu = line(u);
            if (fu < fc) {
                // Still falling at u: the points move on by one and a further golden step is tried
                // before the common shift below.
                b = c;
                c = u;
                u = G([&] { return c + kGold * (c - b); });
                fb = fc;
                fc = fu;
                fu = line(u);
            }
        } else if (G([&] { return (u - ulim) * (ulim - c); }) >= 0) {
            u = ulim;
            fu = line(u);
        } else {
            u = G([&] { return c + kGold * (c - b); });
            fu = line(u);
        }
        // The oldest point is dropped, which keeps fa >= fb for the next round.
        a = b;
        b = c;
        c = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }
    return true;
}

Extended MinimizaBrent(PowellLine& line, Extended a, Extended b, Extended c, Extended tol, Extended& xmin)
{
    Extended lo = Menor(a, c), hi = Maior(a, c);
    Extended x = b, w = b, v = b;
    Extended fx = line(x);
    Extended fw = fx, fv = fx;
    Extended e = 0, d = 0;
    for (int iter = 0; iter < kBrentIterations; ++iter) {
        Extended xm, tol1, tol2;
        faultguard::Region([&] {
            xm = (lo + hi) / 2;
            tol1 = tol * std::fabs(x) + kZeps;
            tol2 = 2 * tol1;
        });
        const Extended distance = G([&] { return std::fabs(x - xm); });
        // The test amounts to both ends of the bracket lying within tol2 of x, since |x - xm| plus
        // half the width is the distance to the farther end.
        if (distance <= G([&] { return tol2 - (hi - lo) / 2; })) {
            xmin = x;
            return fx;
        }
        bool golden = true;
        if (std::fabs(e) > tol1) {
            faultguard::Region([&] {
                const Extended r = (x - w) * (fx - fv);
                Extended q = (x - v) * (fx - fw);
                Extended p = (x - v) * q - (x - w) * r;
                q = 2 * (q - r);
                if (q > 0) p = -p;
                q = std::fabs(q);
                const Extended etemp = e;
                e = d;
                // The parabolic step is refused when it is not shorter than half the step before
                // last, or would leave the bracket; a golden step then replaces it.
                if (!(std::fabs(p) >= std::fabs(q * etemp / 2) || p <= q * (lo - x) || p >= q * (hi - x))) {
                    d = p / q;
                    const Extended u = x + d;
                    if (u - lo < tol2 || hi - u < tol2) d = Sinal(tol1, xm - x);
                    golden = false;
                }
            });
        }
        if (golden) {
            faultguard::Region([&] {
                e = x >= xm ? lo - x : hi - x;
                d = kCGold * e;
            });
        }
        // A trial keeps at least tol1 away from x, since a smaller step is below the accuracy
        // asked for.
        const Extended u = G([&] { return std::fabs(d) >= tol1 ? x + d : x + Sinal(tol1, d); });
        const Extended fu = line(u);
        if (fu <= fx) {
            if (u >= x)
                lo = x;
            else
                hi = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            if (u < x)
                lo = u;
            else
                hi = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    line.Notify(" Brent excedeu a máxima iteração.");
    xmin = x;
    return fx;
}

void MinimizaNaReta(PowellLine& line, std::vector<Extended>& p, std::vector<Extended>& d, Extended& fret)
{
    line.base = p;
    line.direction = d;
    Extended a = 0, b = 1, c = 0, fa = 0, fb = 0, fc = 0, xmin = 0;
    if (CercaMinimo(line, a, b, c, fa, fb, fc))
        fret = MinimizaBrent(line, a, b, c, kLineTolerance, xmin);
    else
        fret = line(0);   // a flat line: the point stays
    faultguard::Region([&] {
        for (size_t j = 0; j < p.size(); ++j) {
            d[j] = xmin * d[j];
            p[j] = p[j] + d[j];
        }
    });
}

PowellResult MinimizaPowell(PointObjective& f, std::vector<Extended>& p, std::vector<std::vector<Extended>>& m,
                            Extended ftol, int limit)
{
    const size_t n = p.size();
    PowellLine line(f, static_cast<int>(n));
    std::vector<Extended> pt = p, ptt(n), xit(n);
    PowellResult res;
    Extended fret = f.At(p.data());
    int iter = 0;
    for (;;) {
        ++iter;
        const Extended fp = fret;
        int ibig = -1;
        Extended del = 0;
        for (size_t i = 0; i < n; ++i) {
            // A copy, because MinimizaNaReta overwrites it with the step taken and m must keep the
            // direction.
            xit = m[i];
            const Extended fptt = fret;
            MinimizaNaReta(line, p, xit, fret);
            const Extended drop = G([&] { return std::fabs(fptt - fret); });
            if (drop > del) {
                del = drop;
                ibig = static_cast<int>(i);
            }
        }
        const bool converged = faultguard::Region(
            [&] { return 2 * std::fabs(fp - fret) <= ftol * (std::fabs(fp) + std::fabs(fret)); });
        if (converged) break;
        if (iter == limit) {
            f.Notify(" Powell excedeu máxima iteração.");
            break;
        }
        faultguard::Region([&] {
            for (size_t j = 0; j < n; ++j) {
                // ptt lies as far beyond the pass's end as the start lies before it: from 1 to 3,
                // it is 5.
                ptt[j] = 2 * p[j] - pt[j];
                xit[j] = p[j] - pt[j];
                pt[j] = p[j];
            }
        });
        const Extended fptt = f.At(ptt.data());
        if (fptt < fp) {
            const Extended t = G([&] {
                // The new direction is taken only when t < 0. With fp = 10, fret = 4, fptt = 3 and
                // del = 5, t = 2*5*1 - 5*49 = -235 and it is; with del = 2, t = 2*5*16 - 2*49 = 62
                // and the old set stays.
                const Extended a = fp - fret - del, b = fp - fptt;
                return 2 * (fp - 2 * fret + fptt) * a * a - del * b * b;
            });
            if (t < 0) {
                MinimizaNaReta(line, p, xit, fret);
                // By now xit is the step taken along the displacement, not the displacement
                // itself.
                if (ibig >= 0) m[static_cast<size_t>(ibig)] = xit;
            }
        }
    }
    res.Iterations = iter;
    res.Value = fret;
    return res;
}
