// The number formatter and its variants, and the blank-padding formatters.
#pragma once
#include "numeric/Settings.h"
#include "platform/Extended.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <string>

// Text of x by the current number-format settings.
std::string FormataNumero(Extended x);
// The same text written into `text` (cleared first), without allocating.
void FormataNumero(const Extended& x, TNumberText& text);

// The number-format settings and the separators as they stood when it was
// made: writes a number as FormataNumero did then. A kernel that writes
// numbers into texts of its own (a trace line, a label, a polynomial) takes
// one from its window instead of reading the program's settings, so that it
// stays a plain function of its arguments; tests hand it the settings they
// check under.
class NumberFormat {
public:
    NumberFormat(const NumberFormatSettings& format, const TFormatSettings& separators);
    // The program's settings now.
    static NumberFormat Current();
    std::string operator()(Extended x) const;
    // The same text written into `text` (cleared first), without allocating.
    void Write(const Extended& x, TNumberText& text) const;

private:
    NumberFormatSettings format_;
    TFormatSettings separators_;
};
// Text of x in the Portuguese scientific notation: "0," or "-0," followed by
// every mantissa digit of the exponent form, "E", the sign and the exponent of
// that normalised form padded with zeros to `digits`.
std::string FormataCientifico(int kind, int precision, int digits, Extended x);

// The shortest text in the general number format (current decimal
// separator, no grouping) that reads back as exactly `x`: "5" for 5, and as
// many digits as an 80-bit value needs (up to 21) for others. Numbers that
// are written into formula texts or back into input cells use it, so that
// the text means the number whatever the display format.
std::string ShortestText(Extended x);

std::string FixoAlinhado(int width, int decimals, Extended x);
std::string InteiroAlinhado(long long n, int width);
std::string TextoAlinhado(const std::string& s, int width);
