// Exponentials, logarithms, powers and the hyperbolic functions and their
// inverses. The shared kernels return an unrounded pair hi + lo with some 70
// to 120 good bits, so that a routine built on two of them still rounds only
// once at the end.
//
// Coefficients whose terms lie far below the result are used as doubles
// (the comment at each says why the 53 bits suffice): the processor loads a
// double in one step and an 80-bit number in several.
#include "numeric/ExtendedMath.h"
#include "numeric/DoubleExtended.h"
#include "tabledata/ExtendedMathTables.h"
#include <cmath>
#include <cstring>


namespace ExtendedMath {

using namespace detail;
namespace T = tabledata::extmath;

const Extended kPi = T::kPiHi;
const Extended kE = T::kE;

namespace {

// ---- Exponential kernel -------------------------------------------------------

// e^r - 1 - r for |r| <= 2^-8.4: the terms from r^3 on are below 2^-25 of
// r, so their coefficients need no more than a double's 53 bits.
// The terms are grouped in pairs (Estrin's scheme), so that the products
// run side by side instead of one after the other.
QZ_INLINE Extended ExpSeries(Extended r)
{
    const Extended* c = T::kExpPoly;
    Extended r2 = r * r;
    Extended low = (0.5 + r * D(c[1])) + r2 * (D(c[2]) + r * D(c[3]));
    Extended high = (D(c[4]) + r * D(c[5])) + r2 * D(c[6]);
    return r2 * (low + (r2 * r2) * high);
}

// e^x - 1 for |x| < 2^-3: x + x^2/2 with x^2 exact as a pair, and the rest
// x^3 (c[0] + x (c[1] + ...)), below 2^-8.5 of the result: from x^6 on its
// terms lie below 2^-19 of x, so their coefficients need no more than a
// double's 53 bits; the terms left out lie below 2^-75 of x.
QZ_INLINE Extended ExpMinus1Small(Extended x)
{
    const Extended* c = T::kExpMinus1Poly;
    Extended x2 = x * x, x4 = x2 * x2;
    Extended p = ((c[0] + x * c[1]) + x2 * (c[2] + x * D(c[3]))) +
                 x4 * (((D(c[4]) + x * D(c[5])) + x2 * (D(c[6]) + x * D(c[7]))) +
                       x4 * ((D(c[8]) + x * D(c[9])) + x2 * D(c[10])));
    Pair sq = TwoSquare(x);
    Pair s = FastTwoSum(x, 0.5L * sq.hi);
    return s.hi + (s.lo + (0.5L * sq.lo + x * sq.hi * p));
}

// e^(x + xl) = 2^m (hi + lo) for |x| < 11400 and |xl| <= ulp(x), about 71
// good bits.
struct ExpParts {
    Extended hi, lo;
    int64_t m;
};

QZ_INLINE ExpParts ExpKernel(Extended x, Extended xl)
{
    // x + xl = k ln2/128 + r with |r| <= ln2/256 (a little more when the
    // product below rounds k to the other neighbour). k kExpStepHi is exact
    // and so is x minus it: both lie on the grid of ulp(x) and their
    // difference is small.
    Extended kf;
    int64_t k = NearestInteger(x * T::kExpScale, kf);
    Pair r = TwoSum(x - kf * T::kExpStepHi, xl - kf * T::kExpStepLo);
    Pair q = FastTwoSum(r.hi, ExpSeries(r.hi));  // e^r.hi - 1
    Extended ql = q.lo + r.lo * (1 + r.hi);
    const T::ExpEntry& t = T::kExpTable[k & 127];
    return {t.hi, t.lo + t.hi * (q.hi + ql), k >> 7};
}

// The same when only hi + lo is needed.
QZ_INLINE Pair ExpPair(Extended x, int64_t& m)
{
    Extended kf;
    int64_t k = NearestInteger(x * T::kExpScale, kf);
    Extended r = (x - kf * T::kExpStepHi) - kf * T::kExpStepLo;
    const T::ExpEntry& t = T::kExpTable[k & 127];
    m = k >> 7;
    // t r is ready before the series.
    return {t.hi, (t.lo + t.hi * r) + t.hi * ExpSeries(r)};
}

// e^x - 1 as an unrounded pair for 2^-3 <= |x| < 64: 2^m (t + lo) - 1 with
// 2^m t - 1 exact as a pair. The result is at least 2^5.4 times the part of
// lo that e^r - 1 contributes, so the roundings in lo stay below 2^-70 of it.
QZ_INLINE Pair ExpMinus1Pair(Extended x)
{
    int64_t m;
    Pair e = ExpPair(x, m);
    Extended scale = PowerOfTwoDouble(static_cast<int>(m));
    Pair s = TwoSum(e.hi * scale, -1.0L);
    return {s.hi, s.lo + e.lo * scale};
}

// ---- Logarithm kernel -----------------------------------------------------------

// ln(x + xl) = m ln2 - ln R + ln(1 + u) for x positive and finite (subnormals
// too), |xl| <= ulp(x): hi + lo = m ln2 + (-ln R)'s head + ua exactly, and
// u = ua + ub exactly.
struct LogParts {
    Extended hi, lo;  // the head of the sum and its rounding error
    Extended ua, ub;  // ub also takes xl
    Extended tail;    // m ln2 + (-ln R) below the heads
};

//
// kComputed: x was just computed (it lies in a register). Its bits would
// first have to be stored as an Extended, a slow step on the routine's
// critical path; for such x in the usual range m and j come from x as a
// double instead. An argument that lies in memory is read as it is.
template <bool kComputed = false>
QZ_INLINE LogParts LogKernel(Extended x, Extended xl)
{
    // x = 2^m f with f in [1, 2); j = round((f - 1) 128) picks the reciprocal
    // R of 32 bits with |f R - 1| <= 2^-8 (j = 128 has R = 1/2).
    int m, j;
    Extended f;
    if (kComputed && std::isgreater(x, 0x1p-1000) && std::isless(x, 0x1p1000)) {
        // f = x 2^-m exactly. Where the double rounds up to the next power of
        // two, f lies just below 1 and j = 0 serves it.
        double d = static_cast<double>(x);
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        m = static_cast<int>(bits >> 52) - 1023;
        j = static_cast<int>((((bits >> 44) & 0xFF) + 1) >> 1);
        double scale = PowerOfTwoDouble(-m);
        f = x * scale;
        xl *= scale;
    } else {
        uint64_t mant = MantissaOf(x);
        m = static_cast<int>(SignExponentOf(x) & 0x7FFF) - kExponentBias;
        if (m == -kExponentBias) {
            // Subnormal: scaled into the normal range, exactly.
            x *= 0x1p64L;
            xl *= 0x1p64L;
            mant = MantissaOf(x);
            m = static_cast<int>(SignExponentOf(x) & 0x7FFF) - kExponentBias - 64;
        }
        j = static_cast<int>(((mant >> 55) + 1) >> 1) - 128;
        // f from the mantissa by an exact integer conversion (a number built
        // from its bits in memory would cost a slow load).
        f = (static_cast<Extended>(static_cast<int64_t>(mant - 0x8000000000000000ull)) + 0x1p63L) * 0x1p-63L;
        xl = xl != 0 && m > -16000 && m < 16000 ? xl * PowerOfTwo(-m) : 0;
    }
    // f = fa + fb with fa of 32 bits: fa R is exact, and so is fa R - 1.
    constexpr Extended kRound32 = 0x1.8p32L;
    Extended fa = (f + kRound32) - kRound32;
    Extended fb = f - fa;
    const T::LogEntry& e = T::kLogTable[j];
    Extended ua = fa * e.recip - 1;
    Extended ub = fb * e.recip + xl * e.recip;
    Extended mf = static_cast<Extended>(m);
    Extended head = mf * T::kLn2Hi + e.hi;  // exact: both on the grid of 2^-48
    Pair s = TwoSum(head, ua);
    return {s.hi, s.lo, ua, ub, mf * T::kLn2Lo + e.lo};
}

// ln(1 + u) - u for |u| <= 2^-8, as u^2 (c0 + u (c1 + ...)): from u^3 on the
// terms are below 2^-17 of u, so their coefficients can be doubles.
QZ_INLINE Extended LogSeries(Extended u)
{
    // In pairs (Estrin's scheme): the products run side by side.
    const Extended* c = T::kLogPoly;
    Extended u2 = u * u, u4 = u2 * u2;
    Extended low = (-0.5 + u * D(c[1])) + u2 * (D(c[2]) + u * D(c[3]));
    Extended high = ((D(c[4]) + u * D(c[5])) + u2 * (D(c[6]) + u * D(c[7]))) + u4 * D(c[8]);
    return u2 * (low + u4 * high);
}

// ln x from the kernel's parts: about 73 good bits (2^-81 absolute, and
// relative to ln x close to 1).
QZ_INLINE Pair LogFinish(const LogParts& l)
{
    // The small terms that are ready first are summed while the series runs.
    Extended u = l.ua + l.ub;
    return FastTwoSum(l.hi, (l.lo + (l.ub + l.tail)) + LogSeries(u));
}

// The same with u^2/2 in double length and the u^3 coefficient in full:
// below 2^-89 absolute and 2^-100 relative to ln x, for the powers.
QZ_INLINE Pair LogAccurate(const LogParts& l)
{
    const Extended* c = T::kLogPoly;
    Extended u = l.ua + l.ub;
    Extended u2 = u * u, u4 = u2 * u2;
    Extended p = ((c[1] + u * D(c[2])) + u2 * (D(c[3]) + u * D(c[4]))) +
                 u4 * ((D(c[5]) + u * D(c[6])) + u2 * (D(c[7]) + u * D(c[8])));
    // u^2 = ua^2 + ub (2 ua + ub), ua^2 exactly as a pair.
    Pair uu = TwoSquare(l.ua);
    Extended cross = l.ub * (2 * l.ua + l.ub);
    // ub (up to 2^-32) joins the head exactly: rounded among the small terms
    // it would cost 2^-96, too much where ln x itself is small.
    Pair s = FastTwoSum(l.hi, -0.5L * uu.hi);
    Pair t = TwoSum(s.hi, l.ub);
    Extended rest = l.lo + s.lo + t.lo + (l.tail - 0.5L * (uu.lo + cross) + u2 * u * p);
    return FastTwoSum(t.hi, rest);
}

// The cases of the logarithms outside the positive finite numbers; true with
// the result set when x is one of them.
QZ_INLINE bool LogEdge(Extended x, Extended& result)
{
    unsigned se = SignExponentOf(x);
    uint64_t m = MantissaOf(x);
    // Positive normal and subnormal numbers pass with one test.
    if (se - 1 < 0x7FFE && (m >> 63)) return false;
    if (se == 0 && m != 0) return false;
    unsigned e = se & 0x7FFF;
    if (e == 0 && m == 0) result = PoleResult(true);  // +-0
    else if (x != x) result = x + x;
    else if (se & 0x8000) result = InvalidResult();   // negative, -inf
    else if (e == 0x7FFF) result = x;                 // +inf
    else result = InvalidResult();                    // an unnormal encoding
    return true;
}

QZ_INLINE Pair LnPair(Extended x) { return LogFinish(LogKernel(x, 0)); }

// (p.hi + p.lo) c for a constant c = hi + lo given with its split head.
QZ_INLINE Extended TimesConstant(Pair p, Extended hi, double lo, double head, double tail)
{
    Pair q = TwoProduct(p.hi, hi, head, tail);
    return q.hi + (q.lo + (p.hi * lo + p.lo * hi));
}

}  // namespace

// ---- Exponentials -----------------------------------------------------------

Extended Exp(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::isless(a, 11400.0L)) {
        if (x != x) return x + x;
        if (x > 0) return std::isinf(x) ? x : OverflowResult(false);
        return std::isinf(x) ? 0.0L : UnderflowResult(false);
    }
    if (a < 0x1p-66L) return 1 + x;
    int64_t m;
    Pair e = ExpPair(x, m);
    return ScalePair(e.hi, e.lo, m);
}

