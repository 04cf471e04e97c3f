#include "methods/utilities/ExactCounts.h"
#include "numeric/DoubleExtended.h"
#include <array>
#include <cmath>
#include <vector>

namespace exactcounts {
namespace {

using ExtendedMath::detail::Divide;
using ExtendedMath::detail::FastTwoSum;
using ExtendedMath::detail::FromBits;
using ExtendedMath::detail::MantissaOf;
using ExtendedMath::detail::Pair;
using ExtendedMath::detail::PowerOfTwo;
using ExtendedMath::detail::Scale;
using ExtendedMath::detail::ExponentOf;
using ExtendedMath::detail::TwoProduct;
using u64 = uint64_t;
using u128 = unsigned __int128;

constexpr u64 kLeadingBit = 0x8000000000000000ull;

// ---- Whole numbers of any size ----------------------------------------------
// Used to build the factorial table once and for the rare exact checks, never
// on the common path.

struct BigNat {
    std::vector<u64> d;  // little-endian limbs, no leading zero limb

    BigNat() = default;
    explicit BigNat(u128 v)
    {
        while (v != 0) {
            d.push_back(static_cast<u64>(v));
            v >>= 64;
        }
    }
    void MulSmall(u64 m)
    {
        if (m == 0) {
            d.clear();
            return;
        }
        u64 carry = 0;
        for (u64& x : d) {
            const u128 t = static_cast<u128>(x) * m + carry;
            x = static_cast<u64>(t);
            carry = static_cast<u64>(t >> 64);
        }
        if (carry != 0) d.push_back(carry);
    }
    int64_t Bits() const
    {
        return d.empty() ? 0 : 64 * static_cast<int64_t>(d.size() - 1) + (64 - __builtin_clzll(d.back()));
    }
    void ShiftLeft(int64_t s)
    {
        if (d.empty() || s <= 0) return;
        const int bits = static_cast<int>(s % 64);
        if (bits != 0) {
            u64 carry = 0;
            for (u64& x : d) {
                const u64 next = x >> (64 - bits);
                x = (x << bits) | carry;
                carry = next;
            }
            if (carry != 0) d.push_back(carry);
        }
        d.insert(d.begin(), static_cast<size_t>(s / 64), 0);
    }
    u64 Limb(size_t i) const { return i < d.size() ? d[i] : 0; }
    // The 64 bits from bit position `pos` up.
    u64 Word(int64_t pos) const
    {
        const size_t i = static_cast<size_t>(pos / 64);
        const int b = static_cast<int>(pos % 64);
        u64 w = Limb(i) >> b;
        if (b != 0) w |= Limb(i + 1) << (64 - b);
        return w;
    }
    // Whether any bit below position `pos` is set.
    bool AnyBelow(int64_t pos) const
    {
        const size_t i = static_cast<size_t>(pos / 64);
        for (size_t k = 0; k < i && k < d.size(); ++k)
            if (d[k] != 0) return true;
        const int b = static_cast<int>(pos % 64);
        return b != 0 && (Limb(i) & ((u64(1) << b) - 1)) != 0;
    }
};

BigNat Mul(const BigNat& a, const BigNat& b)
{
    BigNat r;
    if (a.d.empty() || b.d.empty()) return r;
    r.d.assign(a.d.size() + b.d.size(), 0);
    for (size_t i = 0; i < a.d.size(); ++i) {
        u64 carry = 0;
        for (size_t j = 0; j < b.d.size(); ++j) {
            const u128 t = static_cast<u128>(a.d[i]) * b.d[j] + r.d[i + j] + carry;
            r.d[i + j] = static_cast<u64>(t);
            carry = static_cast<u64>(t >> 64);
        }
        r.d[i + b.d.size()] = carry;
    }
    while (!r.d.empty() && r.d.back() == 0) r.d.pop_back();
    return r;
}

int Compare(const BigNat& a, const BigNat& b)
{
    if (a.d.size() != b.d.size()) return a.d.size() < b.d.size() ? -1 : 1;
    for (size_t i = a.d.size(); i-- > 0;)
        if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
    return 0;
}

BigNat PowerOf(u64 base, u64 p)
{
    BigNat r(1), b(base);
    while (p != 0) {
        if (p & 1) r = Mul(r, b);
        p >>= 1;
        if (p != 0) b = Mul(b, b);
    }
    return r;
}

void MulRange(BigNat& acc, Range r)
{
    for (int64_t k = r.lo; k <= r.hi; ++k) acc.MulSmall(static_cast<u64>(k));
}

// The sign of N / D * 2^z - K * 2^t.
int CompareExact(BigNat n, const BigNat& d, int64_t z, u128 k, int64_t t)
{
    BigNat kd = Mul(BigNat(k), d);
    const int64_t u = z - t;
    if (u >= 0) n.ShiftLeft(u);
    else kd.ShiftLeft(-u);
    return Compare(n, kd);
}

// ---- Wide numbers: (hi + lo) * 2^e with hi in [1, 2) ------------------------

struct Wide {
    Extended hi = 1, lo = 0;
    int64_t e = 0;
};

Wide Normalised(Extended hi, Extended lo, int64_t e)
{
    Pair p = FastTwoSum(hi, lo);
    const int k = ExponentOf(p.hi);
    if (k != 0) {
        const Extended s = PowerOfTwo(-k);
        p.hi *= s;
        p.lo *= s;
        e += k;
    }
    return {p.hi, p.lo, e};
}

Wide FromWhole(int64_t n) { return Normalised(static_cast<Extended>(n), 0, 0); }

Wide Times(Wide a, Wide b)
{
    const Pair p = TwoProduct(a.hi, b.hi);
    return Normalised(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi), a.e + b.e);
}

Wide Over(Wide a, Wide b)
{
    const Pair q = Divide({a.hi, a.lo}, {b.hi, b.lo});
    return Normalised(q.hi, q.lo, a.e - b.e);
}

// The relative error one operation on wide numbers adds, with room to spare.
constexpr Extended kStepError = 0x1p-120L;

// The wide number of an exact whole number, to about 128 bits.
Wide WideOf(const BigNat& v)
{
    const int64_t bits = v.Bits();
    const int64_t low = bits - 128;
    u64 top, next;
    if (low >= 0) {
        top = v.Word(low + 64);
        next = v.Word(low);
    } else {
        const u128 all = (static_cast<u128>(v.Limb(1)) << 64 | v.Limb(0)) << (-low);
        top = static_cast<u64>(all >> 64);
        next = static_cast<u64>(all);
    }
    const Extended hi = FromBits(top, ExtendedMath::detail::kExponentBias);  // in [1, 2)
    const Extended lo = static_cast<Extended>(next) * 0x1p-127L;
    return Normalised(hi, lo, bits - 1);
}

// The Extended nearest to an exact whole number below 2^16384, halves to even.
Extended NearestOf(const BigNat& v)
{
    const int64_t bits = v.Bits();
    if (bits <= 64) return static_cast<Extended>(v.Limb(0));
    const int64_t low = bits - 64;
    u64 m = v.Word(low);
    const bool half = (v.Word(low - 1) & 1) != 0;
    const bool rest = v.AnyBelow(low - 1);
    int64_t e = bits - 1;
    if (half && (rest || (m & 1))) {
        if (++m == 0) {
            m = kLeadingBit;
            ++e;
        }
    }
    return Scale(FromBits(m, ExtendedMath::detail::kExponentBias), e);
}

// The Extended nearest to the exact value a wide approximation stands for.
// `error` bounds the approximation's relative error; `exact(K, t)` gives the
// sign of the exact value minus K * 2^t, or 2 when it cannot tell (then the
// nearest to the approximation is taken).
template <class Exact>
Extended Round(Wide v, Extended error, Exact exact)
{
    u64 m = MantissaOf(v.hi);
    int64_t e = v.e;
    const bool up = v.lo >= 0;
    const bool atOne = m == kLeadingBit;
    // The point halfway to the neighbour on the side of lo.
    const Extended half = up ? 0x1p-64L : (atOne ? -0x1p-65L : -0x1p-64L);
    const Extended distance = std::fabs(half) - std::fabs(v.lo);
    if (distance <= 2 * error + 0x1p-126L) {
        u128 k;
        int64_t t;
        if (up) {
            k = static_cast<u128>(m) * 2 + 1;
            t = -64;
        } else if (atOne) {
            k = (static_cast<u128>(1) << 65) - 1;
            t = -65;
        } else {
            k = static_cast<u128>(m) * 2 - 1;
            t = -64;
        }
        const int c = exact(k, t + e);
        if (c != 2) {
            const bool odd = (m & 1) != 0;
            if (up && (c > 0 || (c == 0 && odd))) {
                if (++m == 0) {
                    m = kLeadingBit;
                    ++e;
                }
            } else if (!up && (c < 0 || (c == 0 && odd))) {
                if (atOne) {
                    m = ~u64(0);
                    --e;
                } else {
                    --m;
                }
            }
        }
    }
    return Scale(FromBits(m, ExtendedMath::detail::kExponentBias), e);
}

bool InNormalRange(const Wide& v) { return v.e >= -16382 && v.e <= 16383; }

struct FactorialTable {
    std::array<Wide, kLargestFactorial + 1> wide;
    std::array<Extended, kLargestFactorial + 1> nearest;
};

FactorialTable Build()
{
    FactorialTable t;
    BigNat f(1);
    for (int64_t n = 0; n <= kLargestFactorial; ++n) {
        if (n > 1) f.MulSmall(static_cast<u64>(n));
        t.wide[static_cast<size_t>(n)] = WideOf(f);
        t.nearest[static_cast<size_t>(n)] = NearestOf(f);
    }
    return t;
}

const FactorialTable& Table()
{
    static const FactorialTable table = Build();
    return table;
}

// acc times the product of a range; error grows by the steps taken.
void TimesRange(Wide& acc, Range r, Extended& error)
{
    if (r.lo > r.hi) return;
    const FactorialTable& t = Table();
    int64_t k = r.lo;
    if (k <= kLargestFactorial) {
        const int64_t top = r.hi < kLargestFactorial ? r.hi : kLargestFactorial;
        // Table entries are exact to about 2^-128; a quotient and a product.
        acc = Times(acc, Over(t.wide[static_cast<size_t>(top)], t.wide[static_cast<size_t>(k - 1)]));
        error += 3 * kStepError;
        k = top + 1;
    }
    for (; k <= r.hi; ++k) {
        acc = Times(acc, FromWhole(k));
        error += kStepError;
    }
}

}  // namespace

