#include "platform/FormatSettings.h"
#include "numeric/NumberFormat.h"
#include "numeric/Factorial.h"
#include "numeric/FormulaCleaner.h"
#include "numeric/Settings.h"
#include "platform/NumberText.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
struct FormatScope {
    FormatScope(bool standard, int kind, int p, int d)
    {
        ProgramFormatSettings() = NumberFormatSettings{standard, d, p, static_cast<uint8_t>(kind)};
    }
    ~FormatScope() { RestoreDefaultFormat(); }
};
}  // namespace

TEST(FormataNumero, FollowsTheSettings)
{
    SeparatorScope s(",", ".");
    struct Case { bool standard; int kind, p, d; Extended x; const char* text; };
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
    EXPECT_EQ(FormataCientifico(1, 5, 2, 1234.5L), "0,12345E+04");
}

TEST(NumberFormat, WritesByTheSettingsItWasMadeWithWhateverTheProgramsAreLater)
{
    // NumberFormatSettings: standard, digits, precision, kind.
    struct Case { NumberFormatSettings format; const char* decimal; const char* thousands; const char* currency; Extended x; const char* text; };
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
        FormatScope other(!c.format.NPadrao, c.format.NFormato == 1 ? 2 : 1, 7, 3);
        EXPECT_EQ(format(c.x), c.text) << c.text;
    }
    // Current() takes the program's settings as they stand.
    SeparatorScope s(",", ".");
    FormatScope f(true, 2, 19, 3);
    const NumberFormat now = NumberFormat::Current();
    EXPECT_EQ(now(2.5L), FormataNumero(2.5L));
    EXPECT_EQ(now(2.5L), "2,500");
}

TEST(SharedRoutines, PaddingFactorialAndCleaning)
{
    SeparatorScope s(",", ".");
    EXPECT_EQ(FixoAlinhado(8, 2, 3.14159L), "    3,14");
    EXPECT_EQ(InteiroAlinhado(42, 5), "   42");
    EXPECT_EQ(TextoAlinhado("longer text", 4), "longer text");
    EXPECT_EQ(TextoAlinhado("ç", 3), "  ç");
    EXPECT_EQ(Fatorial(0), 1);
    EXPECT_EQ(Fatorial(-3), 1);
    EXPECT_EQ(Fatorial(5), 120);
    EXPECT_EQ(Fatorial(20), 2432902008176640000.0L);
    EXPECT_EQ(LimpaExpressao("sin(x) + 2,5*y"), "SIN(X)+2,5*Y");
    EXPECT_EQ(LimpaExpressao("X MOD Y"), "XMODY");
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
        if (x > 1e6L) x = x / 3.3e5L;
        for (Extended v : {x, -x, x / 7, std::nextafter(x, 0.0L), x * 1e25L, -x * 1.5e-300L}) {
            ASSERT_TRUE(TryStrToFloat(ShortestText(v), back)) << ShortestText(v);
            EXPECT_EQ(back, v) << ShortestText(v);
        }
    }
    SeparatorScope dot(".", ",");
    EXPECT_EQ(ShortestText(2.25L), "2.25");
}
