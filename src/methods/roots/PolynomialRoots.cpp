#include "methods/roots/PolynomialRoots.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include <algorithm>
#include <cmath>

namespace polyroots {

Extended ExtendedEpsilon()
{
    Extended e = 1;
    while (faultguard::Settle(1 + e) > 1) e = e / 2;
    return e;
}

void DividePolynomial(const tPol& a, int m, const tPol& b, int q, tPol& quotient, tPol& remainder)
{
    const size_t length = static_cast<size_t>(m) + 1;
    remainder.assign(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), length)));
    if (remainder.size() < length) remainder.resize(length, 0);
    quotient.assign(std::max(quotient.size(), length), 0);
    for (int k = m - q; k >= 0; --k) {
        quotient[static_cast<size_t>(k)] = remainder[static_cast<size_t>(q + k)] / b[static_cast<size_t>(q)];
        for (int j = q + k - 1; j >= k; --j)
            remainder[static_cast<size_t>(j)] -= quotient[static_cast<size_t>(k)] * b[static_cast<size_t>(j - k)];
    }
    for (int j = q; j <= m; ++j) remainder[static_cast<size_t>(j)] = 0;
}

QuadraticRoots SolveQuadratic(Extended a0, Extended a1, Extended a2)
{
    const Extended d = a1 * a1 - (a2 * 4) * a0;
    const Extended c = -a1 / (2 * a2);
    QuadraticRoots r;
    if (d == 0) {
        r.First = {c, 0};
        r.Second = {c, 0};
        return r;
    }
    const Extended middle = a1 / (2 * a2);
    const Extended t = middle * middle - a0 / a2;
    if (d > 0) {
        r.First = {c + std::sqrt(t), 0};
        r.Second = {c - std::sqrt(t), 0};
    } else {
        r.First = {c, std::sqrt(-t)};
        r.Second = {c, -std::sqrt(-t)};
    }
    return r;
}

TComplexo ResidualAt(const tPol& a, TComplexo z)
{
    if (a.empty()) return {};
    const Extended x = z.Re, y = z.Im;
    Extended s = a.back(), t = 0;
    for (size_t k = a.size() - 1; k-- > 0;) {
        const Extended s1 = x * s - y * t + a[k];
        const Extended t1 = x * t + y * s;
        s = s1;
        t = t1;
    }
    return {s, t};
}

TComplexo ResidualAt(const std::vector<TComplexo>& leadingFirst, TComplexo z)
{
    if (leadingFirst.empty()) return {};
    TComplexo s = leadingFirst[0];
    for (size_t k = 1; k < leadingFirst.size(); ++k) s = s * z + leadingFirst[k];
    return s;
}

std::string ResidualText(TComplexo s, const std::function<std::string(Extended)>& number)
{
    std::string r = number(s.Re);
    if (s.Im >= 0) r += "+";
    r += number(s.Im);
    r += "i   |";
    r += number(DirectModulus(s));
    r += "|";
    return r;
}

// ---- Bairstow ----------------------------------------------------------

namespace {

// The arrays of one Bairstow run, all of n + 1 elements.
struct BairstowWork {
    tPol quotient1, rest1, quotient2, rest2, divisor;
};

bool Converged(Extended delta, Extended value, Extended eps)
{
    return std::fabs(delta) <= eps * ExtendedMath::Ln(std::fabs(value) + 1) || std::fabs(value) < eps;
}

// A quadratic factor x^2 + u·x + v of p (degree m >= 3). The run pumps
// before every start (and every kRunCadence passes), and leaves there by
// RunStopped when stopped.
void FindFactor(const tPol& p, int m, Extended eps, Extended& u, Extended& v, BairstowWork& w, long long& passes,
                RunControl& run)
{
    for (long long k = 1;; ++k) {
        run.PumpAndCheck();
        v = 0.5L * static_cast<Extended>(k);
        u = -0.5L * static_cast<Extended>(k);
        int i = 1;
        bool uOk = false, vOk = false;
        do {
            w.divisor[0] = v;
            w.divisor[1] = u;
            w.divisor[2] = 1;
            DividePolynomial(p, m, w.divisor, 2, w.quotient1, w.rest1);
            const Extended b1 = w.rest1[1], b0 = w.rest1[0];
            // The quotient as a polynomial of degree m - 1 whose top coefficient is 0.
            DividePolynomial(w.quotient1, m - 1, w.divisor, 2, w.quotient2, w.rest2);
            const Extended c1 = w.rest2[1], c0 = w.rest2[0];
            const Extended t1 = v * c1;
            const Extended t2 = u * c1 - c0;
            const Extended wq = faultguard::Checked(1 / (-t1 * c1 + c0 * t2));
            const Extended du = (b0 * c1 - b1 * c0) * wq;
            const Extended dv = (-b1 * t1 + b0 * t2) * wq;
            u = u + du;
            v = v + dv;
            ++i;
            faultguard::Check();
            uOk = Converged(du, u, eps);
            vOk = Converged(dv, v, eps);
            if (i % kRunCadence == 0 && run.PumpAndAsk()) {
                passes += i;
                throw RunStopped();
            }
        } while (!(uOk && vOk) && i <= 3000);
        passes += i;
        if (uOk && vOk) return;
    }
}

} // namespace