Extended ExpMinus1(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::isless(a, 64) ) {
        if (x != x) return x + x;
        if (x > 0) return Exp(x);  // the 1 is below 2^-92 of e^x
        return -1.0L + 0x1p-100L;  // rounds to -1 (inexact)
    }
    if (a < 0x1p-66L) return x;
    if (a < 0.125L) return ExpMinus1Small(x);
    Pair e = ExpMinus1Pair(x);
    return e.hi + e.lo;
}

// ---- Logarithms -------------------------------------------------------------

Extended Ln(Extended x)
{
    Extended r;
    if (LogEdge(x, r)) return r;
    Pair l = LnPair(x);
    return l.hi + l.lo;
}

Extended LnOnePlus(Extended x)
{
    Extended a = std::fabs(x);
    if (std::isless(a, 0x1p-8L)) return a < 0x1p-66L ? x : x + LogSeries(x);  // the kernel's series with u = x
    if (x != x) return x + x;
    if (x <= -1) return x == -1 ? PoleResult(true) : InvalidResult();
    if (std::isinf(x)) return x;
    // 1 + x exactly as a pair.
    Pair y = a > 1 ? TwoSum(x, 1.0L) : TwoSum(1.0L, x);
    Pair l = LogFinish(LogKernel<true>(y.hi, y.lo));
    return l.hi + l.lo;
}

