// The counts of the combinatorics window against exact arithmetic (GMP and
// MPFR, linked only by this test): every count is the Extended nearest to its
// exact value, halves to even.
#include "methods/utilities/CombinatorialFunctions.h"
#include <gmpxx.h>
#include <mpfr.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace combinatorics;

// The Extended nearest to an exact rational.
Extended Nearest(const mpq_class& q)
{
    // 64 bits is the significand width of the x87 long double, so mpfr_set_q does the only
    // rounding and mpfr_get_ld converts without a second one. Rounding twice could miss the
    // nearest value in halfway cases.
    mpfr_t f;
    mpfr_init2(f, 64);
    mpfr_set_q(f, q.get_mpq_t(), MPFR_RNDN);
    const Extended r = mpfr_get_ld(f, MPFR_RNDN);
    mpfr_clear(f);
    return r;
}

mpz_class Fact(unsigned long n)
{
    mpz_class r;
    mpz_fac_ui(r.get_mpz_t(), n);
    return r;
}

// The division leaves no remainder. It needs b <= a, because the unsigned a - b would otherwise
// wrap to a huge number.
mpz_class Arr(unsigned long a, unsigned long b) { return Fact(a) / Fact(a - b); }

mpz_class Comb(unsigned long a, unsigned long b)
{
    mpz_class r;
    mpz_bin_uiui(r.get_mpz_t(), a, b);
    return r;
}

// Bit-for-bit equality, shown as hexadecimal floating point when it fails.
::testing::AssertionResult Same(Extended got, Extended want)
{
    if (got == want) return ::testing::AssertionSuccess();
    char g[64], w[64];
    snprintf(g, sizeof g, "%La", got);
    snprintf(w, sizeof w, "%La", want);
    return ::testing::AssertionFailure() << g << " instead of " << w;
}

TEST(CombinatoricsExactTest, FactorialsAreTheNearestToTheExactProducts)
{
    // 1754 is the last n whose factorial fits an Extended: 1755! is about 3.47e4933, while the
    // range ends near 1.19e4932.
    for (int64_t n = 0; n <= 1754; ++n) {
        const Extended want = Nearest(mpq_class(Fact(static_cast<unsigned long>(n))));
        ASSERT_TRUE(Same(FatorialReal(static_cast<Extended>(n)), want)) << n << "!";
        Extended m = 0, e = 0;
        // In this range the return value is the count itself; m and e carry a result only from
        // 1755 on.
        ASSERT_TRUE(Same(FatorialStirling(n, m, e), want)) << n << "!";
    }
    // 34! has more than 64 significant bits: the floating product misses its
    // last digit, the exact count does not.
    EXPECT_TRUE(Same(FatorialReal(34), Nearest(mpq_class(Fact(34)))));
}

TEST(CombinatoricsExactTest, ArrangementsAndCombinationsUpTo300)
{
    for (int64_t a = 0; a <= 300; ++a) {
        for (int64_t b = 0; b <= a; ++b) {
            const auto ua = static_cast<unsigned long>(a), ub = static_cast<unsigned long>(b);
            ASSERT_TRUE(Same(Arranjo(a, b), Nearest(mpq_class(Arr(ua, ub))))) << "A(" << a << ", " << b << ")";
            ASSERT_TRUE(Same(Combinacao(a, b), Nearest(mpq_class(Comb(ua, ub))))) << "C(" << a << ", " << b << ")";
        }
    }
    EXPECT_TRUE(Same(Combinacao(19, 8), 75582));
    // 16000! is far beyond the range although this count, about 1.9e4814, is not, so the result
    // cannot come from a quotient of Extended factorials.
    EXPECT_TRUE(Same(Combinacao(16000, 8000), Nearest(mpq_class(Comb(16000, 8000)))));
    EXPECT_TRUE(Same(Arranjo(1754, 1754), Nearest(mpq_class(Fact(1754)))));
    // Large n with few factors: the runs above the factorial table.
    EXPECT_TRUE(Same(Combinacao(2000000000, 7), Nearest(mpq_class(Comb(2000000000, 7)))));
    // 3000!/2100! is about 8e3063 and fits, while both factorials on their own do not.
    EXPECT_TRUE(Same(Arranjo(3000, 900), Nearest(mpq_class(Arr(3000, 900)))));
}

TEST(CombinatoricsExactTest, PowersAreTheNearestToTheExactPowers)
{
    for (int64_t n = 1; n <= 50; ++n) {
        for (int64_t p = 0; p <= 200; ++p) {
            mpz_class want;
            mpz_ui_pow_ui(want.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(p));
            // The base of the power is the last argument, x, and not n; here the two hold the same
            // number.
            const CellValue v = Value(ArrangementWithRepetition, {n, p, 0, 0, static_cast<Extended>(n)});
            ASSERT_TRUE(v.shown());
            ASSERT_TRUE(Same(v.value, Nearest(mpq_class(want)))) << n << "^" << p;
        }
    }
    // Negative exponents are quotients rounded once; a base that is not whole
    // (the unrounded n field) is raised exactly too.
    for (int64_t p = 1; p <= 60; ++p) {
        mpz_class d;
        mpz_ui_pow_ui(d.get_mpz_t(), 3, static_cast<unsigned long>(p));
        // From p = 41 on, 3^p no longer fits 64 bits, so rounding the power first and then
        // dividing would add a second error.
        const CellValue v = Value(ArrangementWithRepetition, {3, -p, 0, 0, 3});
        ASSERT_TRUE(Same(v.value, Nearest(mpq_class(mpz_class(1), d)))) << "3^-" << p;
    }
    mpz_class n11;
    mpz_ui_pow_ui(n11.get_mpz_t(), 11, 40);
    mpz_class d10;
    mpz_ui_pow_ui(d10.get_mpz_t(), 10, 40);
    // 1,1 is not exact in binary: the exact power of the Extended nearest to it.
    const Extended x = 1.1L;
    mpfr_t f;
    // The 40th power of a 64-bit significand needs at most 64 * 40 = 2560 bits, so 2624 bits hold
    // it without rounding.
    mpfr_init2(f, 64 * 41);
    mpfr_set_ld(f, x, MPFR_RNDN);
    mpfr_pow_ui(f, f, 40, MPFR_RNDN);   // exact at this precision
    mpfr_t r;
    mpfr_init2(r, 64);
    // This is the one rounding on the way to the expected value, down to the precision of an
    // Extended.
    mpfr_set(r, f, MPFR_RNDN);
    const Extended want = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(f);
    mpfr_clear(r);
    EXPECT_TRUE(Same(Value(ArrangementWithRepetition, {1, 40, 0, 0, x}).value, want));
    // n is -2 here but the base is -2.5, and (-2.5)^3 = -15.625 is exact in binary. An integer
    // exponent keeps the sign of a negative base.
    EXPECT_TRUE(Same(Value(ArrangementWithRepetition, {-2, 3, 0, 0, -2.5L}).value, -15.625L));
}

