/*
 * Checks how numbers become text: by the program's settings, by a NumberFormat carrying its own,
 * and by ShortestText, whose result must read back as the same value. Small tables fix the
 * expected texts first. The fixture then compares the formatter with a reference conversion, over
 * edge values in every listed format and over a million random values. Many tests change
 * program-wide settings, so they do it through scope objects that undo the change at the end of
 * the block.
 */
#include "platform/FormatSettings.h"
#include "numeric/NumberFormat.h"
#include "numeric/Factorial.h"
#include "numeric/FormulaCleaner.h"
#include "numeric/Settings.h"
#include "platform/NumberText.h"
#include "support/NumberSamples.h"
#include "support/ReferenceNumberText.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Sets the program's number format for one block. The constructor saves nothing and the destructor
// restores the defaults, so an inner scope does not bring back the settings of an outer one.
struct FormatScope {
    FormatScope(bool standard, int kind, int p, int d)
    {
        // The aggregate takes digits before precision and kind last, the reverse of the
        // constructor's parameters; swapping p and d would still compile.
        ProgramFormatSettings() = NumberFormatSettings{standard, d, p, static_cast<uint8_t>(kind)};
    }
    ~FormatScope() { RestoreDefaultFormat(); }
};
}  // namespace

TEST(FormataNumero, FollowsTheSettings)
{
    SeparatorScope s(",", ".");
    struct Case { bool standard; int kind, p, d; Extended x; const char* text; };
    // The same 1234.5 shows the two notations: the standard one keeps a digit before the separator
    // (1,2345E+03), the other starts at zero and so has an exponent one higher (0,12345E+04).
    Case cases[] = {
        {true, 0, 19, 0, 1234.5L, "1234,5"},
        {true, 0, 19, 0, 1.0L / 3, "0,333333333333333333"},
        {true, 0, 19, 0, 0.000012L, "1,2E-5"},
        {true, 0, 19, 0, 1e20L, "1E20"},
        {true, 2, 19, 4, 1234.5L, "1234,5000"},
        {true, 3, 19, 2, 1234567.891L, "1.234.567,89"},
        {true, 1, 5, 2, 1234.5L, "1,2345E+03"},
        {false, 1, 5, 2, 1234.5L, "0,12345E+04"},
        {false, 1, 5, 2, -0.00123L, "-0,12300E-02"},
        {false, 1, 5, 2, 0.0L, "0,00000E+00"},
        {false, 0, 5, 2, 12.5L, "0,12500E+02"},  // a kind without exponent still means x
    };
    for (auto& c : cases) {
        FormatScope f(c.standard, c.kind, c.p, c.d);
        EXPECT_EQ(FormataNumero(c.x), c.text) << c.kind << " " << c.p << " " << c.d;
    }
    // Kind, precision and exponent digits come as arguments here; the loop's scopes have already
    // put the default format back.
    EXPECT_EQ(FormataCientifico(1, 5, 2, 1234.5L), "0,12345E+04");
}

TEST(NumberFormat, WritesByTheSettingsItWasMadeWithWhateverTheProgramsAreLater)
{
    // NumberFormatSettings: standard, digits, precision, kind.
    struct Case { NumberFormatSettings format; const char* decimal; const char* thousands; const char* currency; Extended x; const char* text; };
    // Inside the braces the order is digits, precision, kind, so {true, 2, 19, 3} means two
    // decimals in kind 3, unlike the column order of the table in the test above.
    const Case cases[] = {
        {{true, 0, 19, 0}, ",", ".", "R$", 1234.5L, "1234,5"},
        {{true, 0, 19, 0}, ".", ",", "R$", 0.000012L, "1.2E-5"},
        {{true, 2, 19, 3}, ".", ",", "R$", 1234567.891L, "1,234,567.89"},
        {{true, 2, 19, 4}, ",", ".", "US$", -1234.5L, "-US$ 1.234,50"},
        {{false, 2, 5, 1}, ".", ",", "R$", 1234.5L, "0.12345E+04"},
    };
    for (const Case& c : cases) {
        TFormatSettings separators;
        separators.DecimalSeparator = c.decimal;
        separators.ThousandSeparator = c.thousands;
        separators.CurrencyString = c.currency;
        const NumberFormat format(c.format, separators);
        // The program's settings differ from the format's in every field.
        SeparatorScope program(std::string(c.decimal) == "," ? ";" : ",", "'");
        // Precision 7 and 3 digits occur in no case, and kind and notation are switched, so a
        // format that looked at the program's settings while writing would give another text.
        FormatScope other(!c.format.NPadrao, c.format.NFormato == 1 ? 2 : 1, 7, 3);
        EXPECT_EQ(format(c.x), c.text) << c.text;
    }
    // Current() takes the program's settings as they stand.
    SeparatorScope s(",", ".");
    FormatScope f(true, 2, 19, 3);
    // Taken inside the scope, so it must carry kind 2 with three digits: 2.5 becomes "2,500".
    const NumberFormat now = NumberFormat::Current();
    EXPECT_EQ(now(2.5L), FormataNumero(2.5L));
    EXPECT_EQ(now(2.5L), "2,500");
}