Extended Log10(Extended x)
{
    Extended r;
    if (LogEdge(x, r)) return r;
    return TimesConstant(LnPair(x), T::kInvLn10Hi, T::kInvLn10Lo, T::kInvLn10HiHead, T::kInvLn10HiTail);
}

Extended Log2(Extended x)
{
    Extended r;
    if (LogEdge(x, r)) return r;
    return TimesConstant(LnPair(x), T::kInvLn2Hi, T::kInvLn2Lo, T::kInvLn2HiHead, T::kInvLn2HiTail);
}

Extended LogBase(Extended base, Extended x)
{
    Extended rb, rx;
    bool eb = LogEdge(base, rb), ex = LogEdge(x, rx);
    if (eb || ex) return (ex ? rx : Ln(x)) / (eb ? rb : Ln(base));
    Pair lb = LnPair(base), lx = LnPair(x);
    // Base 1: the division by zero gives the infinity (or NaN for x = 1).
    if (lb.hi == 0 || lx.hi == 0) return lx.hi / lb.hi;
    Pair q = Divide(lx, lb);
    return q.hi + q.lo;
}

// ---- Powers -------------------------------------------------------------------

namespace {

// Pairs with values in [1, 2), brought back to [1, 2) after each product with
// the power of two counted in e.
struct Scaled {
    Pair v;
    int64_t e;
};

QZ_INLINE void Normalize(Scaled& s)
{
    if (s.v.hi >= 2) {
        s.v.hi *= 0.5L;
        s.v.lo *= 0.5L;
        ++s.e;
    }
}

QZ_INLINE Scaled Square(const Scaled& a)
{
    Pair p = TwoSquare(a.v.hi);
    Scaled r{FastTwoSum(p.hi, p.lo + 2 * a.v.hi * a.v.lo), 2 * a.e};
    Normalize(r);
    return r;
}

QZ_INLINE Scaled Multiply(const Scaled& a, const Scaled& b)
{
    Pair p = TwoProduct(a.v.hi, b.v.hi);
    Scaled r{FastTwoSum(p.hi, p.lo + (a.v.hi * b.v.lo + a.v.lo * b.v.hi)), a.e + b.e};
    Normalize(r);
    return r;
}

// x^n by repeated squaring of the plain products: for the infinities, the
// zeros and NaN, where every product is exact.
Extended PlainIntegerPower(Extended x, int64_t n)
{
    uint64_t k = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    Extended r = 1, b = x;
    while (k) {
        if (k & 1) r *= b;
        k >>= 1;
        if (k) b *= b;
    }
    return n < 0 ? 1 / r : r;
}

}  // namespace

