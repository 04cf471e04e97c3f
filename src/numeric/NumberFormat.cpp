#include "numeric/NumberFormat.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "numeric/Settings.h"

#include <algorithm>
#include <string_view>
#include <cstdlib>
#include <cmath>

namespace {

// The number after the "E" of a text, as std::stol reads it (blanks, a sign,
// decimal digits); 0 when there is none or it is out of range.
long ExponentAfter(std::string_view t)
{
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    long long v = 0;
    size_t digits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) {
        if (v > 922337203685477579ll) return 0;
        v = v * 10 + (t[i] - '0');
    }
    if (digits == 0) return 0;
    return static_cast<long>(negative ? -v : v);
}

void Scientific(int kind, int precision, int digits, Extended x, const TFormatSettings& fs, TNumberText& r)
{
    r.Clear();
    if (std::isnan(x)) return r.Append("NAN");
    if (std::isinf(x)) return r.Append(x > 0 ? "INF" : "-INF");
    TNumberText t;
    FloatToStrF(x, static_cast<TFloatFormat>(kind), precision, digits, fs, t);
    // The notation is built on the exponent form. A kind whose text carries no
    // exponent (possible only through a workspace file) is written from the
    // exponent form of the same precision, so the result still means x.
    if (t.View().find('E') == std::string_view::npos && t.View() != "NAN")
        FloatToStrF(x, TFloatFormat::ffExponent, precision, digits, fs, t);
    const std::string_view text = t.View();
    r.Append(x < 0 ? "-0" : "0");
    r.Append(fs.DecimalSeparator);
    const size_t e = text.find('E');
    char first = 0;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') {
            if (!first) first = c;
            r.Append(c);
        }
    r.Append('E');
    long exp10 = 0;
    if (!(x == 0 && first == '0')) {
        if (e != std::string_view::npos) exp10 = ExponentAfter(text.substr(e + 1));
        exp10 += 1;
    }
    r.Append(exp10 < 0 ? '-' : '+');
    char buf[24];
    int len = 0;
    for (unsigned long a = static_cast<unsigned long>(exp10 < 0 ? -exp10 : exp10); len == 0 || a; a /= 10)
        buf[len++] = static_cast<char>('0' + a % 10);
    if (len < digits) r.Append(static_cast<size_t>(digits - len), '0');
    while (len) r.Append(buf[--len]);
}

void Formatted(const NumberFormatSettings& f, const TFormatSettings& fs, const Extended& x, TNumberText& out)
{
    if (f.NPadrao) FloatToStrF(x, static_cast<TFloatFormat>(f.NFormato), f.Np, f.Nd, fs, out);
    else Scientific(f.NFormato, f.Np, f.Nd, x, fs, out);
}

}  // namespace

std::string FormataNumero(Extended x)
{
    TNumberText t;
    Formatted(ProgramFormatSettings(), FormatSettings(), x, t);
    return t.Str();
}

void FormataNumero(const Extended& x, TNumberText& text)
{
    Formatted(ProgramFormatSettings(), FormatSettings(), x, text);
}

std::string FormataCientifico(int kind, int precision, int digits, Extended x)
{
    TNumberText t;
    Scientific(kind, precision, digits, x, FormatSettings(), t);
    return t.Str();
}

NumberFormat::NumberFormat(const NumberFormatSettings& format, const TFormatSettings& separators)
    : format_(format), separators_(separators)
{
}

NumberFormat NumberFormat::Current()
{
    return NumberFormat(ProgramFormatSettings(), FormatSettings());
}

std::string NumberFormat::operator()(Extended x) const
{
    TNumberText t;
    Formatted(format_, separators_, x, t);
    return t.Str();
}

void NumberFormat::Write(const Extended& x, TNumberText& text) const
{
    Formatted(format_, separators_, x, text);
}

std::string TextoAlinhado(const std::string& s, int width)
{
    // Width counts characters, not bytes.
    int chars = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    if (chars >= width) return s;
    return std::string(width - chars, ' ') + s;
}

std::string FixoAlinhado(int width, int decimals, Extended x)
{
    return TextoAlinhado(FloatToStrF(x, TFloatFormat::ffFixed, width, decimals), width);
}

std::string InteiroAlinhado(long long n, int width)
{
    return TextoAlinhado(std::to_string(n), width);
}

namespace {

// The general form of a value from its significant digits and its decimal
// exponent: plain notation when the integer part fits the digits and the
// value is at least 0.0001, else one digit, the separator, the rest and "E".
std::string GeneralText(bool negative, std::string digits, int exponent)
{
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const std::string sep = DecimalSeparator();
    std::string r = negative ? "-" : "";
    const int nd = static_cast<int>(digits.size());
    const int width = std::max(nd, 18);
    if (exponent >= -4 && exponent < width) {
        if (exponent < 0) {
            r += "0" + sep + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else if (exponent + 1 >= nd) {
            r += digits + std::string(static_cast<size_t>(exponent + 1 - nd), '0');
        } else {
            r += digits.substr(0, static_cast<size_t>(exponent + 1)) + sep
                 + digits.substr(static_cast<size_t>(exponent + 1));
        }
        return r;
    }
    r += digits.substr(0, 1);
    if (nd > 1) r += sep + digits.substr(1);
    r += "E" + std::to_string(exponent);
    return r;
}

}  // namespace

std::string ShortestText(Extended x)
{
    if (x == 0) return "0";
    char buf[64];
    for (int decimals = 0; decimals <= 20; ++decimals) {
        ExtendedToExpText(x, decimals, buf, sizeof buf);
        // "-d.ddde+xx": split into sign, digits and exponent.
        const char* p = buf;
        bool negative = false;
        if (*p == '-') {
            negative = true;
            ++p;
        }
        std::string digits;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        std::string text = GeneralText(negative, digits, exponent);
        Extended back = 0;
        if (TryStrToFloat(text, back) && back == x) return text;
    }
    // Not reached for finite values: 21 significant digits identify every
    // 80-bit value.
    return FloatToStrF(x, TFloatFormat::ffGeneral, 18, 0);
}
