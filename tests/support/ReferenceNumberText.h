// The number texts as the program wrote them before their digits were made
// from the mantissa: every conversion through the C library's "%.*Le" (a
// test-only copy of that code). The tests compare today's formatter with it.
// One rounding is mended here as in the formatter: a fixed text whose last
// decimal is the first digit kept, for a value a little above half a unit
// of it (0.5 + 2^-64 with no decimals was "0").
#pragma once
#include "numeric/Settings.h"
#include "platform/Extended.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace reference {

inline locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Runs snprintf in the "C" locale, whatever locale the process has.
template <typename... Args>
inline int CSnprintf(char* buf, size_t size, const char* fmt, Args... args)
{
    locale_t old = uselocale(CLocale());
    int n = std::snprintf(buf, size, fmt, args...);
    uselocale(old);
    return n;
}

// The decimal digits of a finite x rounded to a number of significant digits:
// x = +/- d[0].d[1]d[2]... * 10^exp.
struct Digits {
    bool negative = false;
    int count = 0;
    int exp = 0;
    char d[48] = {};
};

inline Digits Significant(Extended x, int sig)
{
    if (sig < 1) sig = 1;
    if (sig > 40) sig = 40;
    char buf[96];
    CSnprintf(buf, sizeof buf, "%.*Le", sig - 1, x);
    Digits r;
    const char* p = buf;
    if (*p == '-') {
        r.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') r.d[r.count++] = *p;
    if (*p == 'e') r.exp = std::atoi(p + 1);
    return r;
}

inline bool AllZero(const std::string& s)
{
    for (char c : s)
        if (c != '0') return false;
    return true;
}

inline std::string Group(const std::string& intDigits, const std::string& sep)
{
    if (sep.empty() || intDigits.size() <= 3) return intDigits;
    std::string out;
    size_t n = intDigits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += intDigits[i];
    }
    return out;
}

inline std::string PadExponent(int e, int minDigits, bool alwaysSign)
{
    std::string s;
    if (e < 0) s = "-";
    else if (alwaysSign) s = "+";
    std::string digits = std::to_string(e < 0 ? -e : e);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), '0');
    return s + digits;
}

inline int ClampPrecision(int p)
{
    return p < 2 ? 2 : (p > 18 ? 18 : p);
}

inline const char* SpecialText(Extended x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    return nullptr;
}

// A finite x rounded to at most `sig` significant digits and to at most
// `decimals` decimals, whichever grid is coarser, split into its integer and
// fraction digits (fraction padded with zeros to `decimals`).
struct FixedParts {
    bool negative = false;
    std::string intDigits;   // at least "0"
    std::string fracDigits;  // exactly `decimals` digits
    int exp = 0;             // decimal exponent after rounding to `sig` digits
};

// Rounds the digit string of `d` (correctly rounded to its count) to its
// first k digits, k < d.count. Returns false when the dropped tail is exactly
// "5" followed by zeros: the tie may be an artefact of the first rounding,
// and only a direct conversion can settle it.
inline bool ShortenDigits(Digits& d, int k)
{
    if (k < 0) {
        d.count = 1;
        d.d[0] = '0';
        d.exp = 0;
        return true;
    }
    bool up = d.d[k] > '5';
    if (d.d[k] == '5') {
        bool rest = false;
        for (int i = k + 1; i < d.count; ++i)
            if (d.d[i] != '0') rest = true;
        if (!rest) return false;
        up = true;
    }
    d.count = k;
    if (up) {
        int i = k - 1;
        while (i >= 0 && d.d[i] == '9') d.d[i--] = '0';
        if (i >= 0) {
            ++d.d[i];
        } else {
            // Carry out of the first digit: 0.99.. -> 1.00..
            std::memmove(d.d + 1, d.d, static_cast<size_t>(d.count));
            d.d[0] = '1';
            ++d.count;
            ++d.exp;
        }
    }
    if (d.count == 0) {
        // Nothing kept, nothing carried: the value rounds to zero.
        d.count = 1;
        d.d[0] = '0';
        d.exp = 0;
    }
    return true;
}

