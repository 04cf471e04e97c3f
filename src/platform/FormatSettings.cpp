/*
 * Keeps one settings object for the whole process; a new separator is cut to, or checked as, one
 * UTF-8 character through FirstUtf8Char.
 */
#include "platform/FormatSettings.h"
#include "platform/Win1252.h"

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

std::string FirstUtf8Char(const std::string& s)
{
    if (s.empty()) return {};
    unsigned char c = static_cast<unsigned char>(s[0]);
    size_t len = 1;
    // The lead byte alone gives the length: 0xE2 starts three bytes, so "€5" yields "€".
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    if (len > s.size()) len = s.size();
    return s.substr(0, len);
}

void SetSeparatorFromText(std::string& separator, const std::string& text)
{
    std::string first = FirstUtf8Char(text);
    if (!first.empty()) separator = first;
}

TSeparatorFault SeparatorFault(const std::string& utf8)
{
    // A second character makes the two differ: ",;" gives "," and is refused.
    if (utf8.empty() || FirstUtf8Char(utf8) != utf8) return TSeparatorFault::NotOneCharacter;
    const std::string byte = Utf8ToWin1252(utf8);
    // The character must come back unchanged from its single byte, or a reloaded separator would
    // differ.
    if (byte.size() != 1 || Win1252ToUtf8(byte) != utf8) return TSeparatorFault::NotStorable;
    const auto c = static_cast<unsigned char>(byte[0]);
    // Control characters, and the five unassigned bytes that stand for them.
    if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
        return TSeparatorFault::NotStorable;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e') return TSeparatorFault::WritesNumbers;
    return TSeparatorFault::None;
}
