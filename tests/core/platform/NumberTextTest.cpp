#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "ui/CheckedBuild.h"
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <clocale>
#include <cmath>
#include <limits>

TEST(NumberText, FloatToStrFKinds)
{
    SeparatorScope s(",", ".");
    struct Case { Extended x; int kind, p, d; const char* text; };
    const Extended inf = std::numeric_limits<Extended>::infinity();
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

TEST(NumberText, FollowsTheSeparatorsNotTheCLocale)
{
    std::setlocale(LC_ALL, "");  // whatever the environment says
    SeparatorScope s(".", ",");
    EXPECT_EQ(FloatToStrF(1234567.891L, 3, 19, 2), "1,234,567.89");
    Extended v;
    ASSERT_TRUE(TryStrToFloat("2.5", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_FALSE(TryStrToFloat("2,5", v));
}

TEST(NumberText, TextToFloatGrammar)
{
    SeparatorScope s(",", ".");
    struct Ok { const char* text; Extended value; };
    Ok accepted[] = {{"1", 1}, {" -2,5 ", -2.5L}, {"+3", 3}, {"1,", 1}, {",5", 0.5L},
                     {"1E5", 1e5L}, {"1e-3", 1e-3L}, {"2,5E+2", 250}, {"1E4000", 1e4000L},
                     {"0,1", 0.1L}};
    for (auto& c : accepted) {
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
    EXPECT_FALSE(TryStrToInt64("$10000000000000000", v64));
    EXPECT_THROW(StrToInt("x"), EConvertError);
}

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
    struct Case { std::string picture; Extended x; size_t length; const char* begin; const char* end; };
    const Case cases[] = {
        {std::string(kZeros, '0'), 42, kZeros, "000", "00042"},
        {"," + std::string(kZeros, '0'), -1234, kZeros + (kZeros - 1) / 3 + 1, "-00.000", "001.234"},
        {"0." + std::string(kZeros, '0'), 0.5L, kZeros + 2, "0,50", "000"},
        {"0.0E+" + std::string(kZeros, '0'), 12, 9, "1,2E+0001", "1,2E+0001"},
    };
    for (const Case& c : cases) {
        const auto inicio = std::chrono::steady_clock::now();
        const std::string t = FormatFloat(c.picture, c.x);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        EXPECT_LT(ms, checkedbuild::Ms(1000)) << c.picture.substr(0, 8);
        EXPECT_EQ(t.size(), c.length) << c.picture.substr(0, 8);
        const std::string textStart = c.begin, fim = c.end;
        EXPECT_EQ(t.substr(0, textStart.size()), textStart) << c.picture.substr(0, 8);
        EXPECT_EQ(t.substr(t.size() - std::min(t.size(), fim.size())), fim) << c.picture.substr(0, 8);
    }
}
