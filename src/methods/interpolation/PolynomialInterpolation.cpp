#include "methods/interpolation/PolynomialInterpolation.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"
#include <algorithm>

namespace interpolation {

bool LastEqualPair(const std::vector<Extended>& x, int& i, int& j)
{
    bool found = false;
    const int n = static_cast<int>(x.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (x[static_cast<std::size_t>(a)] == x[static_cast<std::size_t>(b)]) {
                i = a + 1;
                j = b + 1;
                found = true;
            }
    return found;
}

bool LastUnorderedPair(const std::vector<Extended>& x, int& i, int& j)
{
    bool found = false;
    const int n = static_cast<int>(x.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (x[static_cast<std::size_t>(b)] <= x[static_cast<std::size_t>(a)]) {
                i = a + 1;
                j = b + 1;
                found = true;
            }
    return found;
}

Extended LagrangeValue(const std::vector<Extended>& x, const std::vector<Extended>& y, Extended u)
{
    return faultguard::Region([&] {
        Extended sum = 0;
        const std::size_t n = x.size();
        for (std::size_t k = 0; k < n; ++k) {
            Extended L = 1;
            for (std::size_t i = 0; i < n; ++i)
                if (i != k) L = (L * (u - x[i])) / (x[k] - x[i]);
            sum = sum + y[k] * L;
        }
        return sum;
    });
}

bool InterpolatingPolynomial(const std::vector<Extended>& x, const std::vector<Extended>& y,
                             DenseSystem& system, std::vector<Extended>& c)
{
    const std::size_t n = x.size();
    system.Reset(n);
    const bool ok = faultguard::Region([&] {
        for (std::size_t i = 0; i < n; ++i) {
            system.B(i) = y[i];
            Extended p = 1;
            for (std::size_t j = 0; j < n; ++j) {
                system.M(i, j) = p;
                p = p * x[i];
            }
        }
        return system.Solve() == DenseSolveStatus::Solved;
    });
    if (ok) c = system.Solution();
    return ok;
}

std::string TermJoint(Extended c, const std::string& formatted)
{
    if (c > 0) return "  +";
    const std::size_t p = formatted.find_first_not_of(' ');
    return (p == std::string::npos || formatted[p] != '-') ? "  +  " : "  ";
}

std::string PolynomialTermsText(const std::vector<Extended>& c)
{
    std::string s;
    bool first = true;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const Extended v = c[k];
        if (v == 0) continue;
        const std::string f = FormataNumero(v);
        if (!first) s += TermJoint(v, f);
        first = false;
        if (k == 0) {
            s += f;
            continue;
        }
        if (v != 1) s += f + "*";
        s += k == 1 ? std::string("X") : "X^" + std::to_string(k);
    }
    return s;
}

bool RationalInterpolant(const std::vector<Extended>& x, const std::vector<Extended>& y, int n, int m,
                         DenseSystem& system, RationalFunction& r)
{
    const std::size_t nn = x.size();
    system.Reset(nn);
    const bool ok = faultguard::Region([&] {
        for (std::size_t j = 0; j < nn; ++j) {
            Extended p = 1;
            for (int k = 0; k <= n; ++k) {
                system.M(j, static_cast<std::size_t>(k)) = p;
                p = p * x[j];
            }
            p = x[j];
            for (int i = 1; i <= m; ++i) {
                system.M(j, static_cast<std::size_t>(n + i)) = p * y[j] * -1;
                p = p * x[j];
            }
            system.B(j) = y[j];
        }
        return system.Solve() == DenseSolveStatus::Solved;
    });
    if (!ok) return false;
    r.P.assign(static_cast<std::size_t>(n) + 1, 0);
    r.Q.assign(static_cast<std::size_t>(m) + 1, 0);
    for (int j = 0; j <= n; ++j) r.P[static_cast<std::size_t>(j)] = system.C(static_cast<std::size_t>(j));
    r.Q[0] = 1;
    for (int j = 1; j <= m; ++j) r.Q[static_cast<std::size_t>(j)] = system.C(static_cast<std::size_t>(n + j));
    return true;
}

void RationalParts(const RationalFunction& r, Extended u, Extended& p, Extended& q)
{
    faultguard::Region([&] {
        p = 0;
        q = 0;
        Extended w = 1;
        const std::size_t top = std::max(r.P.size(), r.Q.size());
        for (std::size_t k = 0; k < top; ++k) {
            if (k < r.P.size()) p = p + r.P[k] * w;
            if (k < r.Q.size()) q = q + r.Q[k] * w;
            w = w * u;
        }
    });
}

void RationalDegrees(int nn, long long& n, long long& m)
{
    if (n < 0) n = 0;
    if (n >= nn) n = nn - 1;
    if (m < 0) m = 0;
    if (m >= nn) m = nn - 1;
    m = nn - n - 1;
}

void DividedDifferences::Reset(const std::vector<Extended>& x, const std::vector<Extended>& y)
{
    n_ = static_cast<int>(x.size());
    d_.assign(static_cast<std::size_t>(n_) * (n_ + 1), 0);
    for (int i = 0; i < n_; ++i) {
        Ref(i, 0) = x[static_cast<std::size_t>(i)];
        Ref(i, 1) = y[static_cast<std::size_t>(i)];
    }
}

Extended DividedDifferences::NewtonValue(int b, int T, Extended u) const
{
    return faultguard::Region([&] {
        Extended sum = 0;
        for (int k = 0; k < T; ++k) {
            Extended w = 1;
            for (int i = 0; i < k; ++i) w = w * (u - At(b - 1 + i, 0));
            sum = sum + w * At(b - 1, k + 1);
        }
        return sum;
    });
}

}  // namespace interpolation
