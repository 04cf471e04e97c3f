// The correctly rounded decimal digits of an Extended, the digits of the C
// library's "%.*Le" and "%.*Lf", made from the 64-bit mantissa and a power of
// ten of 128 bits for up to 19 digits. A value whose rounding that precision
// cannot settle (it lies within 2^-58 units of the last digit of a halfway
// point, halfway cases themselves among them) and every longer or non-finite text are
// left to the C library, so the digits are always exactly its digits.
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

struct TDecimalDigits {
    bool Negative = false;
    int Count = 0;     // digits in Digit
    int Exponent = 0;  // |x| = Digit[0].Digit[1]... * 10^Exponent
    char Digit[64];    // ASCII digits, not terminated; 24 bytes readable from any of them
};

// x rounded to `significant` digits (clamped to 1..40), halves to even: the
// mantissa digits and exponent of "%.*Le" with significant - 1 decimals. Zero
// gives that many zeros and exponent 0 (Negative for -0); a non-finite x gives
// no digits.
void SignificantDigits(Extended x, int significant, TDecimalDigits& out);

// |x| * 10^decimals rounded to a whole number, halves to even: the digits of
// "%.*Lf" without the point. False when the number would reach 10^19, when x
// is not finite or when decimals is outside 0..100.
bool RoundedUnits(Extended x, int decimals, uint64_t& units);

// The `count` (1..19) decimal digits of n < 10^count, leading zeros
// included, at out; the 24 bytes from out are written.
void WriteDecimalDigits(uint64_t n, int count, char* out);

// An Extended's 80 bits, read once from where it is stored so that they
// travel on in registers: an Extended handed on by value goes through memory
// in the x87's 10-byte form, and reading such a store back waits for it.
struct TExtendedBits {
    uint64_t Mantissa;
    uint16_t SignExponent;
};
inline TExtendedBits BitsOf(const Extended& x)
{
    TExtendedBits b;
    std::memcpy(&b.Mantissa, &x, 8);
    std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    return b;
}

// x rounded to `count` (1..19) significant digits as a whole number:
// |x| = Units * 10^(Exponent - count + 1) with Units in [10^(count-1), 10^count),
// halves to even, the digits of SignificantDigits. False for zero, for a
// non-finite x and where that rounding needs the C library; the caller then
// takes SignificantDigits.
struct TRoundedDigits {
    uint64_t Units;
    int Exponent;
    bool Negative;
};
bool RoundedSignificant(TExtendedBits x, int count, TRoundedDigits& out);

// The `count` (1..19) digits of n < 10^count as ASCII in three words, the
// first character in the low byte of Word[0]: stored one after the other
// they give the text, and the bytes after the last digit are zero. Made in
// registers, so that a caller can place them without reading them back.
struct TDigitWords {
    uint64_t Word[3];
};

// The sixteen digits of n < 10^16, the first in byte 0: n splits into two
// halves of eight digits, each into two quarters of four; a quarter times 4
// is divided by 1000, 100, 10 and 1 at once by high products (the
// multiplier, then a power of two as a shift), and each quotient less ten
// times the one before it is a digit.
inline __m128i SixteenDigits(uint64_t n)
{
    const __m128i halves = _mm_set_epi64x(static_cast<long long>(n % 100000000), static_cast<long long>(n / 100000000));
    // v / 10^4 = v * 0xD1B71759 / 2^45 for v < 10^8.
    const __m128i high = _mm_srli_epi64(_mm_mul_epu32(halves, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
    const __m128i low = _mm_sub_epi32(halves, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
    // The four quarters, first to last, in 16-bit lanes 0 to 3, times 4.
    const __m128i quarters = _mm_slli_epi16(
        _mm_shuffle_epi32(_mm_or_si128(high, _mm_slli_epi64(low, 16)), _MM_SHUFFLE(3, 1, 2, 0)), 2);
    const __m128i pairs = _mm_unpacklo_epi16(quarters, quarters);
    const __m128i divisors = _mm_setr_epi16(8389, 5243, 13108, static_cast<short>(32768), 8389, 5243, 13108,
                                            static_cast<short>(32768));
    const __m128i shifts = _mm_setr_epi16(128, 2048, 8192, static_cast<short>(32768), 128, 2048, 8192,
                                          static_cast<short>(32768));
    __m128i digits[2];
    for (int h = 0; h < 2; ++h) {
        const __m128i q = h == 0 ? _mm_unpacklo_epi32(pairs, pairs) : _mm_unpackhi_epi32(pairs, pairs);
        const __m128i quotients = _mm_mulhi_epu16(_mm_mulhi_epu16(q, divisors), shifts);
        digits[h] = _mm_sub_epi16(quotients, _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16));
    }
    return _mm_add_epi8(_mm_packus_epi16(digits[0], digits[1]), _mm_set1_epi8('0'));
}

inline TDigitWords DigitWords(uint64_t n, int count)
{
    using U128 = unsigned __int128;
    if (count <= 16) {
        // The last `count` of the sixteen digits.
        const __m128i v = SixteenDigits(n);
        const U128 all = static_cast<uint64_t>(_mm_cvtsi128_si64(v)) |
                         static_cast<U128>(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)))) << 64;
        const U128 last = all >> (8 * (16 - count));
        return {{static_cast<uint64_t>(last), static_cast<uint64_t>(last >> 64), 0}};
    }
    // One to three digits before the last sixteen.
    const __m128i v = SixteenDigits(n % 10000000000000000ull);
    const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(v));
    const uint64_t b = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
    const auto top = static_cast<unsigned>(n / 10000000000000000ull);
    const int k = count - 16;
    // Its hundreds, tens and units: t * 41 / 2^12 and r * 103 / 2^10 are
    // t / 100 and r / 10 for t < 1000 and r < 100.
    const unsigned hundreds = (top * 41) >> 12, rest = top - 100 * hundreds, tens = (rest * 103) >> 10;
    const uint64_t head =
        (hundreds | (static_cast<uint64_t>(tens) << 8) | (static_cast<uint64_t>(rest - 10 * tens) << 16) | 0x303030u) >>
        (8 * (3 - k));
    return {{head | (a << (8 * k)), (a >> (64 - 8 * k)) | (b << (8 * k)), b >> (64 - 8 * k)}};
}

// How many of the `count` digits of w stand before its trailing zeros (at
// least 1 where the first digit is not 0): the last byte that is not '0',
// found in the words without a division per digit. Most numbers end in
// another digit, and that is looked at first.
inline int CountWithoutTrailingZeros(const TDigitWords& w, int count)
{
    const int end = count - 1;
    if (((w.Word[end / 8] >> (8 * (end % 8))) & 0xFF) != '0') return count;
    int last = 0;
    for (int k = 0; k < 3; ++k) {
        const int valid = count - 8 * k;
        if (valid <= 0) break;
        uint64_t z = w.Word[k] ^ 0x3030303030303030ull;
        if (valid < 8) z &= (uint64_t(1) << (8 * valid)) - 1;
        if (z) last = 8 * k + (63 - __builtin_clzll(z)) / 8 + 1;
    }
    return last > 0 ? last : 1;
}
