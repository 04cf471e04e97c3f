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

// The eight digits of n < 10^8, the first in byte 0, in one word: n splits
// into two quarters of four digits in the word's two halves, each quarter
// into two pairs in its 16-bit lanes and each pair into two digits in its
// bytes. Each split divides every lane at once by a multiply-shift exact for
// its values (x * 109951163 / 2^40 is x / 10^4 for x < 10^8, x * 10486 / 2^20
// is x / 100 for x < 10^4 and x * 103 / 2^10 is x / 10 for x < 100), and no
// lane's product reaches the next lane. The quotient q of a lane v by d
// and its remainder go to the lower and upper half of the lane as
// (v << h) - q * (d * 2^h - 1): one multiplication where a product, a
// difference, a shift and an "or" would wait on each other. Done in one
// general register: the moves into and out of vector registers would cost a
// cell's text more time than the lanes save, since all that follows the
// digits waits on them.

// Each 16-bit lane's pair of digits (v < 100) as two digits, first in the
// lower byte; and each 32-bit lane's quarter (v < 10^4) as two pairs, first
// in the lower lane.
inline uint64_t DigitsOfPairs(uint64_t y)
{
    const uint64_t q = ((y * 103) >> 10) & 0x000F000F000F000Full;
    return ((y << 8) - q * (10 * 256 - 1)) | 0x3030303030303030ull;
}
inline uint64_t PairsOfQuarters(uint64_t y)
{
    const uint64_t q = ((y * 10486) >> 20) & 0x0000007F0000007Full;
    return (y << 16) - q * (100 * 65536 - 1);
}
inline uint64_t EightDigits(uint64_t n)
{
    const uint64_t quarter = (n * 109951163u) >> 40;
    return DigitsOfPairs(PairsOfQuarters((n << 32) - quarter * (10000 * (uint64_t(1) << 32) - 1)));
}
// The four digits of n < 10^4 in the low four bytes, the upper four zero.
inline uint64_t FourDigits(unsigned n) { return DigitsOfPairs(PairsOfQuarters(n)) & 0xFFFFFFFFu; }

inline TDigitWords DigitWords(uint64_t n, int count)
{
    using U128 = unsigned __int128;
    // The last `count` of eight digits: one split, no division.
    if (count <= 8) return {{EightDigits(n) >> (8 * (8 - count)), 0, 0}};
    if (count <= 16) {
        // The last `count` of the sixteen digits.
        const uint64_t high = n / 100000000;
        const U128 all = EightDigits(high) | static_cast<U128>(EightDigits(n - high * 100000000)) << 64;
        const U128 last = all >> (8 * (16 - count));
        return {{static_cast<uint64_t>(last), static_cast<uint64_t>(last >> 64), 0}};
    }
    // One to three digits before the last sixteen. The two groups of eight
    // are split from n / 10^8 and n at once, not one after the other from
    // the last sixteen.
    const uint64_t upper = n / 100000000;
    const uint64_t a = EightDigits(upper % 100000000);
    const uint64_t b = EightDigits(n - upper * 100000000);
    const int k = count - 16;
    // The last k of the four digits of what stands before them (< 1000).
    const uint64_t head = FourDigits(static_cast<unsigned>(upper / 100000000)) >> (8 * (4 - k));
    return {{head | (a << (8 * k)), (a >> (64 - 8 * k)) | (b << (8 * k)), b >> (64 - 8 * k)}};
}

// 10^0 to 10^19.
inline constexpr uint64_t kPowersOfTen[20] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

// How many decimal digits n has (1 for zero): its bit length times log10 2
// rounded down, and one more where n reaches the next power of ten. n | 1
// has as many digits as n (an even n + 1 is never a power of ten) and zero
// has the one digit of 1.
inline int DecimalDigitCount(uint64_t n)
{
    const uint64_t m = n | 1;
    const int below = ((64 - __builtin_clzll(m)) * 1233) >> 12;
    return below + (m >= kPowersOfTen[below]);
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
