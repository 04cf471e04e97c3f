// Conversions between numbers and text under the process-wide separators.
// No call here depends on the C library's locale.
#pragma once
#include "platform/Extended.h"
#include "platform/FormatSettings.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// A number's text in storage of its own, so that writing one allocates
// nothing: every text of the number formats fits. A longer one (only
// separators of many characters make one) moves to the heap.
class TNumberText {
public:
    static constexpr size_t kCapacity = 128;

    TNumberText() = default;
    TNumberText(const TNumberText&) = delete;
    TNumberText& operator=(const TNumberText&) = delete;

    std::string_view View() const { return heap_ ? std::string_view(*heap_) : std::string_view(buffer_, size_); }
    std::string Str() const { return std::string(View()); }
    size_t Size() const { return View().size(); }
    void Clear()
    {
        size_ = 0;
        heap_.reset();
    }

    void Append(char c)
    {
        if (!heap_ && size_ < kCapacity) buffer_[size_++] = c;
        else AppendToHeap(std::string_view(&c, 1));
    }
    void Append(std::string_view s)
    {
        if (s.size() == 1) {
            Append(s[0]);
        } else if (!heap_ && s.size() <= kCapacity - size_) {
            std::memcpy(buffer_ + size_, s.data(), s.size());
            size_ += s.size();
        } else {
            AppendToHeap(s);
        }
    }
    void Append(const char* s, size_t n) { Append(std::string_view(s, n)); }
    // count copies of c.
    void Append(size_t count, char c)
    {
        if (!heap_ && count <= kCapacity - size_) {
            std::memset(buffer_ + size_, c, count);
            size_ += count;
        } else {
            AppendToHeap(std::string(count, c));
        }
    }
    // n <= 24 characters from s, where 24 may be read: one copy of fixed size.
    void AppendShort(const char* s, size_t n)
    {
        if (!heap_ && kCapacity - size_ >= 24 && n <= 24) {
            std::memcpy(buffer_ + size_, s, 24);
            size_ += n;
        } else {
            Append(std::string_view(s, n));
        }
    }

    // Room for n more characters in the storage of its own, to be written
    // in place and then counted by Wrote; null when they would not fit.
    char* Room(size_t n) { return !heap_ && n <= kCapacity - size_ ? buffer_ + size_ : nullptr; }
    void Wrote(size_t n) { size_ += n; }

private:
    void AppendToHeap(std::string_view s);

    char buffer_[kCapacity];
    size_t size_ = 0;
    std::unique_ptr<std::string> heap_;
};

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
// The same text written into `out` (cleared first), without allocating. x is
// read where it is stored: an Extended handed on by value is copied through
// memory in the x87's 10-byte form, which costs about as much as its digits.
void FloatToStrF(const Extended& x, TFloatFormat kind, int precision, int digits, const TFormatSettings& fs,
                 TNumberText& out);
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
// The buffer holds "d.ddddde+xx" (or "-d..."), returns its length (as
// snprintf does: the length of the whole text, also when it is cut).
int ExtendedToExpText(Extended x, int decimals, char* buf, int size);