Extended PowerInt(Extended x, int64_t n)
{
    if (n == 0) return 1;
    unsigned se = SignExponentOf(x);
    unsigned ex = se & 0x7FFF;
    uint64_t mant = MantissaOf(x);
    if (ex == 0x7FFF || (ex == 0 && mant == 0) || (ex != 0 && !(mant >> 63))) return PlainIntegerPower(x, n);
    if (n == 1) return x;
    if (n == -1) return 1 / x;
    if (n == 2) return x * x;
    if (n == 3 && ex > kExponentBias - 5000 && ex < kExponentBias + 5000) return Cube(x);
    if (n == 4 && ex > kExponentBias - 4000 && ex < kExponentBias + 4000) return Fourth(x);
    // |x| = 2^e f with f in [1, 2).
    int64_t e = static_cast<int64_t>(ex) - kExponentBias;
    if (ex == 0) {
        Extended a = std::fabs(x) * 0x1p64L;
        mant = MantissaOf(a);
        e = static_cast<int64_t>(SignExponentOf(a) & 0x7FFF) - kExponentBias - 64;
    }
    Scaled b{{FromBits(mant, kExponentBias), 0}, 0};
    uint64_t k = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    bool negative = (se & 0x8000) && (k & 1);
    Scaled r{{1, 0}, 0};
    bool first = true;
    while (k) {
        if (k & 1) {
            r = first ? b : Multiply(r, b);
            first = false;
        }
        k >>= 1;
        if (k) b = Square(b);
    }
    // The total power of two, |n| e + the one counted in the products (which
    // nearly cancel for |x| just below a power of two).
    __int128 wide = static_cast<__int128>(n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n)) * e + r.e;
    int64_t total = wide > 20000 ? 20000 : wide < -20000 ? -20000 : static_cast<int64_t>(wide);
    Pair v = r.v;
    if (n < 0) {
        // 1/(hi + lo), in (1/2, 1].
        v = Divide({1, 0}, r.v);
        total = -total;
    }
    return CopySign(ScalePair(v.hi, v.lo, total), negative);
}

