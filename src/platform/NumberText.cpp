/*
 * Turns extended-precision numbers into text and reads floats and integers back from text.
 * FloatToStrF first tries to store general and exponent texts directly as whole words in the
 * output buffer; what that refuses, and the fixed kinds, goes through templates that first round
 * the value to decimal digits and then append pieces to either a std::string or a TNumberText.
 * Fixed texts and FormatFloat pictures share the steps of rounding to decimals, laying the digits
 * out around the point, and appending whole part and fraction. The parsers check the syntax by
 * hand and leave the caller's value untouched on failure.
 */
#include "platform/NumberText.h"
#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

// The first call moves the text over to the heap by copying the size_ characters in buffer_; later
// calls find heap_ set and append to it.
void TNumberText::AppendToHeap(std::string_view s)
{
    if (!heap_) heap_ = std::make_unique<std::string>(buffer_, size_);
    heap_->append(s);
}

namespace {

// Made once, on first use, and kept for the life of the process; CSnprintf and TryStrToFloat share
// it, so it must not be freed.
locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Runs snprintf in the "C" locale, whatever locale the process has.
template <typename... Args>
int CSnprintf(char* buf, size_t size, const char* fmt, Args... args)
{
    // uselocale switches the calling thread alone, and the old locale has to be put back before
    // returning. Without the switch a locale with a decimal comma would print "1,5" for 1.5.
    locale_t old = uselocale(CLocale());
    int n = std::snprintf(buf, size, fmt, args...);
    uselocale(old);
    return n;
}

// The decimal digits of a finite x rounded to a number of significant digits:
// x = +/- Digit[0].Digit[1]Digit[2]... * 10^Exponent.
using Digits = TDecimalDigits;

// The digits of n >= 0 (at most 10), into out; their count.
int UnsignedText(unsigned n, char* out)
{
    // Ten characters hold the largest 32-bit value, 4294967295, so the conversion cannot run out
    // of room. No terminating zero is written.
    return static_cast<int>(std::to_chars(out, out + 10, n).ptr - out);
}

// The digits with the thousands separator between groups of three.
template <typename Out>
void AppendGrouped(Out& out, const char* digits, size_t n, std::string_view sep)
{
    // An empty separator or at most three digits leave nothing to group.
    if (sep.empty() || n <= 3) {
        out.append(digits, n);
        return;
    }
    // The leading group takes the remainder so that what follows is a multiple of three: 7 digits
    // give 1 + 3 + 3 ("1,234,567"), 6 digits give 3 + 3. The inner loop relies on this to stay
    // within n.
    size_t first = n % 3 == 0 ? 3 : n % 3;
    out.append(digits, first);
    for (size_t i = first; i < n; i += 3) {
        out.append(sep.data(), sep.size());
        for (size_t k = i; k < i + 3; ++k) out.append(1, digits[k]);
    }
}

// "E" is written by the caller; then the sign ("-", or "+" when asked for)
// and the exponent's digits padded with zeros to minDigits.
template <typename Out>
void AppendExponent(Out& out, int e, int minDigits, bool alwaysSign)
{
    if (e < 0) out.append(1, '-');
    else if (alwaysSign) out.append(1, '+');
    char digits[12];
    const int len = UnsignedText(static_cast<unsigned>(e < 0 ? -e : e), digits);
    // Pads without cutting: e = 5 with minDigits 2 gives "05", e = 123 with minDigits 2 stays
    // "123".
    if (len < minDigits) out.append(static_cast<size_t>(minDigits - len), '0');
    out.append(digits, static_cast<size_t>(len));
}

// The std::string and TNumberText outputs under one name set.
// digits(): n <= 24 digits of a TDecimalDigits (24 bytes readable).
struct StringOut {
    std::string& s;
    void append(const char* p, size_t n) { s.append(p, n); }
    void append(size_t n, char c) { s.append(n, c); }
    void digits(const char* p, size_t n) { s.append(p, n); }
};
// digits() goes to AppendShort, which is why its source must stay readable for 24 bytes even when
// n is small; append() has no such demand.
struct TextOut {
    TNumberText& t;
    void append(const char* p, size_t n) { t.Append(p, n); }
    void append(size_t n, char c)
    {
        if (n == 1) t.Append(c);
        else t.Append(n, c);
    }
    void digits(const char* p, size_t n) { t.AppendShort(p, n); }
};

std::string Grouped(const std::string& digits, const std::string& sep)
{
    std::string out;
    StringOut o{out};
    AppendGrouped(o, digits.data(), digits.size(), sep);
    return out;
}

// Brings a requested precision into 2..18. The lower bound guarantees a digit after the separator
// in the exponent kind; the upper one is what the room reserved for FastText counts on.
int ClampPrecision(int p)
{
    return p < 2 ? 2 : (p > 18 ? 18 : p);
}

// The text of a NaN or an infinity, or null for a finite value. Callers ask this before rounding,
// since the digit code expects finite input; the sign of a NaN is not shown.
const char* SpecialText(Extended x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    return nullptr;
}

// Leaves Negative as it was. Callers clear it for x == 0, and for a value that was rounded away
// Layout drops the sign itself.
void SetZero(Digits& d)
{
    d.Count = 1;
    d.Digit[0] = '0';
    d.Exponent = 0;
}

// Whether |x| rounds to one unit of the last of `decimals` decimals rather
// than to zero, for |x| below that unit: whether it lies above half of it.
bool RoundsToOneUnit(Extended x, int decimals)
{
    // As |x| is below one unit, the rounded count can be 0 or 1, so any nonzero count means it
    // went up.
    uint64_t units;
    if (RoundedUnits(x, decimals, units)) return units != 0;
    // Beyond the fast digits: the C library's fixed text settles it.
    std::string text(static_cast<size_t>(decimals) + 32, '\0');
    // The text is "0." or "1." style with `decimals` places, for which 32 spare characters are
    // ample. The buffer's unused tail is zero bytes, which the scan for a digit 1 to 9 passes
    // over.
    CSnprintf(text.data(), text.size(), "%.*Lf", decimals, x < 0 ? -x : x);
    for (char c : text)
        if (c >= '1' && c <= '9') return true;
    return false;
}

// A finite nonzero x whose `sig`-digit rounding is d, rounded further to
// `decimals` decimals where that grid is the coarser one.
void RoundToDecimals(Extended x, Digits& d, int sig, int decimals)
{
    // The last of the `sig` digits stands at 10^(Exponent - sig + 1). If that is no finer than the
    // last decimal, the digits are already as coarse as asked and a second rounding would change
    // nothing.
    if (d.Exponent - sig + 1 >= -decimals) return;
    // Keep exp + 1 + decimals digits.
    const int k = d.Exponent + 1 + decimals;
    if (k >= 1) {
        // Rounds x itself again rather than the digits in d, which would round twice. For 123.456
        // and 2 decimals Exponent is 2, so k = 5 and the digits become 12346. The test above makes
        // k smaller than sig.
        SignificantDigits(x, k, d);
    } else if (k == 0 && RoundsToOneUnit(x, decimals)) {
        // The value is within a factor of ten of the last unit and rounds up to it: 0.007 with 2
        // decimals has Exponent -3, k = 0, and becomes digit 1 with Exponent -2, that is 0.01.
        d.Count = 1;
        d.Digit[0] = '1';
        d.Exponent = -decimals;
    } else {
        // Either k = 0 and x rounds down (0.003 with 2 decimals), or k is negative and x lies
        // below a tenth of a unit, which cannot round up.
        SetZero(d);
    }
}

// Where the digits of a rounded value stand in its fixed text: the whole
// part is Digit[0, WholeDigits) followed by WholeZeros zeros ("0" when
// WholeDigits is 0), the fraction FractionZeros zeros followed by
// Digit[WholeDigits, WholeDigits + FractionDigits), padded with zeros to the
// decimals.
struct FixedLayout {
    bool Negative = false;
    int WholeDigits = 0, WholeZeros = 0;
    int FractionZeros = 0, FractionDigits = 0;
};

// Splits the digits at the point by comparing its position with their count. Digits 12346 with
// Exponent 2 put it after three digits: whole "123", fraction "46". The counts are limited so that
// zeros and digits of the fraction together do not exceed `decimals`.
FixedLayout Layout(const Digits& d, int decimals)
{
    FixedLayout l;
    const bool zero = d.Count == 1 && d.Digit[0] == '0';
    const int point = zero ? 1 : d.Exponent + 1;
    if (zero) {
        // Whole "0", no fraction digits.
    } else if (point <= 0) {
        // A value below one: digit 7 with Exponent -3 has point = -2, giving two zeros and then
        // the 7. With fewer decimals the zeros are cut first and the digits get what is left.
        l.FractionZeros = std::min(-point, decimals);
        l.FractionDigits = std::min(d.Count, decimals - l.FractionZeros);
    } else if (point >= d.Count) {
        // The digits end before the point does, so zeros fill the gap: digits 12 with Exponent 3
        // are written as 1200.
        l.WholeDigits = d.Count;
        l.WholeZeros = point - d.Count;
    } else {
        l.WholeDigits = point;
        l.FractionDigits = std::min(d.Count - point, decimals);
    }
    // The minus sign depends on the digits that will be shown, so that -0.004 with 2 decimals
    // gives "0.00" and not "-0.00".
    bool nonzero = l.WholeDigits > 0;
    for (int i = 0; i < l.FractionDigits && !nonzero; ++i)
        if (d.Digit[l.WholeDigits + i] != '0') nonzero = true;
    l.Negative = d.Negative && nonzero;
    return l;
}

template <typename Out>
void AppendWhole(Out& out, const Digits& d, const FixedLayout& l, bool grouped, std::string_view thousands)
{
    if (l.WholeDigits == 0) {
        out.append(1, '0');
        return;
    }
    if (!grouped) {
        out.digits(d.Digit, static_cast<size_t>(l.WholeDigits));
        out.append(static_cast<size_t>(l.WholeZeros), '0');
        return;
    }
    // Grouping reads its digits from one run of memory, so zeros that follow the digits have to be
    // joined to them first. Rounding 9.6 to no decimals gives digit 1 with one zero, "10".
    if (l.WholeZeros == 0) {
        AppendGrouped(out, d.Digit, static_cast<size_t>(l.WholeDigits), thousands);
        return;
    }
    // Rounding carried into one more whole digit.
    const size_t n = static_cast<size_t>(l.WholeDigits + l.WholeZeros);
    char whole[64];
    if (n <= sizeof whole) {
        std::memcpy(whole, d.Digit, static_cast<size_t>(l.WholeDigits));
        std::memset(whole + l.WholeDigits, '0', static_cast<size_t>(l.WholeZeros));
        AppendGrouped(out, whole, n, thousands);
        return;
    }
    std::string longer(d.Digit, static_cast<size_t>(l.WholeDigits));
    longer.append(static_cast<size_t>(l.WholeZeros), '0');
    AppendGrouped(out, longer.data(), longer.size(), thousands);
}

// The three pieces add up to exactly `decimals` characters. Digit 7 after two zeros with 5
// decimals is "00", "7", "00". The digits start after those AppendWhole has used.
template <typename Out>
void AppendFraction(Out& out, const Digits& d, const FixedLayout& l, int decimals)
{
    out.append(static_cast<size_t>(l.FractionZeros), '0');
    out.digits(d.Digit + l.WholeDigits, static_cast<size_t>(l.FractionDigits));
    out.append(static_cast<size_t>(decimals - l.FractionZeros - l.FractionDigits), '0');
}

// Shortest form of x at p significant digits: trailing zeros are dropped, and an exponent is used
// when the plain form would be too long. `digits` is the minimum length of that exponent; values
// above 4 mean no padding.
template <typename Out>
void General(Out& out, Extended x, int p, int digits, const TFormatSettings& fs)
{
    // Also catches negative zero, which is therefore written without a sign.
    if (x == 0) {
        out.append(1, '0');
        return;
    }
    if (digits > 4) digits = 0;
    Digits d;
    SignificantDigits(x, p, d);
    int n = d.Count;
    while (n > 1 && d.Digit[n - 1] == '0') --n;
    const std::string& sep = fs.DecimalSeparator;
    if (d.Negative) out.append(1, '-');
    // The test uses the exponent after rounding. With p = 3, 999.9 rounds to 1.00 with Exponent 3
    // and is written "1E3". At the lower end 0.0001 stays plain and 0.00001 becomes "1E-5".
    if (d.Exponent >= -4 && d.Exponent < p) {
        if (d.Exponent >= 0) {
            const int whole = d.Exponent + 1;
            // Dropping trailing zeros may have removed digits of the whole part; for 1200 n is 2
            // and whole is 4, so two zeros are put back.
            if (whole <= n) {
                out.digits(d.Digit, static_cast<size_t>(whole));
            } else {
                out.digits(d.Digit, static_cast<size_t>(n));
                out.append(static_cast<size_t>(whole - n), '0');
            }
            if (n > whole) {
                out.append(sep.data(), sep.size());
                out.digits(d.Digit + whole, static_cast<size_t>(n - whole));
            }
        } else {
            out.append(1, '0');
            out.append(sep.data(), sep.size());
            // Exponent -3 needs two zeros between separator and digits: 0.0012.
            out.append(static_cast<size_t>(-d.Exponent - 1), '0');
            out.digits(d.Digit, static_cast<size_t>(n));
        }
    } else {
        out.append(1, d.Digit[0]);
        if (n > 1) {
            out.append(sep.data(), sep.size());
            out.digits(d.Digit + 1, static_cast<size_t>(n - 1));
        }
        out.append(1, 'E');
        AppendExponent(out, d.Exponent, digits, false);
    }
}

// Unlike General this keeps trailing zeros and shows the sign of the exponent in both directions:
// 1.5 with p = 3 and digits = 2 is "1.50E+00".
template <typename Out>
void Exponent(Out& out, Extended x, int p, int digits, const TFormatSettings& fs)
{
    if (digits > 4) digits = 0;
    Digits d;
    SignificantDigits(x, p, d);
    // Zero has no meaningful sign or exponent, so a negative zero loses its minus here and the
    // exponent is written as 0 below.
    if (x == 0) d.Negative = false;
    if (d.Negative) out.append(1, '-');
    out.append(1, d.Digit[0]);
    out.append(fs.DecimalSeparator.data(), fs.DecimalSeparator.size());
    out.digits(d.Digit + 1, static_cast<size_t>(d.Count - 1));
    out.append(1, 'E');
    AppendExponent(out, x == 0 ? 0 : d.Exponent, digits, true);
}

// Shared by the fixed, number and currency kinds, which differ in grouping and in the currency
// string. `digits` is the number of decimals, brought into 0..18.
template <typename Out>
void Fixed(Out& out, Extended x, int p, int digits, bool grouped, bool currency, const TFormatSettings& fs)
{
    if (digits < 0) digits = 0;
    if (digits > 18) digits = 18;
    Digits d;
    if (x == 0) {
        SetZero(d);
        d.Negative = false;
    } else {
        SignificantDigits(x, p, d);
        // More whole digits than the precision covers cannot be shown truthfully in fixed form, so
        // General writes them with an exponent: 1e15 with p = 15 gives "1E15". There `digits` acts
        // as the minimum exponent length, so 4 decimals give "1E0015".
        if (d.Exponent + 1 > p) {
            General(out, x, p, digits, fs);
            return;
        }
        RoundToDecimals(x, d, p, digits);
    }
    const FixedLayout l = Layout(d, digits);
    if (l.Negative) out.append(1, '-');
    // The sign is already out, so it stands before the currency string: with "$" the text reads
    // "-$ 1,234.50".
    if (currency) {
        out.append(fs.CurrencyString.data(), fs.CurrencyString.size());
        out.append(1, ' ');
    }
    AppendWhole(out, d, l, grouped, fs.ThousandSeparator);
    if (digits > 0) {
        out.append(fs.DecimalSeparator.data(), fs.DecimalSeparator.size());
        AppendFraction(out, d, l, digits);
    }
}

// NaN and infinity leave before any rounding. A kind outside the listed ones falls through the
// switch and is written as general.
template <typename Out>
void FloatText(Out& out, Extended x, TFloatFormat kind, int precision, int digits, const TFormatSettings& fs)
{
    if (const char* sp = SpecialText(x)) {
        out.append(sp, std::strlen(sp));
        return;
    }
    const int p = ClampPrecision(precision);
    switch (kind) {
    case TFloatFormat::ffGeneral: return General(out, x, p, digits, fs);
    case TFloatFormat::ffExponent: return Exponent(out, x, p, digits, fs);
    case TFloatFormat::ffFixed: return Fixed(out, x, p, digits, false, false, fs);
    case TFloatFormat::ffNumber: return Fixed(out, x, p, digits, true, false, fs);
    case TFloatFormat::ffCurrency: return Fixed(out, x, p, digits, true, true, fs);
    }
    General(out, x, p, digits, fs);
}

// The general and exponent kinds of a finite nonzero x under a decimal
// separator of one character, written in place: the digits come as words in
// registers and are stored once where they stand, the separator and the
// first digit laid over them. The same texts as General and Exponent; false
// (nothing counted in out) where those must write them.
constexpr size_t kFastRoom = 64;  // sign, 18 digits, separator, "0,000" and "E-4951", in whole words

// The shifts in the callers rely on little-endian order, where the low byte of w becomes the first
// character. Going through memcpy allows any alignment.
inline void StoreWord(char* at, uint64_t w) { std::memcpy(at, &w, 8); }

// The exponent "E", its sign ("-", or "+" when asked for) and at least
// minDigits (0..4) digits of |e| < 10000 at `at`; the characters written.
inline int StoreExponent(char* at, int e, int minDigits, bool alwaysSign)
{
    const unsigned a = static_cast<unsigned>(e < 0 ? -e : e);
    int len = a < 10 ? 1 : a < 100 ? 2 : a < 1000 ? 3 : 4;
    if (len < minDigits) len = minDigits;
    const uint64_t four = FourDigits(a);
    uint64_t w = 'E';
    int signs = 0;
    if (e < 0 || alwaysSign) {
        w |= static_cast<uint64_t>(e < 0 ? '-' : '+') << 8;
        signs = 1;
    }
    // FourDigits gives all four places with leading zeros; the right shift drops the first 4 - len
    // of them, the left shift makes way for "E" and the sign.
    w |= (four >> (8 * (4 - len))) << (8 * (1 + signs));
    StoreWord(at, w);
    return 1 + signs + len;
}

// d<sep>ddd: the digits stored one place on, then their first word again
// with the first digit and the separator in front.
inline void StoreWithPointAfterFirst(char* at, const TDigitWords& w, char sep)
{
    StoreWord(at + 1, w.Word[0]);
    StoreWord(at + 9, w.Word[1]);
    StoreWord(at + 17, w.Word[2]);
    // Has to be the last store, as it overlaps the first: it rewrites bytes 0 to 7 as first digit,
    // separator and the next six digits, while byte 8 keeps the eighth digit from the store at at
    // + 1.
    StoreWord(at, (w.Word[0] & 0xFF) | (static_cast<uint64_t>(static_cast<unsigned char>(sep)) << 8) |
                      ((w.Word[0] << 8) & ~uint64_t(0xFFFF)));
}

// Characters are stored into the room first and become part of the text through Wrote at the end.
// A false return before that leaves the length of out unchanged, and FloatText can then append
// from the start. p must already be clamped.
bool FastText(TNumberText& out, const Extended& x, TFloatFormat kind, int p, int expDigits, const TFormatSettings& fs)
{
    // The word stores have a place for one separator byte; an empty or longer separator is left to
    // the templates.
    if (fs.DecimalSeparator.size() != 1) return false;
    const char sep = fs.DecimalSeparator[0];
    TRoundedDigits r;
    char* const start = out.Room(kFastRoom);
    if (!start || !RoundedSignificant(BitsOf(x), p, r)) return false;
    if (expDigits > 4) expDigits = 0;
    char* o = start;
    *o = '-';
    // The minus was stored unconditionally; for a positive value o stays put and the first digit
    // overwrites it.
    o += r.Negative;
    const TDigitWords w = DigitWords(r.Units, p);
    if (kind == TFloatFormat::ffExponent) {
        StoreWithPointAfterFirst(o, w, sep);
        // p digits and the separator. Trailing zeros stay, as in Exponent.
        o += p + 1;
        o += StoreExponent(o, r.Exponent, expDigits, true);
        out.Wrote(static_cast<size_t>(o - start));
        return true;
    }
    // The general kind: the digits without their trailing zeros.
    const int n = CountWithoutTrailingZeros(w, p);
    const int e = r.Exponent;
    // The same limits as in General, so both ways choose the same form for a value.
    if (e >= p || e < -4) {
        StoreWithPointAfterFirst(o, w, sep);
        // A single digit steps over itself alone, and the exponent stored next covers the
        // separator.
        o += n > 1 ? n + 1 : 1;
        o += StoreExponent(o, e, expDigits, false);
    } else if (e >= 0) {
        // The whole part is the first e + 1 digits: the digits stored after
        // it are trailing zeros when they are all, or else follow the
        // separator.
        const int whole = e + 1;
        using U128 = unsigned __int128;
        // No fraction is left. For 1200 the words hold "1200" and further zeros; stepping on by
        // whole keeps the zeros that belong to the number.
        if (whole >= n) {
            StoreWord(o, w.Word[0]);
            StoreWord(o + 8, w.Word[1]);
            StoreWord(o + 16, w.Word[2]);
            o += whole;
        } else {
            // The separator goes to byte `whole` of a 16-byte overlay, so 15 is the last place
            // that fits. Longer whole parts with a fraction are left to General.
            if (whole > 15) return false;
            StoreWord(o + 1, w.Word[0]);
            StoreWord(o + 9, w.Word[1]);
            StoreWord(o + 17, w.Word[2]);
            const U128 first = w.Word[0] | (static_cast<U128>(w.Word[1]) << 64);
            const U128 keep = (static_cast<U128>(1) << (8 * whole)) - 1;
            // Three parts: the whole digits in place, the separator after them, and the later
            // digits moved up one byte. For 12.5, whole = 2: bytes 0 and 1 keep "12", byte 2 is
            // the separator, and the 5 moves from byte 2 to byte 3.
            const U128 head = (first & keep) | (static_cast<U128>(static_cast<unsigned char>(sep)) << (8 * whole)) |
                              ((first << 8) & ~((keep << 8) | 0xFF));
            StoreWord(o, static_cast<uint64_t>(head));
            StoreWord(o + 8, static_cast<uint64_t>(head >> 64));
            o += n + 1;
        }
    } else {
        // 0<sep> and -e - 1 zeros (up to three) before the digits.
        const int lead = 1 - e;
        StoreWord(o + lead, w.Word[0]);
        StoreWord(o + lead + 8, w.Word[1]);
        StoreWord(o + lead + 16, w.Word[2]);
        const uint64_t zeros = 0x3030303030303030ull & ((uint64_t(1) << (8 * lead)) - 1);
        // This word overlaps the digits stored at o + lead, so it repeats the first 8 - lead of
        // them next to the zeros and the separator.
        StoreWord(o, (zeros & ~uint64_t(0xFF00)) | (static_cast<uint64_t>(static_cast<unsigned char>(sep)) << 8) |
                         (w.Word[0] << (8 * lead)));
        o += lead + n;
    }
    out.Wrote(static_cast<size_t>(o - start));
    return true;
}

}  // namespace