TEST(SharedRoutines, PaddingFactorialAndCleaning)
{
    SeparatorScope s(",", ".");
    EXPECT_EQ(FixoAlinhado(8, 2, 3.14159L), "    3,14");
    EXPECT_EQ(InteiroAlinhado(42, 5), "   42");
    // A text wider than the field comes back whole, not cut.
    EXPECT_EQ(TextoAlinhado("longer text", 4), "longer text");
    // In UTF-8 "ç" takes two bytes, yet two spaces are expected for width 3: the padding counts
    // characters.
    EXPECT_EQ(TextoAlinhado("ç", 3), "  ç");
    EXPECT_EQ(Fatorial(0), 1);
    // Negative arguments give 1, like zero, and do not fault.
    EXPECT_EQ(Fatorial(-3), 1);
    EXPECT_EQ(Fatorial(5), 120);
    EXPECT_EQ(Fatorial(20), 2432902008176640000.0L);
    EXPECT_EQ(LimpaExpressao("sin(x) + 2,5*y"), "SIN(X)+2,5*Y");
    // Spaces go even around a word operator, so MOD ends up joined to its operands.
    EXPECT_EQ(LimpaExpressao("X MOD Y"), "XMODY");
    // Dropped are #, @, the braces, the accented letter and the tab; !, %, _ and ^ stay.
    EXPECT_EQ(LimpaExpressao("a#b@c{d}ç\t!%_^"), "ABCD!%_^");
    {
        SeparatorScope dot(".", ",");
        EXPECT_EQ(LimpaExpressao("1.5 x"), "1.5X");
    }
}

TEST(ShortestText, ReadsBackAsTheSameValue)
{
    struct Case {
        Extended v;
        const char* text;
    };
    // No separator scope is set yet, so the commas expected here depend on the separators the
    // program starts with.
    for (const Case& c : {Case{5, "5"}, Case{0, "0"}, Case{-0.5L, "-0,5"}, Case{0.1L, "0,1"},
                          Case{1.5e-5L, "1,5E-5"}, Case{1e30L, "1E30"}, Case{1e-7L, "1E-7"}, Case{-6, "-6"},
                          Case{123456789012345678.0L, "123456789012345678"}})
        EXPECT_EQ(ShortestText(c.v), c.text);
    Extended typed = 0;
    ASSERT_TRUE(TryStrToFloat("0,1234567890123456789", typed));
    Extended back = 0;
    ASSERT_TRUE(TryStrToFloat(ShortestText(typed), back));
    EXPECT_EQ(back, typed);
    // Every value, also those needing 21 digits, comes back exactly.
    Extended x = 1;
    for (int i = 0; i < 200; ++i) {
        x = x * 1.37L + 0.013L;
        // Keeps x from growing without end: just above 1e6 it falls back to about 3, so the 200
        // rounds stay between 1 and roughly 1e6.
        if (x > 1e6L) x = x / 3.3e5L;
        // The neighbour one unit in the last place away must get a different text from x; one
        // digit too few would merge the two. The last two factors move the value to very large and
        // very small exponents.
        for (Extended v : {x, -x, x / 7, std::nextafter(x, 0.0L), x * 1e25L, -x * 1.5e-300L}) {
            ASSERT_TRUE(TryStrToFloat(ShortestText(v), back)) << ShortestText(v);
            EXPECT_EQ(back, v) << ShortestText(v);
        }
    }
    SeparatorScope dot(".", ",");
    EXPECT_EQ(ShortestText(2.25L), "2.25");
}

namespace {

// Every choice of the number-format window: its items (0 to 4 the standard
// kinds, 5 the Portuguese notation on kind 1), its precisions and the digits
// of each item (0 to 4 for items 0, 1 and 5, 0 to 18 for 2 to 4); then the
// other kinds under the Portuguese notation, which only a workspace file can
// set. Precisions below 2 count as 2 and 19 as 18: of those -19, 0, 1 and 19
// stand for the others.
std::vector<NumberFormatSettings> EveryFormat()
{
    std::vector<int> precisions = {-19, 0, 1, 19};
    for (int p = 2; p <= 18; ++p) precisions.push_back(p);
    // With 21 precisions, the window's items give 72 * 21 = 1512 formats and the other kinds 4 *
    // 21 * 5 = 420, together 1932.
    std::vector<NumberFormatSettings> all;
    for (int item = 0; item <= 5; ++item) {
        const int maxDigits = item == 2 || item == 3 || item == 4 ? 18 : 4;
        for (int p : precisions)
            for (int d = 0; d <= maxDigits; ++d)
                all.push_back({item != 5, d, p, static_cast<uint8_t>(item == 5 ? 1 : item)});
    }
    for (int kind : {0, 2, 3, 4})
        for (int p : precisions)
            for (int d = 0; d <= 4; ++d) all.push_back({false, d, p, static_cast<uint8_t>(kind)});
    return all;
}

std::vector<TFormatSettings> BothSeparators()
{
    // Only the second one is changed; the first keeps the separators a new TFormatSettings has.
    TFormatSettings brazilian, english;
    english.DecimalSeparator = ".";
    english.ThousandSeparator = ",";
    return {brazilian, english};
}

std::string Describe(const NumberFormatSettings& f, const TFormatSettings& s, Extended x)
{
    return samples::Hex(x) + " standard " + std::to_string(f.NPadrao) + " kind " + std::to_string(f.NFormato) +
           " p " + std::to_string(f.Np) + " d " + std::to_string(f.Nd) + " separator " + s.DecimalSeparator;
}

}  // namespace