namespace {

// x^y for x > 0 finite, x != 1, and y finite: e^(y ln x) with y ln x in
// double length.
Extended PositivePower(Extended x, Extended y)
{
    Pair l = LogAccurate(LogKernel(x, 0));
    // |y ln x| beyond the range of the exponential: overflow or zero (the
    // product itself might overflow for huge y).
    Extended ay = std::fabs(y);
    bool up = (l.hi > 0) == (y > 0);
    if (ay > 0x1p16000L || std::fabs(l.hi) * ay > 11500.0L) return up ? OverflowResult(false) : UnderflowResult(false);
    Pair p = TwoProduct(y, l.hi);
    Extended pl = p.lo + y * l.lo;
    if (p.hi > 11400) return OverflowResult(false);
    if (p.hi < -11400) return UnderflowResult(false);
    ExpParts e = ExpKernel(p.hi, pl);
    return ScalePair(e.hi, e.lo, e.m);
}

// True when y is a whole number; odd set when it is an odd one.
QZ_INLINE bool Whole(Extended y, bool& odd)
{
    unsigned ey = SignExponentOf(y) & 0x7FFF;
    odd = false;
    if (ey < kExponentBias) return y == 0;  // |y| < 1
    if (ey >= kExponentBias + 63) return true;  // every such number is whole and even (or inf/NaN)
    int fractionBits = static_cast<int>(kExponentBias + 63 - ey);
    uint64_t m = MantissaOf(y);
    if (m & ((uint64_t(1) << fractionBits) - 1)) return false;
    odd = (m >> fractionBits) & 1;
    return true;
}

}  // namespace

