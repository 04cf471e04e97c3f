#include "platform/DecimalDigits.h"
#include "tabledata/DecimalPowers.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

using U128 = unsigned __int128;

// The fast digits cover up to 19 digits: the rounded count stays below 2^64.
constexpr int kMaxFastDigits = 19;

// 5^r for the powers of ten between two of the table's.
constexpr uint64_t kPowerOfFive[tabledata::kDecimalPowerStep] = {
    1ull,
    5ull,
    25ull,
    125ull,
    625ull,
    3125ull,
    15625ull,
    78125ull,
    390625ull,
    1953125ull,
    9765625ull,
    48828125ull,
    244140625ull,
    1220703125ull,
    6103515625ull,
    30517578125ull,
    152587890625ull,
    762939453125ull,
    3814697265625ull,
    19073486328125ull,
    95367431640625ull,
    476837158203125ull,
    2384185791015625ull,
    11920928955078125ull,
    59604644775390625ull,
    298023223876953125ull,
    1490116119384765625ull,
};

// |x| = Mantissa * 2^Exponent with the mantissa's top bit set.
struct Binary {
    uint64_t Mantissa;
    int Exponent;
    bool Negative;
};

// False for zero, infinities, NaN and the unnormal encodings.
inline bool Decompose(TExtendedBits x, Binary& b)
{
    const uint64_t mantissa = x.Mantissa;
    const uint16_t signExponent = x.SignExponent;
    b.Negative = (signExponent & 0x8000) != 0;
    const int biased = signExponent & 0x7FFF;
    if (biased == 0x7FFF || mantissa == 0) return false;
    if (biased == 0) {
        // Subnormal (or pseudo-denormal): mantissa * 2^-16445.
        const int shift = __builtin_clzll(mantissa);
        b.Mantissa = mantissa << shift;
        b.Exponent = -16445 - shift;
        return true;
    }
    if (!(mantissa >> 63)) return false;
    b.Mantissa = mantissa;
    b.Exponent = biased - 16383 - 63;
    return true;
}

// floor(e log10 2), exact for |e| up to 16700.
inline int FloorLog10OfPowerOfTwo(int e)
{
    return static_cast<int>((static_cast<int64_t>(e) * 661971961083ll) >> 41);
}

// 10^k = (High * 2^64 + Low) * 2^Exponent within 2^-126 of itself (the
// powers kept on their own within 2^-128).
struct Power128 {
    uint64_t High, Low;
    int Exponent;
};

inline bool PowerOfTen(int k, Power128& p)
{
    if (static_cast<unsigned>(k - tabledata::kDecimalDenseFirst) <=
        static_cast<unsigned>(tabledata::kDecimalDenseLast - tabledata::kDecimalDenseFirst)) {
        const int i = k - tabledata::kDecimalDenseFirst;
        p.High = tabledata::DecimalDenseWords[2 * i];
        p.Low = tabledata::DecimalDenseWords[2 * i + 1];
        p.Exponent = tabledata::DecimalDenseExponent[i];
        return true;
    }
    constexpr int step = tabledata::kDecimalPowerStep;
    const int q = (k >= 0 ? k : k - (step - 1)) / step;
    const int r = k - q * step;
    const int i = q - tabledata::kDecimalPowerFirst;
    if (i < 0 || i >= tabledata::kDecimalPowerCount) return false;
    p.High = tabledata::DecimalPowerHigh[i];
    p.Low = tabledata::DecimalPowerLow[i];
    p.Exponent = tabledata::DecimalPowerExponent[i];
    if (r == 0) return true;
    // Times 5^r (exact, 192 bits), then the top 128 bits (truncated) and 2^r.
    const uint64_t five = kPowerOfFive[r];
    const U128 low = static_cast<U128>(p.Low) * five;
    const U128 high = static_cast<U128>(p.High) * five;
    const U128 middle = (low >> 64) + static_cast<uint64_t>(high);
    const uint64_t w0 = static_cast<uint64_t>(low);
    const uint64_t w1 = static_cast<uint64_t>(middle);
    const uint64_t w2 = static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(middle >> 64);
    const int shift = __builtin_clzll(w2);  // w2 >= 2: the product is at least 5 * 2^127
    if (shift == 0) {
        p.High = w2;
        p.Low = w1;
    } else {
        p.High = (w2 << shift) | (w1 >> (64 - shift));
        p.Low = (w1 << shift) | (w0 >> (64 - shift));
    }
    p.Exponent += r + 64 - shift;
    return true;
}

