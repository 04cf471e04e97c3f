// Reference values of the Extended maths routines, computed with MPFR while
// the tests are built: for every routine a few hundred arguments over its
// domain, random and chosen (near zero, near poles and the ends of the range,
// huge angles, exact cases), each with its exact value to far more bits than
// an Extended holds. The arguments are built from bits, so the tables are the
// same on every machine.
//
// The hardest arguments of the angle reduction are found here too: for each
// binade the continued fraction of x 64/pi per unit of the last place gives
// the mantissas whose multiple of pi/64 comes closest to x.
#include "TableGen.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using tablegen::Fail;
using tablegen::Literal;

// Working precision in bits, five times the 64-bit mantissa of an Extended, so the error of a
// reference is negligible against one ulp.
constexpr int kPrec = 320;
constexpr int kRandomPerRange = 60;

using L = long double;
const L kInf = std::numeric_limits<L>::infinity();
const L kMax = std::numeric_limits<L>::max();
const L kMinNormal = std::numeric_limits<L>::min();
const L kMinSub = std::numeric_limits<L>::denorm_min();

// splitmix64: a fixed stream of random bits for every routine.
struct Random {
    // The state only steps by an odd constant modulo 2^64; the mixing in Next works on a copy, so
    // equal seeds give equal streams.
    uint64_t s;
    explicit Random(uint64_t seed) : s(seed) {}
    uint64_t Next()
    {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    L Uniform(L lo, L hi) { return lo + (hi - lo) * (static_cast<L>(Next()) * 0x1p-64L); }
    // A random mantissa in a random binade between 2^link and 2^ehi, with a
    // random sign when signed is set.
    L Binades(int link, int ehi, bool sign)
    {
        // Both ends are included, so values reach up to just below 2^(ehi + 1): -70 and 3 give 74
        // possible exponents. ehi must not be less than link.
        int e = link + static_cast<int>(Next() % static_cast<uint64_t>(ehi - link + 1));
        // Setting the top bit makes this a full 64-bit mantissa, and the scaling by 2^-63 puts it
        // exactly into [1, 2). For exponents below -16382 the ldexp that follows rounds it to a
        // subnormal.
        L m = static_cast<L>(Next() | 0x8000000000000000ull) * 0x1p-63L;
        L v = std::ldexp(m, e);
        // The sign bit is drawn only when sign is set, so a signed call takes three numbers from
        // the stream and an unsigned one two. Changing the flag shifts all later arguments of the
        // same routine.
        return sign && (Next() & 1) ? -v : v;
    }
};

// One test case: the arguments and what the routine must give.
enum Kind { kApprox = 0, kExact = 1, kNaN = 2, kInfinite = 3 };

// The fields are written out in this order by Generate, except that scale and kind come last there
// too; the struct in the generated header must list them the same way, because the rows are plain
// aggregate initialisers.
struct Case {
    L x, y;
    // For kApprox the exact result times 2^scale is hi + lo, where hi is that value rounded to 64
    // bits and lo the remainder; ulp is the unit of the last place at the same scale. For kExact
    // and kInfinite hi alone is the answer.
    L hi = 0, lo = 0, ulp = 0;
    int scale = 0;
    Kind kind = kApprox;
};

// Owns one MPFR number for the length of a scope. Copying is deleted since two owners would both
// clear the same limbs; the conversions let a Num be passed straight to the mpfr functions.
struct Num {
    mpfr_t v;
    explicit Num(int prec = kPrec) { mpfr_init2(v, prec); }
    ~Num() { mpfr_clear(v); }
    Num(const Num&) = delete;
    operator mpfr_ptr() { return v; }
    operator mpfr_srcptr() const { return v; }
};

// The expected outcome from the exact value r (computed at kPrec bits,
// exact when the ternary value is 0).
void Settle(Case& c, mpfr_srcptr r, int ternary)
{
    // The order of the tests matters: NaN must go before the comparisons below, infinities before
    // the conversion to an Extended, and exact values before the split into hi and lo.
    if (mpfr_nan_p(r)) {
        c.kind = kNaN;
        return;
    }
    Num lim;
    mpfr_set_ld(lim, kMax, MPFR_RNDN);
    Num halfUlp;
    // kMax is 2^16384 - 2^16320. From kMax + 2^16319 on, rounding to nearest gives infinity, the
    // tie included, because the mantissa of kMax is odd.
    mpfr_set_ld(halfUlp, 0x1p16319L, MPFR_RNDN);  // half the ulp of the largest number
    mpfr_add(lim, lim, halfUlp, MPFR_RNDN);
    if (mpfr_inf_p(r) || mpfr_cmpabs(r, lim) >= 0) {
        c.kind = kInfinite;
        c.hi = mpfr_sgn(r) > 0 ? kInf : -kInf;
        return;
    }
    // A ternary value of 0 only says that r fits kPrec bits: 3^100 needs 159 bits and does, but it
    // is no Extended, hence the round trip through back. The zero test also takes results such as
    // 0.5^1e30, which lie below the exponent range of MPFR itself and come back as 0 with a
    // nonzero ternary.
    if (ternary == 0 || mpfr_zero_p(r)) {
        // Exact: representable as an Extended (normal or subnormal)?
        L v = mpfr_get_ld(r, MPFR_RNDN);
        Num back;
        mpfr_set_ld(back, v, MPFR_RNDN);
        if (mpfr_zero_p(r) || mpfr_equal_p(back, r)) {
            c.kind = kExact;
            // The sign of a zero is kept because the test compares exact results bit by bit.
            c.hi = mpfr_zero_p(r) ? (mpfr_signbit(r) ? -0.0L : 0.0L) : v;
            return;
        }
    }
    Num s;
    mpfr_set(s, r, MPFR_RNDN);
    // MPFR counts exponents for a mantissa in [1/2, 1), so the smallest normal number 2^-16382 has
    // exponent -16381 and anything less is subnormal.
    if (mpfr_cmpabs_ui(s, 0) > 0 && mpfr_get_exp(s) < -16381) {
        // Subnormal or below: scaled by 2^256 so that hi + lo and the ulp
        // are normal numbers.
        c.scale = 256;
        mpfr_mul_2ui(s, s, 256, MPFR_RNDN);
        c.ulp = 0x1p-16189L;  // 2^(-16445 + 256)
    } else {
        // For r = 1.5 the MPFR exponent is 1, which gives 2^(1 - 64) = 2^-63, the spacing of
        // Extended values in [1, 2).
        c.ulp = std::ldexp(1.0L, static_cast<int>(mpfr_get_exp(s)) - 64);
    }
    // With 64 bits h converts to a long double without a second rounding, and s - h is exact at
    // kPrec bits, so lo is rounded once and is at most half an ulp of hi.
    Num h(64);
    mpfr_set(h, s, MPFR_RNDN);
    c.hi = mpfr_get_ld(h, MPFR_RNDN);
    Num rest;
    mpfr_sub(rest, s, h, MPFR_RNDN);
    c.lo = mpfr_zero_p(rest) ? 0.0L : mpfr_get_ld(rest, MPFR_RNDN);
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Evaluates f at one argument. The 64-bit a takes x over unchanged, so the ternary value of f
// tells about the true x and can be passed to Settle.
Case Reference1(L x, Unary f)
{
    Case c{x, 0};
    Num a(64), r;
    mpfr_set_ld(a, x, MPFR_RNDN);
    int t = f(r, a, MPFR_RNDN);
    Settle(c, r, t);
    return c;
}

int Power(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y) { return mpfr_pow(r, x, y, MPFR_RNDN); }
// The first argument is the ordinate, so the x field of an ArcTan2 case holds y and its y field
// holds x.
int Atan2(mpfr_ptr r, mpfr_srcptr y, mpfr_srcptr x) { return mpfr_atan2(r, y, x, MPFR_RNDN); }

// n arrives as a 64-bit MPFR number and must be whole. The largest one in the tables, 1e12, needs
// a long of 64 bits.
int PowerInt(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr n)
{
    return mpfr_pow_si(r, x, mpfr_get_si(n, MPFR_RNDN), MPFR_RNDN);
}

// ln y / ln x; exact when y is x^k for a whole k (or y = 1).
int LogBase(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y)
{
    // The 100 extra bits keep the errors of both logarithms below the last bit of the quotient.
    Num lx(kPrec + 100), ly(kPrec + 100);
    mpfr_log(lx, x, MPFR_RNDN);
    mpfr_log(ly, y, MPFR_RNDN);
    mpfr_div(r, ly, lx, MPFR_RNDN);
    // Settle decides NaN and infinity before it looks at the ternary value, so 0 serves here. Base
    // 1 ends here: 0 / 0 for y = 1 and a division by zero otherwise.
    if (mpfr_nan_p(r) || mpfr_inf_p(r)) return 0;
    // y = 1 gives a quotient of exactly 0, with the sign of ln x.
    if (mpfr_zero_p(ly)) return 0;
    Num k;
    mpfr_rint(k, r, MPFR_RNDN);
    Num d;
    mpfr_sub(d, r, k, MPFR_RNDN);
    // A cheap filter before the costly power: r must lie within 2^-250 of a whole k other than 0.
    // The zero test on d comes first because a zero has no exponent. The bound on |k| limits the
    // precision asked for next.
    if (!mpfr_zero_p(k) && (mpfr_zero_p(d) || mpfr_get_exp(d) < -250) && mpfr_cmpabs_ui(k, 20000) < 0) {
        long kk = mpfr_get_si(k, MPFR_RNDN);
        // x has at most 64 bits, so x^k with k > 0 fits 64 k bits and is computed exactly. For k <
        // 0 it is exact only when x is a power of two, as in 0.5^-3 = 8.
        Num p(64 * (std::labs(kk) + 2));
        if (mpfr_pow_si(p, x, kk, MPFR_RNDN) == 0 && mpfr_equal_p(p, y)) {
            // The rounded quotient is replaced by k itself: for base 3 and y = 81, k = 4 and 3^4 =
            // 81, so Settle sees exactly 4.
            mpfr_set(r, k, MPFR_RNDN);
            return 0;
        }
    }
    // Everything else counts as inexact, also a representable quotient that is not whole: base 4
    // and y = 8 give 1.5, which is then checked to within one ulp.
    return 1;
}

using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr);

// The counterpart of Reference1 for two arguments, handed to f in the order in which the case
// stores them.
Case Reference2(L x, L y, Binary f)
{
    Case c{x, y};
    Num a(64), b(64), r;
    mpfr_set_ld(a, x, MPFR_RNDN);
    mpfr_set_ld(b, y, MPFR_RNDN);
    int t = f(r, a, b);
    Settle(c, r, t);
    return c;
}

// ---- The hardest arguments of the angle reduction ----------------------------

struct Hard {
    L x;
    double log2Distance;  // log2 of the distance of x 64/pi to the nearest integer
};

// For each binade [2^e, 2^(e+1)) with e from -5 to 16383: x = M 2^(e-63) and
// x 64/pi = M beta (mod 1), beta = frac(2^(e-57)/pi). The convergents of
// beta's continued fraction with denominators in [2^63, 2^64), and the
// intermediate fractions next to them, are the mantissas M with the smallest
// distances. Returns the hardest `count` of them.
std::vector<Hard> HardestReductions(int count, double& worstLog2)
{
    // For e = 16383 the integer part of 2^(e - 57)/pi takes up about 16325 bits. This width still
    // leaves more than 700 fraction bits, of which beta keeps 400.
    const int wide = 16384 + 700;
    Num invPi(wide), alpha(wide);
    mpfr_const_pi(invPi, MPFR_RNDN);
    mpfr_ui_div(invPi, 1, invPi, MPFR_RNDN);
    std::vector<Hard> found;
    // A normal Extended has its top mantissa bit set, so as whole numbers the mantissas run from
    // 2^63 to 2^64 - 1.
    mpz_class low = mpz_class(1) << 63, high = mpz_class(1) << 64;
    Num beta(400), t(400), dist(400);
    // e = -5 is the binade [1/32, 1/16), which holds pi/64 = 0.049, the first multiple other than
    // 0.
    for (int e = -5; e <= 16383; ++e) {
        mpfr_mul_2si(alpha, invPi, e - 57, MPFR_RNDN);
        // M is whole, so dropping the integer part changes M alpha by a whole number and leaves
        // its distance to the nearest integer as it was.
        mpfr_frac(alpha, alpha, MPFR_RNDN);
        mpfr_set(beta, alpha, MPFR_RNDN);
        // Continued fraction: p/q convergents of beta.
        mpz_class p0 = 0, q0 = 1, p1 = 1, q1 = 0;  // p_{-2}/q_{-2}, p_{-1}/q_{-1}
        mpfr_set(t, beta, MPFR_RNDN);
        std::vector<mpz_class> candidates;
        // The denominators grow at least as fast as the Fibonacci numbers, which pass 2^64 near
        // the 94th, so the loop leaves through a break well before 200 steps.
        for (int step = 0; step < 200; ++step) {
            mpfr_t fl;
            mpfr_init2(fl, 400);
            mpfr_rint_floor(fl, t, MPFR_RNDN);
            mpz_class a;
            mpfr_get_z(a.get_mpz_t(), fl, MPFR_RNDN);
            mpfr_sub(t, t, fl, MPFR_RNDN);
            mpfr_clear(fl);
            // The usual recurrence. The first step has a = 0 because beta < 1 and yields 0/1 from
            // the two starting pairs.
            mpz_class p2 = a * p1 + p0, q2 = a * q1 + q0;
            if (q2 >= high) {
                // The intermediate fractions q0 + j q1 up to the range's end.
                if (q1 > 0) {
                    // The largest j with q0 + j q1 still below 2^64. Only the three largest
                    // denominators are tried, and those under 2^63 are passed over.
                    mpz_class j = (high - 1 - q0) / q1;
                    for (int back = 0; back < 3 && j > 0; ++back, --j) {
                        mpz_class q = q0 + j * q1;
                        if (q >= low && q < high) candidates.push_back(q);
                    }
                }
                // Later denominators are larger still, so this binade is done.
                break;
            }
            if (q2 >= low) candidates.push_back(q2);
            p0 = p1;
            q0 = q1;
            p1 = p2;
            q1 = q2;
            // A zero remainder ends the fraction and must not reach the division.
            if (mpfr_zero_p(t)) break;
            mpfr_ui_div(t, 1, t, MPFR_RNDN);
        }
        for (const mpz_class& q : candidates) {
            mpfr_set_z(dist, q.get_mpz_t(), MPFR_RNDN);
            // The product has up to 64 integer bits, so at 400 bits some 336 fraction bits remain
            // to measure the distance with.
            mpfr_mul(dist, dist, beta, MPFR_RNDN);
            mpfr_set(t, dist, MPFR_RNDN);
            mpfr_rint(t, t, MPFR_RNDN);
            mpfr_sub(dist, dist, t, MPFR_RNDN);
            // A distance of 0 has no logarithm.
            if (mpfr_zero_p(dist)) continue;
            double d = std::log2(std::fabs(mpfr_get_d(dist, MPFR_RNDN)));
            L m = static_cast<L>(q.get_ui());
            // With m below 2^64 and e at most 16383 the argument stays below 2^16384, so it is
            // finite, and the scaling is exact.
            found.push_back({std::ldexp(m, e - 63), d});
        }
    }
    // The smallest distance, which has the most negative logarithm, comes first; both the worst
    // value and the cut to count entries rely on that order.
    std::sort(found.begin(), found.end(), [](const Hard& a, const Hard& b) { return a.log2Distance < b.log2Distance; });
    if (found.empty()) Fail("no hard reduction found");
    worstLog2 = found.front().log2Distance;
    if (static_cast<int>(found.size()) > count) found.resize(static_cast<size_t>(count));
    return found;
}

// ---- The cases of each routine -----------------------------------------------

// 10^k correctly rounded.
L TenTo(int k)
{
    Num t(64);
    mpfr_ui_pow_ui(t, 10, static_cast<unsigned long>(k < 0 ? -k : k), MPFR_RNDN);
    // A negative power must not be taken from the rounded t, which would round twice. 10^30 fits
    // easily into 320 bits, so for the exponents used here the division is the only rounding.
    if (k < 0) {
        Num u(kPrec);
        mpfr_ui_pow_ui(u, 10, static_cast<unsigned long>(-k), MPFR_RNDN);
        mpfr_ui_div(t, 1, u, MPFR_RNDN);
    }
    return mpfr_get_ld(t, MPFR_RNDN);
}

struct Routine {
    // Becomes part of an array name in the generated source and is the key the test looks the
    // routine up by, so it must be a valid identifier and match there.
    std::string name;
    std::vector<Case> cases;
};

void AddRandom1(std::vector<L>& xs, Random& r, L lo, L hi, int n = kRandomPerRange)
{
    for (int i = 0; i < n; ++i) xs.push_back(r.Uniform(lo, hi));
}

void AddBinades(std::vector<L>& xs, Random& r, int link, int ehi, bool sign, int n = kRandomPerRange)
{
    for (int i = 0; i < n; ++i) xs.push_back(r.Binades(link, ehi, sign));
}

Routine Unary1(const std::string& name, Unary f, const std::vector<L>& xs)
{
    Routine r{name, {}};
    for (L x : xs) r.cases.push_back(Reference1(x, f));
    return r;
}

Routine Binary2(const std::string& name, Binary f, const std::vector<std::pair<L, L>>& xs)
{
    Routine r{name, {}};
    for (auto [x, y] : xs) r.cases.push_back(Reference2(x, y, f));
    return r;
}

// Arguments that every routine of one argument gets.
void Common(std::vector<L>& xs)
{
    // Several of these lie outside the domain of some routine, such as -2 for Ln; they become NaN
    // cases.
    for (L v : {0.0L, -0.0L, 1.0L, -1.0L, kInf, -kInf, std::numeric_limits<L>::quiet_NaN(), kMax, -kMax, kMinSub,
                -kMinSub, kMinNormal, 0.5L, -0.5L, 2.0L, -2.0L, 0x1p-33L, 0x1p-66L, 1e-300L, 1e300L})
        xs.push_back(v);
}

// Both neighbours of v and v itself.
void Around(std::vector<L>& xs, L v)
{
    // At the end of a domain one neighbour falls outside: around 1, ArcSin gets an ordinary case,
    // an exact argument and a NaN case.
    xs.push_back(std::nextafter(v, -kInf));
    xs.push_back(v);
    xs.push_back(std::nextafter(v, kInf));
}

std::string LiteralOrSpecial(L v)
{
    if (std::isnan(v)) return "std::numeric_limits<long double>::quiet_NaN()";
    if (std::isinf(v)) return v > 0 ? "std::numeric_limits<long double>::infinity()"
                                    : "-std::numeric_limits<long double>::infinity()";
    // Subnormal values are written as hexadecimal literals, which give their bits exactly.
    if (v != 0 && std::fabs(v) < kMinNormal) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%LaL", v);
        return buf;
    }
    return Literal(v);
}