Extended Power(Extended x, Extended y)
{
    if (y == 0 || x == 1) return 1;
    if (x != x || y != y) return x + y;
    bool odd;
    bool whole = Whole(y, odd);
    if (std::isinf(y)) {
        Extended a = std::fabs(x);
        if (a == 1) return 1;
        return (a > 1) == (y > 0) ? HUGE_VALL : 0.0L;
    }
    if (x == 0) {
        if (y < 0) return PoleResult(odd && std::signbit(x));
        return odd ? x : 0.0L;
    }
    if (std::isinf(x)) return CopySign(y > 0 ? HUGE_VALL : 0.0L, x < 0 && odd);
    if (whole && std::fabs(y) < 0x1p32L) return PowerInt(x, static_cast<int64_t>(y));
    if (x < 0) return whole ? CopySign(PositivePower(-x, y), odd) : InvalidResult();
    if (y == 0.5L) return std::sqrt(x);
    return PositivePower(x, y);
}

Extended Sqrt(Extended x) { return std::sqrt(x); }

// ---- Hyperbolic functions -------------------------------------------------------

namespace {

// e^a/2 and e^-a/2 for 0 < a < 46 from one reduction a = k ln2/128 + r:
// -a = -k ln2/128 - r, and 2^(-k/128) = 2^(-m-1) 2^((128 - j)/128) with
// k = 128 m + j, j > 0. e^a/2 = hp (1 + r + S(r)) + (the table's tails) and
// e^-a/2 = hm (1 - r + S(-r)) + ..., with S(+-r) = z (even +- r odd), z =
// r^2: both series from one even and one odd part, the heads and the early
// terms ready before them.
struct HalfExps {
    Extended hp, hm;          // the heads
    Extended earlyP, earlyM;  // the tails' terms and hp r, -hm r
    Extended z, even, odd;    // odd already times r
};

QZ_INLINE HalfExps HalfExpPlusMinus(Extended a)
{
    Extended kf;
    int64_t k = NearestInteger(a * T::kExpScale, kf);
    Extended r = (a - kf * T::kExpStepHi) - kf * T::kExpStepLo;
    int j = static_cast<int>(k & 127), m = static_cast<int>(k >> 7);
    const T::ExpEntry& tp = T::kExpTable[j];
    const T::ExpEntry& tm = T::kExpTable[(128 - j) & 127];
    Extended sp = PowerOfTwoDouble(m - 1), sm = PowerOfTwoDouble(-m - 1 - (j != 0));
    Extended hp = tp.hi * sp, hm = tm.hi * sm;
    // S(r) = r^2 (1/2 + r c1 + r^2 c2 + ...), the terms as in ExpSeries.
    const Extended* c = T::kExpPoly;
    Extended z = r * r;
    Extended even = 0.5 + z * (D(c[2]) + z * (D(c[4]) + z * D(c[6])));
    Extended odd = r * (D(c[1]) + z * (D(c[3]) + z * D(c[5])));
    return {hp, hm, tp.lo * sp + hp * r, tm.lo * sm - hm * r, z, even, odd};
}

// e^a / 2 for a >= 45, overflowing where the result does.
QZ_INLINE Extended HalfExp(Extended a)
{
    int64_t m;
    Pair e = ExpPair(a, m);
    return Scale(e.hi + e.lo, m - 1);
}

// x^3 (c[0] + x^2 (c[1] + ...)) for the odd series of small arguments
// (|x| < 1/4): the terms from x^7 on lie below 2^-24 of x, so doubles
// suffice for their coefficients.
QZ_INLINE Extended OddSeries(const Extended* c, Extended x, Extended z)
{
    Extended z2 = z * z;
    Extended p = ((c[0] + z * c[1]) + z2 * (D(c[2]) + z * D(c[3]))) +
                 (z2 * z2) * ((D(c[4]) + z * D(c[5])) + z2 * (D(c[6]) + z * D(c[7])));
    return x * z * p;
}

}  // namespace

