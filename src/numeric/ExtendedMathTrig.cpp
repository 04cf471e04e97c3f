// Trigonometric functions and their inverses.
//
// Sine, cosine and tangent reduce the argument exactly: |x| 64/pi = N + f
// with N whole and |f| <= 1/2 is computed in integer arithmetic from the
// 64-bit mantissa and a window of 256 bits of 2/pi taken at the place the
// exponent calls for, so the remainder d = f pi/64 keeps over 100 good bits
// for every finite x. Then x = (N mod 128) pi/64 + d (mod 2 pi), and the
// result comes from tables of sin and cos of n pi/64 and short series in d.
#include "numeric/ExtendedMath.h"
#include "numeric/DoubleExtended.h"
#include "tabledata/ExtendedMathTables.h"
#include <cmath>
#include <cstring>


namespace ExtendedMath {

using namespace detail;
namespace T = tabledata::extmath;

namespace {

using u128 = unsigned __int128;

// Below this size the argument needs no reduction (a little under pi/128).
constexpr Extended kNoReduction = 0.0245L;

// |x| = (N + d 64/pi) with n = N mod 128 and d = hi + lo, |d| <= pi/128.
struct Reduced {
    unsigned n;
    Extended hi, lo;
};

inline int LeadingZeros(uint64_t v) { return __builtin_clzll(v); }

// The 64 bits of the 384-bit number p (p[0] least significant) that start
// at bit b.
inline uint64_t BitsAt(const uint64_t* p, int b)
{
    int w = b >> 6, s = b & 63;
    return s ? (p[w] >> s) | (p[w + 1] << (64 - s)) : p[w];
}

Reduced Reduce(Extended a)
{
    // a = M 2^(e - 63); a 64/pi = M 2^E (2/pi) with E = e - 58. With 2/pi =
    // sum of b_i 2^-i, the bits with E - i >= 7 add multiples of 128 and are
    // left out; the window holds bits i0 .. i0 + 255.
    const uint64_t M = MantissaOf(a);
    const int e = static_cast<int>(SignExponentOf(a) & 0x7FFF) - kExponentBias;
    const int E = e - 58;
    const int i0 = E - 6 > 1 ? E - 6 : 1;
    const int point = i0 + 255 - E;  // place of the units bit in P = M T
    const int first = i0 - 1, w = first >> 6, s = first & 63;
    uint64_t t[4];  // t[3] most significant
    for (int k = 0; k < 4; ++k) {
        const uint64_t hi = T::kTwoOverPi[w + 3 - k], lo = T::kTwoOverPi[w + 4 - k];
        t[k] = s ? (hi << s) | (lo >> (64 - s)) : hi;
    }
    uint64_t p[6];
    u128 acc = 0;
    for (int k = 0; k < 4; ++k) {
        u128 prod = static_cast<u128>(M) * t[k];
        acc += static_cast<uint64_t>(prod);
        p[k] = static_cast<uint64_t>(acc);
        acc = (acc >> 64) + (prod >> 64);
    }
    p[4] = static_cast<uint64_t>(acc);
    p[5] = 0;
    unsigned n = static_cast<unsigned>(BitsAt(p, point)) & 127;
    // The top 192 bits of the fraction; a fraction of 1/2 or more rounds N up
    // and leaves f - 1.
    uint64_t f2 = BitsAt(p, point - 64), f1 = BitsAt(p, point - 128), f0 = BitsAt(p, point - 192);
    bool negative = f2 >> 63;
    if (negative) {
        n = (n + 1) & 127;
        f0 = ~f0;
        f1 = ~f1;
        f2 = ~f2;
        if (++f0 == 0 && ++f1 == 0) ++f2;
    }
    // G = the fraction's first 128 significant bits, f = G 2^(-128 - z).
    int z;
    uint64_t g1, g0;
    if (f2) {
        z = LeadingZeros(f2);
        g1 = z ? (f2 << z) | (f1 >> (64 - z)) : f2;
        g0 = z ? (f1 << z) | (f0 >> (64 - z)) : f1;
    } else if (f1) {
        int l = LeadingZeros(f1);
        z = 64 + l;
        g1 = l ? (f1 << l) | (f0 >> (64 - l)) : f1;
        g0 = f0 << l;
    } else if (f0) {
        int l = LeadingZeros(f0);
        z = 128 + l;
        g1 = f0 << l;
        g0 = 0;
    } else {
        return {n, 0, 0};
    }
    // d = f pi/64 = G H0 2^(-260 - z) with H0 = pi/64 2^132; H = G H0 / 2^128.
    const uint64_t q1 = T::kPiOver64FixedHi, q0 = T::kPiOver64FixedLo;
    u128 g1q1 = static_cast<u128>(g1) * q1, g1q0 = static_cast<u128>(g1) * q0;
    u128 g0q1 = static_cast<u128>(g0) * q1, g0q0 = static_cast<u128>(g0) * q0;
    u128 mid = (g0q0 >> 64) + static_cast<uint64_t>(g1q0) + static_cast<uint64_t>(g0q1);
    u128 H = g1q1 + (g1q0 >> 64) + (g0q1 >> 64) + (mid >> 64);
    Extended unit = PowerOfTwo(-z - 132);
    Extended hi = static_cast<Extended>(static_cast<uint64_t>(H >> 64)) * (unit * 0x1p64L);
    Extended lo = static_cast<Extended>(static_cast<uint64_t>(H)) * unit;
    Pair d = FastTwoSum(hi, lo);
    return negative ? Reduced{n, -d.hi, -d.lo} : Reduced{n, d.hi, d.lo};
}

// (sin d - d)/d and cos d - 1 for z = d^2, |d| <= pi/128: from d^5 (and
// d^4) on the terms lie below 2^-22 of the result, so their coefficients can
// be doubles.
QZ_INLINE Extended SinSeries(Extended z)
{
    const Extended* c = T::kSinPoly;
    Extended z2 = z * z;
    return z * ((c[0] + z * D(c[1])) + z2 * ((D(c[2]) + z * D(c[3])) + z2 * D(c[4])));
}

QZ_INLINE Extended CosSeries(Extended z)
{
    const Extended* c = T::kCosPoly;
    Extended z2 = z * z;
    return z * ((-0.5 + z * D(c[1])) + z2 * ((D(c[2]) + z * D(c[3])) + z2 * (D(c[4]) + z * D(c[5]))));
}

// sin a and cos a for a = n pi/64 + d, n < 32, d = dh + dl, as pairs:
// sin a = S + C dh + S (cos d - 1) + C (sin d - dh) and cos a = C - S dh +
// C (cos d - 1) - S (sin d - dh), with S and C the table's sin and cos of
// n pi/64. The products C dh and S dh are exact, so the only rounding errors
// are in terms below 2^-11 of the result.
struct Small {
    Extended dh, dl, sinSmall, cosSmall;  // sin d - dh, cos d - 1
};

QZ_INLINE Small SmallOf(Extended dh, Extended dl)
{
    Extended z = dh * dh;
    return {dh, dl, dh * SinSeries(z) + dl, CosSeries(z) - dl * dh};
}

QZ_INLINE Pair SinPart(const T::SinCosEntry& t, const Small& d)
{
    Pair cd = TwoProduct(d.dh, t.cosHi, t.cosHead, t.cosTail);
    Pair s1 = TwoSum(t.sinHi, cd.hi);
    return {s1.hi, s1.lo + cd.lo + t.sinLo + t.cosLo * d.dh + t.sinHi * d.cosSmall + t.cosHi * d.sinSmall};
}

QZ_INLINE Pair CosPart(const T::SinCosEntry& t, const Small& d)
{
    Pair sd = TwoProduct(d.dh, t.sinHi, t.sinHead, t.sinTail);
    Pair c1 = TwoSum(t.cosHi, -sd.hi);
    return {c1.hi, c1.lo - sd.lo + t.cosLo - t.sinLo * d.dh + t.cosHi * d.cosSmall - t.sinHi * d.sinSmall};
}

// One of them, rounded once.
QZ_INLINE Extended SinOrCos(unsigned n, Extended dh, Extended dl, bool cosine)
{
    Small d = SmallOf(dh, dl);
    if (n == 0) return cosine ? 1 + d.cosSmall : dh + d.sinSmall;
    Pair v = cosine ? CosPart(T::kSinCosTable[n], d) : SinPart(T::kSinCosTable[n], d);
    return v.hi + v.lo;
}

// Both, normalised, for the tangent and SinCos.
struct SinCosPairs {
    Pair s, c;
};

QZ_INLINE SinCosPairs SinCosOf(unsigned n, Extended dh, Extended dl)
{
    Small d = SmallOf(dh, dl);
    if (n == 0) return {FastTwoSum(dh, d.sinSmall), FastTwoSum(1.0L, d.cosSmall)};
    Pair s = SinPart(T::kSinCosTable[n], d), c = CosPart(T::kSinCosTable[n], d);
    return {FastTwoSum(s.hi, s.lo), FastTwoSum(c.hi, c.lo)};
}

// |x| = q pi/2 + a with a = n pi/64 + d: the quarter q = N / 32 decides
// whether sin x is +-sin a or +-cos a.
QZ_INLINE Extended SinOrCosAbs(Extended a, bool cosine, bool negative)
{
    if (a < kNoReduction) {
        Extended v = SinOrCos(0, a, 0, cosine);
        return CopySign(v, negative);
    }
    Reduced r = Reduce(a);
    unsigned q = r.n >> 5;
    // sin: q = 0 sin a, 1 cos a, 2 -sin a, 3 -cos a; cos: cos a, -sin a, -cos a, sin a.
    bool useCos = cosine != ((q & 1) != 0);
    bool flip = cosine ? (q == 1 || q == 2) : (q >= 2);
    Extended v = SinOrCos(r.n & 31, r.hi, r.lo, useCos);
    return CopySign(v, negative != flip);
}

inline Pair Negate(Pair p) { return {-p.hi, -p.lo}; }

}  // namespace

Extended Sin(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::islessequal(a, 0x1.fffffffffffffffep16383L)) return x != x ? x + x : InvalidResult();
    if (a < 0x1p-33L) return x;
    return SinOrCosAbs(a, false, std::signbit(x));
}

