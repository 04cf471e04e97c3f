// The LP engine's number texts as it wrote them before their digits were
// made from the mantissa: every conversion through the C library's "%.*Le"
// and "%.*Lf" (a test-only copy of that code). The tests compare the engine's
// texts with it.
#pragma once
#include "lpengine/util.h"
#include "platform/Extended.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace reference_engine {

template <typename... Args>
inline int CSnprintf(char* buf, size_t size, const char* fmt, Args... args)
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    locale_t old = uselocale(cLocale);
    int n = std::snprintf(buf, size, fmt, args...);
    uselocale(old);
    return n;
}

// Correctly rounded decimal digits of a finite nonzero x: x = +/- d0.d1d2... x 10^exp
// with the given count of significant digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // significant digits, no point
    int exp = 0;
};

inline DecimalDigits EngineSignificant(Extended x, int count)
{
    char buf[80];
    int len = CSnprintf(buf, sizeof buf, "%.*Le", count - 1, x);
    DecimalDigits d;
    int i = 0;
    if (buf[0] == '-') {
        d.negative = true;
        i = 1;
    }
    for (; i < len && buf[i] != 'e'; ++i)
        if (buf[i] != '.') d.digits.push_back(buf[i]);
    if (i < len) d.exp = std::atoi(buf + i + 1);
    return d;
}

// The exponent form of the compact and exponent texts: a sign position (blank
// or "-"), one digit, ".", the other digits, "E", the exponent's sign and four
// exponent digits.
inline std::string ExponentForm(Extended x, int significant)
{
    DecimalDigits d = EngineSignificant(x, significant);
    std::string s(1, d.negative ? '-' : ' ');
    s += d.digits[0];
    s += '.';
    s.append(d.digits, 1, std::string::npos);
    s += 'E';
    s += d.exp < 0 ? '-' : '+';
    int e = d.exp < 0 ? -d.exp : d.exp;
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "%04d", e);
    s += ebuf;
    return s;
}

// Deletes the trailing "0" digits of the mantissa and a "." left before "E".
inline void TrimMantissa(std::string& s)
{
    std::size_t e = s.find('E');
    std::size_t end = e;
    while (end > 0 && s[end - 1] == '0') --end;
    if (end > 0 && s[end - 1] == '.') --end;
    s.erase(end, e - end);
}

// Deletes leading exponent zeros (keeping one digit) and a "+" exponent sign.
inline void TrimExponent(std::string& s)
{
    std::size_t e = s.find('E');
    std::size_t digits = e + 1;
    if (digits < s.size() && (s[digits] == '+' || s[digits] == '-')) ++digits;
    std::size_t firstKept = digits;
    while (firstKept + 1 < s.size() && s[firstKept] == '0') ++firstKept;
    s.erase(digits, firstKept - digits);
    if (s[e + 1] == '+') s.erase(e + 1, 1);
}

// Rounded log10 of |x| for 1e-11 <= |x| < 1e11, by comparison with the
// half-way points 10^(k + 0.5), so the result is exact.
inline int RoundedDecimalExponent(Extended a)
{
    static const Extended kHalfWay[] = {
        0x8b1414cb7c43973fp-98L,  // 10^(-11 + 0.5)
        0xadd919fe5b547d0fp-95L,  // 10^(-10 + 0.5)
        0xd94f607df2299c53p-92L,  // 10^(-9 + 0.5)
        0x87d19c4eb75a01b4p-88L,  // 10^(-8 + 0.5)
        0xa9c6036265308221p-85L,  // 10^(-7 + 0.5)
        0xd437843afe7ca2a9p-82L,  // 10^(-6 + 0.5)
        0x84a2b2a4df0de5aap-78L,  // 10^(-5 + 0.5)
        0xa5cb5f4e16d15f14p-75L,  // 10^(-4 + 0.5)
        0xcf3e37219c85b6d9p-72L,  // 10^(-3 + 0.5)
        0x8186e27501d39248p-68L,  // 10^(-2 + 0.5)
        0xa1e89b12424876dap-65L,  // 10^(-1 + 0.5)
        0xca62c1d6d2da9490p-62L,  // 10^0.5
        0xfcfb724c879139b4p-59L,  // 10^1.5
        0x9e1d276fd4bac411p-55L,  // 10^2.5
        0xc5a4714bc9e97515p-52L,  // 10^3.5
        0xf70d8d9ebc63d25ap-49L,  // 10^4.5
        0x9a68788335be6378p-45L,  // 10^5.5
        0xc10296a4032dfc56p-42L,  // 10^6.5
        0xf1433c4d03f97b6cp-39L,  // 10^7.5
        0x96ca05b0227bed23p-35L,  // 10^8.5
        0xbc7c871c2b1ae86cp-32L,  // 10^9.5
        0xeb9ba8e335e1a287p-29L,  // 10^10.5
    };
    int k = -11;
    for (Extended h : kHalfWay) {
        if (a < h) return k;
        ++k;
    }
    return k;
}