Extended Sinh(Extended x)
{
    Extended a = std::fabs(x);
    bool negative = std::signbit(x);
    if (!std::isless(a, 11400.0L)) {
        if (x != x || std::isinf(x)) return x + x;
        return OverflowResult(negative);
    }
    if (a < 0x1p-33L) return x;
    if (a < 0.25L) return x + OddSeries(T::kSinhPoly, x, x * x);
    if (a >= 45) return CopySign(HalfExp(a), negative);
    // e^a's head is at least e^-a's: the heads are 2^(k/128) and 2^(-k/128).
    HalfExps e = HalfExpPlusMinus(a);
    Pair d = FastTwoSum(e.hp, -e.hm);
    Extended late = e.z * (d.hi * e.even + (e.hp + e.hm) * e.odd);
    return CopySign(d.hi + ((d.lo + (e.earlyP - e.earlyM)) + late), negative);
}

Extended Cosh(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::isless(a, 11400.0L)) {
        if (x != x) return x + x;
        return std::isinf(x) ? a : OverflowResult(false);
    }
    if (a < 0x1p-33L) return 1;
    if (a >= 45) return HalfExp(a);
    HalfExps e = HalfExpPlusMinus(a);
    Pair s = FastTwoSum(e.hp, e.hm);
    Extended late = e.z * (s.hi * e.even + (e.hp - e.hm) * e.odd);
    return s.hi + ((s.lo + (e.earlyP + e.earlyM)) + late);
}

Extended Tanh(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::isless(a, 23)) {
        if (x != x) return x + x;
        return CopySign(1.0L - 0x1p-100L, std::signbit(x));  // rounds to 1 (inexact)
    }
    if (a < 0x1p-33L) return x;
    if (a < 0.0625L) {
        // tanh x - x = x z P(z), below 2^-9.5 of x: from z^2 on the terms lie
        // below 2^-18 of x, so doubles suffice for their coefficients.
        const Extended* c = T::kTanhPoly;
        static_assert(sizeof T::kTanhPoly / sizeof T::kTanhPoly[0] == 6, "the tangent series has 6 coefficients");
        Extended z = x * x, z2 = z * z;
        Extended p = (c[0] + z * D(c[1])) + z2 * ((D(c[2]) + z * D(c[3])) + z2 * (D(c[4]) + z * D(c[5])));
        return x + x * z * p;
    }
    // tanh a = 1 - 2/D with D = e^2a + 1 = A + 1 + L: A = 2^m t from the
    // table (m >= 0, t in [1, 2)), A + 1 exact as a pair and ready before L,
    // the part that e^r - 1 adds.
    int64_t m;
    Pair e = ExpPair(2 * a, m);
    Extended scale = PowerOfTwoDouble(static_cast<int>(m));
    Pair up = FastTwoSum(e.hi * scale, 1.0L);
    Pair den = FastTwoSum(up.hi, e.lo * scale);
    den.lo += up.lo;
    // w = 2/D to a multiple of 2^-32 (32 bits at most, as w < 1), so that
    // tanh a = (1 - w) + (w D - 2)/D with 1 - w exact; w times the halves of
    // D's head is exact, and so is w dh - 2 (w dh lies between 1 and 4, or w
    // is 0): the remainder is exact up to its small terms.
    Extended inverse = 1 / den.hi;
    constexpr Extended kRound = 0x1.8p31L;
    Extended w = (2 * inverse + kRound) - kRound;
    Extended dh, dl;
    Split(den.hi, dh, dl);
    Extended remainder = (w * dh - 2) + (w * dl + w * den.lo);
    return CopySign((1 - w) + remainder * inverse, x < 0);
}