void BairstowRoots(const tPol& a, Extended eps, RunControl& run, BairstowResult& result)
{
    result = {};
    if (a.size() < 2) return;
    const int n = static_cast<int>(a.size()) - 1;
    tPol work = a;
    BairstowWork w;
    for (tPol* v : {&w.quotient1, &w.rest1, &w.quotient2, &w.rest2, &w.divisor}) v->assign(a.size(), 0);
    Extended u = 0, v = 0;
    faultguard::Begin();
    int m = n;
    while (m >= 1) {
        if (m == 1) {
            result.Roots.push_back({faultguard::Checked(-work[0] / work[1]), 0});
        } else if (m == 2) {
            const QuadraticRoots r = SolveQuadratic(work[0], work[1], work[2]);
            faultguard::Check();
            result.Roots.push_back(r.First);
            result.Roots.push_back(r.Second);
        } else {
            FindFactor(work, m, eps, u, v, w, result.Passes, run);
            const QuadraticRoots r = SolveQuadratic(v, u, 1);
            faultguard::Check();
            result.Roots.push_back(r.First);
            result.Roots.push_back(r.Second);
            w.divisor[0] = v;
            w.divisor[1] = u;
            w.divisor[2] = 1;
            DividePolynomial(work, m, w.divisor, 2, w.quotient1, w.rest1);
            faultguard::Check();
            work = w.quotient1;
            work[static_cast<size_t>(m - 1)] = 0;
            work[static_cast<size_t>(m)] = 0;
            std::fill(w.quotient1.begin(), w.quotient1.end(), 0);
        }
        m -= 2;
    }
}

// ---- Newton with deflation ------------------------------------------------

namespace {

// The stored parts of an accepted root made exact where one part is
// negligible beside the other; returns the part pair the next start is
// built from (x replaced by e when |x| <= e).
void CleanRoot(TComplexo& root, Extended e, Extended& x, Extended& y, Extended& t)
{
    x = root.Re;
    if (std::fabs(x) <= e) x = e;
    y = root.Im;
    t = std::fabs(y / x);
}

} // namespace

