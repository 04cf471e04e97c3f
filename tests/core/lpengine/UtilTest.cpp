// The engine's number texts, word readers and text helpers.
#include "lpengine/MemoryHost.h"
#include "lpengine/util.h"
#include "support/NumberSamples.h"
#include "support/ReferenceEngineText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A number and the exact text expected for it. The two compact forms share this type, each with
// its own table of cases.
struct NumberCase {
    Extended x;
    const char* text;
};

TEST(EngineNumberText, CompactTexts)
{
    // The form is chosen from the value before rounding: 999999.96 stays in plain digits and
    // rounds to 1000000, while 1000000 itself becomes 1E6. A mantissa that rounds up to ten moves
    // into the exponent, so 9999996 gives 1E7 and not 10E6. Trailing zeros are dropped, and
    // negative zero loses its sign.
    const NumberCase compact[] = {
        {1234567, "1.23457E6"},     {1000000, "1E6"},   {-0.00000025L, "-2.5E-7"},
        {123.456789L, "123.45679"}, {0.5L, "0.5"},      {0.000123456L, "0.0001235"},
        {42, "42"},                 {999999.96L, "1000000"}, {0.000001L, "1E-6"},
        {0, "0"},                   {-0.0L, "0"},       {-42.5L, "-42.5"},
        {9999996, "1E7"},
    };
    for (const auto& c : compact) EXPECT_EQ(RealCompacto(c.x), c.text) << static_cast<double>(c.x);

    // The long form keeps more digits: 123.456789 comes back whole, where the short form gives
    // 123.45679. In 1.2345678901E10 the mantissa is still rounded, and the zero this leaves at its
    // end is dropped.
    const NumberCase longer[] = {
        {1.2345678901E10L, "1.23456789E10"}, {1e10L, "1E10"}, {1e-10L, "1E-10"},
        {123.456789L, "123.456789"}, {0.1L, "0.1"}, {-7, "-7"},
    };
    for (const auto& c : longer) EXPECT_EQ(RealCompactoLongo(c.x), c.text) << static_cast<double>(c.x);
}

TEST(EngineNumberText, ExponentTexts)
{
    struct Case {
        Extended x;
        const char* plain;
        const char* width12;
    };
    // The width form aligns to the right and shortens the mantissa to fit, keeping the exponent
    // and one leading blank. Digits are cut, not rounded: 1.23456789E7 has 12 characters, so with
    // the blank it must lose one, and the last 9 goes without raising the 8 before it.
    const Case cases[] = {
        {1.5L, "1.5", "         1.5"},
        {1234.5L, "1.2345E3", "    1.2345E3"},
        {-0.00125L, "-1.25E-3", "    -1.25E-3"},
        {0, "0", "           0"},
        {1.23456789012345L, "1.23456789012345", " 1.234567890"},
        {12345678.9L, "1.23456789E7", " 1.2345678E7"},
        {0.00001L, "1E-5", "        1E-5"},
        {-7, "-7", "          -7"},
        {1e21L, "1E21", "        1E21"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RealCientifico(c.x), c.plain) << static_cast<double>(c.x);
        EXPECT_EQ(RealCientificoLargura(12, c.x), c.width12) << static_cast<double>(c.x);
    }
}

TEST(EngineNumberText, FixedTexts)
{
    EXPECT_EQ(RealFixo(3.14159L, 8, 2), "    3.14");
    EXPECT_EQ(RealFixo(2.5L, 0, 2), "2.50");
    EXPECT_EQ(RealFixo(-2.5L, 3, 0), " -2");  // halves of the digits go to even
    EXPECT_EQ(RealFixo(123456.0L, 4, 1), "123456.0");  // longer than the width
    EXPECT_EQ(RealFixo(-0.001L, 6, 2), "  0.00");  // rounds to zero: no minus
    EXPECT_EQ(RealFixo(3, 14, 10), "  3.0000000000");
    // Beyond 18 significant digits the 80-bit value says nothing: zeros follow.
    EXPECT_EQ(RealFixo(1e30L, 0, 2), "1000000000000000000000000000000.00");
    EXPECT_EQ(RealFixo(1e21L, 0, 0), "1000000000000000000000");
    // The limit counts significant digits, not decimals: 18 threes are written and the last two of
    // the 20 decimals are zeros.
    EXPECT_EQ(RealFixo(1.0L / 3, 0, 20), "0.33333333333333333300");
}

