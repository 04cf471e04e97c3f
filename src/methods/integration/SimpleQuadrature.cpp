/*
 * Computes single integrals in three separate ways, each calling f through a FunctionRef.
 * Richardson sums two point sets and then combines their integrals; Romberg needs Inicia once and
 * then Iterate until it reports convergence; Gauss adds up sub-intervals in one call. The
 * Richardson and Gauss sums hand every point to a listener as they go, and intermediate results
 * pass through Finite or Quotient.
 */
#include "methods/integration/SimpleQuadrature.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "tables/UConstantes.h"
#include <cmath>

using faultguard::Finite;
using faultguard::Quotient;

void CompleteSecondSet(Extended xi, Extended xf, Extended& n1, Extended& h1, Extended& n2, Extended& h2)
{
    faultguard::Region([&] {
        if (n1 < 2) n1 = 2;
        // h1 is always replaced, whatever was passed in. From 0 to 1 with n1 = 5 it is 0.25, and a
        // missing second set becomes n2 = 9, h2 = 0.125.
        h1 = (xf - xi) / (n1 - 1);
        if (n2 < 2 && h2 == 0) {
            n2 = 2 * (n1 - 1) + 1;
            h2 = (xf - xi) / (n2 - 1);
        }
        // Reached with n2 < 2 only when h2 is not 0. The given step is kept even if it does not
        // divide the interval: length 1 and h2 = 0.3 give n2 = 4.
        if (n2 < 2) n2 = static_cast<Extended>(RoundToInt64(std::fabs(Quotient(xf - xi, h2)))) + 1;
        if (h2 == 0) h2 = Quotient(xf - xi, n2 - 1);
    });
}

bool ProposeN2(Extended n1, Extended n2, Extended h2, Extended& proposed)
{
    if (!(n1 > 2 && n2 < 2 && h2 == 0)) return false;
    proposed = 2 * (n1 - 1) + 1;
    return true;
}

bool RichardsonWithSimpson(int64_t N1, int64_t N2)
{
    // Simpson's rule needs an even number of sub-intervals: 5 and 9 points pass, 4 and 7 do not.
    // The test above 2 shuts out a single point, whose 0 sub-intervals count as even.
    return (N1 - 1) % 2 == 0 && N1 > 2 && (N2 - 1) % 2 == 0 && N2 > 2;
}

RichardsonSet RichardsonSetSum(int64_t N, Extended xi, Extended xf, FunctionRef f,
                                       RichardsonPoints& points)
{
    const Extended h = Quotient(xf - xi, static_cast<Extended>(N - 1));
    Extended st = 0, ss = 0;
    for (int64_t i = 1; i <= N; ++i) {
        const Extended x = Finite(xi + static_cast<Extended>(i - 1) * h);
        const Extended y = f(x);
        const bool end = i == 1 || i == N;
        const int tw = end ? 1 : 2;
        // For N = 5 the Simpson weights are 1 4 2 4 1 and the trapezoid weights 1 2 2 2 1; both
        // sums share one evaluation of f per point.
        const int sw = end ? 1 : ((i - 1) % 2 ? 4 : 2);
        points.Point(i, x, y, tw, sw);
        st = Finite(st + tw * y);
        ss = Finite(ss + sw * y);
    }
    return {Finite(h * st / 2), Finite(h * ss / 3)};
}

Extended ExtrapolateRichardson(Extended I1, Extended I2, int64_t N1, int64_t N2, int p)
{
    const Extended r = Quotient(static_cast<Extended>(N2 - 1), static_cast<Extended>(N1 - 1));
    const Extended r2 = r * r;
    // Any p other than 4 counts as 2. With r = 2, I1 = 1.10 and I2 = 1.04 the result is 1.04 +
    // 0.06 / (1 - 4) = 1.02.
    const Extended rp = p == 4 ? r2 * r2 : r2;
    return Finite(I2 + Quotient(Finite(I1 - I2), Finite(1 - rp)));
}

