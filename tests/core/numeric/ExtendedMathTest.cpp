// The Extended maths routines against exact values computed with MPFR at
// build time (tabledata/ExtendedMathCases.h): every result within one ulp,
// exact results exact, special values and fault flags as IEEE 754 wants.
// Nothing here depends on the processor: the references are exact and the
// routines use only correctly rounded operations.
#include "numeric/ExtendedMath.h"
#include "tabledata/ExtendedMathCases.h"
#include <gtest/gtest.h>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace X = ExtendedMath;
using Routine = Extended (*)(Extended, Extended);

// The routine under each name of the case tables.
Routine RoutineNamed(const std::string& name)
{
    struct Entry {
        const char* name;
        Routine f;
    };
    // Lambdas without captures convert to plain function pointers, which gives all routines one
    // signature; those of one argument ignore the second.
    static const Entry kEntries[] = {
        {"Exp", [](Extended x, Extended) { return X::Exp(x); }},
        {"ExpMinus1", [](Extended x, Extended) { return X::ExpMinus1(x); }},
        {"Ln", [](Extended x, Extended) { return X::Ln(x); }},
        {"LnOnePlus", [](Extended x, Extended) { return X::LnOnePlus(x); }},
        {"Log10", [](Extended x, Extended) { return X::Log10(x); }},
        {"Log2", [](Extended x, Extended) { return X::Log2(x); }},
        {"LogBase", [](Extended b, Extended x) { return X::LogBase(b, x); }},
        {"Power", [](Extended x, Extended y) { return X::Power(x, y); }},
        {"PowerInt", [](Extended x, Extended n) { return X::PowerInt(x, static_cast<int64_t>(n)); }},
        {"Sin", [](Extended x, Extended) { return X::Sin(x); }},
        {"Cos", [](Extended x, Extended) { return X::Cos(x); }},
        {"Tan", [](Extended x, Extended) { return X::Tan(x); }},
        {"ArcSin", [](Extended x, Extended) { return X::ArcSin(x); }},
        {"ArcCos", [](Extended x, Extended) { return X::ArcCos(x); }},
        {"ArcTan", [](Extended x, Extended) { return X::ArcTan(x); }},
        {"ArcTan2", [](Extended y, Extended x) { return X::ArcTan2(y, x); }},
        {"Sinh", [](Extended x, Extended) { return X::Sinh(x); }},
        {"Cosh", [](Extended x, Extended) { return X::Cosh(x); }},
        {"Tanh", [](Extended x, Extended) { return X::Tanh(x); }},
        {"ArcSinh", [](Extended x, Extended) { return X::ArcSinh(x); }},
        {"ArcCosh", [](Extended x, Extended) { return X::ArcCosh(x); }},
        {"ArcTanh", [](Extended x, Extended) { return X::ArcTanh(x); }},
    };
    for (const Entry& e : kEntries)
        if (name == e.name) return e.f;
    // The caller asserts against null, so a table name without an entry here fails instead of
    // being skipped.
    return nullptr;
}

// Compares the 10 bytes that hold an 80-bit extended value; the rest of a long double is padding
// with no defined content. Unlike ==, this tells -0 from +0.
bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Show(const mathcases::Case& c)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "x = %.21Lg (%La), y = %.21Lg", c.x, c.x, c.y);
    return buf;
}

// The parameter is an index into mathcases::kRoutines, so each routine of the tables becomes a
// test of its own.
class ExtendedMathTable : public ::testing::TestWithParam<int> {};

