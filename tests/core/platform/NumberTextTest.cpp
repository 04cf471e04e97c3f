/*
 * Checks the conversions between numbers and text in both directions, against tables of expected
 * strings and against the C library as a second opinion. The helpers in the unnamed namespace
 * bring both sides to one comparable form: sign, digits without a point, then the exponent. The
 * text tests depend on the separators currently in force, so those that involve a separator put a
 * SeparatorScope in place before converting. The digit tests compare raw digits and whole units
 * instead, over edge values and seeded random ones, so a failure can be repeated.
 */
#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "support/NumberSamples.h"
#include "ui/CheckedBuild.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <random>
#include <vector>
#include <string>
#include <clocale>
#include <cmath>
#include <limits>

TEST(NumberText, FloatToStrFKinds)
{
    // The decimal separator comes first and the thousands separator second; the expected texts
    // hold only while this object lives.
    SeparatorScope s(",", ".");
    // The kinds are 0 general, 1 exponent, 2 fixed, 3 fixed with thousands separators and 4
    // currency. p limits the significant digits; d counts decimals in kinds 2 to 4, but the least
    // exponent digits in kinds 0 and 1.
    struct Case { Extended x; int kind, p, d; const char* text; };
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // The limit p also acts on fixed text: 1234.5678 at p 5 becomes 1234.6 and is then filled to
    // 1234,6000. When the whole part needs more than p digits, as 123456 does at p 5, the text
    // falls back to an exponent with d as its width. A d of 5 or 7 in an exponent gives no
    // padding, and a result that rounds to zero loses its minus sign.
    Case cases[] = {
        {1234.5L, 0, 19, 0, "1234,5"},
        {0.1L, 0, 19, 0, "0,1"},
        {1.0L / 3, 0, 19, 0, "0,333333333333333333"},
        {0.00012L, 0, 19, 0, "0,00012"},
        {0.000012L, 0, 19, 0, "1,2E-5"},
        {1e20L, 0, 19, 0, "1E20"},
        {0.0001L, 0, 19, 0, "0,0001"},
        {123456.0L, 0, 5, 0, "1,2346E5"},
        {12345.0L, 0, 5, 0, "12345"},
        {0.000012L, 0, 19, 3, "1,2E-005"},
        {0.000012L, 0, 19, 5, "1,2E-5"},
        {-2.0L, 0, 19, 0, "-2"},
        {0.0L, 0, 19, 0, "0"},
        {-0.0L, 0, 19, 0, "0"},
        {1234.5L, 2, 19, 4, "1234,5000"},
        {1234567.891L, 3, 19, 2, "1.234.567,89"},
        {1234.5L, 1, 5, 2, "1,2345E+03"},
        {0.0L, 1, 5, 2, "0,0000E+00"},
        {-0.00123L, 1, 5, 0, "-1,2300E-3"},
        {1234.5L, 1, 5, 7, "1,2345E+3"},
        {-0.001L, 2, 19, 2, "0,00"},
        {0.006L, 2, 19, 2, "0,01"},
        {1234.5678L, 2, 5, 4, "1234,6000"},
        {123456.0L, 2, 5, 2, "1,2346E05"},
        {-1234.5L, 4, 19, 2, "-R$ 1.234,50"},
        {1234.5L, 4, 19, 2, "R$ 1.234,50"},
        {123.0L, 3, 19, 0, "123"},
        {2.5L, 2, 19, 0, "2"},  // exact ties round half to even
        {3.5L, 2, 19, 0, "4"},
        {0.5L, 2, 19, 0, "0"},
        {0.7L, 2, 19, 0, "1"},
        {0.96L, 2, 19, 1, "1,0"},
        {99.96L, 2, 19, 1, "100,0"},
        {-0.04L, 2, 19, 1, "0,0"},
        {0.125L, 2, 19, 2, "0,12"},
        {1e17L + 1, 2, 19, 2, "100000000000000001,00"},
        {std::numeric_limits<Extended>::quiet_NaN(), 0, 19, 0, "NAN"},
        {inf, 2, 19, 2, "INF"},
        {-inf, 1, 19, 2, "-INF"},
    };
    for (auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.x, c.kind, c.p, c.d), c.text)
            << "kind " << c.kind << " p " << c.p << " d " << c.d;
}