// A finite x rounded to at most `sig` significant digits and to at most
// `decimals` decimals, whichever grid is coarser, split into its integer and
// fraction digits (fraction padded with zeros to `decimals`). `d` holds x
// rounded to `sig` significant digits.
inline FixedParts RoundFixed(Extended x, Digits d, int sig, int decimals)
{
    FixedParts r;
    if (x == 0) {
        r.intDigits = "0";
        r.fracDigits.assign(decimals, '0');
        return r;
    }
    r.exp = d.exp;
    r.negative = d.negative;
    if (d.exp - sig + 1 < -decimals) {
        // The decimal grid is the coarser one: keep exp + 1 + decimals digits.
        int k = d.exp + 1 + decimals;
        if (!ShortenDigits(d, k)) {
            char buf[128];
            CSnprintf(buf, sizeof buf, "%.*Le", k > 0 ? k - 1 : 0, x);
            d = Digits{};
            const char* p = buf;
            if (*p == '-') {
                d.negative = true;
                ++p;
            }
            for (; *p && *p != 'e'; ++p)
                if (*p >= '0' && *p <= '9') d.d[d.count++] = *p;
            if (*p == 'e') d.exp = std::atoi(p + 1);
            if (k <= 0) {
                // Mended here as in the formatter: today's took every value
                // that looked like half a unit of the last decimal at 18
                // digits as the tie and gave 0, also those a little above
                // it. The unit's own rounding settles it.
                char fixed[64];
                CSnprintf(fixed, sizeof fixed, "%.*Lf", decimals, x < 0 ? -x : x);
                bool one = false;
                for (const char* q = fixed; *q; ++q)
                    if (*q >= '1' && *q <= '9') one = true;
                if (one) {
                    d.count = 1;
                    d.d[0] = '1';
                    d.exp = -decimals;
                } else {
                    d.count = 1;
                    d.d[0] = '0';
                    d.exp = 0;
                }
            }
        }
    }
    std::string all(d.d, d.count);
    int pointPos = d.exp + 1;
    if (all == "0") pointPos = 1;
    if (pointPos <= 0) {
        r.intDigits = "0";
        r.fracDigits = std::string(-pointPos, '0') + all;
    } else if (pointPos >= static_cast<int>(all.size())) {
        r.intDigits = all + std::string(pointPos - all.size(), '0');
    } else {
        r.intDigits = all.substr(0, pointPos);
        r.fracDigits = all.substr(pointPos);
    }
    size_t nz = r.intDigits.find_first_not_of('0');
    if (nz == std::string::npos) r.intDigits = "0";
    else r.intDigits.erase(0, nz);
    if (static_cast<int>(r.fracDigits.size()) > decimals) r.fracDigits.resize(decimals);
    while (static_cast<int>(r.fracDigits.size()) < decimals) r.fracDigits += '0';
    if (r.intDigits == "0" && AllZero(r.fracDigits)) r.negative = false;
    return r;
}

inline std::string General(Extended x, int p, int digits, const TFormatSettings& fs)
{
    if (x == 0) return "0";
    if (digits > 4) digits = 0;
    Digits d = Significant(x, p);
    int n = d.count;
    while (n > 1 && d.d[n - 1] == '0') --n;
    const std::string& sep = fs.DecimalSeparator;
    std::string s = d.negative ? "-" : "";
    if (d.exp >= -4 && d.exp < p) {
        if (d.exp >= 0) {
            for (int i = 0; i <= d.exp; ++i) s += i < n ? d.d[i] : '0';
            if (n > d.exp + 1) {
                s += sep;
                s.append(d.d + d.exp + 1, n - d.exp - 1);
            }
        } else {
            s += "0";
            s += sep;
            s.append(-d.exp - 1, '0');
            s.append(d.d, n);
        }
    } else {
        s += d.d[0];
        if (n > 1) {
            s += sep;
            s.append(d.d + 1, n - 1);
        }
        s += "E";
        s += PadExponent(d.exp, digits, false);
    }
    return s;
}