// Writes the text of "%.*Le" in the C locale without calling the C library for the usual cases:
// 1500 with 2 decimals is "1.50e+03". The result is the length without the terminating zero; when
// snprintf does the work it follows that function's rules for short buffers.
int ExtendedToExpText(Extended x, int decimals, char* buf, int size)
{
    // "-d.<decimals>e-dddd" and its end fit in 32 bytes from 18 decimals.
    if (decimals < 0 || decimals > 18 || size < 32 || !std::isfinite(x))
        return CSnprintf(buf, static_cast<size_t>(size), "%.*Le", decimals, x);
    Digits d;
    // One digit before the point and `decimals` after it.
    SignificantDigits(x, decimals + 1, d);
    char* p = buf;
    if (d.Negative) *p++ = '-';
    *p++ = d.Digit[0];
    if (decimals > 0) {
        *p++ = '.';
        std::memcpy(p, d.Digit + 1, static_cast<size_t>(decimals));
        p += decimals;
    }
    *p++ = 'e';
    *p++ = d.Exponent < 0 ? '-' : '+';
    const unsigned e = static_cast<unsigned>(d.Exponent < 0 ? -d.Exponent : d.Exponent);
    // C prints at least two exponent digits, so a single one gets a leading zero.
    if (e < 10) *p++ = '0';
    p += UnsignedText(e, p);
    *p = 0;
    return static_cast<int>(p - buf);
}