// |x| * 10^k for |x| = m 2^e and 10^k ~ p: its whole part and the first 64
// bits of its fraction, each within 2^-62 |x| 10^k plus one unit of the
// fraction's last bit of the exact value. False when the whole part would
// reach 2^64.
inline bool Scale(uint64_t m, int e, const Power128& p, uint64_t& whole, uint64_t& fraction)
{
    const U128 low = static_cast<U128>(m) * p.Low;
    const U128 high = static_cast<U128>(m) * p.High;
    const U128 middle = (low >> 64) + static_cast<uint64_t>(high);
    uint64_t w0 = static_cast<uint64_t>(low);
    uint64_t w1 = static_cast<uint64_t>(middle);
    uint64_t w2 = static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(middle >> 64);
    // The product w = w2 w1 w0 lies in [2^190, 2^192); it is brought to
    // [2^191, 2^192) (without a branch: the top bit is as likely set as not),
    // and the value is w / 2^s.
    const uint64_t up = (w2 >> 63) ^ 1;
    w2 = (w2 << up) | ((w1 >> 63) & up);
    w1 = (w1 << up) | ((w0 >> 63) & up);
    const int s = -(e + p.Exponent) + static_cast<int>(up);
    if (s < 128) return false;
    if (s < 192) {
        const int t = s - 128;
        whole = t == 0 ? w2 : w2 >> t;
        fraction = t == 0 ? w1 : (w2 << (64 - t)) | (w1 >> t);
    } else if (s < 256) {
        const int t = s - 192;
        whole = 0;
        fraction = t == 0 ? w2 : w2 >> t;
    } else {
        whole = 0;
        fraction = 0;
    }
    return true;
}

// The rounding of a value whose fraction is known within a few units of its
// 64 bits: up or down, or unsure within this margin of one half.
constexpr uint64_t kHalf = uint64_t(1) << 63;
constexpr uint64_t kMargin = 32;

inline bool NearHalf(uint64_t fraction)
{
    return fraction - (kHalf - kMargin) <= 2 * kMargin;
}

// x rounded to `count` (1..19) significant digits; false where the margin
// cannot settle it.
bool FastRounded(TExtendedBits x, int count, TRoundedDigits& out)
{
    Binary b;
    if (!Decompose(x, b)) return false;
    // |x| lies in [2^E, 2^(E + 1)), and 10^e10 <= 2^E < 10^(e10 + 1). It
    // reaches 10^(e10 + 1) only when that power lies below 2^(E + 1): the two
    // then share the power of two, and the mantissas decide (one equal to
    // the power's high word counts as below it unless the power's low word
    // is zero; a wrong guess there is caught below).
    const int E = b.Exponent + 63;
    int e10 = FloorLog10OfPowerOfTwo(E);
    // (Without branches: the comparison goes either way as the numbers do.)
    const auto reaches = [&](const Power128& next) {
        const int sameTwo = next.Exponent + 127 == E;
        const int above =
            static_cast<int>(b.Mantissa > next.High) | (static_cast<int>(b.Mantissa == next.High) & (next.Low == 0));
        return sameTwo & above;
    };
    Power128 p;
    uint64_t n, fraction;
    constexpr int first = tabledata::kDecimalDenseFirst, last = tabledata::kDecimalDenseLast;
    const int k = count - 1 - e10;  // the scaling power while |x| < 10^(e10 + 1)
    if (e10 + 1 >= first && e10 + 1 <= last && k - 1 >= first && k <= last) {
        // All three powers read at once, so that the scaling's power does
        // not wait for the comparison with the first: that picks one of the
        // other two.
        const auto dense = [](int power) {
            const int i = power - first;
            return Power128{tabledata::DecimalDenseWords[2 * i], tabledata::DecimalDenseWords[2 * i + 1],
                            tabledata::DecimalDenseExponent[i]};
        };
        const Power128 next = dense(e10 + 1), below = dense(k), above = dense(k - 1);
        const int up = reaches(next);
        e10 += up;
        p.High = up ? above.High : below.High;
        p.Low = up ? above.Low : below.Low;
        p.Exponent = up ? above.Exponent : below.Exponent;
    } else {
        if (!PowerOfTen(e10 + 1, p)) return false;
        e10 += reaches(p);
        if (!PowerOfTen(count - 1 - e10, p)) return false;
    }
    if (!Scale(b.Mantissa, b.Exponent, p, n, fraction)) return false;
    if (n < kPowersOfTen[count - 1]) {
        --e10;
        if (!PowerOfTen(count - 1 - e10, p) || !Scale(b.Mantissa, b.Exponent, p, n, fraction)) return false;
    }
    if (n >= kPowersOfTen[count] || NearHalf(fraction)) return false;
    n += fraction > kHalf;
    if (n == kPowersOfTen[count]) {
        // 9.99...95 and above round to the next power of ten.
        n = kPowersOfTen[count - 1];
        ++e10;
    }
    if (n < kPowersOfTen[count - 1]) return false;
    out.Units = n;
    out.Exponent = e10;
    out.Negative = b.Negative;
    return true;
}