TEST_P(ExtendedMathTable, EveryResultWithinOneUlpAndExactWhereRepresentable)
{
    const mathcases::Routine& r = mathcases::kRoutines[GetParam()];
    Routine f = RoutineNamed(r.name);
    ASSERT_NE(f, nullptr) << r.name;
    double worst = 0;
    int exact = 0;
    for (int i = 0; i < r.count; ++i) {
        const mathcases::Case& c = r.cases[i];
        // The flags are sticky. They must be cleared right before the call and read right after
        // it, or other arithmetic would be counted against the routine.
        std::feclearexcept(FE_ALL_EXCEPT);
        Extended got = f(c.x, c.y);
        // Inexact and underflow are not looked at, since both are normal for rounded and subnormal
        // results.
        int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        bool nanArgument = std::isnan(c.x) || std::isnan(c.y);
        bool infiniteArgument = std::isinf(c.x) || std::isinf(c.y);
        // LogBase is ln x / ln base: the logarithm of a zero argument divides
        // by zero also where the quotient is finite.
        int allowed = std::strcmp(r.name, "LogBase") == 0 && (c.x == 0 || c.y == 0) ? FE_DIVBYZERO : 0;
        switch (c.kind) {
        case 2:  // NaN: from a NaN quietly, else with the invalid operation
            EXPECT_TRUE(std::isnan(got)) << r.name << ": " << Show(c);
            if (!nanArgument) {
                EXPECT_TRUE(flags & FE_INVALID) << r.name << ": " << Show(c);
            } else {
                EXPECT_EQ(flags, 0) << r.name << ": " << Show(c);
            }
            break;
        case 3:  // an infinity: overflow or a pole, unless an argument is infinite
            EXPECT_TRUE(SameBits(got, c.hi)) << r.name << ": " << Show(c) << " gave " << static_cast<double>(got);
            // An infinite argument may lead to an infinite result without a flag, as Exp(+inf)
            // does; from finite arguments the infinity has to be signalled.
            if (!infiniteArgument) {
                EXPECT_TRUE(flags & (FE_OVERFLOW | FE_DIVBYZERO)) << r.name << ": " << Show(c);
            }
            break;
        case 1:
            ++exact;
            EXPECT_TRUE(SameBits(got, c.hi)) << r.name << ": " << Show(c) << " gave " << static_cast<double>(got)
                                             << ", exactly " << static_cast<double>(c.hi);
            EXPECT_EQ(flags & ~allowed, 0) << r.name << ": " << Show(c);
            break;
        default: {
            // Scaling brings a subnormal result up to where hi, lo and ulp are normal. hi is
            // subtracted first: got lies close to it, so that difference is exact, whereas lo
            // would be lost in hi + lo. If got is one ulp above hi and lo is a quarter ulp, err is
            // 0.75.
            Extended err = ((std::ldexp(got, c.scale) - c.hi) - c.lo) / c.ulp;
            // A NaN result fails here as well, because the comparison with it is false.
            EXPECT_LE(std::fabs(err), 1.0L) << r.name << ": " << Show(c) << " gave " << static_cast<double>(got);
            if (std::fabs(err) > worst) worst = static_cast<double>(std::fabs(err));
            EXPECT_EQ(flags & ~allowed, 0) << r.name << ": " << Show(c);
        }
        }
    }
    std::printf("%-10s %3d cases, %3d exact, largest error %.4f ulp\n", r.name, r.count, exact, worst);
}

INSTANTIATE_TEST_SUITE_P(Routines, ExtendedMathTable, ::testing::Range(0, mathcases::kRoutineCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The name becomes part of the test's name, where googletest accepts
                             // only letters, digits and underscores and wants no duplicates.
                             return std::string(mathcases::kRoutines[info.param].name);
                         });