Extended Cos(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::islessequal(a, 0x1.fffffffffffffffep16383L)) return x != x ? x + x : InvalidResult();
    if (a < 0x1p-33L) return 1;
    return SinOrCosAbs(a, true, false);
}

void SinCos(Extended x, Extended& sine, Extended& cosine)
{
    Extended a = std::fabs(x);
    if (!std::islessequal(a, 0x1.fffffffffffffffep16383L)) {
        sine = cosine = x != x ? x + x : InvalidResult();
        return;
    }
    if (a < 0x1p-33L) {
        sine = x;
        cosine = 1;
        return;
    }
    SinCosPairs v;
    if (a < kNoReduction) {
        v = SinCosOf(0, a, 0);
    } else {
        Reduced r = Reduce(a);
        v = SinCosOf(r.n & 31, r.hi, r.lo);
        switch (r.n >> 5) {
        case 0: break;
        case 1: v = {v.c, Negate(v.s)}; break;
        case 2: v = {Negate(v.s), Negate(v.c)}; break;
        default: v = {Negate(v.c), v.s}; break;
        }
    }
    Extended s = v.s.hi + v.s.lo;
    sine = CopySign(s, std::signbit(x));
    cosine = v.c.hi + v.c.lo;
}

Extended Tan(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::islessequal(a, 0x1.fffffffffffffffep16383L)) return x != x ? x + x : InvalidResult();
    if (a < 0x1p-33L) return x;
    Pair t;
    if (a < kNoReduction) {
        SinCosPairs v = SinCosOf(0, a, 0);
        t = Divide(v.s, v.c);
    } else {
        Reduced r = Reduce(a);
        SinCosPairs v = SinCosOf(r.n & 31, r.hi, r.lo);
        // tan(a + pi/2) = -cos a / sin a, tan(a + pi) = tan a.
        t = (r.n & 32) ? Negate(Divide(v.c, v.s)) : Divide(v.s, v.c);
    }
    Extended v = t.hi + t.lo;
    return CopySign(v, std::signbit(x));
}