// A fixed text whose last decimal is the only digit kept rounds by the value
// itself, also just above half a unit (the digits at 18 places read as the
// tie there).
TEST(NumberText, FixedRoundsJustAboveHalfAUnitUp)
{
    SeparatorScope s(",", ".");
    // With a 64-bit significand this is the very next value above 0.5, and 0.5L - 0x1p-65L further
    // down is the very next one below, so no closer test of the tie exists.
    const Extended aboveHalf = 0.5L + 0x1p-64L;
    EXPECT_EQ(FloatToStrF(aboveHalf, 2, 19, 0), "1");
    EXPECT_EQ(FloatToStrF(-aboveHalf, 2, 19, 0), "-1");
    EXPECT_EQ(FloatToStrF(aboveHalf / 100, 3, 19, 2), "0,01");
    EXPECT_EQ(FloatToStrF(0.5L - 0x1p-65L, 2, 19, 0), "0");
    EXPECT_EQ(FloatToStrF(0.5L, 2, 19, 0), "0");
    EXPECT_EQ(FormatFloat("0", aboveHalf), "1");
}

namespace {

// "%.*Le" and "%.*Lf" of the C library, in the "C" locale.
std::string LibraryText(const char* format, int decimals, Extended x)
{
    // uselocale changes the calling thread only, so the process-wide locale stays as it is. The
    // locale object is created on the first call and reused, as the random tests call this over a
    // million times.
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    char buf[256];
    locale_t old = uselocale(c);
    std::snprintf(buf, sizeof buf, format, decimals, x);
    // The previous locale has to come back before returning, or later formatting on this thread
    // would keep using "C".
    uselocale(old);
    return buf;
}

std::string ExpText(Extended x, int decimals)
{
    char buf[96];
    // The returned length decides the string, so the helper does not rely on a terminating zero.
    const int n = ExtendedToExpText(x, decimals, buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(n));
}

std::string Digits(Extended x, int significant)
{
    TDecimalDigits d;
    SignificantDigits(x, significant, d);
    return (d.Negative ? "-" : "") + std::string(d.Digit, static_cast<size_t>(d.Count)) + "e" +
           std::to_string(d.Exponent);
}

// The rounded whole number in the same form, or "" where the fast rounding
// leaves x to the library.
std::string RoundedText(Extended x, int significant)
{
    TRoundedDigits r;
    if (!RoundedSignificant(BitsOf(x), significant, r)) return "";
    char digits[32];
    // Padding keeps the width equal to the library's: Units of 0 at 3 significant digits gives
    // 000, just as 0.00e+00 does without its point.
    std::snprintf(digits, sizeof digits, "%0*llu", significant, static_cast<unsigned long long>(r.Units));
    return (r.Negative ? "-" : "") + std::string(digits) + "e" + std::to_string(r.Exponent);
}

// The library's "%.*Le" as a digit string and exponent, as Digits gives it.
std::string LibraryDigits(Extended x, int significant)
{
    // One digit stands before the point, hence one decimal fewer than significant digits.
    const std::string t = LibraryText("%.*Le", significant - 1, x);
    std::string r;
    size_t i = 0;
    if (t[0] == '-') r += t[i++];
    for (; i < t.size() && t[i] != 'e'; ++i)
        if (t[i] != '.') r += t[i];
    // The loop stopped at the 'e'; atoi drops the plus sign and the zero padding, so e+03 compares
    // equal to a plain 3.
    return r + "e" + std::to_string(std::atoi(t.c_str() + i + 1));
}

// The library's "%.*Lf" of |x| without the point, where it stays below 10^19.
bool LibraryUnits(Extended x, int decimals, uint64_t& units)
{
    const std::string t = LibraryText("%.*Lf", decimals, std::fabs(x));
    units = 0;
    int digits = 0;
    for (char c : t) {
        if (c < '0' || c > '9') continue;
        // Leading zeros are no digits of the number, so 0.05 at 2 decimals counts one digit, not
        // three.
        if (digits == 0 && c == '0') continue;
        // Nineteen digits stay below 10^19, which fits in 64 unsigned bits; a twentieth could
        // overflow the sum.
        if (++digits > 19) return false;
        units = units * 10 + static_cast<uint64_t>(c - '0');
    }
    return units < 10000000000000000000ull;
}

}  // namespace