TEST(ExtendedMathExact, LogarithmsOfExactPowersAreTheirExponents)
{
    for (int k = -4931; k <= 4932; ++k) {
        // Powers of ten below 1 or above 10^27 are rounded, yet their logarithm must still come
        // out as the whole k.
        Extended p = X::PowerInt(10, k);
        ASSERT_EQ(X::Log10(p), k) << k;
        ASSERT_EQ(X::LogBase(10, p), k) << k;
    }
    // Covers every power of two an Extended can hold, subnormal ones included.
    for (int k = -16445; k <= 16383; ++k) {
        Extended p = X::PowerInt(2, k);
        ASSERT_EQ(p, std::ldexp(1.0L, k)) << k;
        ASSERT_EQ(X::Log2(p), k) << k;
        ASSERT_EQ(X::LogBase(2, p), k) << k;
    }
    for (int base = 3; base <= 20; ++base) {
        Extended p = 1;
        // While the next power stays below 2^64, p is a whole number held without rounding; for
        // base 3 the last one is 3^40.
        for (int k = 1; p * base < 0x1p64L; ++k) {
            p *= base;
            ASSERT_EQ(X::LogBase(base, p), k) << base << "^" << k;
        }
    }
    EXPECT_EQ(X::LogBase(10, 1000), 3);
    EXPECT_EQ(X::LogBase(0.5L, 8), -3);
    EXPECT_EQ(X::LogBase(7, 1), 0);
}

TEST(ExtendedMathExact, PowersWithExactResultsAreExact)
{
    Extended p = 1;
    for (int k = 0; k <= 27; ++k, p *= 10) {
        ASSERT_EQ(X::PowerInt(10, k), p) << k;
        ASSERT_EQ(X::Power(10, k), p) << k;
    }
    // a stays below 2^21, so a * a * a is below 2^63 and the expected value is exact.
    for (Extended a = 1; a < 2097152; a = a * 3 + 1) {
        ASSERT_EQ(X::Power(a * a, 1.5L), a * a * a) << static_cast<double>(a);
        ASSERT_EQ(X::Power(a * a, 0.5L), a) << static_cast<double>(a);
        // Below 2^16 the fourth power still fits 64 bits; larger a would hand Power a rounded
        // argument.
        if (a < 65536) {
            ASSERT_EQ(X::Power(a * a * a * a, 0.25L), a) << static_cast<double>(a);
        }
        ASSERT_EQ(X::PowerInt(a, 3), a * a * a) << static_cast<double>(a);
    }
    EXPECT_EQ(X::Power(4, 1.5L), 8);
    EXPECT_EQ(X::PowerInt(3, 40), 12157665459056928801.0L);
    EXPECT_EQ(X::PowerInt(-3, 39), -4052555153018976267.0L);
    EXPECT_EQ(X::PowerInt(0.5L, 16445), std::ldexp(1.0L, -16445));
    // x^(1/2) is the square root, for every x.
    Extended x = 1e-4900L;
    // The arguments run from 1e-4900 to about 1e-54. std::sqrt is correctly rounded, so equality
    // asks the same of Power for this exponent.
    for (int i = 0; i < 3000; ++i, x *= 41.3L) ASSERT_EQ(X::Power(x, 0.5L), std::sqrt(x)) << static_cast<double>(x);
}

TEST(ExtendedMathExact, ValuesAtTheSpecialPoints)
{
    EXPECT_EQ(X::Exp(0), 1);
    EXPECT_EQ(X::Ln(1), 0);
    EXPECT_EQ(X::Cos(0), 1);
    EXPECT_EQ(X::ArcCos(1), 0);
    EXPECT_EQ(X::ArcSin(1), X::kPi / 2);
    // A positive zero as ordinate and a negative abscissa give +pi.
    EXPECT_EQ(X::ArcTan2(0.0L, -1.0L), X::kPi);
    EXPECT_EQ(X::Exp(1), X::kE);
    // The literals have more digits than an Extended holds, so each is rounded to the nearest
    // value and the constant must be that value.
    EXPECT_EQ(X::kE, 2.71828182845904523536028747135L);
    EXPECT_EQ(X::kPi, 3.14159265358979323846264338328L);
    Extended s, c;
    // The joint routine must agree with the separate ones to the last bit, also for an angle that
    // needs a long reduction.
    X::SinCos(1e22L, s, c);
    EXPECT_EQ(s, X::Sin(1e22L));
    EXPECT_EQ(c, X::Cos(1e22L));
}

}  // namespace