bool Generate(const std::string& dir)
{
    const L pi = 3.14159265358979323846264338327950288L;
    std::vector<Routine> all;
    double worstLog2 = 0;
    // Computed once: the angle block uses all of these, and the header reports the first.
    std::vector<Hard> hard = HardestReductions(24, worstLog2);

    {  // Exp
        // Each block seeds its own stream, so new cases for one routine leave the arguments of the
        // others alone. Within a block the order of the draws fixes the arguments.
        Random r(1);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -20, 20);
        AddRandom1(xs, r, -11400, 11400);
        AddBinades(xs, r, -70, 3, true);
        AddRandom1(xs, r, -11399.5L, -11355, 40);  // subnormal results
        // Among these are the edges of the result range: 11356.523 = 16384 ln 2, where the result
        // overflows, -11355.137 = -16382 ln 2, where it turns subnormal, -11398.805 = -16445 ln 2,
        // the smallest subnormal, and -11399.4985, half of that, where it rounds to 0.
        for (L v : {0.0027076061749325L, -0.0027076061749325L, 0.69314718055994530942L, 11356.5234062941439488L,
                    11356.5234062941439495L, -11355.137111933024058L, -11398.805384308300614L, -11399.4985314988L,
                    -11399.5L, -11400.0L, 11400.0L, 1e-30L, -1e-30L, 100.0L, -100.0L})
            Around(xs, v);
        all.push_back(Unary1("Exp", mpfr_exp, xs));
    }
    {  // ExpMinus1
        Random r(2);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -2, 2);
        // For tiny x the result is close to x, while e^x rounds to 1: at 2^-80 a plain Exp(x) - 1
        // would give 0.
        AddBinades(xs, r, -80, 6, true);
        AddRandom1(xs, r, -70, 70, 20);
        for (L v : {0.0027L, -0.0027L, 0.00271L, -0.00271L, 0.35L, -0.35L, 50.0L, -50.0L, 64.0L, -64.0L, 11356.5L})
            Around(xs, v);
        all.push_back(Unary1("ExpMinus1", mpfr_expm1, xs));
    }
    {  // Ln
        Random r(3);
        std::vector<L> xs;
        Common(xs);
        AddBinades(xs, r, -16445, 16383, false);
        AddRandom1(xs, r, 0.5L, 2);
        // Near 1 the logarithm is close to 0, so an error that is small in absolute terms can be
        // many ulps.
        AddRandom1(xs, r, 0.999L, 1.001L);
        AddBinades(xs, r, -16445, -16383, false, 20);
        for (L v : {1.0L, 2.0L, 0.5L, 2.71828182845904523536L, 10.0L, 1.0078125L, 1.00390625L, 0.99609375L, 0x1p-16400L,
                    -3.0L})
            Around(xs, v);
        all.push_back(Unary1("Ln", mpfr_log, xs));
    }
    {  // LnOnePlus
        Random r(4);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -0.999L, 3);
        // Negative draws below -1 have no logarithm and become NaN cases.
        AddBinades(xs, r, -80, 100, true);
        AddBinades(xs, r, -80, -8, true);
        for (L v : {0x1p-8L, -0x1p-8L, -0.5L, -1.0L, 1e30L, 1e4000L, -1.5L}) Around(xs, v);
        all.push_back(Unary1("LnOnePlus", mpfr_log1p, xs));
    }
    {  // Log10: the powers of ten are exact cases up to 10^27.
        Random r(5);
        std::vector<L> xs;
        Common(xs);
        AddBinades(xs, r, -16445, 16383, false);
        AddRandom1(xs, r, 0.9L, 1.1L);
        L p = 1;
        // 10^k = 2^k 5^k, and 5^27 is the last power of five that fits 64 bits. From 10^28 on p is
        // rounded, so its logarithm is no longer whole and the case is an approximate one.
        for (int k = 0; k <= 40; ++k, p *= 10) xs.push_back(p);
        for (int k = 1; k <= 30; ++k) xs.push_back(TenTo(-k));
        for (L v : {1e4000L, 1e-4000L, 1e4932L, 1e-4950L}) xs.push_back(v);
        all.push_back(Unary1("Log10", mpfr_log10, xs));
    }
    {  // Log2
        Random r(6);
        std::vector<L> xs;
        Common(xs);
        AddBinades(xs, r, -16445, 16383, false);
        AddRandom1(xs, r, 0.9L, 1.1L);
        // Powers of two from the smallest subnormal upwards; the logarithm is exactly k.
        for (int k = -16445; k <= 16383; k += 997) xs.push_back(std::ldexp(1.0L, k));
        for (L v : {3.0L, 0.75L, 1.5L}) Around(xs, v);
        all.push_back(Unary1("Log2", mpfr_log2, xs));
    }
    {  // LogBase (base, x)
        Random r(7);
        std::vector<std::pair<L, L>> xs;
        // Braces evaluate from left to right, so the base is always drawn before x.
        for (int i = 0; i < 3 * kRandomPerRange; ++i) xs.push_back({r.Binades(-200, 200, false), r.Binades(-16000, 16000, false)});
        // With a base this close to 1 its logarithm is nearly 0, and any relative error in it goes
        // straight into the quotient.
        for (int i = 0; i < kRandomPerRange; ++i) xs.push_back({1 + r.Uniform(-1e-6L, 1e-6L), r.Uniform(0.5L, 2)});
        for (int k = -16445; k <= 16383; k += 1499) xs.push_back({2, std::ldexp(1.0L, k)});
        L p = 1;
        for (int k = 0; k <= 27; ++k, p *= 10) xs.push_back({10, p});
        for (auto v : std::vector<std::pair<L, L>>{{10, 1000}, {3, 81}, {3, 3486784401.0L}, {0.5L, 8}, {4, 8}, {1, 1},
                                                    {1, 2}, {1, 0.5L}, {2, 1}, {2, 0}, {0, 0}, {0, 2}, {-1, 2}, {2, -1},
                                                    {kInf, 2}, {2, kInf}, {1e-4900L, 1e4900L}, {7, 7}})
            xs.push_back(v);
        all.push_back(Binary2("LogBase", LogBase, xs));
    }
    {  // Power (x, y)
        Random r(8);
        std::vector<std::pair<L, L>> xs;
        for (int i = 0; i < 2 * kRandomPerRange; ++i) xs.push_back({r.Binades(-20, 20, false), r.Uniform(-100, 100)});
        for (int i = 0; i < kRandomPerRange; ++i) xs.push_back({r.Uniform(0.5L, 2), r.Binades(-5, 20, true)});
        // y ln x reaches 2e9 * 1e-7 = 200, so an error in ln x is multiplied by up to two thousand
        // million before the exponential.
        for (int i = 0; i < kRandomPerRange; ++i) xs.push_back({1 + r.Uniform(-1e-7L, 1e-7L), r.Uniform(-2e9L, 2e9L)});
        for (int i = 0; i < kRandomPerRange; ++i) xs.push_back({r.Binades(-16000, 16000, false), r.Uniform(-1, 1)});
        // A negative base has a real power only for a whole exponent, hence the rounding of y.
        for (int i = 0; i < 40; ++i) xs.push_back({r.Binades(-10, 10, true), std::nearbyint(r.Uniform(-300, 300))});
        // The divisor is log2 3, so bases near 3 give results from 2^-16383 down to 2^-16445, in
        // the subnormal range; a base of 1.5 ends near 2^-6050.
        for (int i = 0; i < 30; ++i) xs.push_back({r.Uniform(1.5L, 3), -r.Uniform(16383, 16445) / 1.5849625007211562L});
        for (L x : {2.0L, 3.0L, 10.0L, 16.0L, 0.25L, 1e6L, 7.0L}) xs.push_back({x, 0.5L});
        for (auto v : std::vector<std::pair<L, L>>{{4, 1.5L}, {10, 15.5L}, {2, 0.5L}, {1024, 0.1L}, {8, 1.0L / 3},
                                                    {10, 4932.0L}, {10, -4951.0L}, {2, 16383.5L}, {2, -16445.0L},
                                                    {2, -16445.5L}, {2, 16384.0L}, {0.5L, 16445.0L}, {1.0001L, 10000.0L},
                                                    {0, 0}, {0, -1}, {-0.0L, -3}, {0, 0.5L}, {-8, 1.0L / 3}, {-2, 3},
                                                    {-2, 0.5L}, {kInf, 2}, {-kInf, 3}, {2, kInf}, {0.5L, kInf},
                                                    {-1, kInf}, {1, kInf}, {1e4000L, 2.5L}, {1e-4000L, 2.5L},
                                                    {0.5L, 1e30L}, {-2, 1e30L}, {1.5L, -20000}, {27, 1.0L / 3}})
            xs.push_back(v);
        all.push_back(Binary2("Power", Power, xs));
    }
    {  // PowerInt (x, n)
        Random r(9);
        std::vector<std::pair<L, L>> xs;
        for (int i = 0; i < 2 * kRandomPerRange; ++i)
            xs.push_back({r.Binades(-30, 30, true), std::nearbyint(r.Uniform(-400, 400))});
        for (int i = 0; i < kRandomPerRange; ++i)
            xs.push_back({1 + r.Uniform(-1e-9L, 1e-9L), std::nearbyint(r.Uniform(-4e9L, 4e9L))});
        for (int i = 0; i < kRandomPerRange; ++i)
            xs.push_back({r.Binades(-16445, 16383, true), std::nearbyint(r.Uniform(-5, 5))});
        for (int k = -30; k <= 40; ++k) xs.push_back({10, static_cast<L>(k)});
        // The results run from about 2^-6800 for 0.75^16383 down to far below the smallest
        // subnormal.
        for (int i = 0; i < 30; ++i) xs.push_back({r.Uniform(0.5L, 0.75L), std::nearbyint(r.Uniform(16383, 40000))});
        for (int k = -16445; k <= 16384; k += 1021) xs.push_back({2, static_cast<L>(k)});
        for (auto v : std::vector<std::pair<L, L>>{{3, 40}, {7, 22}, {-3, 5}, {10, 4932}, {1.0001L, 10000}, {0.5L, 16445},
                                                    {0.5L, 16446}, {0.5L, -16384}, {0, -3}, {-0.0L, -3}, {0, 5},
                                                    {kInf, -2}, {-kInf, 3}, {2, -16445}, {1e-4940L, 3},
                                                    {1e-4940L, -1}, {3, 1e12L}, {-1, 4294967297.0L},
                                                    {0.999999999999999999L, 4000000000.0L}})
            xs.push_back(v);
        all.push_back(Binary2("PowerInt", PowerInt, xs));
    }
    // Sine, cosine and tangent share their arguments.
    std::vector<L> angles;
    {
        Random r(10);
        Common(angles);
        AddRandom1(angles, r, -10, 10);
        AddRandom1(angles, r, -1e6L, 1e6L, 30);
        AddBinades(angles, r, -80, 16383, true);
        AddBinades(angles, r, 0, 70, true);
        // An Extended can't hold a multiple of pi exactly, so close to one the sine or cosine is
        // tiny but not 0, and its value depends on digits of pi beyond those of the argument.
        for (L v : {pi, pi / 2, pi / 3, pi / 4, pi / 6, 2 * pi, 100.0L, 1e6L, 1e22L, 1e30L, 0x1p63L, 0x1p64L, 1e300L,
                    1e4000L, 0.0245L, pi / 128, 11 * pi / 64, 355.0L, 52174.0L, 1.5707963267948966192L})
            Around(angles, v);
        for (const Hard& h : hard) {
            angles.push_back(h.x);
            angles.push_back(-h.x);
        }
    }
    all.push_back(Unary1("Sin", mpfr_sin, angles));
    all.push_back(Unary1("Cos", mpfr_cos, angles));
    all.push_back(Unary1("Tan", mpfr_tan, angles));
    {  // ArcSin, ArcCos
        Random r(11);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -1, 1, 3 * kRandomPerRange);
        // The top exponent of -1 keeps these arguments inside (-1, 1).
        AddBinades(xs, r, -80, -1, true);
        for (L v : {0.5L, -0.5L, 1.0L, -1.0L, 0.25L, 0.999L, -0.999L, 0x1p-33L, 0.70710678118654752440L}) Around(xs, v);
        all.push_back(Unary1("ArcSin", mpfr_asin, xs));
        all.push_back(Unary1("ArcCos", mpfr_acos, xs));
    }
    {  // ArcTan
        Random r(12);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -10, 10, 2 * kRandomPerRange);
        AddBinades(xs, r, -80, 80, true);
        AddBinades(xs, r, -6, 6, true);
        for (L v : {0x1p-6L, 0x1p6L, 1.0L, 0x1p66L, 0x1.08p-6L, 63.99L, 1.03125L}) Around(xs, v);
        all.push_back(Unary1("ArcTan", mpfr_atan, xs));
    }
    {  // ArcTan2 (y, x)
        Random r(13);
        std::vector<std::pair<L, L>> xs;
        for (int i = 0; i < 3 * kRandomPerRange; ++i) xs.push_back({r.Binades(-30, 30, true), r.Binades(-30, 30, true)});
        // Here y / x can overflow or underflow although the angle itself is an ordinary number.
        for (int i = 0; i < kRandomPerRange; ++i) xs.push_back({r.Binades(-16445, 16383, true), r.Binades(-16445, 16383, true)});
        // All 36 pairs of signed zeros, ones and infinities, where the signs choose the quadrant.
        for (L y : {0.0L, -0.0L, 1.0L, -1.0L, kInf, -kInf})
            for (L x : {0.0L, -0.0L, 1.0L, -1.0L, kInf, -kInf}) xs.push_back({y, x});
        for (auto v : std::vector<std::pair<L, L>>{{1e-4000L, 1e4000L}, {1e-4000L, -1e4000L}, {kMinSub, 1}, {1, kMinSub},
                                                    {kMax, kMax / 3}, {1, -1}, {-1, -1}, {1, 1e-30L}, {1e-30L, -1}})
            xs.push_back(v);
        all.push_back(Binary2("ArcTan2", Atan2, xs));
    }
    {  // Sinh, Cosh, Tanh
        Random r(14);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -10, 10, 2 * kRandomPerRange);
        AddBinades(xs, r, -80, 14, true);
        // 11357.2165 is 16385 ln 2: since sinh and cosh are close to e^x / 2 there, they overflow
        // ln 2 later than Exp.
        for (L v : {0.25L, -0.25L, 23.0L, 45.0L, -45.0L, 11356.5L, 11357.2165534747L, 11357.3L, -11357.3L, 0.1L}) Around(xs, v);
        all.push_back(Unary1("Sinh", mpfr_sinh, xs));
        all.push_back(Unary1("Cosh", mpfr_cosh, xs));
        all.push_back(Unary1("Tanh", mpfr_tanh, xs));
    }
    {  // ArcSinh
        Random r(15);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -10, 10);
        // Above 2^8192 the square of x overflows although the result stays small.
        AddBinades(xs, r, -80, 16383, true, 2 * kRandomPerRange);
        for (L v : {0x1p-5L, 0x1p33L, 1.0L}) Around(xs, v);
        all.push_back(Unary1("ArcSinh", mpfr_asinh, xs));
    }
    {  // ArcCosh
        Random r(16);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, 1, 3, 2 * kRandomPerRange);
        AddBinades(xs, r, 0, 16383, false);
        // Close to 1 the result behaves like sqrt(2 (x - 1)), so it depends on the last few bits
        // of x.
        for (int i = 0; i < 30; ++i) xs.push_back(1 + r.Binades(-63, -10, false));
        for (L v : {1.0L, 2.0L, 0x1p33L, 0.5L}) Around(xs, v);
        all.push_back(Unary1("ArcCosh", mpfr_acosh, xs));
    }
    {  // ArcTanh
        Random r(17);
        std::vector<L> xs;
        Common(xs);
        AddRandom1(xs, r, -1, 1, 3 * kRandomPerRange);
        AddBinades(xs, r, -80, -1, true);
        // At 1 and -1 the result is infinite, and one step further out it is NaN.
        for (L v : {0x1p-5L, -0x1p-5L, 0.5L, 1.0L, -1.0L, 0.999L}) Around(xs, v);
        all.push_back(Unary1("ArcTanh", mpfr_atanh, xs));
    }

    tablegen::GeneratedFiles out("ExtendedMathCases", "exact values of the Extended maths routines from MPFR");
    std::string h = "#include <limits>\n\nnamespace mathcases {\n\n";
    h += "// kind: 0 within one ulp of hi + lo (times 2^scale), 1 exactly hi, 2 NaN,\n"
         "// 3 the infinity hi.\n";
    h += "struct Case {\n    long double x, y, hi, lo, ulp;\n    int scale, kind;\n};\n\n";
    h += "struct Routine {\n    const char* name;\n    const Case* cases;\n    int count;\n};\n\n";
    // Without extern a const array at namespace scope would be local to its source file.
    h += "extern const Routine kRoutines[" + std::to_string(all.size()) + "];\n";
    h += "constexpr int kRoutineCount = " + std::to_string(all.size()) + ";\n\n";
    char worst[64];
    // The rounded text goes into both the comment and the constant, so the two agree to the same
    // one decimal.
    std::snprintf(worst, sizeof worst, "%.1f", worstLog2);
    h += "// The hardest angle for the reduction: |x 64/pi - N| = 2^" + std::string(worst) + ".\n";
    h += "inline constexpr long double kHardestAngle = " + Literal(hard.front().x) + ";\n";
    h += "inline constexpr double kHardestAngleLog2Distance = " + std::string(worst) + ";\n\n";
    h += "}  // namespace mathcases\n";
    out.header = h;
    std::string& s = out.source;
    s += "#include <limits>\n\nnamespace mathcases {\n\n";
    for (const Routine& r : all) {
        s += "static const Case k" + r.name + "[] = {\n";
        for (const Case& c : r.cases) {
            // The order must match the struct written into the header above.
            s += "    {" + LiteralOrSpecial(c.x) + ", " + LiteralOrSpecial(c.y) + ", " + LiteralOrSpecial(c.hi) + ", " +
                 LiteralOrSpecial(c.lo) + ", " + LiteralOrSpecial(c.ulp) + ", " + std::to_string(c.scale) + ", " +
                 std::to_string(static_cast<int>(c.kind)) + "},\n";
        }
        s += "};\n\n";
    }
    s += "const Routine kRoutines[" + std::to_string(all.size()) + "] = {\n";
    // Refers to the arrays by the names given to them in the loop before, so these entries must
    // come after it.
    for (const Routine& r : all)
        s += "    {\"" + r.name + "\", k" + r.name + ", " + std::to_string(r.cases.size()) + "},\n";
    s += "};\n\n}  // namespace mathcases\n";
    return out.Write(dir);
}

}  // namespace

int main(int argc, char** argv) { return tablegen::Main(argc, argv, Generate); }
