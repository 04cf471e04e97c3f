// Process-wide number-text settings of the program (not the system locale):
// decimal separator, thousands separator, currency symbol. Each separator is
// one character, held as its UTF-8 text. The format window and the workspace
// reader change them; nothing restores them at exit.
#pragma once
#include <string>

struct TFormatSettings {
    std::string DecimalSeparator = ",";
    std::string ThousandSeparator = ".";
    std::string ListSeparator = ";";
    std::string CurrencyString = "R$";
};

TFormatSettings& FormatSettings();

// Shorthands for the two separators that nearly every conversion reads.
inline const std::string& DecimalSeparator() { return FormatSettings().DecimalSeparator; }
inline const std::string& ThousandSeparator() { return FormatSettings().ThousandSeparator; }

// Sets one separator from a text: its first character (UTF-8) is taken, an
// empty text keeps the current one.
void SetSeparatorFromText(std::string& separator, const std::string& text);

// Why a text cannot be a separator. A separator is one character that
// numbers are not written with (no digit, "+", "-", "E" or "e", so that a
// number written with it reads back as the same number) and that a workspace
// file can hold (a printable character of Windows-1252, the blank included).
enum class TSeparatorFault { None, NotOneCharacter, WritesNumbers, NotStorable };
TSeparatorFault SeparatorFault(const std::string& utf8);

// The first UTF-8 character of s (empty for an empty s).
std::string FirstUtf8Char(const std::string& s);

// Restores the separators for the scope of a test or a temporary change.
class SeparatorScope {
public:
    SeparatorScope(const std::string& decimal, const std::string& thousands)
        : saved_(FormatSettings())
    {
        FormatSettings().DecimalSeparator = decimal;
        FormatSettings().ThousandSeparator = thousands;
    }
    ~SeparatorScope() { FormatSettings() = saved_; }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    TFormatSettings saved_;
};