std::string FloatToStrF(Extended x, TFloatFormat kind, int precision, int digits)
{
    return FloatToStrF(x, kind, precision, digits, FormatSettings());
}

// Earlier text in out is discarded first, because both ways write from the beginning. The fixed
// kinds skip the fast way; for the other two `digits` is the minimum exponent length.
void FloatToStrF(const Extended& x, TFloatFormat kind, int precision, int digits, const TFormatSettings& fs,
                 TNumberText& out)
{
    out.Clear();
    if ((kind == TFloatFormat::ffGeneral || kind == TFloatFormat::ffExponent) &&
        FastText(out, x, kind, ClampPrecision(precision), digits, fs))
        return;
    TextOut o{out};
    FloatText(o, x, kind, precision, digits, fs);
}

std::string FloatToStrF(Extended x, TFloatFormat kind, int precision, int digits, const TFormatSettings& fs)
{
    TNumberText t;
    FloatToStrF(x, kind, precision, digits, fs, t);
    return t.Str();
}

// Fifteen significant digits: 0.1 gives "0.1", while 1e15 no longer fits the plain form and gives
// "1E15".
std::string FloatToStr(Extended x)
{
    return FloatToStrF(x, TFloatFormat::ffGeneral, 15, 0);
}

// Reads the picture once to count its placeholders, then writes x in plain or scientific form.
// Characters other than 0 # . , and an exponent mark are skipped and do not reach the result.
// "#,##0.00" gives four whole places with one forced and two forced decimals, so 1234.5 becomes
// "1,234.50" with the usual separators.
std::string FormatFloat(const std::string& picture, Extended x)
{
    if (const char* sp = SpecialText(x)) return sp;
    // Read the picture.
    bool scientific = false, expAlwaysSign = false, grouped = false, seenPoint = false;
    int intPlaces = 0, intForced = 0, fracPlaces = 0, fracForced = 0, expDigits = 0;
    int intSeen = 0;  // placeholders seen before the point so far
    int firstIntZero = -1;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        // An E counts as an exponent mark when a sign follows it. The zeros after the sign set the
        // minimum exponent length, and the rest of the picture is ignored.
        if ((c == 'E' || c == 'e') && i + 1 < picture.size() &&
            (picture[i + 1] == '+' || picture[i + 1] == '-')) {
            scientific = true;
            expAlwaysSign = picture[i + 1] == '+';
            for (size_t j = i + 2; j < picture.size() && picture[j] == '0'; ++j) ++expDigits;
            break;
        }
        if (c == '.') {
            if (!seenPoint) seenPoint = true;
        } else if (c == ',') {
            if (!seenPoint) grouped = true;
        } else if (c == '0' || c == '#') {
            if (seenPoint) {
                ++fracPlaces;
                // The last 0 after the point decides: "0.#0#" forces two decimals, including the #
                // before the 0.
                if (c == '0') fracForced = fracPlaces;
            } else {
                if (c == '0' && firstIntZero < 0) firstIntZero = intSeen;
                ++intSeen;
            }
        }
    }
    intPlaces = intSeen;
    // The first 0 before the point forces its own place and those to its right: "#0##" forces
    // three digits.
    intForced = firstIntZero < 0 ? 0 : intPlaces - firstIntZero;
    if (expDigits > 4) expDigits = 4;

    const std::string& sep = DecimalSeparator();
    std::string out;
    bool negative = false;
    if (!scientific) {
        // From 1e18 on the whole part no longer fits in 18 digits, so the picture is dropped in
        // favour of the general form.
        if (std::fabs(x) >= 1e18L) return FloatToStrF(x, TFloatFormat::ffGeneral, 18, 0);
        Digits d;
        if (x == 0) {
            SetZero(d);
            d.Negative = false;
        } else {
            SignificantDigits(x, 18, d);
            RoundToDecimals(x, d, 18, fracPlaces);
        }
        const FixedLayout l = Layout(d, fracPlaces);
        negative = l.Negative;
        std::string frac;
        StringOut fracOut{frac};
        AppendFraction(fracOut, d, l, fracPlaces);
        // Removes zeros down to the forced decimals; with "0.0##" the value 1.5 is left as "1.5".
        while (static_cast<int>(frac.size()) > fracForced && !frac.empty() && frac.back() == '0')
            frac.pop_back();
        std::string ip;
        StringOut wholeOut{ip};
        AppendWhole(wholeOut, d, l, false, {});
        // Without a forced whole digit 0.5 under "#.##" becomes ".5". If the fraction is empty as
        // well, the "0" is restored further down.
        if (ip == "0" && intForced == 0) ip.clear();
        // The forced integer zeros go in at once: a picture may hold millions.
        if (static_cast<int>(ip.size()) < intForced) ip.insert(0, size_t(intForced) - ip.size(), '0');
        // Grouping comes after the forced zeros so that they are grouped too: 5 under "0,000"
        // gives "0,005".
        out = grouped ? Grouped(ip, ThousandSeparator()) : ip;
        if (!frac.empty()) out += sep + frac;
        if (out.empty()) out = "0";
    } else {
        int sig = intPlaces + fracPlaces;
        if (sig < 1) sig = 1;
        if (sig > 18) sig = 18;
        Digits d;
        SignificantDigits(x, sig, d);
        if (x == 0) {
            d.Negative = false;
            d.Exponent = 0;
        }
        // Integer digits of the mantissa: as many as placeholders before the
        // point (none: the 0,ddd form).
        int lead = intPlaces;
        // Moving further digits before the point lowers the exponent by as many. 12345 under
        // "00.0E+00" has digits 123 and Exponent 4; with lead = 2 the exponent is 3, "12.3E+03".
        int e = x == 0 ? 0 : d.Exponent - (lead - 1);
        std::string digits(d.Digit, static_cast<size_t>(d.Count));
        std::string ip = digits.substr(0, std::min<size_t>(lead, digits.size()));
        std::string frac = lead < static_cast<int>(digits.size()) ? digits.substr(lead) : "";
        while (static_cast<int>(frac.size()) > fracForced && !frac.empty() && frac.back() == '0')
            frac.pop_back();
        negative = d.Negative;
        out = grouped ? Grouped(ip, ThousandSeparator()) : ip;
        if (!frac.empty()) out += sep + frac;
        if (out.empty()) out = "0";
        out += "E";
        StringOut exponentOut{out};
        AppendExponent(exponentOut, e, expDigits, expAlwaysSign);
    }
    // Added last, so the sign takes no part in padding or grouping.
    if (negative) out = "-" + out;
    return out;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An empty `what` counts as no match, since compare would otherwise report equality. pos must not
