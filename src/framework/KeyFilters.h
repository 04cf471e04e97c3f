// Key filters the windows' fields share.
#pragma once
#include <QChar>

// The keys of a name typed into a cell or a field: backspace, digits, ASCII
// letters and the underscore.
inline bool NameKey(QChar k)
{
    const char16_t c = k.unicode();
    return c == 8 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
