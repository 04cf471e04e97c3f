/*
 * Converts cell text to numbers: the whole-number readers write `value` only on success, the
 * 32-bit one by range-checking the 64-bit result, and real numbers go to TryStrToFloat.
 */
#include "methods/programming/CellReading.h"

#include "platform/NumberText.h"
#include <limits>

namespace programming {

bool ReadWholeNumber(const std::string& text, int64_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    // Accumulated as a negative number so that the most negative value fits.
    int64_t v = 0;
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const int d = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With v =
        // -922337203685477580 a digit 8 just reaches the lowest value, while a digit 9 is refused.
        if (v < (lowest + d) / 10) return false;
        v = v * 10 - d;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so it is accepted only with a minus sign.
        if (v == lowest) return false;
        v = -v;
    }
    value = v;
    return true;
}

bool ReadWholeNumber(const std::string& text, int32_t& value)
{
    int64_t v = 0;
    if (!ReadWholeNumber(text, v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool ReadRealNumber(const std::string& text, Extended& value) { return TryStrToFloat(text, value); }

}  // namespace programming
