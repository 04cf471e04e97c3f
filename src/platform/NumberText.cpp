#include "platform/NumberText.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Runs snprintf in the "C" locale, whatever locale the process has.
template <typename... Args>
int CSnprintf(char* buf, size_t size, const char* fmt, Args... args)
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

Digits Significant(Extended x, int sig)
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

bool AllZero(const std::string& s)
{
    for (char c : s)
        if (c != '0') return false;
    return true;
}

std::string Group(const std::string& intDigits, const std::string& sep)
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

std::string PadExponent(int e, int minDigits, bool alwaysSign)
{
    std::string s;
    if (e < 0) s = "-";
    else if (alwaysSign) s = "+";
    std::string digits = std::to_string(e < 0 ? -e : e);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), '0');
    return s + digits;
}

int ClampPrecision(int p)
{
    return p < 2 ? 2 : (p > 18 ? 18 : p);
}

const char* SpecialText(Extended x)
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
bool ShortenDigits(Digits& d, int k)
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
FixedParts RoundFixed(Extended x, Digits d, int sig, int decimals)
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
                // A tie at half a unit of the last decimal: %.0Le already
                // rounded half to even at the first digit, which is the
                // only digit there is.
                int unitExp = -decimals;
                if (d.exp < unitExp) {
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

std::string General(Extended x, int p, int digits, const TFormatSettings& fs)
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

std::string Exponent(Extended x, int p, int digits, const TFormatSettings& fs)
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

std::string Fixed(Extended x, int p, int digits, bool grouped, bool currency, const TFormatSettings& fs)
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

}  // namespace

int ExtendedToExpText(Extended x, int decimals, char* buf, int size)
{
    return CSnprintf(buf, static_cast<size_t>(size), "%.*Le", decimals, x);
}

std::string FloatToStrF(Extended x, TFloatFormat kind, int precision, int digits)
{
    return FloatToStrF(x, kind, precision, digits, FormatSettings());
}

std::string FloatToStrF(Extended x, TFloatFormat kind, int precision, int digits, const TFormatSettings& fs)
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

std::string FloatToStr(Extended x)
{
    return FloatToStrF(x, TFloatFormat::ffGeneral, 15, 0);
}

std::string FormatFloat(const std::string& picture, Extended x)
{
    if (const char* sp = SpecialText(x)) return sp;
    // Read the picture.
    bool scientific = false, expAlwaysSign = false, grouped = false, seenPoint = false;
    int intPlaces = 0, intForced = 0, fracPlaces = 0, fracForced = 0, expDigits = 0;
    int intSeen = 0;  // placeholders seen before the point so far
    int firstIntZero = -1;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        if ((c == 'E' || c == 'e') && i + 1 < picture.size() &&
            (picture[i + 1] == '+' || picture[i + 1] == '-')) {
            scientific = true;
            expAlwaysSign = picture[i + 1] == '+';
            for (size_t j = i + 2; j < picture.size() && picture[j] == '0'; ++j) ++expDigits;
            break;
        }
        if (c == '.') {
            if (!seenPoint) seenPoint = true;
        } else if (c == ',') {
            if (!seenPoint) grouped = true;
        } else if (c == '0' || c == '#') {
            if (seenPoint) {
                ++fracPlaces;
                if (c == '0') fracForced = fracPlaces;
            } else {
                if (c == '0' && firstIntZero < 0) firstIntZero = intSeen;
                ++intSeen;
            }
        }
    }
    intPlaces = intSeen;
    intForced = firstIntZero < 0 ? 0 : intPlaces - firstIntZero;
    if (expDigits > 4) expDigits = 4;

    const std::string& sep = DecimalSeparator();
    std::string out;
    bool negative = false;
    if (!scientific) {
        if (std::fabs(x) >= 1e18L) return FloatToStrF(x, TFloatFormat::ffGeneral, 18, 0);
        FixedParts f = RoundFixed(x, x == 0 ? Digits{} : Significant(x, 18), 18, fracPlaces);
        negative = f.negative;
        std::string frac = f.fracDigits;
        while (static_cast<int>(frac.size()) > fracForced && !frac.empty() && frac.back() == '0')
            frac.pop_back();
        std::string ip = f.intDigits;
        if (ip == "0" && intForced == 0) ip.clear();
        // The forced integer zeros go in at once: a picture may hold millions.
        if (static_cast<int>(ip.size()) < intForced) ip.insert(0, size_t(intForced) - ip.size(), '0');
        out = grouped ? Group(ip, ThousandSeparator()) : ip;
        if (!frac.empty()) out += sep + frac;
        if (out.empty()) out = "0";
    } else {
        int sig = intPlaces + fracPlaces;
        if (sig < 1) sig = 1;
        if (sig > 18) sig = 18;
        Digits d = Significant(x, sig);
        if (x == 0) {
            d.negative = false;
            d.exp = 0;
        }
        // Integer digits of the mantissa: as many as placeholders before the
        // point (none: the 0,ddd form).
        int lead = intPlaces;
        int e = x == 0 ? 0 : d.exp - (lead - 1);
        std::string digits(d.d, d.count);
        std::string ip = digits.substr(0, std::min<size_t>(lead, digits.size()));
        std::string frac = lead < static_cast<int>(digits.size()) ? digits.substr(lead) : "";
        while (static_cast<int>(frac.size()) > fracForced && !frac.empty() && frac.back() == '0')
            frac.pop_back();
        negative = d.negative;
        out = grouped ? Group(ip, ThousandSeparator()) : ip;
        if (!frac.empty()) out += sep + frac;
        if (out.empty()) out = "0";
        out += "E";
        out += PadExponent(e, expDigits, expAlwaysSign);
    }
    if (negative) out = "-" + out;
    return out;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool StartsWithAt(const std::string& s, size_t pos, const std::string& what)
{
    return !what.empty() && s.compare(pos, what.size(), what) == 0;
}

}  // namespace

