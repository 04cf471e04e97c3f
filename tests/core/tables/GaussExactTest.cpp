// Every Gauss-Legendre entry is the Extended number nearest to the exact node
// or weight. A node is proved correctly rounded by a change of sign of P_n
// between the two midpoints that bound its rounding interval; a weight is
// compared with its value computed at high precision from the refined root.
#include "GaussFixture.h"
#include "tables/UConstantes.h"
#include <gmpxx.h>
#include <mpfr.h>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPrec = 192;

struct Mp {
    mpfr_t v;
    Mp() { mpfr_init2(v, kPrec); }
    ~Mp() { mpfr_clear(v); }
    operator mpfr_ptr() { return v; }
};

// out = P_n(x); prev = P_(n-1)(x).
void Legendre(int n, mpfr_ptr x, mpfr_ptr out, mpfr_ptr prev)
{
    Mp a, t, u;
    mpfr_set_ui(a, 1, MPFR_RNDN);
    mpfr_set(out, x, MPFR_RNDN);
    for (int k = 2; k <= n; ++k) {
        mpfr_mul(t, x, out, MPFR_RNDN);
        mpfr_mul_ui(t, t, 2 * k - 1, MPFR_RNDN);
        mpfr_mul_ui(u, a, k - 1, MPFR_RNDN);
        mpfr_sub(t, t, u, MPFR_RNDN);
        mpfr_div_ui(t, t, k, MPFR_RNDN);
        mpfr_set(a, out, MPFR_RNDN);
        mpfr_set(out, t, MPFR_RNDN);
    }
    mpfr_set(prev, a, MPFR_RNDN);
}

// Sign of P_n at x, or 0 when the value is too small to be sure of it.
int SignAt(int n, mpfr_ptr x)
{
    Mp p, q;
    Legendre(n, x, p, q);
    if (mpfr_zero_p(p.v) || mpfr_get_exp(p.v) < -(kPrec - 40)) return 0;
    return mpfr_sgn(p.v);
}

long double Round64(mpfr_ptr x)
{
    mpfr_t r;
    mpfr_init2(r, 64);
    mpfr_set(r, x, MPFR_RNDN);
    long double v = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(r);
    return v;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

class GaussExact : public WithGaussTable<::testing::TestWithParam<int>> {};

// Rows 25 (b - 1) + 1 to 25 b; the entries at and right of the middle are
// mirrors, checked bit for bit by the core test.
TEST_P(GaussExact, NodesAndWeightsAreCorrectlyRounded)
{
    const int block = GetParam();
    for (int n = 25 * (block - 1) + 1; n <= 25 * block; ++n) {
        for (int i = 0; i < n / 2; ++i) {
            const long double x = table->RaizGauss(n, i);
            // The two midpoints between x and its neighbours (x < 0).
            Mp lo, hi, step;
            long double below = std::nextafter(x, -2.0L), above = std::nextafter(x, 2.0L);
            mpfr_set_ld(lo, x, MPFR_RNDN);
            mpfr_set_ld(step, below, MPFR_RNDN);
            mpfr_add(lo, lo, step, MPFR_RNDN);
            mpfr_div_2ui(lo, lo, 1, MPFR_RNDN);
            mpfr_set_ld(hi, x, MPFR_RNDN);
            mpfr_set_ld(step, above, MPFR_RNDN);
            mpfr_add(hi, hi, step, MPFR_RNDN);
            mpfr_div_2ui(hi, hi, 1, MPFR_RNDN);
            int sLo = SignAt(n, lo), sHi = SignAt(n, hi);
            ASSERT_TRUE(sLo != 0 && sHi != 0 && sLo != sHi) << "node n = " << n << ", i = " << i;

            // The root, refined from x, and its weight 2 (1 - r^2) / (n P_(n-1)(r))^2.
            Mp r, p, q, d, t;
            mpfr_set_ld(r, x, MPFR_RNDN);
            for (int it = 0; it < 3; ++it) {
                Legendre(n, r, p, q);
                mpfr_mul(d, r, p, MPFR_RNDN);
                mpfr_sub(d, d, q, MPFR_RNDN);
                mpfr_mul_ui(d, d, n, MPFR_RNDN);
                mpfr_sqr(t, r, MPFR_RNDN);
                mpfr_sub_ui(t, t, 1, MPFR_RNDN);
                mpfr_div(d, d, t, MPFR_RNDN);
                mpfr_div(d, p, d, MPFR_RNDN);
                mpfr_sub(r, r, d, MPFR_RNDN);
            }
            Legendre(n, r, p, q);
            mpfr_sqr(t, r, MPFR_RNDN);
            mpfr_ui_sub(t, 1, t, MPFR_RNDN);
            mpfr_mul_2ui(t, t, 1, MPFR_RNDN);
            mpfr_mul_ui(q, q, n, MPFR_RNDN);
            mpfr_sqr(q, q, MPFR_RNDN);
            mpfr_div(t, t, q, MPFR_RNDN);
            ASSERT_TRUE(SameBits(Round64(t), table->PesoGauss(n, i))) << "weight n = " << n << ", i = " << i;
        }
        if (n % 2 == 1) {
            // Middle weight 2 / (n P_(n-1)(0))^2 with P_2m(0) = (-1)^m (2m)! / (4^m (m!)^2).
            int m = n / 2;
            mpz_class f2m, fm;
            mpz_fac_ui(f2m.get_mpz_t(), 2 * m);
            mpz_fac_ui(fm.get_mpz_t(), m);
            mpq_class p0(f2m, (mpz_class(1) << (2 * m)) * fm * fm);
            p0.canonicalize();
            mpq_class w = 2 / (n * n * p0 * p0);
            Mp v;
            mpfr_set_q(v, w.get_mpq_t(), MPFR_RNDN);
            ASSERT_TRUE(SameBits(Round64(v), table->PesoGauss(n, m))) << "middle weight n = " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GaussExact, ::testing::Range(1, 11));

}  // namespace