// The fixed, compact and exponent texts write what the conversions through
// the C library wrote, on the edge values and on random values, in the widths
// and decimals the engine's pages use.
TEST(EngineNumberText, WriteWhatTheLibraryConversionsWrote)
{
    std::vector<Extended> values = samples::EdgeValues();
    // The seed is fixed, so that a failing value can be met again on the next run.
    samples::RandomNumbers random(4321);
    for (int i = 0; i < 50'000; ++i) values.push_back(random.Next());
    for (Extended x : values) {
        // The hexadecimal text goes into the failure message because a rounded decimal could not
        // tell neighbouring values apart.
        const std::string h = samples::Hex(x);
        // Each pair is a width and a number of decimals. Width 0 asks for no padding, and 20
        // decimals go past the 18 significant digits that the fixed text writes.
        for (auto [width, decimals] : {std::pair{14, 10}, {0, 2}, {4, 1}, {3, 0}, {0, 20}})
            ASSERT_EQ(RealFixo(x, width, decimals), reference_engine::RealFixo(x, width, decimals)) << h;
        ASSERT_EQ(RealCompacto(x), reference_engine::RealCompacto(x)) << h;
        ASSERT_EQ(RealCompactoLongo(x), reference_engine::RealCompactoLongo(x)) << h;
        ASSERT_EQ(RealCientifico(x), reference_engine::RealCientifico(x)) << h;
        for (int width : {12, 20})
            ASSERT_EQ(RealCientificoLargura(width, x), reference_engine::RealCientificoLargura(width, x)) << h;
    }
}

// Infinities and NaN are written as the fixed texts write them.
TEST(EngineNumberText, NonFiniteValues)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    EXPECT_EQ(RealFixo(-inf, 6, 2), "  -INF");
    EXPECT_EQ(RealCompacto(inf), "INF");
    EXPECT_EQ(RealCompacto(-inf), "-INF");
    EXPECT_EQ(RealCompactoLongo(nan), "NAN");
    EXPECT_EQ(RealCientifico(nan), "NAN");
    EXPECT_EQ(RealCientifico(-inf), "-INF");
    // Width still applies to the words: nine blanks and INF make 12 characters.
    EXPECT_EQ(RealCientificoLargura(12, inf), "         INF");
}

TEST(EngineNumberText, Integers)
{
    EXPECT_EQ(InteiroTexto(-42), "-42");
    EXPECT_EQ(InteiroTexto(0), "0");
    EXPECT_EQ(InteiroLargura(7, 3), "  7");
    // The width only pads. A longer number is written whole, so columns may shift but no digit is
    // lost.
    EXPECT_EQ(InteiroLargura(12345, 3), "12345");
}