// The formatter writes every digit, rounding, separator and exponent as the
// conversions through the C library did (ReferenceNumberText.h).
class FormataNumeroAsTheLibraryConversions : public ::testing::Test {
protected:
    const std::vector<NumberFormatSettings> formats = EveryFormat();
    const std::vector<TFormatSettings> separators = BothSeparators();
    // Reused for every value, so Write must replace the former text: leftovers of a longer number
    // would show up as a mismatch.
    TNumberText text;

    bool Same(const NumberFormatSettings& f, const TFormatSettings& s, Extended x)
    {
        NumberFormat(f, s).Write(x, text);
        return text.View() == reference::Formatted(f, s, x);
    }
};

// The edge values in every format of the window.
TEST_F(FormataNumeroAsTheLibraryConversions, EdgeValuesInEveryFormat)
{
    // An ASSERT ends the test at the first mismatch; a formatter error could otherwise print a
    // message for thousands of combinations.
    for (Extended x : samples::EdgeValues(331))
        for (const NumberFormatSettings& f : formats)
            for (const TFormatSettings& s : separators)
                ASSERT_TRUE(Same(f, s, x)) << Describe(f, s, x) << ": " << reference::Formatted(f, s, x);
    // FormataNumero and FormataCientifico read the program's settings.
    for (const TFormatSettings& s : separators) {
        SeparatorScope scope(s.DecimalSeparator, s.ThousandSeparator);
        // Each value takes three routes to the same text: the string result under program
        // settings, a NumberFormat with explicit settings, and the caller's buffer.
        for (const NumberFormatSettings& f : {NumberFormatSettings{}, NumberFormatSettings{true, 2, 19, 3},
                                              NumberFormatSettings{false, 2, 5, 1}}) {
            FormatScope program(f.NPadrao, f.NFormato, f.Np, f.Nd);
            for (Extended x : samples::EdgeValues()) {
                EXPECT_EQ(FormataNumero(x), reference::Formatted(f, s, x)) << Describe(f, s, x);
                EXPECT_EQ(NumberFormat(f, s)(x), reference::Formatted(f, s, x)) << Describe(f, s, x);
                FormataNumero(x, text);
                EXPECT_EQ(text.View(), reference::Formatted(f, s, x)) << Describe(f, s, x);
            }
        }
        EXPECT_EQ(FormataCientifico(1, 5, 2, -0.00123L), reference::Scientific(1, 5, 2, -0.00123L, s));
        // Digit counts of 30 and 300 lie far outside those in EveryFormat, so they are only
        // checked by these direct calls.
        EXPECT_EQ(FormataCientifico(3, 19, 30, 1234.5L), reference::Scientific(3, 19, 30, 1234.5L, s));
        EXPECT_EQ(FormataCientifico(1, 5, 300, 1.5L), reference::Scientific(1, 5, 300, 1.5L, s));
    }
}

// A million random values, the formats taken in turn (each some 270 times).
TEST_F(FormataNumeroAsTheLibraryConversions, RandomValues)
{
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    samples::RandomNumbers random(1887);
    size_t next = 0;
    // 7919 shares no factor with 1932 * 2 = 3864, so the walk meets every pair of format and
    // separators once before any pair returns.
    for (int i = 0; i < 1'000'000; ++i, next += 7919) {
        const Extended x = random.Next();
        const NumberFormatSettings& f = formats[next % formats.size()];
        // The quotient changes only after a full stretch of formats, which makes the separator
        // choice independent of the format index.
        const TFormatSettings& s = separators[(next / formats.size()) % 2];
        ASSERT_TRUE(Same(f, s, x)) << Describe(f, s, x) << ": " << reference::Formatted(f, s, x);
    }
}

// Separators of many characters still give whole texts.
TEST(FormataNumero, LongSeparatorsGiveWholeTexts)
{
    TFormatSettings s;
    s.DecimalSeparator = std::string(100, ',');
    s.ThousandSeparator = std::string(100, '.');
    for (const NumberFormatSettings& f : {NumberFormatSettings{true, 18, 18, 4}, NumberFormatSettings{false, 18, 18, 3}}) {
        const Extended x = -123456789012345.678L;
        const std::string expected = reference::Formatted(f, s, x);
        // Guards the test itself: a text that fitted the fixed capacity would say nothing about
        // longer ones. The 15 integer digits alone take four thousands separators, 400 characters,
        // when grouped.
        EXPECT_GT(expected.size(), TNumberText::kCapacity);
        EXPECT_EQ(NumberFormat(f, s)(x), expected);
        TNumberText text;
        NumberFormat(f, s).Write(x, text);
        EXPECT_EQ(text.View(), expected);
    }
}