// The digits are the C library's correctly rounded ones: every precision on
// the edge values, random precisions on a million random values.
TEST(DecimalDigits, AreTheLibrarysDigits)
{
    for (Extended x : samples::EdgeValues()) {
        for (int significant = 1; significant <= 40; ++significant) {
            const std::string library = LibraryDigits(x, significant);
            ASSERT_EQ(Digits(x, significant), library) << samples::Hex(x) << " " << significant;
            const std::string rounded = RoundedText(x, significant);
            // An empty text means the fast rounding declined, which is allowed; a wrong answer
            // from it is not.
            if (!rounded.empty()) {
                ASSERT_EQ(rounded, library) << samples::Hex(x) << " " << significant;
            }
        }
        for (int decimals = 0; decimals <= 24; ++decimals)
            ASSERT_EQ(ExpText(x, decimals), LibraryText("%.*Le", decimals, x)) << samples::Hex(x) << " " << decimals;
    }
    samples::RandomNumbers random(20240521);
    std::mt19937 pick(7);
    for (int i = 0; i < 1'000'000; ++i) {
        const Extended x = random.Next();
        // 0 to 18 decimals, which is 1 to 19 significant digits.
        const int decimals = static_cast<int>(pick() % 19);
        ASSERT_EQ(ExpText(x, decimals), LibraryText("%.*Le", decimals, x)) << samples::Hex(x) << " " << decimals;
    }
}

// Every digit count writes the digits of "%0*llu", at the bounds of its
// range and in between, zeros after them and nothing past the 24th byte; the
// digits before the trailing zeros are counted, and so are the digits of the
// number without its leading zeros.
TEST(DecimalDigits, WritesEveryCountsDigits)
{
    std::mt19937_64 pick(11);
    uint64_t limit = 1;
    for (int count = 1; count <= 19; ++count) {
        // The last round reaches 10^19, which still fits in uint64_t.
        limit *= 10;  // 10^count
        // limit / 10 is the smallest number with count digits, and one less is the largest that
        // needs a leading zero.
        std::vector<uint64_t> values = {0, 1, limit / 10, limit / 10 - 1, limit - 1, limit / 2};
        for (int i = 0; i < 5000; ++i) values.push_back(pick() % limit);
        // Dividing and multiplying by t clears the low digits: 98765 with t = 100 becomes 98700.
        for (uint64_t t = 10; t < limit; t *= 10) values.push_back(pick() % limit / t * t);  // trailing zeros
        for (uint64_t n : values) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%0*llu", count, static_cast<unsigned long long>(n));
            char got[32];
            // The filler shows which bytes were written, so an untouched byte cannot pass for a
            // written one.
            std::memset(got, 'x', sizeof got);
            WriteDecimalDigits(n, count, got);
            ASSERT_EQ(std::string(got, static_cast<size_t>(count)), expected) << count;
            ASSERT_EQ(got[24], 'x') << count;
            // The rest up to byte 24 must be zero bytes, not the character '0'.
            ASSERT_EQ(std::string(got + count, static_cast<size_t>(24 - count)), std::string(size_t(24 - count), '\0'))
                << count;
            const size_t kept = std::string(expected).find_last_not_of('0');
            // For 00120 the last nonzero digit is at index 3, so 4 digits are kept. A number of
            // zeros only still keeps one.
            ASSERT_EQ(CountWithoutTrailingZeros(DigitWords(n, count), count), kept == std::string::npos ? 1 : int(kept) + 1)
                << expected;
            ASSERT_EQ(DecimalDigitCount(n), int(std::to_string(n).size())) << n;
        }
    }
}

