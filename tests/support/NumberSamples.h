// Values that the number-text tests format: the edges of the Extended range,
// halfway cases and digit-count boundaries, and random values spread over
// the whole range and crowded near rounding boundaries.
#pragma once
#include "platform/Extended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace samples {

inline Extended FromBits(uint64_t mantissa, unsigned signExponent)
{
    unsigned char bytes[sizeof(Extended)] = {};
    const auto se = static_cast<uint16_t>(signExponent);
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &se, 2);
    Extended r;
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

// The Extended nearest to a decimal text (with "." whatever the locale).
inline Extended Decimal(const char* text)
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtold_l(text, nullptr, c);
}

// A hexadecimal text of x, for failure messages.
inline std::string Hex(Extended x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%La", x);
    return buf;
}

// powerStep: the step of the decimal exponents of the powers of ten taken.
inline std::vector<Extended> EdgeValues(int powerStep = 97)
{
    std::vector<Extended> v = {
        0.0L, -0.0L, LDBL_TRUE_MIN, -LDBL_TRUE_MIN, LDBL_MIN, -LDBL_MIN, LDBL_MAX, -LDBL_MAX,
        FromBits(0x7FFFFFFFFFFFFFFFull, 0),  // the largest subnormal
        FromBits(0x0000000000000001ull, 0x8000), FromBits(0x8000000000000001ull, 1),
        FromBits(0xFFFFFFFFFFFFFFFFull, 0x3FFE), FromBits(0xFFFFFFFFFFFFFFFFull, 0x3FFF),
        0.1L, 0.2L, 0.3L, 1.0L / 3, 2.0L / 3, -2.0L / 7, 3.1415926535897932385L, 2.7182818284590452354L,
        0.0000012345L, -9876543.21L, 4294967296.0L, 12.34567L, 1234.5L, 1234567.891L,
        0.0001L, 0.00009999999999999999999L, 0.000099999L, 0.00012L, 0.000012L,
        1e18L, 1e19L, 1e20L, 999999999999999999.0L, 9999999999999999999.0L, 18446744073709551615.0L,
        9223372036854775808.0L, 0x1p64L, 0x1p-64L, 0x1p63L + 0.5L,
        Decimal("-3.0414093201713378046e64"), Decimal("4.0238726007709377357e2567"),
        Decimal("2.4851681432667848628e-2568"),
        999999.96L, 9999996.0L, 1234567.0L, 1e6L, 1e-6L, 1e10L, 1e-10L, 1e11L, 1e-11L,
        0.5L, 1.5L, 2.5L, 0.125L, 0.375L, 1.25L, 2.675L, 0.05L, 0.005L, 0.45L, 0.55L,
    };
    // 9,5 at every precision: 9.5, 99.5, 999.5, ... (exact while they fit),
    // 0.95, 0.995, ... (the nearest values), and 5, 0.5, 0.05, ...
    for (int n = 0; n <= 21; ++n) {
        const Extended p = std::pow(10.0L, static_cast<Extended>(n));
        for (Extended s : {1.0L, -1.0L}) {
            v.push_back(s * (p * 10 - 0.5L));
            v.push_back(s * (1 - 0.5L / p / 10));
            v.push_back(s * (9.5L / p));
            v.push_back(s * (5 / p));
            v.push_back(s * p);
            v.push_back(s * (p + 0.5L));
        }
    }
    // Binary values whose decimal digits end in a 5: exact ties at a
    // precision (1 + 2^-j has j + 1 digits).
    for (int j = 1; j <= 64; ++j) {
        v.push_back(1 + std::ldexp(1.0L, -j));
        v.push_back(std::ldexp(1.0L, -j));
        v.push_back(std::ldexp(3.0L, -j));
        v.push_back(-std::ldexp(7.0L, j));
    }
    // Powers of ten over the whole range and their neighbours.
    for (int e = -4951; e <= 4932; e += powerStep) {
        char text[32];
        std::snprintf(text, sizeof text, "1e%d", e);
        const Extended t = Decimal(text);
        v.push_back(t);
        v.push_back(std::nextafterl(t, 0));
        v.push_back(std::nextafterl(t, HUGE_VALL));
    }
    return v;
}

// Random values: a third bit patterns over the whole exponent range
// (subnormals among them), a third of everyday size, a third next to a
// decimal rounding boundary (a halfway point or a carry into the next power
// of ten at some precision, a few units in the last place away).
class RandomNumbers {
public:
    explicit RandomNumbers(uint64_t seed) : rng_(seed) {}

    Extended Next()
    {
        const uint64_t pick = rng_() % 3;
        const bool negative = rng_() & 1;
        Extended x;
        if (pick == 0) {
            const unsigned exponent = static_cast<unsigned>(rng_() % 0x8000);
            uint64_t mantissa = rng_();
            if (exponent == 0x7FFF || exponent == 0) {
                mantissa >>= 1 + rng_() % 63;  // subnormal
                x = FromBits(mantissa, 0);
            } else {
                x = FromBits(mantissa | 0x8000000000000000ull, exponent);
            }
        } else if (pick == 1) {
            const auto exponent = static_cast<unsigned>(0x3FFF - 80 + static_cast<int>(rng_() % 160));
            x = FromBits(rng_() | 0x8000000000000000ull, exponent);
        } else {
            x = NearBoundary();
        }
        return negative ? -x : x;
    }

private:
    Extended NearBoundary()
    {
        // p digits, then a 5 (halfway) or a run of nines (a carry).
        const int p = 1 + static_cast<int>(rng_() % 19);
        std::string digits(1, static_cast<char>('1' + rng_() % 9));
        const bool carry = rng_() % 4 == 0;
        for (int i = 1; i < p; ++i) digits += carry ? '9' : static_cast<char>('0' + rng_() % 10);
        digits += carry ? (rng_() & 1 ? "5" : "9") : "5";
        const bool wide = rng_() % 4 == 0;
        const int e = wide ? static_cast<int>(rng_() % 9800) - 4900 : static_cast<int>(rng_() % 60) - 30;
        const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(e);
        Extended x = Decimal(text.c_str());
        if (x == 0 || std::isinf(x)) return 1.5L;
        for (int k = static_cast<int>(rng_() % 5) - 2; k != 0; k += k > 0 ? -1 : 1)
            x = std::nextafterl(x, k > 0 ? HUGE_VALL : 0.0L);
        return x;
    }

    std::mt19937_64 rng_;
};

}  // namespace samples
