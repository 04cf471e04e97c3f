// The program's texts are UTF-8, in its sources and in std::string; this is
// their one way into Qt's strings.
#pragma once
#include <QString>
#include <string>
#include <string_view>

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString U(const std::string& utf8) { return QString::fromStdString(utf8); }
inline QString U(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