Extended Factorial(int64_t n) { return Table().nearest[static_cast<size_t>(n)]; }

Extended Quotient(const Range* num, int nn, const Range* den, int nd, Extended floating)
{
    Wide n, d;
    Extended error = 0;
    for (int i = 0; i < nn; ++i) TimesRange(n, num[i], error);
    for (int i = 0; i < nd; ++i) TimesRange(d, den[i], error);
    const Wide q = Over(n, d);
    error += kStepError;
    if (!InNormalRange(q)) return floating;
    return Round(q, error, [&](u128 k, int64_t t) {
        BigNat N(1), D(1);
        for (int i = 0; i < nn; ++i) MulRange(N, num[i]);
        for (int i = 0; i < nd; ++i) MulRange(D, den[i]);
        return CompareExact(std::move(N), D, 0, k, t);
    });
}

Extended Power(Extended x, int64_t p, Extended floating)
{
    if (p == 0 || x == 0 || !std::isfinite(x) || !std::isfinite(floating) || floating == 0) return floating;
    const Extended ax = std::fabs(x);
    if (ax < 0x1p-16382L) return floating;   // subnormal bases keep the repeated squaring
    const u64 ap = p < 0 ? u64(0) - static_cast<u64>(p) : static_cast<u64>(p);
    if (ap > (u64(1) << 20)) return floating;

    // Repeated squaring in wide numbers: the relative error of a square is
    // twice that of its root, so it grows with the exponent itself.
    Wide r, b = Normalised(ax, 0, 0);
    Extended er = 0, eb = 0;
    for (u64 bits = ap; bits != 0;) {
        if (bits & 1) {
            r = Times(r, b);
            er += eb + kStepError;
        }
        bits >>= 1;
        if (bits != 0) {
            b = Times(b, b);
            eb = 2 * eb + kStepError;
        }
    }
    if (p < 0) {
        r = Over(Wide{}, r);
        er += kStepError;
    }
    if (!InNormalRange(r)) return floating;

    // ax = mantissa * 2^shift with an odd mantissa.
    u64 mantissa = MantissaOf(ax);
    int64_t shift = ExponentOf(ax) - 63;
    const int zeros = __builtin_ctzll(mantissa);
    mantissa >>= zeros;
    shift += zeros;
    const int64_t mantissaBits = 64 - __builtin_clzll(mantissa);
    const Extended value = Round(r, er, [&](u128 k, int64_t t) {
        // An exact power of more than about 2^18 bits is not worth its cost.
        if (static_cast<u128>(mantissaBits) * ap > (u128(1) << 18)) return 2;
        const BigNat m = PowerOf(mantissa, ap);
        const int64_t z = shift * p;
        return p > 0 ? CompareExact(m, BigNat(1), z, k, t) : CompareExact(BigNat(1), m, z, k, t);
    });
    return x < 0 && (ap & 1) ? -value : value;
}

}  // namespace exactcounts
