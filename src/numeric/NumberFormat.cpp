#include "numeric/NumberFormat.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "numeric/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>

namespace {

std::string Scientific(int kind, int precision, int digits, Extended x, const TFormatSettings& fs)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    std::string t = FloatToStrF(x, static_cast<TFloatFormat>(kind), precision, digits, fs);
    // The notation is built on the exponent form. A kind whose text carries no
    // exponent (possible only through a workspace file) is written from the
    // exponent form of the same precision, so the result still means x.
    if (t.find('E') == std::string::npos && t != "NAN")
        t = FloatToStrF(x, TFloatFormat::ffExponent, precision, digits, fs);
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

std::string Formatted(const NumberFormatSettings& f, const TFormatSettings& fs, Extended x)
{
    if (f.NPadrao) return FloatToStrF(x, static_cast<TFloatFormat>(f.NFormato), f.Np, f.Nd, fs);
    return Scientific(f.NFormato, f.Np, f.Nd, x, fs);
}

}  // namespace

std::string FormataNumero(Extended x)
{
    return Formatted(ProgramFormatSettings(), FormatSettings(), x);
}

std::string FormataCientifico(int kind, int precision, int digits, Extended x)
{
    return Scientific(kind, precision, digits, x, FormatSettings());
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
    return Formatted(format_, separators_, x);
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
