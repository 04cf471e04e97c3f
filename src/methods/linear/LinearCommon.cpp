#include "methods/linear/LinearCommon.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace linear {

const char* const kGridTooLargeMessage = "A grade não comporta mais de 10.000.000 de células.";

void Matrix::SwapRows(int r1, int r2)
{
    if (r1 == r2) return;
    std::swap_ranges(Row(r1), Row(r1) + cols_, Row(r2));
}

NoProgress& NoProgressHook()
{
    static NoProgress none;
    return none;
}

Extended CellValue(const std::string& text, bool& replaced)
{
    Extended v = 0;
    replaced = !TryStrToFloat(text, v);
    return replaced ? 0 : v;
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

}  // namespace linear