// exceed the length of s, which the caller checks.
bool StartsWithAt(const std::string& s, size_t pos, const std::string& what)
{
    return !what.empty() && s.compare(pos, what.size(), what) == 0;
}

}  // namespace

// Checks the text by hand while copying it into buf with "." for the separator, then converts that
// copy in the C locale. Blanks around the number are allowed; names such as "INF", hexadecimal
// forms and thousands separators are refused.
bool TryStrToFloat(const std::string& text, Extended& value)
{
    const std::string& sep = DecimalSeparator();
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    char buf[128];
    size_t b = 0;
    auto put = [&](char c) {
        // Setting b to the full size is lasting: later calls fail the same test, so an overlong
        // number is refused instead of being cut.
        if (b + 1 < sizeof buf) buf[b++] = c;
        else b = sizeof buf;  // too long: refused below
    };
    if (i < n && (text[i] == '+' || text[i] == '-')) put(text[i++]);
    int intDigits = 0, fracDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        put(text[i++]);
        ++intDigits;
    }
    if (i < n && StartsWithAt(text, i, sep)) {
        i += sep.size();
        put('.');
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            put(text[i++]);
            ++fracDigits;
        }
    }
    // Digits on one side of the separator are enough: "5." and ".5" pass, a lone separator does
    // not.
    if (intDigits + fracDigits == 0) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        put('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) put(text[i++]);
        int expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            put(text[i++]);
            ++expDigits;
        }
        // An exponent mark needs digits: "1E" and "1E+" are refused.
        if (expDigits == 0) return false;
    }
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n || b >= sizeof buf) return false;
    buf[b] = 0;
    Extended v = strtold_l(buf, nullptr, CLocale());
    // A number too large for the type comes back as infinity and counts as a failure; one too
    // small is accepted as the tiny or zero result.
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