TEST(EngineWords, ReadingReals)
{
    MemoryHost host;
    struct Case {
        const char* text;
        Extended value;
        const char* rest;
    };
    // LeReal takes the first word off the text and leaves the rest without the blanks between
    // them, so "1E-3  7" leaves "7". Digits may be absent on one side of the point, as in ".5" and
    // "3.e2".
    const Case cases[] = {
        {".5", 0.5L, ""},     {"-.5 x", -0.5L, "x"}, {"3.e2", 300, ""},
        {"5.", 5, ""},        {"1E-3  7", 1e-3L, "7"}, {"+2.25", 2.25L, ""},
        {"-1.5e+2", -150, ""},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(LeReal(t, host), c.value) << c.text;
        EXPECT_EQ(t, c.rest) << c.text;
    }
    EXPECT_TRUE(host.Messages.empty());

    // A word that does not read: the message with the completed word, value 0.
    const char* bad[] = {"abc", "1e", "--1", "1.2.3", "1e99999"};
    // The bad word is removed from the text as well, so a caller can go on to the "9". The last
    // case is well formed, but its exponent is too large for the type, and that counts as an error
    // too.
    for (const char* b : bad) {
        std::string t = std::string(b) + " 9";
        EXPECT_EQ(LeReal(t, host), 0) << b;
        EXPECT_EQ(t, "9");
    }
    ASSERT_EQ(host.Messages.size(), 5u);
    EXPECT_EQ(host.Messages[0], EngineText("Formato numérico errado  abc"));
    EXPECT_EQ(host.Messages[3], EngineText("Formato numérico errado  1.2.3"));

    // An empty word (the text begins with a blank) is a wrong word too.
    std::string t = " 4";
    EXPECT_EQ(LeReal(t, host), 0);
    EXPECT_EQ(host.Messages.back(), EngineText("Formato numérico errado  "));
    EXPECT_EQ(t, "4");
}

TEST(EngineWords, ReadingIntegers)
{
    MemoryHost host;
    std::string t = "7 8";
    EXPECT_EQ(LeInteiro(t, host), 7);
    EXPECT_EQ(t, "8");
    // The lowest 32-bit value must read without a message; 2147483648 below is one above the
    // highest and is refused.
    t = "-2147483648";
    EXPECT_EQ(LeInteiro(t, host), INT32_MIN);
    EXPECT_TRUE(host.Messages.empty());

    const char* bad[] = {"x7", "2.0", "2147483648", "", "+"};
    for (const char* b : bad) {
        t = b;
        EXPECT_EQ(LeInteiro(t, host), 0) << b;
    }
    ASSERT_EQ(host.Messages.size(), 5u);
    EXPECT_EQ(host.Messages[0], EngineText("Formato numérico inteiro errado x7"));
}

TEST(EngineWords, SplittingAndLengths)
{
    // A separator at the start gives an empty word, and the whole run of blanks goes with it.
    // Callers that want the first real word must trim the text beforehand.
    std::string t = "  12 3";
    EXPECT_EQ(SeparaPalavra(t, ' '), "");
    EXPECT_EQ(t, "12 3");
    t = "12   3";
    EXPECT_EQ(SeparaPalavra(t, ' '), "12");
    EXPECT_EQ(t, "3");
    t = "12";
    EXPECT_EQ(SeparaPalavra(t, ' '), "12");
    EXPECT_EQ(t, "");
    // Only the separator passed in splits the text, so the blanks around the second "=" stay in
    // the rest.
    t = "a=b = c";
    EXPECT_EQ(SeparaPalavra(t, '='), "a");
    EXPECT_EQ(t, "b = c");

    // The length is that of the number at the start of the text, 0 if there is none. In "2.5E3*y"
    // the exponent belongs to it, giving 5.
    EXPECT_EQ(ComprimentoNumero("3*x"), 1);
    EXPECT_EQ(ComprimentoNumero("2.5E3*y"), 5);
    EXPECT_EQ(ComprimentoNumero("x"), 0);
    EXPECT_EQ(ComprimentoNumero("12"), 2);
    EXPECT_EQ(ComprimentoNumero("-4e2x"), 4);
    EXPECT_EQ(ComprimentoNumero(""), 0);

    // A name starts with a letter and may go on with digits, "_" and ".", so "x_1.a+y" stops at
    // the plus sign after 5. Accented letters count as one byte each, as in Windows-1252, and the
    // length is capped at 255.
    EXPECT_EQ(ComprimentoNome("x_1.a+y"), 5);
    EXPECT_EQ(ComprimentoNome("1x"), 0);
    EXPECT_EQ(ComprimentoNome("\xe1gua2 "), 5);
    EXPECT_EQ(ComprimentoNome(std::string(300, 'a')), 255);
}