// Fixed-point digits of x with that many decimals, without padding.
inline std::string FixedDigits(Extended x, int decimals)
{
    if (x != x) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;
    std::string out;
    bool negative = std::signbit(x);
    Extended a = negative ? -x : x;
    // At most 18 significant digits: beyond them the digits of an 80-bit
    // value say nothing, so they are written as zeros.
    int exp10 = 0;
    if (a != 0) exp10 = EngineSignificant(a, 18).exp;
    if (a != 0 && exp10 + 1 + decimals > 18) {
        DecimalDigits d = EngineSignificant(a, 18);
        exp10 = d.exp;
        std::string intPart, frac;
        if (exp10 >= 0) {
            for (int i = 0; i <= exp10; ++i)
                intPart += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
            for (int i = exp10 + 1; i < exp10 + 1 + decimals; ++i)
                frac += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
        } else {
            intPart = "0";
            for (int i = 0; i < decimals; ++i) {
                int pos = i - (-exp10 - 1);  // digit index within d.digits
                frac += pos >= 0 && pos < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(pos)] : '0';
            }
        }
        out = intPart;
        if (decimals > 0) out += "." + frac;
    } else {
        static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        locale_t old = uselocale(cLocale);
        char buf[128];
        std::snprintf(buf, sizeof buf, "%.*Lf", decimals, a);
        uselocale(old);
        out = buf;
    }
    bool allZero = true;
    for (char c : out)
        if (c >= '1' && c <= '9') allZero = false;
    if (negative && !allZero) out.insert(0, 1, '-');
    return out;
}

inline std::string CompactText(Extended x, Extended upper, Extended lower, int significant, int fixedDecimals)
{
    if (x == 0) return "0";
    Extended a = x < 0 ? -x : x;
    if (a >= upper || a <= lower) {
        std::string s = ExponentForm(x, significant);
        TrimMantissa(s);
        TrimExponent(s);
        if (!s.empty() && s[0] == ' ') s.erase(0, 1);
        return s;
    }
    int k = RoundedDecimalExponent(a);
    std::string s = FixedDigits(x, fixedDecimals - (k > 0 ? k : 0));
    if (s.find('.') != std::string::npos) {
        std::size_t end = s.size();
        while (end > 0 && s[end - 1] == '0') --end;
        if (end > 0 && s[end - 1] == '.') --end;
        s.resize(end);
    }
    return s;
}

// The exponent text with the leading blank of a positive value kept.
inline std::string ScientificWithSign(Extended x)
{
    std::string s = ExponentForm(x, 15);
    TrimMantissa(s);
    TrimExponent(s);
    std::size_t e = s.find('E');
    if (e != std::string::npos && e + 2 == s.size() && s[e + 1] == '0') s.erase(e);
    return s;
}

inline std::string RealFixo(Extended x, int width, int places)
{
    return Clip255(CompletaEsquerda(FixedDigits(x, places), width, ' '));
}

inline std::string RealCompacto(Extended x)
{
    return CompactText(x, 1e6L, 1e-6L, 6, 7);
}

inline std::string RealCompactoLongo(Extended x)
{
    return CompactText(x, 1e10L, 1e-10L, 10, 14);
}

inline std::string RealCientifico(Extended x)
{
    std::string s = ScientificWithSign(x);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

inline std::string RealCientificoLargura(int width, Extended x)
{
    std::string s = ScientificWithSign(x);
    while (static_cast<int>(s.size()) > width && !s.empty()) {
        std::size_t e = s.find('E');
        if (e != std::string::npos && e > 0) s.erase(e - 1, 1);
        else s.pop_back();
    }
    return CompletaEsquerda(s, width, ' ');
}


}  // namespace reference_engine