// ---- Inverse functions ---------------------------------------------------------

namespace {

// atan t - t = t z P(z), z = t^2 <= 2^-12.
QZ_INLINE Extended AtanSeries(Extended t, Extended z)
{
    // From t^5 on the terms lie below 2^-12 of t: doubles suffice for them.
    const Extended* c = T::kAtanPoly;
    Extended z2 = z * z;
    return t * z * ((c[0] + z * D(c[1])) + z2 * ((D(c[2]) + z * D(c[3])) + z2 * (D(c[4]) + z * D(c[5]))));
}

// The table entry whose c lies closest to a, 2^-6 <= a < 64: the exponent
// and first four bits of a as a double pick it. Reading the bits of an
// Extended just stored would stall the load, and the double's rounding moves
// a by far less than the reduction allows (a just below 64 may round to 64:
// the last entry serves it).
QZ_INLINE const T::AtanEntry& AtanEntryOf(Extended a)
{
    double d = static_cast<double>(a);
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    uint64_t index = (bits >> 48) - ((1023 + T::kAtanFirstExponent) << 4);
    constexpr uint64_t kLast = (T::kAtanLastExponent - T::kAtanFirstExponent + 1) * 16 - 1;
    return T::kAtanTable[index < kLast ? index : kLast];
}

// atan a for a >= 0 (infinity included) as a pair.
QZ_INLINE Pair AtanPair(Extended a)
{
    if (a < 0x1p-6L) return FastTwoSum(a, AtanSeries(a, a * a));
    if (a >= 0x1p6L) {
        // pi/2 - atan(1/a); the rounding of 1/a is below 2^-70 of the result.
        Extended y = 1 / a;
        Pair s = TwoSum(T::kHalfPiHi, -y);
        return FastTwoSum(s.hi, s.lo + (T::kHalfPiLo - AtanSeries(y, y * y)));
    }
    // atan a = atan c + atan((a - c)/(1 + a c)), |(a - c)/(1 + a c)| <= 2^-6;
    // a - c is exact.
    const T::AtanEntry& t = AtanEntryOf(a);
    Extended c = t.c;
    Extended u = (a - c) / (1 + a * c);
    Pair s = FastTwoSum(t.hi, u);
    return FastTwoSum(s.hi, s.lo + (t.lo + AtanSeries(u, u * u)));
}

// c.hi + c.lo - p as a pair.
QZ_INLINE Pair Minus(Extended hi, Extended lo, Pair p)
{
    Pair s = TwoSum(hi, -p.hi);
    return FastTwoSum(s.hi, s.lo + (lo - p.lo));
}

// asin x - x = x z P(z) for z = x^2 <= 1/4. The terms from z^5 on lie below
// 2^-17 of x: doubles suffice for their coefficients.
QZ_INLINE Extended AsinSeries(Extended x, Extended z)
{
    const Extended* c = T::kAsinPoly;
    static_assert(sizeof T::kAsinPoly / sizeof T::kAsinPoly[0] == 16, "the arc sine series has 16 coefficients");
    // The terms from z^4 on in pairs and fours (Estrin's scheme), so that
    // their products run side by side; the first four one after the other,
    // each rounded once at the size of the sum.
    Extended z2 = z * z, z4 = z2 * z2;
    Extended r0 = (c[4] + z * D(c[5])) + z2 * (D(c[6]) + z * D(c[7]));
    Extended r1 = (D(c[8]) + z * D(c[9])) + z2 * (D(c[10]) + z * D(c[11]));
    Extended r2 = (D(c[12]) + z * D(c[13])) + z2 * (D(c[14]) + z * D(c[15]));
    Extended rest = r0 + z4 * (r1 + z4 * r2);
    Extended p = c[0] + z * (c[1] + z * (c[2] + z * (c[3] + z * rest)));
    return x * z * p;
}

// asin(sqrt(w)) as a pair for 0 < w <= 1/4.
QZ_INLINE Pair AsinOfRoot(Extended w)
{
    Extended s = std::sqrt(w);
    Pair ss = TwoSquare(s);
    Extended sl = ((w - ss.hi) - ss.lo) / (2 * s);  // sqrt(w) = s + sl
    // asin(s + sl) = asin s + sl / sqrt(1 - w), to far below the result.
    Extended corr = sl * (1 + w * (0.5L + 0.375L * w));
    return FastTwoSum(s, AsinSeries(s, w) + corr);
}

}  // namespace