inline std::string Exponent(Extended x, int p, int digits, const TFormatSettings& fs)
{
    if (digits > 4) digits = 0;
    Digits d = Significant(x, p);
    if (x == 0) d.negative = false;
    std::string s = d.negative ? "-" : "";
    s += d.d[0];
    s += fs.DecimalSeparator;
    s.append(d.d + 1, d.count - 1);
    s += "E";
    s += PadExponent(x == 0 ? 0 : d.exp, digits, true);
    return s;
}

inline std::string Fixed(Extended x, int p, int digits, bool grouped, bool currency, const TFormatSettings& fs)
{
    if (digits < 0) digits = 0;
    if (digits > 18) digits = 18;
    Digits d;
    if (x != 0) {
        d = Significant(x, p);
        if (d.exp + 1 > p) return General(x, p, digits, fs);
    }
    FixedParts f = RoundFixed(x, d, p, digits);
    std::string s = grouped ? Group(f.intDigits, fs.ThousandSeparator) : f.intDigits;
    if (digits > 0) {
        s += fs.DecimalSeparator;
        s += f.fracDigits;
    }
    if (currency) s = fs.CurrencyString + " " + s;
    if (f.negative) s = "-" + s;
    return s;
}

inline std::string FloatToStrF(Extended x, TFloatFormat kind, int precision, int digits, const TFormatSettings& fs)
{
    if (const char* sp = SpecialText(x)) return sp;
    int p = ClampPrecision(precision);
    switch (kind) {
    case TFloatFormat::ffGeneral: return General(x, p, digits, fs);
    case TFloatFormat::ffExponent: return Exponent(x, p, digits, fs);
    case TFloatFormat::ffFixed: return Fixed(x, p, digits, false, false, fs);
    case TFloatFormat::ffNumber: return Fixed(x, p, digits, true, false, fs);
    case TFloatFormat::ffCurrency: return Fixed(x, p, digits, true, true, fs);
    }
    return General(x, p, digits, fs);
}


inline std::string Scientific(int kind, int precision, int digits, Extended x, const TFormatSettings& fs)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    std::string t = reference::FloatToStrF(x, static_cast<TFloatFormat>(kind), precision, digits, fs);
    // The notation is built on the exponent form. A kind whose text carries no
    // exponent (possible only through a workspace file) is written from the
    // exponent form of the same precision, so the result still means x.
    if (t.find('E') == std::string::npos && t != "NAN")
        t = reference::FloatToStrF(x, TFloatFormat::ffExponent, precision, digits, fs);
    const std::string& sep = fs.DecimalSeparator;
    std::string r = (x < 0 ? "-0" : "0") + sep;
    size_t e = t.find('E');
    std::string mant = t.substr(0, e);
    char first = 0;
    for (char c : mant)
        if (c >= '0' && c <= '9') {
            if (!first) first = c;
            r += c;
        }
    r += "E";
    long exp10 = 0;
    if (!(x == 0 && first == '0')) {
        if (e != std::string::npos) {
            try {
                exp10 = std::stol(t.substr(e + 1));
            } catch (...) {
                exp10 = 0;
            }
        }
        exp10 += 1;
    }
    r += exp10 < 0 ? "-" : "+";
    std::string digitsText = std::to_string(exp10 < 0 ? -exp10 : exp10);
    if (static_cast<int>(digitsText.size()) < digits) digitsText.insert(0, size_t(digits) - digitsText.size(), '0');
    return r + digitsText;
}


// FormataNumero under these settings and separators.
inline std::string Formatted(const NumberFormatSettings& f, const TFormatSettings& fs, Extended x)
{
    if (f.NPadrao) return reference::FloatToStrF(x, static_cast<TFloatFormat>(f.NFormato), f.Np, f.Nd, fs);
    return Scientific(f.NFormato, f.Np, f.Nd, x, fs);
}

}  // namespace reference