RombergRun::RombergRun(Extended a, Extended b, Extended tolerance, FunctionRef f, RunControl& run)
    : a_(a), b_(b), tol_(tolerance), f_(f), run_(run)
{
}

// Sums the inner points alone and takes the ends from fa_ and fb_, so Inicia must have set them.
// For m = 1 the loop does not run.
Extended RombergRun::Trapezoid(int64_t m)
{
    const Extended h = Quotient(b_ - a_, static_cast<Extended>(m));
    Extended x = a_, s = 0;
    for (int64_t i = 1; i < m; ++i) {
        x = x + h;
        s = Finite(s + f_(x));
        ++evaluations_;
        if (i % kRunCadence == 0) run_.PumpAndCheck(evaluations_);
    }
    return Finite(h * ((fa_ + fb_) / 2 + s));
}

void RombergRun::Inicia()
{
    fa_ = f_(a_);
    fb_ = f_(b_);
    evaluations_ = 2;
    R_.assign(1, std::vector<Extended>(1, 0));
    k_ = 0;
    R_[0][0] = Trapezoid(1);
}

RombergRun::Step RombergRun::Iterate()
{
    const int k = k_ + 1;
    if (k > kMaxIterations) throw ERangeError();
    const int64_t m = int64_t{1} << k;
    // Comes before any change to R_ and k_, so a stop thrown from inside leaves the table whole.
    const Extended t = Trapezoid(m);
    for (auto& row : R_) row.resize(static_cast<size_t>(k + 1), 0);
    R_.resize(static_cast<size_t>(k + 1), std::vector<Extended>(static_cast<size_t>(k + 1), 0));
    R_[0][static_cast<size_t>(k)] = t;
    Extended four = 1;
    // Each level uses the one just computed, so j must rise. With T(1) = 0.5 and T(2) = 0.375,
    // R[1][0] = (4 * 0.375 - 0.5) / 3 = 1/3.
    for (int j = 1; j <= k; ++j) {
        four *= 4;
        const size_t i = static_cast<size_t>(k - j);
        R_[static_cast<size_t>(j)][i] =
            Finite((four * R_[static_cast<size_t>(j - 1)][i + 1] - R_[static_cast<size_t>(j - 1)][i]) / (four - 1));
    }
    k_ = k;
    const Extended latest = R_[static_cast<size_t>(k)][0];
    const Extended old = R_[static_cast<size_t>(k - 1)][0];
    changeIsInfinite_ = false;
    // A relative change from 0 cannot be divided out, so the flag stands in for it and blocks
    // convergence.
    if (old == 0) {
        change_ = 0;
        changeIsInfinite_ = latest != 0;
    } else {
        change_ = Finite(std::fabs((latest - old) / old) * 100);
    }
    if (!changeIsInfinite_ && change_ <= tol_) return Step::Converged;
    return Step::Continue;
}

Extended GaussQuadrature(const TConstantes& table, int m, int64_t N, Extended xi, Extended xf,
                         FunctionRef f, GaussPoints& points)
{
    Extended I = 0;
    const Extended step = Quotient(xf - xi, static_cast<Extended>(N));
    int64_t r = 1;
    for (int64_t k = 1; k <= N; ++k) {
        // Each right end is computed from xi afresh, so rounding does not build up over the
        // sub-intervals.
        const Extended R = xi + static_cast<Extended>(k) * step;
        const Extended L = R - step;
        const Extended half = (R - L) / 2;
        const Extended centre = (R + L) / 2;
        Extended S = 0;
        for (int j = 0; j < m; ++j) {
            const Extended z = table.RaizGauss(m, j);
            // Maps the standard node from [-1, 1]: z = -1 would give L and z = 1 would give R. The
            // factor `half` on S below belongs to the same change of variable.
            const Extended x = z * half + centre;
            const Extended y = f(x);
            const Extended w = table.PesoGauss(m, j);
            points.Point(r, x, y, L, R, z, w);
            S = Finite(w * y + S);
            ++r;
        }
        I = Finite(S * half + I);
    }
    return I;
}
