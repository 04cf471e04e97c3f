// The Newton-Cotes tables against exact rational arithmetic: the texts of
// rows 1..30 integrate every polynomial of their degree exactly, and every
// Extended weight is the nearest Extended to the exact weight, which is in
// turn certified by the same moment identities.
#include "CotesExact.h"
#include "tables/NewtonCotesTables.h"
#include <gmpxx.h>
#include <mpfr.h>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using cotes::Kind;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

mpq_class Exact(long double x)
{
    mpfr_t r;
    mpfr_init2(r, 64);
    mpfr_set_ld(r, x, MPFR_RNDN);
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), r);
    mpfr_clear(r);
    return q;
}

long double Nearest(const mpq_class& q)
{
    mpfr_t r;
    mpfr_init2(r, 64);
    mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
    long double v = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(r);
    return v;
}

// Sum of w_i p_i^k == b^(k+1) / (k+1) for k = 0 .. (number of points - 1),
// checked in integers after scaling by the common denominator.
bool IntegratesItsPolynomials(const std::vector<mpq_class>& w, int first, int b)
{
    mpz_class L = 1;
    for (const mpq_class& x : w) mpz_lcm(L.get_mpz_t(), L.get_mpz_t(), x.get_den_mpz_t());
    std::vector<mpz_class> W, pw;
    for (std::size_t i = 0; i < w.size(); ++i) {
        W.push_back(w[i].get_num() * (L / w[i].get_den()));
        pw.push_back(1);
    }
    mpz_class bp = b;
    for (std::size_t k = 0; k < w.size(); ++k) {
        mpz_class s = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            s += W[i] * pw[i];
            pw[i] *= first + static_cast<int>(i);
        }
        if (s * (k + 1) != L * bp) return false;
        bp *= b;
    }
    return true;
}

class CotesExact : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        t = new NewtonCotesTables;
        t->CarregaTabelaCotes();
    }
    static void TearDownTestSuite()
    {
        delete t;
        t = nullptr;
    }
    static NewtonCotesTables* t;
};
NewtonCotesTables* CotesExact::t = nullptr;

TEST(CotesExactTexts, EveryTextRowIntegratesItsPolynomialsExactly)
{
    NewtonCotesTables t;
    t.CarregaTabelaCotes();
    for (Kind kind : {Kind::Closed, Kind::Open}) {
        for (int n = 1; n <= NMaxCoefInteiros; ++n) {
            const bool closed = kind == Kind::Closed;
            const int first = cotes::FirstPoint(kind), b = cotes::Length(kind, n);
            mpz_class N(closed ? t.NumeradorFechada(n) : t.NumeradorAberta(n));
            mpz_class D(closed ? t.DenominadorFechada(n) : t.DenominadorAberta(n));
            ASSERT_EQ(gcd(N, D), 1) << n;
            std::vector<mpq_class> w;
            mpz_class g = 0, sum = 0;
            for (int i = first; i <= n; ++i) {
                mpz_class c(closed ? t.CoefFechada(n, i) : t.CoefAberta(n, i));
                g = gcd(g, c);
                sum += c;
                mpq_class x(N * c, D);
                x.canonicalize();
                w.push_back(x);
            }
            EXPECT_EQ(g, 1) << "coefficients with a common factor, row " << n;
            // Multiplier times the sum of the coefficients is the interval.
            EXPECT_EQ(N * sum, b * D) << n;
            EXPECT_TRUE(IntegratesItsPolynomials(w, first, b)) << (closed ? "closed " : "open ") << n;
            // Dropping the last point's exactness breaks it (the check can fail).
            w.back() += mpq_class(1, 1000);
            EXPECT_FALSE(IntegratesItsPolynomials(w, first, b));
        }
    }
}

// Rows 17 (block - 1) + 1 to 17 block of both kinds.
TEST_P(CotesExact, EveryWeightIsTheNearestExtendedToTheExactWeight)
{
    const int block = GetParam();
    for (int n = 17 * (block - 1) + 1; n <= 17 * block; ++n) {
        for (Kind kind : {Kind::Closed, Kind::Open}) {
            const bool closed = kind == Kind::Closed;
            const int first = cotes::FirstPoint(kind), b = cotes::Length(kind, n);
            std::vector<mpq_class> w = cotes::Weights(kind, n);
            ASSERT_TRUE(IntegratesItsPolynomials(w, first, b)) << n;
            mpq_class sum = 0, sumAbs = 0;
            for (int i = first; i <= n; ++i) {
                const mpq_class& exact = w[i - first];
                long double stored = closed ? t->PesoFechada(n, i) : t->PesoAberta(n, i);
                ASSERT_TRUE(SameBits(stored, Nearest(exact))) << (closed ? "closed " : "open ") << n << ' ' << i;
                // No exact weight is a halfway case.
                ASSERT_NE(abs(Exact(stored) - exact) * 2, abs(Exact(std::nextafter(stored, 0.0L)) - Exact(stored)));
                if (n <= NMaxCoefInteiros) {
                    mpz_class N(closed ? t->NumeradorFechada(n) : t->NumeradorAberta(n));
                    mpz_class D(closed ? t->DenominadorFechada(n) : t->DenominadorAberta(n));
                    mpz_class c(closed ? t->CoefFechada(n, i) : t->CoefAberta(n, i));
                    ASSERT_EQ(N * c * exact.get_den(), exact.get_num() * D) << n << ' ' << i;
                }
                sum += Exact(stored);
                sumAbs += abs(exact);
            }
            // The entries, added exactly, stay within 2^-64 of the sum of |w|.
            mpq_class bound = sumAbs / (mpz_class(1) << 64);
            EXPECT_LT(abs(sum - b), bound) << (closed ? "closed " : "open ") << n;
            // The sizes the row sums are known to reach.
            if (n <= 30) {
                EXPECT_LT(abs(sum - b), mpq_class("1/100000000000")) << n;
            }
            if (!closed && n == 101) {
                EXPECT_LT(abs(sum - b), mpq_class("150000000000")) << n;
                EXPECT_GT(abs(sum - b), mpq_class("100000000")) << n;
            }
            if (closed && n == 102) {
                EXPECT_LT(abs(sum - b), mpq_class("1000000000")) << n;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CotesExact, ::testing::Range(1, 7));

}  // namespace