TEST(CombinatoricsExactTest, ConditionalCountsAndRepetitionsAreRoundedOnce)
{
    struct Case {
        int64_t n, p, n1, p1;
    };
    for (const Case c : {Case{10, 4, 3, 2}, Case{60, 30, 20, 10}, Case{300, 150, 100, 40}, Case{1000, 200, 700, 90}}) {
        const Args a{c.n, c.p, c.n1, c.p1, static_cast<Extended>(c.n)};
        const auto n = static_cast<unsigned long>(c.n), p = static_cast<unsigned long>(c.p);
        const auto n1 = static_cast<unsigned long>(c.n1), p1 = static_cast<unsigned long>(c.p1);
        const CellValue arr = Value(ConditionalArrangement, a);
        const CellValue comb = Value(ConditionalCombination, a);
        ASSERT_TRUE(arr.shown() && comb.shown());
        // The expected value multiplies the exact factors and rounds once at the end. Multiplying
        // two counts that were already rounded could end on a neighbouring Extended.
        EXPECT_TRUE(Same(arr.value, Nearest(mpq_class(Arr(n1, p1) * Arr(n - n1, p - p1))))) << c.n;
        EXPECT_TRUE(Same(comb.value, Nearest(mpq_class(Comb(n1, p1) * Comb(n - n1, p - p1))))) << c.n;
    }
    // A(3, 2) * A(7, 2) = 6 * 42 = 252: p1 places are filled from the n1 elements, the other p -
    // p1 from the remaining n - n1.
    EXPECT_EQ(Value(ConditionalArrangement, {10, 4, 3, 2, 10}).value, 252);
    // C(3, 2) * C(7, 2) = 3 * 21 = 63.
    EXPECT_EQ(Value(ConditionalCombination, {10, 4, 3, 2, 10}).value, 63);

    // The expected value is n! over the product of the factorials of reps, kept as an exact
    // rational because it need not be whole.
    struct Rep {
        int64_t n;
        std::vector<Extended> reps;
        mpq_class exact;
    };
    // The repetitions need not add up to n: 3!/5! = 6/120 = 0.05 has more repetitions than
    // elements, 30!/(29! * 2!) = 15 has one too many, and the case of 200 has only 100.
    const std::vector<Rep> reps = {
        {10, {5, 3, 2}, mpq_class(Fact(10), Fact(5) * Fact(3) * Fact(2))},
        {3, {5}, mpq_class(Fact(3), Fact(5))},   // 0,05
        {40, {7, 8, 9, 11}, mpq_class(Fact(40), Fact(7) * Fact(8) * Fact(9) * Fact(11))},
        {200, {30, 50, 20}, mpq_class(Fact(200), Fact(30) * Fact(50) * Fact(20))},
        {30, {29, 2}, mpq_class(Fact(30), Fact(29) * Fact(2))},
    };
    for (const Rep& r : reps) {
        std::vector<std::optional<Extended>> cells(r.reps.begin(), r.reps.end());
        const Repetitions rr = MakeRepetitions(cells);
        const CellValue v = Value(PermutationWithRepetition, {r.n, 0, 0, 0, static_cast<Extended>(r.n)}, &rr);
        ASSERT_TRUE(v.shown()) << r.n;
        // A rational built from a numerator and a denominator is not reduced by its constructor,
        // and GMP expects canonical operands. The copy is needed because r is const.
        mpq_class q = r.exact;
        q.canonicalize();
        EXPECT_TRUE(Same(v.value, Nearest(q))) << r.n;
    }
}

TEST(CombinatoricsExactTest, StirlingMantissaFollowsItsFormula)
{
    // The formula without its correction series, evaluated with MPFR.
    Extended m = 0, e = 0;
    // A return of 0 says that the result is in m and e, as m * 10^e.
    EXPECT_EQ(FatorialStirling(1755, m, e), 0);
    EXPECT_EQ(e, 4933);
    // The formula alone gives 3.47344e4933, while 1755! itself is about 3.47360e4933. The gap,
    // close to 1/(12 * 1755) or 4.7e-5, is far above the tolerance, so adding the correction
    // series would fail here. The ratio is taken in Extended and only the small remainder is
    // narrowed to double.
    EXPECT_NEAR(static_cast<double>(m / 3.4734396825610921L - 1), 0, 1e-14);
    EXPECT_EQ(FatorialStirling(2000, m, e), 0);
    EXPECT_EQ(e, 5735);
    EXPECT_NEAR(static_cast<double>(m / 3.3161369172016036L - 1), 0, 1e-14);
}

}  // namespace
