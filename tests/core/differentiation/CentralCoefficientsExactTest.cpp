// The central-series coefficients against exact rational arithmetic: every
// stored entry is the Extended nearest to the exact value of its rule.
#include "methods/differentiation/OperatorSeries.h"
#include <gmpxx.h>
#include <mpfr.h>
#include <gtest/gtest.h>
#include <cstring>

namespace {

long double Nearest(const mpq_class& q)
{
    mpfr_t r;
    mpfr_init2(r, 64);
    mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
    const long double v = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(r);
    return v;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(CentralCoefficientsExact, EveryEntryIsTheNearestExtendedToItsRational)
{
    CentralCoefficientTable c;
    c.DefineNCoeficientes(1001);
    c.CarregaCoeficientesCentrais();
    // (j!)² / (2j + 1)! and 2 ((j - 1)!)² / (2j)! built up exactly.
    mpq_class hd = 1;  // j = 0
    for (int j = 0; j <= 500; ++j) {
        if (j > 0) {
            hd *= mpq_class(mpz_class(j * j), mpz_class((2 * j) * (2 * j + 1)));
            hd.canonicalize();
        }
        const mpq_class exact = j % 2 == 0 ? hd : mpq_class(-hd);
        EXPECT_TRUE(SameBits(c.LeCoeficiente(0, 2 * j), Nearest(exact))) << "row 0, index " << 2 * j;
        if (2 * j + 1 <= 1000) {
            EXPECT_EQ(c.LeCoeficiente(0, 2 * j + 1), 0) << 2 * j + 1;
        }
    }
    mpq_class d2 = 1;  // j = 1: 2 * 0!² / 2!
    for (int j = 1; j <= 500; ++j) {
        if (j > 1) {
            d2 *= mpq_class(mpz_class((j - 1) * (j - 1)), mpz_class((2 * j - 1) * (2 * j)));
            d2.canonicalize();
        }
        const mpq_class exact = j % 2 == 1 ? d2 : mpq_class(-d2);
        EXPECT_TRUE(SameBits(c.LeCoeficiente(1, 2 * j - 1), Nearest(exact))) << "row 1, index " << 2 * j - 1;
        EXPECT_EQ(c.LeCoeficiente(1, 2 * j - 2), 0) << 2 * j - 2;
    }
    EXPECT_EQ(c.LeCoeficiente(1, 1000), 0);
}

}  // namespace