namespace {

// ln(y.hi + y.lo) rounded, y.hi positive normal.
QZ_INLINE Extended LnOf(Pair y)
{
    Pair l = LogFinish(LogKernel<true>(y.hi, y.lo));
    return l.hi + l.lo;
}

// sqrt(w.hi + w.lo) as a pair, w.hi > 0.
QZ_INLINE Pair SqrtPair(Pair w)
{
    Extended s = std::sqrt(w.hi);
    Pair ss = TwoSquare(s);
    return {s, (((w.hi - ss.hi) - ss.lo) + w.lo) / (2 * s)};
}

// ln(2a) = ln a + ln 2, for large a.
QZ_INLINE Extended LnTwice(Extended a)
{
    Pair l = LnPair(a);
    Pair s = TwoSum(l.hi, T::kLn2Hi);
    return s.hi + (s.lo + (l.lo + T::kLn2Lo));
}

}  // namespace

Extended ArcSinh(Extended x)
{
    Extended a = std::fabs(x);
    bool negative = std::signbit(x);
    if (!std::isless(a, 0x1p33L)) {
        if (x != x || std::isinf(x)) return x + x;
        return CopySign(LnTwice(a), negative);
    }
    if (a < 0x1p-33L) return x;
    if (a < 0x1p-5L) return x + OddSeries(T::kAsinhPoly, x, x * x);
    // ln(a + sqrt(a^2 + 1)), every step in double length (sqrt(a^2 + 1) > a).
    Pair z = TwoSquare(a);
    Pair w = a < 1 ? FastTwoSum(1.0L, z.hi) : FastTwoSum(z.hi, 1.0L);
    Pair s = SqrtPair({w.hi, w.lo + z.lo});
    Pair y = FastTwoSum(s.hi, a);
    return CopySign(LnOf({y.hi, y.lo + s.lo}), negative);
}

Extended ArcCosh(Extended x)
{
    if (!std::isgreaterequal(x, 1.0L)) return x != x ? x + x : InvalidResult();
    if (x == 1) return 0;
    if (!std::isless(x, 0x1p33L)) return std::isinf(x) ? x : LnTwice(x);
    // ln(x + sqrt(x^2 - 1)); x^2 - 1 is exact as a pair, also close to 1.
    Pair z = TwoSquare(x);
    Pair w = FastTwoSum(z.hi, -1.0L);
    Pair s = SqrtPair(FastTwoSum(w.hi, w.lo + z.lo));
    Pair y = FastTwoSum(x, s.hi);
    return LnOf({y.hi, y.lo + s.lo});
}

Extended ArcTanh(Extended x)
{
    Extended a = std::fabs(x);
    bool negative = std::signbit(x);
    if (!std::isless(a, 1)) {
        if (x != x) return x + x;
        return a == 1 ? PoleResult(negative) : InvalidResult();
    }
    if (a < 0x1p-33L) return x;
    if (a < 0x1p-5L) return x + OddSeries(T::kAtanhPoly, x, x * x);
    // (ln(1 + a) - ln(1 - a)) / 2; 1 + a and 1 - a exact as pairs.
    Pair up = FastTwoSum(1.0L, a), down = FastTwoSum(1.0L, -a);
    Pair lu = LogFinish(LogKernel<true>(up.hi, up.lo));
    Pair ld = LogFinish(LogKernel<true>(down.hi, down.lo));
    Pair d = TwoSum(lu.hi, -ld.hi);
    Extended v = (d.hi + (d.lo + (lu.lo - ld.lo))) * 0.5L;
    return CopySign(v, negative);
}

}  // namespace ExtendedMath