Extended ArcTan(Extended x)
{
    if (x != x) return x + x;
    if (std::fabs(x) < 0x1p-33L) return x;
    Pair r = AtanPair(std::fabs(x));
    return CopySign(r.hi + r.lo, x < 0);
}

namespace {

// The quotient's angle a in [0, pi/4] becomes the result B + s a: B and s
// by whether y and x were swapped (|y| > |x|), x < 0 and y < 0.
struct Quadrant {
    Extended hi;
    double lo, sign;
};

constexpr Quadrant kQuadrants[8] = {
    {0, 0, 1}, {T::kHalfPiHi, T::kHalfPiLo, -1}, {T::kPiHi, T::kPiLo, -1}, {T::kHalfPiHi, T::kHalfPiLo, 1},
    {-0.0L, 0, -1}, {-T::kHalfPiHi, -T::kHalfPiLo, 1}, {-T::kPiHi, -T::kPiLo, 1}, {-T::kHalfPiHi, -T::kHalfPiLo, -1},
};

// The zeros, infinities and NaN, and the arguments whose quotient in
// double length needs scaling first.
Extended ArcTan2Edge(Extended y, Extended x)
{
    if (x != x || y != y) return x + y;
    bool ny = std::signbit(y), nx = std::signbit(x);
    Extended ax = std::fabs(x), ay = std::fabs(y);
    if (ay == 0) return nx ? CopySign(T::kPiHi, ny) : y;
    if (std::isinf(ax) || std::isinf(ay)) {
        if (std::isinf(ax) && std::isinf(ay)) return CopySign(nx ? T::kThreeQuarterPiHi : T::kQuarterPiHi, ny);
        if (std::isinf(ax)) return nx ? CopySign(T::kPiHi, ny) : CopySign(0.0L, ny);
        return CopySign(T::kHalfPiHi, ny);
    }
    if (ax == 0) return CopySign(T::kHalfPiHi, ny);
    bool swap = ay > ax;
    Extended num = swap ? ax : ay, den = swap ? ay : ax;
    Extended q = num / den;
    Pair angle;
    if (q < 0x1p-80L) {
        // atan q = q to far below half an ulp.
        angle = {q, 0};
    } else {
        // num and den scaled by one power of two so that den lies in [1, 2)
        // and the exact product q den exists.
        int ed = static_cast<int>(SignExponentOf(den) & 0x7FFF) - kExponentBias;
        Extended scale = ed > 16000 ? PowerOfTwo(256 - ed) * 0x1p-256L : PowerOfTwo(-ed);
        num *= scale;
        den *= scale;
        Pair p = TwoProduct(q, den);
        angle = AtanPair(q);
        angle.lo += ((num - p.hi) - p.lo) / (den * (1 + q * q));
    }
    const Quadrant& b = kQuadrants[swap + 2 * nx + 4 * ny];
    Pair s = TwoSum(b.hi, b.sign * angle.hi);
    return s.hi + (s.lo + (b.lo + b.sign * angle.lo));
}

}  // namespace