TEST(EngineWords, FillingTrimmingCapitals)
{
    EXPECT_EQ(CompletaDireita("ab", 5, '.'), "ab...");
    EXPECT_EQ(CompletaEsquerda("ab", 5, ' '), "   ab");
    // Text already longer than the width is returned uncut by both fillers.
    EXPECT_EQ(CompletaDireita("abcdef", 3, '.'), "abcdef");
    EXPECT_EQ(CompletaEsquerda("abcdef", 3, ' '), "abcdef");
    EXPECT_EQ(TiraBrancosDireita("  a b  "), "  a b");
    EXPECT_EQ(TiraBrancosEsquerda("  a b  "), "a b  ");
    EXPECT_EQ(TiraBrancosEsquerda("\ta"), "\ta");  // only the blank is trimmed
    // The bytes for ä, ö and ü are raised, but ç keeps its small form, so names differing only in
    // the case of ç stay different.
    EXPECT_EQ(Maiusculas("abz\xe4\xf6\xfc\xe7-1"), "ABZ\xc4\xd6\xdc\xe7-1");
    EXPECT_EQ(Clip255(std::string(300, 'x')).size(), 255u);
}

TEST(EngineWords, MinimumMaximumSwaps)
{
    EXPECT_EQ(MinReal(2, 1), 1);
    EXPECT_EQ(MaxReal(2, 1), 2);
    EXPECT_EQ(MinInteiro(-3, 4), -3);
    EXPECT_EQ(MaxInteiro(-3, 4), 4);
    Extended a = 1, b = 2;
    TrocaReais(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    int32_t i = 5, j = 6;
    TrocaInteiros(i, j);
    EXPECT_EQ(i, 6);
    EXPECT_EQ(j, 5);
}

TEST(EngineWords, HeapText)
{
    spp s;
    EXPECT_EQ(s.ObtemTexto(), "");
    s.DefineTexto("ITERLOG");
    EXPECT_EQ(s.ObtemTexto(), "ITERLOG");
    // The same object is defined again and again: an empty text must replace the former one, and a
    // long one is cut to 255 characters.
    s.DefineTexto("");
    EXPECT_EQ(s.ObtemTexto(), "");
    s.DefineTexto(std::string(300, 'k'));
    EXPECT_EQ(s.ObtemTexto(), std::string(255, 'k'));
}

TEST(EngineClock, DecimalLogarithmAndClock)
{
    // Within a few units in the last place of the exact values.
    struct Case {
        Extended x, log;
    };
    const Case cases[] = {
        {1000, 3}, {0.5L, -0.30102999566398119521L}, {2, 0.30102999566398119521L},
        {1e-300L, -300}, {7, 0.84509804001425683071L}, {1, 0},
    };
    for (const auto& c : cases) {
        // The tolerance grows with the size of the logarithm; the added 1 keeps it above zero for
        // x = 1, whose logarithm is 0.
        Extended tol = 8 * std::numeric_limits<Extended>::epsilon() * (std::fabs(c.log) + 1);
        // The difference is taken in Extended and only then narrowed, since narrowing first would
        // lose the last digits being checked.
        EXPECT_NEAR(static_cast<double>(Logaritmo10(c.x) - c.log), 0, static_cast<double>(tol))
            << static_cast<double>(c.x);
    }
    // Seconds since 28 October 1995: some hundreds of millions by now.
    Extended now = Relogio();
    // The bound is about 28.5 years in seconds, so a machine whose clock is set far back fails
    // here.
    EXPECT_GT(now, 9e8L);
    // The second reading must not be earlier than the first; equal readings are accepted.
    EXPECT_LE(now - Relogio(), 0);
}

TEST(EngineErrors, KeepTheEngineTextAndShowUtf8)
{
    // The error holds the text twice: in Win1252Text "ã" is the single byte E3, while Message
    // gives it in UTF-8, where it takes two bytes.
    ELpEngineError e(EngineText("Linha não definida"));
    EXPECT_EQ(e.Win1252Text, "Linha n\xe3o definida");
    EXPECT_EQ(e.Message, "Linha não definida");
}

}  // namespace
