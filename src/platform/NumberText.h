// Conversions between numbers and text under the process-wide separators.
// No call here depends on the C library's locale.
#pragma once
#include "platform/Extended.h"
#include "platform/FormatSettings.h"
#include <cstdint>
#include <string>

enum class TFloatFormat : int {
    ffGeneral = 0,
    ffExponent = 1,
    ffFixed = 2,
    ffNumber = 3,
    ffCurrency = 4,
};

// Float to text by kind, precision (significant digits, clamped to 2..18) and
// digits (decimals for the fixed kinds, minimum exponent digits otherwise).
// NaN gives "NAN", infinities "INF" and "-INF".
std::string FloatToStrF(Extended x, TFloatFormat kind, int precision, int digits);
// The same under the separators and currency text of `fs` instead of the
// program's.
std::string FloatToStrF(Extended x, TFloatFormat kind, int precision, int digits, const TFormatSettings& fs);
inline std::string FloatToStrF(Extended x, int kind, int precision, int digits)
{
    return FloatToStrF(x, static_cast<TFloatFormat>(kind), precision, digits);
}
// The general kind with 15 significant digits, as the workspace files store
// values (after conversion to double precision by the caller).
std::string FloatToStr(Extended x);

// A display picture: "0" forced digit, "#" optional digit, "." decimal point,
// "," anywhere in the integer part turns on thousands grouping, "E+"/"E-"
// followed by "0"s gives scientific notation with at least that many exponent
// digits. Digits come out rounded to at most 18 significant digits.
std::string FormatFloat(const std::string& picture, Extended x);

// Text to float: optional blanks, optional sign, digits with at most one
// decimal separator (a digit on at least one side), optional exponent E/e with
// optional sign and at least one digit, optional blanks. Values beyond the
// Extended range are refused.
bool TryStrToFloat(const std::string& text, Extended& value);
// As TryStrToFloat, throwing EConvertError "'%s' is not a valid floating point value".
Extended StrToFloat(const std::string& text);
Extended StrToFloatDef(const std::string& text, Extended def);

// Text to a 32-bit or 64-bit integer: optional blanks, optional sign, decimal
// digits or "$" followed by hexadecimal digits.
bool TryStrToInt64(const std::string& text, int64_t& value);
bool TryStrToInt(const std::string& text, int& value);
int StrToInt(const std::string& text);
int StrToIntDef(const std::string& text, int def);

std::string IntToStr(int64_t n);

// Writes the correctly rounded digits of x: %.*Le in the "C" locale.
// The buffer holds "d.ddddde+xx" (or "-d..."), returns its length.
int ExtendedToExpText(Extended x, int decimals, char* buf, int size);