// Whole units of a decimal: "%.*Lf" without its point, below 10^19.
TEST(DecimalDigits, UnitsAreTheLibrarysFixedDigits)
{
    samples::RandomNumbers random(99);
    std::mt19937 pick(3);
    std::vector<Extended> values = samples::EdgeValues();
    for (int i = 0; i < 100'000; ++i) values.push_back(random.Next());
    for (Extended x : values) {
        // A few decimals that leave the units below 10^19, and one that does not.
        const int top = std::fabs(x) < 1 ? 18 : 18 - static_cast<int>(std::log10(std::fabs(x)));
        // For 123.4 top is 16, which gives a 19-digit number of units, and top + 1 gives 20
        // digits. Below 1 the scale is fixed at 18, so there top + 1 may still fit.
        for (int decimals : {0, static_cast<int>(pick() % 19), top, top + 1}) {
            // Large values make top negative: 1e30 gives -12.
            if (decimals < 0 || decimals > 100) continue;
            uint64_t expected, got = 12345;
            // Far from 1 the answer is plain, and the library's text slow.
            const Extended magnitude = x == 0 ? 0 : std::log10(std::fabs(x)) + decimals;
            bool fits;
            if (magnitude > 21) fits = false;
            else if (magnitude < -2) fits = true, expected = 0;
            else fits = LibraryUnits(x, decimals, expected);
            // Both answers are checked: a refusal is correct only where the units really do not
            // fit.
            if (RoundedUnits(x, decimals, got)) {
                ASSERT_TRUE(fits) << samples::Hex(x) << " " << decimals;
                ASSERT_EQ(got, expected) << samples::Hex(x) << " " << decimals;
            } else {
                ASSERT_FALSE(fits) << samples::Hex(x) << " " << decimals;
            }
        }
    }
}

TEST(NumberText, FollowsTheSeparatorsNotTheCLocale)
{
    // A conversion that went through the C library's locale would take its decimal point from here
    // and fail under a comma locale.
    std::setlocale(LC_ALL, "");  // whatever the environment says
    SeparatorScope s(".", ",");
    EXPECT_EQ(FloatToStrF(1234567.891L, 3, 19, 2), "1,234,567.89");
    Extended v;
    ASSERT_TRUE(TryStrToFloat("2.5", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_FALSE(TryStrToFloat("2,5", v));
}

// Outer spaces are dropped and digits may be absent on one side of the separator, but not on both.
// Thousands separators are refused, and an exponent needs at least one digit. 1E4000 lies beyond
// double but within Extended, while 1E5000 is beyond both.
TEST(NumberText, TextToFloatGrammar)
{
    SeparatorScope s(",", ".");
    struct Ok { const char* text; Extended value; };
    Ok accepted[] = {{"1", 1}, {" -2,5 ", -2.5L}, {"+3", 3}, {"1,", 1}, {",5", 0.5L},
                     {"1E5", 1e5L}, {"1e-3", 1e-3L}, {"2,5E+2", 250}, {"1E4000", 1e4000L},
                     {"0,1", 0.1L}};
    for (auto& c : accepted) {
        // A preset that no case expects, so a call that reports success without storing a value is
        // noticed.
        Extended v = -99;
        EXPECT_TRUE(TryStrToFloat(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    for (const char* bad : {"", " ", "-", "+", "2e", "1E", "1E+", ",", "1,2,3", "1.5", "1.000,5",
                            "abc", "1 2", "1e5x", "1E5000", "--1", "0x10", "NAN", "INF"}) {
        Extended v;
        EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
    }
    EXPECT_THROW(StrToFloat("2e"), EConvertError);
    try {
        StrToFloat("2e");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'2e' is not a valid floating point value");
    }
    EXPECT_EQ(StrToFloatDef("x", 7), 7);
}

// A $ starts a hexadecimal number that may fill all the bits and is read as two's complement, so
// $FFFFFFFF is -1. Decimal text must stay within the signed range, so 2147483648 is refused.
TEST(NumberText, TextToInteger)
{
    struct Case { const char* text; bool ok; int value; };
    Case cases[] = {{"42", true, 42}, {" -7 ", true, -7}, {"$ff", true, 255},
                    {"$FFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
                    {"2147483648", false, 0}, {"", false, 0}, {"1,5", false, 0},
                    {"$", false, 0}, {"12a", false, 0}};
    for (auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    int64_t v64;
    EXPECT_TRUE(TryStrToInt64("$8000000000000000", v64));
    EXPECT_EQ(v64, INT64_MIN);
    // Seventeen hexadecimal digits need more than 64 bits.
    EXPECT_FALSE(TryStrToInt64("$10000000000000000", v64));
    EXPECT_THROW(StrToInt("x"), EConvertError);
}

// A 0 in the picture forces a digit and a # allows one; the picture's own point and comma are
// placeholders for the separators in force. With no digit place before the point, 1234.56 is
// scaled to 0.123456E4 and rounds to ,1235E+04. A value as large as 1e20 ignores the picture and
// takes the general form.
TEST(NumberText, FormatFloatPictures)
{
    SeparatorScope s(",", ".");
    struct Case { const char* picture; Extended x; const char* text; };
    Case cases[] = {
        {"0.#######", 3.25L, "3,25"},
        {"0.#######", 2.0L, "2"},
        {"0", 2.0L, "2"},
        {"0", 2.5L, "2"},  // rounding as the digits come: half to even
        {"0.####E+00", 1234.5L, "1,2345E+03"},
        {"0.##E+", 1234.5L, "1,23E+3"},
        {",0.##", 1234567.891L, "1.234.567,89"},
        {"0.##", -0.001L, "0"},
        {".####E+00", 1234.56L, ",1235E+04"},
        {"0.00", 1.5L, "1,50"},
        {"0.###", 1e20L, "1E20"},
    };
    for (auto& c : cases) EXPECT_EQ(FormatFloat(c.picture, c.x), c.text) << c.picture;
}

// A picture of millions of forced digits (a workspace file may carry one) is
// padded in time proportional to its length.
TEST(NumberText, FormatFloatPadsLongPicturesInLinearTime)
{
    SeparatorScope s(",", ".");
    constexpr size_t kZeros = 2'000'000;
    // The lengths follow from the picture. In the grouped case 2000000 digits take 666666
    // separators and a sign, and as 2000000 leaves 2 when divided by 3, the text begins with a
    // group of two zeros. The exponent case stays at 9 characters because the exponent is padded
    // to 4 digits at most.
    struct Case { std::string picture; Extended x; size_t length; const char* begin; const char* end; };
    const Case cases[] = {
        {std::string(kZeros, '0'), 42, kZeros, "000", "00042"},
        {"," + std::string(kZeros, '0'), -1234, kZeros + (kZeros - 1) / 3 + 1, "-00.000", "001.234"},
        {"0." + std::string(kZeros, '0'), 0.5L, kZeros + 2, "0,50", "000"},
        {"0.0E+" + std::string(kZeros, '0'), 12, 9, "1,2E+0001", "1,2E+0001"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const std::string t = FormatFloat(c.picture, c.x);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Inserting the zeros one at a time at the front would move about 2 * 10^12 bytes, far
        // beyond this limit. Messages show 8 characters of the picture, not millions.
        EXPECT_LT(ms, checkedbuild::Ms(1000)) << c.picture.substr(0, 8);
        EXPECT_EQ(t.size(), c.length) << c.picture.substr(0, 8);
        const std::string textStart = c.begin, textEnd = c.end;
        EXPECT_EQ(t.substr(0, textStart.size()), textStart) << c.picture.substr(0, 8);
        // The minimum keeps the unsigned start position from wrapping when the text is shorter
        // than the expected ending.
        EXPECT_EQ(t.substr(t.size() - std::min(t.size(), textEnd.size())), textEnd) << c.picture.substr(0, 8);
    }
}