Extended ArcTan2(Extended y, Extended x)
{
    Extended ax = std::fabs(x), ay = std::fabs(y);
    bool swap = ay > ax;
    Extended num = swap ? ax : ay, den = swap ? ay : ax;
    // Both nonzero and finite, with quotients that need no scaling (NaN
    // fails the test too).
    if (!(num > 0x1p-1000 && den < 0x1p1000)) return ArcTan2Edge(y, x);
    Extended q = num / den;
    Pair angle;
    if (q >= 0x1p-6) {
        // atan q = atan c + atan u with u = (num - c den)/(den + c num), |u|
        // <= 2^-6: c has 6 bits, so c times the halves of den is exact, and
        // num - c den's head (within 1/16 of num) too; the division by den
        // is not rounded first.
        const T::AtanEntry& t = AtanEntryOf(q);
        Extended c = t.c, dh, dl;
        Split(den, dh, dl);
        Extended u = ((num - c * dh) - c * dl) / (den + c * num);
        Pair s = FastTwoSum(t.hi, u);
        angle = {s.hi, s.lo + (t.lo + AtanSeries(u, u * u))};
    } else if (q < 0x1p-80) {
        // atan q = q to far below half an ulp.
        angle = {q, 0};
    } else {
        // q + ql = num / den in double length (q den is exact as a pair), and
        // atan(q + ql) = atan q + ql / (1 + q^2) to far below the result.
        Pair p = TwoProduct(q, den);
        angle = AtanPair(q);
        angle.lo += ((num - p.hi) - p.lo) / (den * (1 + q * q));
    }
    const Quadrant& b = kQuadrants[swap + 2 * (x < 0) + 4 * (y < 0)];
    Pair s = TwoSum(b.hi, b.sign * angle.hi);
    return s.hi + (s.lo + (b.lo + b.sign * angle.lo));
}

