// Building blocks of the maths routines: exact sums and products as pairs of
// Extended numbers (a rounded value and its rounding error, together about
// 128 bits), access to the bits of an Extended, and the results that carry a
// fault flag. The maths routines (ExtendedMath*.cpp) and the exact counts of
// the combinatorics window include this file.
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <cstring>

// The kernels are inlined into each routine, so that their values stay in
// the processor's registers (an 80-bit store and load cost several steps).
#define QZ_INLINE inline __attribute__((always_inline))

namespace ExtendedMath::detail {

// A coefficient used as a double where its term lies so far below the result
// that 53 bits suffice: the processor loads a double in one step.
constexpr double D(Extended v) { return static_cast<double>(v); }

// hi + lo, |lo| at most about one ulp of hi.
struct Pair {
    Extended hi, lo;
};

// s + e = a + b exactly with s = fl(a + b), when |a| >= |b| or a = 0.
inline Pair FastTwoSum(Extended a, Extended b)
{
    Extended s = a + b;
    return {s, b - (s - a)};
}

// s + e = a + b exactly with s = fl(a + b), for any finite a and b.
inline Pair TwoSum(Extended a, Extended b)
{
    Extended s = a + b;
    Extended bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a = head + tail exactly, head of 32 significant bits and tail of at most
// 32, so that products of halves are exact (Veltkamp's splitting). Needs
// |a| below 2^16350 (the scaled value must not overflow).
inline void Split(Extended a, Extended& head, Extended& tail)
{
    constexpr Extended kSplitter = 4294967297.0L;  // 2^32 + 1
    Extended c = a * kSplitter;
    head = c - (c - a);
    tail = a - head;
}

// p + e = a * b exactly with p = fl(a * b) (Dekker's product), when neither
// the product nor the parts underflow or overflow.
inline Pair TwoProduct(Extended a, Extended b)
{
    Extended ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    Extended p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// The same with b already split into bh + bl.
inline Pair TwoProduct(Extended a, Extended b, Extended bh, Extended bl)
{
    Extended ah, al;
    Split(a, ah, al);
    Extended p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// a^2 exactly.
inline Pair TwoSquare(Extended a)
{
    Extended ah, al;
    Split(a, ah, al);
    Extended p = a * a;
    return {p, ((ah * ah - p) + 2 * ah * al) + al * al};
}

// x^3 and x^4 from products in double length, rounded once at the end: the
// values of PowerInt for x away from the ends of the range (no part of the
// products may underflow or overflow). Inline, so that the formula evaluator
// gives the same bits without a call.
QZ_INLINE Extended Cube(Extended x)
{
    Pair s = TwoSquare(x);
    Pair c = TwoProduct(s.hi, x);
    return c.hi + (c.lo + s.lo * x);
}

QZ_INLINE Extended Fourth(Extended x)
{
    Pair s = TwoSquare(x);
    Pair f = TwoSquare(s.hi);
    return f.hi + (f.lo + 2 * s.hi * s.lo);
}

// (a.hi + a.lo) / (b.hi + b.lo) to about 128 bits, for finite nonzero b.hi
// and a quotient far from the ends of the range.
inline Pair Divide(Pair a, Pair b)
{
    Extended q = a.hi / b.hi;
    Pair p = TwoProduct(q, b.hi);
    Extended r = (((a.hi - p.hi) - p.lo) + a.lo) - q * b.lo;
    return FastTwoSum(q, r / b.hi);
}

// The same to about 90 bits with one division: q0, the quotient rounded to
// 32 bits, times the head of b split into halves of 32 bits is exact, so the
// remainder a - q0 b is exact up to its small terms; the reciprocal of b.hi
// then turns it into the correction.
inline Pair QuickDivide(Pair a, Pair b)
{
    Extended inverse = 1 / b.hi;
    Extended q0, rest, bh, bl;
    Split(a.hi * inverse, q0, rest);
    Split(b.hi, bh, bl);
    Extended r = ((a.hi - q0 * bh) - q0 * bl) + (a.lo - q0 * b.lo);
    return {q0, r * inverse};
}

// ---- Bits ----------------------------------------------------------------

// The 64-bit mantissa (explicit leading bit included) and the sign-exponent
// word of an Extended.
inline uint64_t MantissaOf(Extended x)
{
    uint64_t m;
    std::memcpy(&m, &x, sizeof m);
    return m;
}

inline unsigned SignExponentOf(Extended x)
{
    uint16_t se;
    std::memcpy(&se, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof se);
    return se;
}

inline Extended FromBits(uint64_t mantissa, unsigned signExponent)
{
    unsigned char bytes[sizeof(Extended)] = {};
    uint16_t se = static_cast<uint16_t>(signExponent);
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &se, 2);
    Extended r;
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

constexpr int kExponentBias = 16383;

// The exponent field of x, unbiased: floor(log2 |x|) for a normal x, as
// ilogb gives it without a call into the maths library; -16383 for zero and
// the subnormals.
inline int ExponentOf(Extended x) { return static_cast<int>(SignExponentOf(x) & 0x7FFF) - kExponentBias; }

// 2^m for -1022 <= m <= 1023 as a double: built in a 64-bit register and
// loaded in one step, where an 80-bit number built in memory would stall the
// load.
inline double PowerOfTwoDouble(int m)
{
    uint64_t bits = static_cast<uint64_t>(m + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// 2^m for -16382 <= m <= 16383 (through a double where one holds it).
inline Extended PowerOfTwo(int m)
{
    if (m >= -1022 && m <= 1023) return PowerOfTwoDouble(m);
    return FromBits(0x8000000000000000ull, static_cast<unsigned>(m + kExponentBias));
}

// v * 2^m with one rounding, also when the result overflows (the overflow
// flag is then raised) or is subnormal or zero; v normal, |v| in [2^-64, 4).
inline Extended Scale(Extended v, int64_t m)
{
    if (m > 16383) {
        if (m > 16500) m = 16500;
        return (v * PowerOfTwo(16383)) * PowerOfTwo(static_cast<int>(m - 16383));
    }
    if (m >= -16382) return v * PowerOfTwo(static_cast<int>(m));
    if (m < -16600) m = -16600;
    // The first product is exact, the second rounds once.
    return (v * PowerOfTwo(static_cast<int>(m + 300))) * PowerOfTwo(-300);
}

// (hi + lo) * 2^m rounded once, also where the result is subnormal (where
// Scale(hi + lo, m) would round twice); hi + lo in [1/2, 2), |lo| < |hi|.
inline Extended ScalePair(Extended hi, Extended lo, int64_t m)
{
    if (m > -16382 || m < -16447) return Scale(hi + lo, m);
    Pair n = FastTwoSum(hi, lo);
    hi = n.hi;
    lo = n.lo;
    // The subnormal grid in units of hi: g = 2^(-16445 - m), 2^-63 <= g <= 4
    // (for m = -16382 the grid of [1, 2), so results from 2^-16382 on come out
    // as Scale would give them).
    // hi rounds to the grid by the sum with 1.5 * 2^63 g; the rest d + lo
    // decides whether the rounding of hi alone went the wrong way.
    Extended g = PowerOfTwo(static_cast<int>(-16445 - m));
    Extended big = g * 0x1.8p63L;
    Extended r = (hi + big) - big;
    Extended w = (hi - r) + lo;
    if (w > 0.5L * g) r += g;
    else if (w < -0.5L * g) r -= g;
    return Scale(r, m);  // exact: r lies on the grid
}

// The nearest integer to t (|t| < 2^62) as a number and as an integer: the
// sum with 1.5 * 2^63 has the integer in its mantissa.
inline int64_t NearestInteger(Extended t, Extended& nearest)
{
    constexpr Extended kRoundMagic = 0x1.8p63L;
    Extended sum = t + kRoundMagic;
    nearest = sum - kRoundMagic;
    return static_cast<int64_t>(MantissaOf(sum) - 0xC000000000000000ull);
}

// ---- Results that raise a fault flag ----------------------------------------
// The operands are read from a volatile, so that the compiler cannot fold the
// operation and drop its flag.

inline Extended InvalidResult()
{
    static volatile Extended zero = 0;
    Extended z = zero;
    return z / z;
}

inline Extended PoleResult(bool negative)
{
    static volatile Extended zero = 0;
    Extended z = zero;
    return (negative ? -1.0L : 1.0L) / z;
}

inline Extended OverflowResult(bool negative)
{
    static volatile Extended huge = 0x1p16383L;
    Extended h = huge;
    Extended v = h * h;
    return negative ? -v : v;
}

inline Extended UnderflowResult(bool negative)
{
    static volatile Extended tiny = 0x1p-16382L;
    Extended t = tiny;
    Extended v = t * t;
    return negative ? -v : v;
}

// The product with +-1 from a table rather than a branch on the sign, which
// arguments of random sign would mispredict half of the time.
inline Extended CopySign(Extended magnitude, bool negative)
{
    static constexpr double kSigns[2] = {1, -1};
    return magnitude * kSigns[negative];
}

}  // namespace ExtendedMath::detail
