#include "CotesExact.h"

namespace cotes {

std::vector<mpq_class> Weights(Kind kind, int n)
{
    const int first = FirstPoint(kind);
    const int m = n - first + 1;  // number of points
    const mpz_class b = Length(kind, n);

    // Q(t) = prod over the points p of (t - p); q[k] is the coefficient of t^k.
    std::vector<mpz_class> q(m + 1);
    q[0] = 1;
    for (int p = first, deg = 0; p <= n; ++p, ++deg) {
        for (int k = deg + 1; k >= 1; --k) q[k] = q[k - 1] - p * q[k];
        q[0] *= -p;
    }

    // Integral over [0, b] of t^k is b^(k+1) / (k+1) = B[k] / lcm, B[k] integer.
    mpz_class lcm = 1;
    for (int k = 1; k <= m; ++k) mpz_lcm_ui(lcm.get_mpz_t(), lcm.get_mpz_t(), k);
    std::vector<mpz_class> B(m);
    mpz_class power = b;
    for (int k = 0; k < m; ++k) {
        B[k] = power * (lcm / (k + 1));
        power *= b;
    }

    std::vector<mpq_class> w;
    w.reserve(m);
    std::vector<mpz_class> r(m);
    for (int i = first; i <= n; ++i) {
        // N_i(t) = Q(t) / (t - i), by synthetic division (exact: i is a root).
        r[m - 1] = q[m];
        for (int k = m - 1; k >= 1; --k) r[k - 1] = q[k] + i * r[k];
        mpz_class integral = 0;
        for (int k = 0; k < m; ++k) integral += r[k] * B[k];
        // N_i(i) = prod over the other points p of (i - p).
        mpz_class at = 1;
        for (int p = first; p <= n; ++p)
            if (p != i) at *= i - p;
        mpq_class v(integral, lcm * at);
        v.canonicalize();
        w.push_back(v);
    }
    return w;
}

Normalised Normalise(const std::vector<mpq_class>& weights)
{
    Normalised r;
    mpz_class L = 1;
    for (const mpq_class& w : weights) mpz_lcm(L.get_mpz_t(), L.get_mpz_t(), w.get_den_mpz_t());
    std::vector<mpz_class> scaled;
    mpz_class G = 0;
    for (const mpq_class& w : weights) {
        scaled.push_back(w.get_num() * (L / w.get_den()));
        mpz_gcd(G.get_mpz_t(), G.get_mpz_t(), scaled.back().get_mpz_t());
    }
    for (mpz_class& s : scaled) r.coefficients.push_back(s / G);
    r.numerator = G;
    r.denominator = L;
    return r;
}

}  // namespace cotes
