/*
 * Builds the display line of one formula record from left to right: the derivative in accents or
 * as a number, the numerator, the nonzero terms, the divisor with its power of h. OffsetText
 * serves both the terms and the column headings.
 */
#include "methods/differentiation/FormulaTableTexts.h"

namespace {

std::string OffsetText(int j)
{
    if (j == 0) return "";
    return j > 0 ? "+" + std::to_string(j) : std::to_string(j);
}

std::string TrimBlanks(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace

std::string FormulaTableText(const UDerivadaPouco2::TFormulas& f, const NumberFormat& format)
{
    const int k = f.OrdemDerivada;
    std::string t;
    switch (k) {
    case 1: t = "F\xC2\xB4(Xi)="; break;
    case 2: t = "F\xC2\xB4\xC2\xB4(Xi)="; break;
    case 3: t = "F\xC2\xB4\xC2\xB4\xC2\xB4(Xi)="; break;
    default: t = "F(" + std::to_string(k) + ")(Xi)="; break;
    }
    if (f.NumeradorFormula == 1) t += "[";
    else if (f.NumeradorFormula == -1) t += "-[";
    else t += std::to_string(f.NumeradorFormula) + "*[";
    // Walked from the last entry to the first, so offsets stored in ascending order come out
    // highest first.
    for (int32_t e = f.TermosFormula.Length() - 1; e >= 0; --e) {
        const UDerivadaPouco2::TTermoFormula& term = f.TermosFormula[e];
        const Extended c = term.ConstanteTermo;
        if (c == 0) continue;
        // A negative constant gets its minus from format, or a bare "-" for -1. A t still ending
        // in "[" has no term yet, so a positive first term takes no plus: constants 1 at offset 0
        // and -1 at offset -1 give "F(Xi)-F(Xi-1)".
        if (c < 0) t += c == -1 ? "-" : format(c) + "*";
        else if (t.back() == '[') t += c == 1 ? "" : format(c) + "*";
        else t += c == 1 ? "+" : "+" + format(c) + "*";
        t += "F(Xi" + OffsetText(term.DeslocamentoTermo) + ")";
    }
    if (f.DenominadorFormula == 1) t += "]/(";
    else if (f.DenominadorFormula == -1) t += "]/(-";
    else t += "]/(" + format(f.DenominadorFormula) + "*";
    t += k == 1 ? "h" : "h^" + std::to_string(k);
    return TrimBlanks(t + ")");
}

std::string OffsetTitle(int j) { return "Constante de F(Xi" + OffsetText(j) + "):"; }
