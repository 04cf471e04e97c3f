#include "lpengine/util.h"

#include "numeric/DoubleExtended.h"
#include "numeric/ExtendedMath.h"

#include "platform/DecimalDigits.h"
#include "platform/NumberText.h"
#include "platform/Win1252.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <locale.h>

std::string EngineText(const char* utf8)
{
    return Utf8ToWin1252(utf8);
}

ELpEngineError::ELpEngineError(const std::string& win1252Text)
    : Exception(Win1252ToUtf8(win1252Text)), Win1252Text(win1252Text)
{
}

// ---------------------------------------------------------------- spp

spp::~spp()
{
    delete[] block_;
    block_ = nullptr;
}

std::string spp::ObtemTexto() const
{
    if (!block_) return std::string();
    return std::string(reinterpret_cast<const char*>(block_ + 1), block_[0]);
}

void spp::DefineTexto(const std::string& text)
{
    delete[] block_;
    block_ = nullptr;
    std::size_t n = text.size() > MaxEngineText ? MaxEngineText : text.size();
    block_ = new unsigned char[n + 1];
    block_[0] = static_cast<unsigned char>(n);
    std::memcpy(block_ + 1, text.data(), n);
}

// ---------------------------------------------------------------- texts

void MostraMensagem(LpHost& host, const std::string& text)
{
    host.ShowMessage(Clip255(text));
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseEngineReal(const std::string& text, Extended& value)
{
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        int expDigits = 0;
        while (i < n && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string body = text.substr(start);
    Extended v = strtold_l(body.c_str(), nullptr, cLocale);
    if (std::isinf(v)) return false;  // beyond the Extended range
    value = v;
    return true;
}

int ComprimentoNumero(const std::string& text)
{
    std::size_t star = text.find('*');
    int n = star == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(star) + 1;
    Extended v;
    if (ParseEngineReal(text, v)) return n;
    for (int len = n - 1; len >= 1; --len)
        if (ParseEngineReal(text.substr(0, static_cast<std::size_t>(len)), v)) return len;
    return 0;
}

namespace {

bool StartsName(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == 0xE1 || c == 0xE6;
}

bool ContinuesName(unsigned char c)
{
    return StartsName(c) || (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

int ComprimentoNome(const std::string& text)
{
    if (text.empty() || !StartsName(static_cast<unsigned char>(text[0]))) return 0;
    int count = 0;
    for (char c : text) {
        if (!ContinuesName(static_cast<unsigned char>(c)) || count == 255) break;
        ++count;
    }
    return count;
}

std::string SeparaPalavra(std::string& text, char separator)
{
    std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        std::string word = std::move(text);
        text.clear();
        return word;
    }
    std::string word = text.substr(0, at);
    text = TiraBrancosEsquerda(text.substr(at + 1));
    return word;
}

std::string CompletaDireita(const std::string& text, int width, char c)
{
    std::string s = text;
    if (width > static_cast<int>(MaxEngineText)) width = static_cast<int>(MaxEngineText);
    if (static_cast<int>(s.size()) < width) s.append(static_cast<std::size_t>(width) - s.size(), c);
    return s;
}

std::string CompletaEsquerda(const std::string& text, int width, char c)
{
    std::string s = text;
    if (width > static_cast<int>(MaxEngineText)) width = static_cast<int>(MaxEngineText);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), c);
    return s;
}

std::string TiraBrancosDireita(const std::string& text)
{
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.substr(0, n);
}

std::string TiraBrancosEsquerda(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return text.substr(i);
}

std::string Maiusculas(const std::string& text)
{
    std::string s = text;
    for (char& ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        else if (c == 0xE4) c = 0xC4;
        else if (c == 0xF6) c = 0xD6;
        else if (c == 0xFC) c = 0xDC;
        ch = static_cast<char>(c);
    }
    return s;
}

std::string InteiroTexto(int32_t n)
{
    return std::to_string(n);
}

std::string InteiroLargura(int32_t n, int width)
{
    return CompletaEsquerda(InteiroTexto(n), width, ' ');
}

// ---------------------------------------------------------------- numbers

namespace {

// The decimal digits of n, into out; their count.
int DecimalText(uint64_t n, char* out)
{
    return static_cast<int>(std::to_chars(out, out + 20, n).ptr - out);
}

// The text of an infinity or a NaN; null for a finite x.
const char* NonFiniteText(Extended x)
{
    if (x != x) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    return nullptr;
}

// The exponent form of the compact and exponent texts with its redundant
// characters removed: a sign position (blank or "-"), one digit, "." and the
// other significant digits (rounded) without their trailing zeros (no "."
// when none is left), "E", a "-" for a negative exponent and the exponent's
// digits without leading zeros. Into out (48 bytes); its length.
int TrimmedExponentForm(Extended x, int significant, char* out)
{
    if (const char* t = NonFiniteText(x)) {
        const int n = static_cast<int>(std::strlen(t));
        out[0] = ' ';
        std::memcpy(out + (t[0] == '-' ? 0 : 1), t, static_cast<std::size_t>(n));
        return t[0] == '-' ? n : n + 1;
    }
    TRoundedDigits r;
    if (x != 0 && RoundedSignificant(BitsOf(x), significant, r)) {
        // The digits stored from the third place, then the first digit and
        // the point laid over the first two of them.
        const TDigitWords w = DigitWords(r.Units, significant);
        const int n = CountWithoutTrailingZeros(w, significant);
        for (int k = 0; k < 3; ++k) std::memcpy(out + 2 + 8 * k, &w.Word[k], 8);
        out[0] = r.Negative ? '-' : ' ';
        out[1] = static_cast<char>(w.Word[0]);
        out[2] = '.';
        char* p = out + (n > 1 ? n + 2 : 2);
        *p++ = 'E';
        if (r.Exponent < 0) *p++ = '-';
        p += DecimalText(static_cast<uint64_t>(r.Exponent < 0 ? -r.Exponent : r.Exponent), p);
        return static_cast<int>(p - out);
    }
    TDecimalDigits d;
    SignificantDigits(x, significant, d);
    char* p = out;
    *p++ = d.Negative ? '-' : ' ';
    *p++ = d.Digit[0];
    int n = d.Count;
    while (n > 1 && d.Digit[n - 1] == '0') --n;
    if (n > 1) {
        *p++ = '.';
        std::memcpy(p, d.Digit + 1, static_cast<std::size_t>(n - 1));
        p += n - 1;
    }
    *p++ = 'E';
    if (d.Exponent < 0) *p++ = '-';
    p += DecimalText(static_cast<uint64_t>(d.Exponent < 0 ? -d.Exponent : d.Exponent), p);
    return static_cast<int>(p - out);
}

// Rounded log10 of |x| for 1e-11 <= |x| < 1e11, by comparison with the
// half-way points 10^(k + 0.5), so the result is exact.
int RoundedDecimalExponent(Extended a)
{
    static const Extended kHalfWay[] = {
        0x8b1414cb7c43973fp-98L,  // 10^(-11 + 0.5)
        0xadd919fe5b547d0fp-95L,  // 10^(-10 + 0.5)
        0xd94f607df2299c53p-92L,  // 10^(-9 + 0.5)
        0x87d19c4eb75a01b4p-88L,  // 10^(-8 + 0.5)
        0xa9c6036265308221p-85L,  // 10^(-7 + 0.5)
        0xd437843afe7ca2a9p-82L,  // 10^(-6 + 0.5)
        0x84a2b2a4df0de5aap-78L,  // 10^(-5 + 0.5)
        0xa5cb5f4e16d15f14p-75L,  // 10^(-4 + 0.5)
        0xcf3e37219c85b6d9p-72L,  // 10^(-3 + 0.5)
        0x8186e27501d39248p-68L,  // 10^(-2 + 0.5)
        0xa1e89b12424876dap-65L,  // 10^(-1 + 0.5)
        0xca62c1d6d2da9490p-62L,  // 10^0.5
        0xfcfb724c879139b4p-59L,  // 10^1.5
        0x9e1d276fd4bac411p-55L,  // 10^2.5
        0xc5a4714bc9e97515p-52L,  // 10^3.5
        0xf70d8d9ebc63d25ap-49L,  // 10^4.5
        0x9a68788335be6378p-45L,  // 10^5.5
        0xc10296a4032dfc56p-42L,  // 10^6.5
        0xf1433c4d03f97b6cp-39L,  // 10^7.5
        0x96ca05b0227bed23p-35L,  // 10^8.5
        0xbc7c871c2b1ae86cp-32L,  // 10^9.5
        0xeb9ba8e335e1a287p-29L,  // 10^10.5
    };
    // The count of half-way points at or below a, less 11. Those below
    // 10^(floor(E log10 2) - 1.5), for a >= 2^E, are all below a: the count
    // starts past them. (A NaN is below none of them and counts them all.)
    const int e2 = a > 0 && a < 1e11L ? ExtendedMath::detail::ExponentOf(a) : 0;
    int j = (e2 * 30103) / 100000 + 9;
    if (j < 0) j = 0;
    for (; j < 22; ++j)
        if (a < kHalfWay[j]) return j - 11;
    return 11;
}

// The text of units / 10^decimals (decimals 0..100, units < 10^19), a "-"
// in front when sign: the whole digits (a "0" when there are none), then "."
// and the decimals. With trimZeros the decimals' trailing zeros are left
// out, and the "." when no decimal is left. Into out (128 bytes); its length.
int UnitsText(uint64_t units, int decimals, bool sign, bool trimZeros, char* out)
{
    // The digits as words in registers, stored once.
    const int n = DecimalDigitCount(units);
    const TDigitWords w = DigitWords(units, n);
    char text[24];
    std::memcpy(text, w.Word, sizeof text);
    const int whole = n > decimals ? n - decimals : 0;
    const int leadingZeros = n < decimals ? decimals - n : 0;
    int shown = decimals;
    if (trimZeros) {
        const int trailingZeros = units == 0 ? decimals : n - CountWithoutTrailingZeros(w, n);
        shown -= trailingZeros < decimals ? trailingZeros : decimals;
    }
    char* p = out;
    if (sign) *p++ = '-';
    if (whole > 0) {
        std::memcpy(p, text, static_cast<std::size_t>(whole));
        p += whole;
    } else {
        *p++ = '0';
    }
    if (shown > 0) {
        *p++ = '.';
        // The zeros in front of the digits are all shown: untrimmed, every
        // decimal is; trimmed, a number that is not zero ends on one of its
        // digits (and zero shows no decimals).
        std::memset(p, '0', static_cast<std::size_t>(leadingZeros));
        p += leadingZeros;
        std::memcpy(p, text + whole, static_cast<std::size_t>(shown - leadingZeros));
        p += shown - leadingZeros;
    }
    return static_cast<int>(p - out);
}

// Fixed-point text of x with that many decimals, with blanks in front up to
// the width. At most 18 significant digits: beyond them the digits of an
// 80-bit value say nothing, so they are written as zeros.
std::string FixedText(Extended x, int decimals, int width)
{
    if (const char* t = NonFiniteText(x)) return CompletaEsquerda(t, width, ' ');
    if (decimals < 0) decimals = 0;
    if (width > static_cast<int>(MaxEngineText)) width = static_cast<int>(MaxEngineText);
    const bool negative = std::signbit(x);
    const Extended a = negative ? -x : x;
    std::string out;
    // The text is sized once, blanks in front up to the width, and its
    // characters written in place: the first one's place.
    auto start = [&](int length, bool sign) {
        const int total = length + (sign ? 1 : 0);
        out.assign(static_cast<std::size_t>(total > width ? total : width), ' ');
        char* p = out.data() + (total > width ? 0 : width - total);
        if (sign) *p++ = '-';
        return p;
    };
    // More than 18 significant digits only from 10^(17 - decimals) up: below
    // 8^(17 - decimals) no digits are needed to tell.
    const bool fewer = a == 0 || (decimals <= 16 && ExtendedMath::detail::ExponentOf(a) < 3 * (17 - decimals));
    char significant[24];
    int exp10 = 0;
    if (!fewer) {
        TRoundedDigits r;
        if (RoundedSignificant(BitsOf(a), 18, r)) {
            const TDigitWords w = DigitWords(r.Units, 18);
            std::memcpy(significant, w.Word, sizeof significant);
            exp10 = r.Exponent;
        } else {
            TDecimalDigits d;
            SignificantDigits(a, 18, d);
            std::memcpy(significant, d.Digit, 18);
            exp10 = d.Exponent;
        }
    }
    if (!fewer && exp10 + 1 + decimals > 18) {
        // Digits from..from + count - 1 of the 18 significant ones, zeros
        // before the first and after the last; the first significant digit
        // is among those written: never all zeros.
        const auto digits = [&](char* p, int from, int count) {
            std::memset(p, '0', static_cast<std::size_t>(count));
            const int first = from > 0 ? from : 0;
            const int end = from + count < 18 ? from + count : 18;
            if (first < end) std::memcpy(p + (first - from), significant + first, static_cast<std::size_t>(end - first));
            return p + count;
        };
        char* p = start((exp10 >= 0 ? exp10 + 1 : 1) + (decimals > 0 ? decimals + 1 : 0), negative);
        if (exp10 >= 0) p = digits(p, 0, exp10 + 1);
        else *p++ = '0';
        if (decimals > 0) {
            *p++ = '.';
            // Decimal i (from 0) is digit exp10 + 1 + i of the significant ones.
            digits(p, exp10 + 1, decimals);
        }
        return out;
    }
    uint64_t units;
    if (RoundedUnits(a, decimals, units)) {
        char text[128];
        const int n = UnitsText(units, decimals, negative && units != 0, false, text);
        std::memcpy(start(n, false), text, static_cast<std::size_t>(n));
        return out;
    }
    // What the fast digits leave: the C library's text.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string text(static_cast<std::size_t>(decimals) + 32, '\0');
    locale_t old = uselocale(cLocale);
    const int len = std::snprintf(text.data(), text.size(), "%.*Lf", decimals, a);
    uselocale(old);
    text.resize(static_cast<std::size_t>(len > 0 ? len : 0));
    bool allZero = true;
    for (char c : text)
        if (c >= '1' && c <= '9') allZero = false;
    if (negative && !allZero) text.insert(0, 1, '-');
    return CompletaEsquerda(text, width, ' ');
}

std::string CompactText(Extended x, Extended upper, Extended lower, int significant, int fixedDecimals)
{
    if (x == 0) return "0";
    Extended a = x < 0 ? -x : x;
    if (a >= upper || a <= lower) {
        char buf[48];
        const int n = TrimmedExponentForm(x, significant, buf);
        return buf[0] == ' ' ? std::string(buf + 1, static_cast<std::size_t>(n - 1)) : std::string(buf, static_cast<std::size_t>(n));
    }
    const int k = RoundedDecimalExponent(a);
    const int decimals = fixedDecimals - (k > 0 ? k : 0);
    uint64_t units;
    if (RoundedUnits(a, decimals, units)) {
        char text[128];
        const int n = UnitsText(units, decimals, x < 0 && units != 0, true, text);
        return std::string(text, static_cast<std::size_t>(n));
    }
    std::string s = FixedText(x, decimals, 0);
    if (s.find('.') != std::string::npos) {
        std::size_t end = s.size();
        while (end > 0 && s[end - 1] == '0') --end;
        if (end > 0 && s[end - 1] == '.') --end;
        s.resize(end);
    }
    return s;
}

// The exponent text with the leading blank of a positive value kept, and an
// exponent "E0" at its end left out. Into out (48 bytes); its length.
int ScientificWithSign(Extended x, char* out)
{
    int n = TrimmedExponentForm(x, 15, out);
    if (n >= 2 && out[n - 2] == 'E' && out[n - 1] == '0') n -= 2;
    return n;
}

}  // namespace

std::string RealFixo(Extended x, int width, int decimals)
{
    return Clip255(FixedText(x, decimals, width));
}

std::string RealCompacto(Extended x)
{
    return CompactText(x, 1e6L, 1e-6L, 6, 7);
}

std::string RealCompactoLongo(Extended x)
{
    return CompactText(x, 1e10L, 1e-10L, 10, 14);
}

std::string RealCientifico(Extended x)
{
    char buf[48];
    const int n = ScientificWithSign(x, buf);
    return buf[0] == ' ' ? std::string(buf + 1, static_cast<std::size_t>(n - 1)) : std::string(buf, static_cast<std::size_t>(n));
}

std::string RealCientificoLargura(int width, Extended x)
{
    char buf[48];
    int n = ScientificWithSign(x, buf);
    while (n > width && n > 0) {
        // The mantissa is cut (not rounded): the character before "E" goes,
        // or the last one where there is no "E".
        const char* e = static_cast<const char*>(std::memchr(buf, 'E', static_cast<std::size_t>(n)));
        if (e && e > buf) {
            const int at = static_cast<int>(e - buf) - 1;
            std::memmove(buf + at, buf + at + 1, static_cast<std::size_t>(n - at - 1));
        }
        --n;
    }
    return CompletaEsquerda(std::string(buf, static_cast<std::size_t>(n)), width, ' ');
}

// ---------------------------------------------------------------- reading

int32_t LeInteiro(std::string& text, LpHost& host)
{
    std::string word = SeparaPalavra(text, ' ');
    std::size_t i = 0, n = word.size();
    bool negative = false;
    if (i < n && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    int64_t v = 0;
    bool ok = i < n;
    for (; i < n && ok; ++i) {
        if (!IsDigit(word[i])) ok = false;
        else {
            v = v * 10 + (word[i] - '0');
            if (v > int64_t(INT32_MAX) + 1) ok = false;
        }
    }
    if (ok && !negative && v > INT32_MAX) ok = false;
    if (!ok) {
        MostraMensagem(host, "Formato num\xe9rico inteiro errado " + word);
        return 0;
    }
    return static_cast<int32_t>(negative ? -v : v);
}

Extended LeReal(std::string& text, LpHost& host)
{
    std::string word = SeparaPalavra(text, ' ');
    std::size_t point = word.find('.');
    if (point != std::string::npos) {
        if (point == 0) {
            word.insert(0, 1, '0');
        } else if (point + 1 == word.size()) {
            word += '0';
        } else {
            if (!IsDigit(word[point - 1])) word.insert(point++, 1, '0');
            if (!IsDigit(word[point + 1])) word.insert(point + 1, 1, '0');
        }
    }
    Extended v;
    if (!ParseEngineReal(word, v)) {
        MostraMensagem(host, "Formato num\xe9rico errado  " + word);
        return 0;
    }
    return v;
}

// ---------------------------------------------------------------- clock, logarithm

Extended Relogio()
{
    // Seconds of local time since 28 October 1995, 00:00 (Unix time 814838400).
    using namespace std::chrono;
    auto now = system_clock::now();
    auto us = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(us / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    long long seconds = static_cast<long long>(t) + local.tm_gmtoff - 814838400LL;
    return static_cast<Extended>(seconds) + static_cast<Extended>(us % 1000000) / 1000000.0L;
}

Extended Logaritmo10(Extended x)
{
    return ExtendedMath::Log10(x);
}
