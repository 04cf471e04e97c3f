#include "platform/FormatSettings.h"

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