void NewtonRoots(std::vector<TComplexo> a, RunControl& run, NewtonResult& result)
{
    result = {};
    if (a.size() < 2) return;
    const int n = static_cast<int>(a.size()) - 1;
    const Extended e = ExtendedEpsilon();
    // B and D of the two Horner passes, index 0 the leading coefficient.
    std::vector<TComplexo> b(a.size()), d(a.size());
    b[0] = a[0];
    d[0] = a[0];
    result.Roots.reserve(static_cast<size_t>(n));
    faultguard::Begin();
    TComplexo z{1, 1};
    int m = n;
    long long totalIterations = 0;
    bool failed = false, stopped = false;
    while (m > 1) {
        const int r = n - m + 1;
        int iterations = 0, small = 0;
        TComplexo w = z;
        bool accepted = false;
        for (;;) {
            for (int k = 1; k <= m; ++k) b[static_cast<size_t>(k)] = w * b[static_cast<size_t>(k - 1)] + a[static_cast<size_t>(k)];
            for (int k = 1; k < m; ++k) d[static_cast<size_t>(k)] = w * d[static_cast<size_t>(k - 1)] + b[static_cast<size_t>(k)];
            const TComplexo p = b[static_cast<size_t>(m)];
            const TComplexo dp = d[static_cast<size_t>(m - 1)];
            const Extended q = dp.Re * dp.Re + dp.Im * dp.Im;
            const Extended dx = faultguard::Checked(-(p.Re * dp.Re + p.Im * dp.Im) / q);
            const Extended dy = faultguard::Checked(-(p.Im * dp.Re - p.Re * dp.Im) / q);
            const TComplexo fresh{w.Re + dx, w.Im + dy};
            const Extended relative = (std::fabs(dx) + std::fabs(dy)) / (std::fabs(fresh.Re) + std::fabs(fresh.Im));
            faultguard::Check();
            ++iterations;
            w = fresh;
            if (++totalIterations % kRootIterationCadence == 0 && run.PumpAndAsk()) {
                stopped = true;
                break;
            }
            if (relative < 0.01L) {
                if (++small > 250) {
                    accepted = true;
                    break;
                }
            } else if (iterations > 1000) {
                break;
            }
        }
        if (stopped) break;
        if (!accepted) {
            result.ErrorIndex = r;
            failed = true;
            break;
        }
        TComplexo root = w;
        Extended x, y, t;
        CleanRoot(root, e, x, y, t);
        if (t < 0.1L) {
            if (t <= e) root.Im = 0;
            z = {x + y, x - y};
        } else {
            if (t * e > 1) root.Re = 0;
            z = {x, y};
        }
        faultguard::Check();
        result.Roots.push_back(root);
        // Deflation by the quotient of the last Horner pass.
        for (int k = 1; k < m; ++k) a[static_cast<size_t>(k)] = b[static_cast<size_t>(k)];
        --m;
        if (run.PumpAndAsk()) {
            stopped = true;
            break;
        }
    }
    if (!failed && !stopped) {
        const TComplexo a1 = a[0], a2 = a[1];
        const Extended q = a1.Re * a1.Re + a1.Im * a1.Im;
        TComplexo root{-(a1.Re * a2.Re + a1.Im * a2.Im) / q, (a1.Im * a2.Re - a1.Re * a2.Im) / q};
        Extended x, y, t;
        CleanRoot(root, e, x, y, t);
        if (t * e > 1) root.Re = 0;
        if (t <= e) root.Im = 0;
        faultguard::Check();
        result.Roots.push_back(root);
    }
    // Insertion by increasing squared modulus; equal moduli keep their order.
    std::vector<TComplexo>& v = result.Roots;
    for (size_t i = 1; i < v.size(); ++i) {
        const TComplexo c = v[i];
        const Extended mc = c.Re * c.Re + c.Im * c.Im;
        size_t j = i;
        while (j > 0 && v[j - 1].Re * v[j - 1].Re + v[j - 1].Im * v[j - 1].Im > mc) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = c;
    }
    if (stopped) throw RunStopped();
}

// ---- Laguerre ----------------------------------------------------------

Extended LaguerreMinimumError() { return 2 * ExtendedEpsilon(); }

Extended LaguerreModulus(TComplexo z) { return Hipotenusa(z.Re, z.Im); }

namespace {

// u / v by the conjugate, each part divided by the squared modulus of v.
TComplexo PlainQuotient(TComplexo u, TComplexo v)
{
    const Extended q = v.Re * v.Re + v.Im * v.Im;
    return {(u.Re * v.Re + u.Im * v.Im) / q, (u.Im * v.Re - u.Re * v.Im) / q};
}

// The same quotient refused (false, `destination` unchanged) when the squared
// modulus of v is below 1e-12.
bool GuardedQuotient(TComplexo u, TComplexo v, TComplexo& destination)
{
    const Extended q = v.Re * v.Re + v.Im * v.Im;
    if (q < 1e-12L) return false;
    destination = {(u.Re * v.Re + u.Im * v.Im) / q, (u.Im * v.Re - u.Re * v.Im) / q};
    return true;
}

// True when c is a root of the polynomial a (degree m) to within `tolerance`
// relative to the size of its terms: |P(c)| <= tolerance·Σ|a(k)|·|c|^(m-k).
bool IsRootOf(const std::vector<TComplexo>& a, int m, TComplexo c, Extended tolerance)
{
    TComplexo p = a[0];
    Extended scale = LaguerreModulus(a[0]);
    const Extended mc = LaguerreModulus(c);
    for (int k = 1; k <= m; ++k) {
        p = c * p + a[static_cast<size_t>(k)];
        scale = mc * scale + LaguerreModulus(a[static_cast<size_t>(k)]);
    }
    return LaguerreModulus(p) <= tolerance * scale;
}

} // namespace