Extended ArcSin(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::isless(a, 1)) {
        if (x != x) return x + x;
        return a == 1 ? CopySign(T::kHalfPiHi, std::signbit(x)) : InvalidResult();
    }
    if (a < 0x1p-33L) return x;
    if (a <= 0.5L) return x + AsinSeries(x, x * x);
    // asin a = pi/2 - 2 asin(sqrt((1 - a)/2)); 1 - a is exact.
    Pair r = AsinOfRoot((1 - a) * 0.5L);
    Pair v = Minus(T::kHalfPiHi, T::kHalfPiLo, {2 * r.hi, 2 * r.lo});
    return CopySign(v.hi + v.lo, std::signbit(x));
}

Extended ArcCos(Extended x)
{
    Extended a = std::fabs(x);
    if (!std::isless(a, 1)) {
        if (x != x) return x + x;
        if (x == 1) return 0;
        return x == -1 ? T::kPiHi : InvalidResult();
    }
    if (a <= 0.5L) {
        // pi/2 - asin x
        Pair v = Minus(T::kHalfPiHi, T::kHalfPiLo, {x, a < 0x1p-33L ? 0.0L : AsinSeries(x, x * x)});
        return v.hi + v.lo;
    }
    // acos a = 2 asin(sqrt((1 - a)/2)), acos(-a) = pi - acos a.
    Pair r = AsinOfRoot((1 - a) * 0.5L);
    if (x > 0) return 2 * r.hi + 2 * r.lo;
    Pair v = Minus(T::kPiHi, T::kPiLo, {2 * r.hi, 2 * r.lo});
    return v.hi + v.lo;
}

}  // namespace ExtendedMath