bool TryStrToFloat(const std::string& text, Extended& value)
{
    const std::string& sep = DecimalSeparator();
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    char buf[128];
    size_t b = 0;
    auto put = [&](char c) {
        if (b + 1 < sizeof buf) buf[b++] = c;
        else b = sizeof buf;  // too long: refused below
    };
    if (i < n && (text[i] == '+' || text[i] == '-')) put(text[i++]);
    int intDigits = 0, fracDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        put(text[i++]);
        ++intDigits;
    }
    if (i < n && StartsWithAt(text, i, sep)) {
        i += sep.size();
        put('.');
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            put(text[i++]);
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        put('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) put(text[i++]);
        int expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            put(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n || b >= sizeof buf) return false;
    buf[b] = 0;
    Extended v = strtold_l(buf, nullptr, CLocale());
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

Extended StrToFloat(const std::string& text)
{
    Extended v;
    if (!TryStrToFloat(text, v)) throw EConvertError::InvalidFloat(text);
    return v;
}

Extended StrToFloatDef(const std::string& text, Extended def)
{
    Extended v;
    return TryStrToFloat(text, v) ? v : def;
}

bool TryStrToInt64(const std::string& text, int64_t& value)
{
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    uint64_t acc = 0;
    int count = 0;
    if (i < n && text[i] == '$') {
        ++i;
        for (; i < n; ++i, ++count) {
            char c = text[i];
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else break;
            if (count >= 16) return false;
            acc = acc << 4 | static_cast<uint64_t>(v);
        }
        if (count == 0) return false;
        while (i < n && IsBlank(text[i])) ++i;
        if (i != n) return false;
        int64_t s = static_cast<int64_t>(acc);  // two's complement
        value = neg ? static_cast<int64_t>(0 - static_cast<uint64_t>(s)) : s;
        return true;
    }
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++count) {
        uint64_t d = static_cast<uint64_t>(text[i] - '0');
        if (acc > (UINT64_MAX - d) / 10) return false;
        acc = acc * 10 + d;
    }
    if (count == 0) return false;
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n) return false;
    if (neg) {
        if (acc > uint64_t(INT64_MAX) + 1) return false;
        value = static_cast<int64_t>(0 - acc);
    } else {
        if (acc > uint64_t(INT64_MAX)) return false;
        value = static_cast<int64_t>(acc);
    }
    return true;
}

bool TryStrToInt(const std::string& text, int& value)
{
    int64_t v;
    if (!TryStrToInt64(text, v)) return false;
    bool hex = text.find('$') != std::string::npos;
    if (hex) {
        // Hexadecimal texts are 32-bit two's complement patterns.
        if (v < INT32_MIN || v > UINT32_MAX) return false;
        value = static_cast<int>(static_cast<uint32_t>(v));
        return true;
    }
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string& text)
{
    int v;
    if (!TryStrToInt(text, v)) throw EConvertError::InvalidInteger(text);
    return v;
}

int StrToIntDef(const std::string& text, int def)
{
    int v;
    return TryStrToInt(text, v) ? v : def;
}

std::string IntToStr(int64_t n)
{
    return std::to_string(n);
}