Extended StrToFloat(const std::string& text)
{
    Extended v;
    if (!TryStrToFloat(text, v)) throw EConvertError::InvalidFloat(text);
    return v;
}

// Text that does not parse, an empty one included, gives def instead of an exception.
Extended StrToFloatDef(const std::string& text, Extended def)
{
    Extended v;
    return TryStrToFloat(text, v) ? v : def;
}

// Accepts blanks around an optional sign and either decimal digits or "$" with hexadecimal ones;
// "-$10" is -16.
bool TryStrToInt64(const std::string& text, int64_t& value)
{
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    uint64_t acc = 0;
    int count = 0;
    if (i < n && text[i] == '$') {
        ++i;
        for (; i < n; ++i, ++count) {
            char c = text[i];
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else break;
            // Counts digits, not value, so leading zeros use up the 16 places as well.
            if (count >= 16) return false;
            acc = acc << 4 | static_cast<uint64_t>(v);
        }
        if (count == 0) return false;
        while (i < n && IsBlank(text[i])) ++i;
        if (i != n) return false;
        int64_t s = static_cast<int64_t>(acc);  // two's complement
        // Sixteen digits form a 64-bit pattern, so "$FFFFFFFFFFFFFFFF" is -1. Negating as unsigned
        // avoids signed overflow for the lowest value.
        value = neg ? static_cast<int64_t>(0 - static_cast<uint64_t>(s)) : s;
        return true;
    }
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++count) {
        uint64_t d = static_cast<uint64_t>(text[i] - '0');
        // Tests before multiplying whether acc * 10 + d still fits in 64 bits, since unsigned
        // arithmetic would wrap without notice.
        if (acc > (UINT64_MAX - d) / 10) return false;
        acc = acc * 10 + d;
    }
    if (count == 0) return false;
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n) return false;
    if (neg) {
        // The negative side reaches one further: 9223372036854775808 is accepted with a minus and
        // refused without.
        if (acc > uint64_t(INT64_MAX) + 1) return false;
        value = static_cast<int64_t>(0 - acc);
    } else {
        if (acc > uint64_t(INT64_MAX)) return false;
        value = static_cast<int64_t>(acc);
    }
    return true;
}

bool TryStrToInt(const std::string& text, int& value)
{
    int64_t v;
    if (!TryStrToInt64(text, v)) return false;
    // The text has already parsed, so a "$" in it can be nothing but the hexadecimal prefix.
    bool hex = text.find('$') != std::string::npos;
    // The upper limit is that of an unsigned value: "$FFFFFFFF" gives -1, while the decimal
    // "4294967295" is refused below.
    if (hex) {
        // Hexadecimal texts are 32-bit two's complement patterns.
        if (v < INT32_MIN || v > UINT32_MAX) return false;
        value = static_cast<int>(static_cast<uint32_t>(v));
        return true;
    }
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string& text)
{
    int v;
    if (!TryStrToInt(text, v)) throw EConvertError::InvalidInteger(text);
    return v;
}

// Text that is no integer and integers outside the range of int both give def.
int StrToIntDef(const std::string& text, int def)
{
    int v;
    return TryStrToInt(text, v) ? v : def;
}

std::string IntToStr(int64_t n)
{
    return std::to_string(n);
}