void LaguerreRoots(std::vector<TComplexo> a, long long iterMax, Extended minError, Extended maxError,
                   RunControl& run, LaguerreResult& result)
{
    result = {};
    if (a.size() < 2) return;
    const int n = static_cast<int>(a.size()) - 1;
    if (!(minError > 0)) minError = LaguerreMinimumError();
    // Root positions 0..n; position 0 is the start of the first search.
    std::vector<TComplexo> roots(a.size());
    std::vector<TComplexo> w0(a.size()), w1(a.size()), w2(a.size());
    w0[0] = w1[0] = w2[0] = a[0];
    auto ends = [&](bool converged) {
        result.Converged = converged;
        if (converged) result.Roots.assign(roots.begin() + 1, roots.end());
    };
    faultguard::Begin();
    int m = n;
    if (m == 1) {
        roots[1] = -PlainQuotient(a[1], a[0]);
        faultguard::Check();
        ends(true);
        return;
    }
    TComplexo z = roots[0];
    long long rounds = 0;
    for (;;) {
        long long iterations = 0;
        Extended tolerance = minError;
        const Extended me = static_cast<Extended>(m);
        TComplexo fresh;
        for (;;) {
            if (++rounds % kRootIterationCadence == 0) run.PumpAndCheck(rounds);
            for (int k = 1; k <= m; ++k) {
                const size_t i = static_cast<size_t>(k);
                w0[i] = z * w0[i - 1] + a[i];
                if (k <= m - 1) w1[i] = z * w1[i - 1] + w0[i];
                if (k <= m - 2) w2[i] = z * w2[i - 1] + w1[i];
            }
            const TComplexo p = w0[static_cast<size_t>(m)];
            const TComplexo p1 = w1[static_cast<size_t>(m - 1)];
            const TComplexo p2 = 2 * w2[static_cast<size_t>(m - 2)];
            const TComplexo g = (me - 1) * p1;
            const TComplexo dd = g * g - ((me * (me - 1)) * p) * p2;
            faultguard::Check();
            if (LaguerreModulus(dd) == 0) {
                // A multiple root shared by every remaining factor: taken only
                // when it is one of the current polynomial.
                const TComplexo c = -PlainQuotient(a[1], me * a[0]);
                faultguard::Check();
                if (IsRootOf(a, m, c, tolerance)) {
                    for (int k = m; k >= 1; --k) roots[static_cast<size_t>(k)] = c;
                    faultguard::Check();
                    ends(true);
                    return;
                }
            }
            const TComplexo s = RaizComplexa(dd);
            TComplexo denominator;
            if (LaguerreModulus(p1) == 0) {
                denominator = s;
            } else {
                const TComplexo plus = p1 + s, minus = p1 - s;
                denominator = LaguerreModulus(plus) >= LaguerreModulus(minus) ? plus : minus;
            }
            if (LaguerreModulus(denominator) == 0) {
                z = z + TComplexo{0.1L, 0.1L};
                continue;
            }
            ++iterations;
            ++result.Iterations;
            TComplexo step{me, 0};
            GuardedQuotient(TComplexo{me, 0} * p, denominator, step);
            fresh = z - step;
            const Extended change = LaguerreModulus(fresh - z);
            z = fresh;
            faultguard::Check();
            if (change < tolerance * LaguerreModulus(fresh)) break;
            if (iterations > iterMax) {
                tolerance = tolerance * 10;
                iterations = 0;
                if (!(maxError > tolerance)) {
                    ends(false);
                    return;
                }
            }
        }
        roots[static_cast<size_t>(m)] = fresh;
        --m;
        if (m == 1) {
            roots[1] = -PlainQuotient(w0[1], w0[0]);
            faultguard::Check();
            ends(true);
            return;
        }
        for (int k = 0; k <= m; ++k) a[static_cast<size_t>(k)] = w0[static_cast<size_t>(k)];
    }
}

} // namespace polyroots