bool FastSignificant(Extended x, int count, TDecimalDigits& out)
{
    TRoundedDigits r;
    if (!FastRounded(BitsOf(x), count, r)) return false;
    out.Negative = r.Negative;
    out.Count = count;
    out.Exponent = r.Exponent;
    WriteDecimalDigits(r.Units, count, out.Digit);
    return true;
}

locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// The C library's digits, for what the fast digits leave.
void LibrarySignificant(Extended x, int count, TDecimalDigits& out)
{
    char buf[96];
    locale_t old = uselocale(CLocale());
    std::snprintf(buf, sizeof buf, "%.*Le", count - 1, x);
    uselocale(old);
    out.Negative = false;
    out.Count = 0;
    out.Exponent = 0;
    const char* p = buf;
    if (*p == '-') {
        out.Negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && out.Count < static_cast<int>(sizeof out.Digit)) out.Digit[out.Count++] = *p;
    if (*p == 'e') out.Exponent = std::atoi(p + 1);
}

}  // namespace

void WriteDecimalDigits(uint64_t n, int count, char* out)
{
    // Word by word, so that the words go from registers to their places.
    const TDigitWords w = DigitWords(n, count);
    std::memcpy(out, &w.Word[0], 8);
    std::memcpy(out + 8, &w.Word[1], 8);
    std::memcpy(out + 16, &w.Word[2], 8);
}

bool RoundedSignificant(TExtendedBits x, int count, TRoundedDigits& out)
{
    return count >= 1 && count <= kMaxFastDigits && FastRounded(x, count, out);
}

void SignificantDigits(Extended x, int significant, TDecimalDigits& out)
{
    if (significant < 1) significant = 1;
    if (significant > 40) significant = 40;
    if (x == 0) {
        out.Negative = std::signbit(x);
        out.Count = significant;
        out.Exponent = 0;
        std::memset(out.Digit, '0', static_cast<size_t>(significant));
        return;
    }
    if (significant <= kMaxFastDigits && FastSignificant(x, significant, out)) return;
    LibrarySignificant(x, significant, out);
}

bool RoundedUnits(Extended x, int decimals, uint64_t& units)
{
    if (decimals < 0 || decimals > 100) return false;
    if (x == 0) {
        units = 0;
        return true;
    }
    Binary b;
    if (Decompose(BitsOf(x), b)) {
        Power128 p;
        uint64_t n, fraction;
        PowerOfTen(decimals, p);
        if (!Scale(b.Mantissa, b.Exponent, p, n, fraction)) return false;  // 2^64 or more
        if (!NearHalf(fraction)) {
            n += fraction > kHalf;
            if (n >= kPowersOfTen[kMaxFastDigits]) return false;
            units = n;
            return true;
        }
    }
    if (!(x - x == 0)) return false;  // infinite or NaN
    // The C library's fixed text, when its digits stay below 10^19.
    char buf[160];
    locale_t old = uselocale(CLocale());
    const int len = std::snprintf(buf, sizeof buf, "%.*Lf", decimals, x < 0 ? -x : x);
    uselocale(old);
    if (len <= 0 || len >= static_cast<int>(sizeof buf)) return false;
    uint64_t n = 0;
    int digits = 0;
    for (const char* p = buf; *p; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (digits == 0 && *p == '0') continue;
        if (++digits > kMaxFastDigits) return false;
        n = n * 10 + static_cast<uint64_t>(*p - '0');
    }
    if (n >= kPowersOfTen[kMaxFastDigits]) return false;
    units = n;
    return true;
}
