/*
 * Tests an INI text held in memory and the conversion between UTF-8 and Windows-1252 that it goes
 * through as bytes. Values are written and the whole text compared, or a text is parsed and read
 * back by section and key. The number separators come from a scope object, which must be alive
 * while floats are written or read.
 */
#include "platform/FormatSettings.h"
#include "platform/IniText.h"
#include "platform/Win1252.h"
#include <gtest/gtest.h>

TEST(IniText, WritesInFirstWrittenOrderAndReplacesInPlace)
{
    SeparatorScope s(",", ".");
    TIniText ini;
    ini.WriteInteger("FrmPrincipal", "NFormato", 0);
    ini.WriteInteger("FrmPrincipal", "Np", 19);
    ini.WriteString("Outra", "Texto", "olá");
    ini.WriteBool("frmprincipal", "NPadrao", true);
    // Section and key match without regard to case. The line keeps its place and its first
    // spelling, "Np", and only the value changes.
    ini.WriteInteger("FRMPRINCIPAL", "np", -3);  // replaces Np in place
    // Written with 15 significant digits and the comma set above.
    ini.WriteFloat("Outra", "Valor", 1.0L / 3);
    EXPECT_EQ(ini.ToText(),
              "[FrmPrincipal]\r\nNFormato=0\r\nNp=-3\r\nNPadrao=1\r\n\r\n"
              "[Outra]\r\nTexto=olá\r\nValor=0,333333333333333\r\n\r\n");
}

TEST(IniText, ReadingRules)
{
    SeparatorScope s(",", ".");
    // The text mixes line ends and stray blanks, and gives one key twice. The first "Key" wins
    // over the later "key".
    TIniText ini = TIniText::Parse(
        "  ; a comment\r\n"
        "[ Sec ]\r\n"
        "  Key =  value with blanks  \r\n"
        "\r\n"
        "Num=12\r\n"
        "Bad=1x\r\n"
        "F=2,5\r\n"
        "Eq=a=b\r\n"
        "key=second\r\n"
        "no equals sign\r\n"
        "[Other]\nB=0\n");
    EXPECT_EQ(ini.ReadString("sec", "KEY", "?"), "value with blanks");
    // Only the first equals sign divides key from value.
    EXPECT_EQ(ini.ReadString("Sec", "Eq", "?"), "a=b");
    EXPECT_EQ(ini.ReadInteger("Sec", "Num", 0), 12);
    // "1x" is not a whole number, so the caller's default comes back instead of the leading 1.
    EXPECT_EQ(ini.ReadInteger("Sec", "Bad", 7), 7);
    EXPECT_EQ(ini.ReadFloat("Sec", "F", 0), 2.5L);
    EXPECT_EQ(ini.ReadFloat("Sec", "Missing", 9), 9);
    EXPECT_FALSE(ini.ReadBool("Other", "B", true));
    EXPECT_TRUE(ini.ReadBool("Other", "Missing", true));
    EXPECT_FALSE(ini.ValueExists("Sec", "no equals sign"));
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Sec", "Other"}));
}

TEST(IniText, RoundTripThroughWindows1252)
{
    TIniText ini;
    ini.WriteString("Seção", "Fórmula", "  ç€  ");
    std::string bytes = Utf8ToWin1252(ini.ToText());
    EXPECT_NE(bytes.find("\xE7\x80"), std::string::npos);  // ç and the euro sign
    TIniText back = TIniText::Parse(Win1252ToUtf8(bytes));
    // The blanks written around the value are gone after parsing, since values are trimmed.
    EXPECT_EQ(back.ReadString("Seção", "FÓRMULA" == std::string() ? "" : "fórmula", "?"), "ç€");
    EXPECT_EQ(Utf8ToWin1252("中"), "?");
    // Byte 81 has no character in Windows-1252; it becomes the code point of the same number, so
    // it can be turned back into the same byte.
    EXPECT_EQ(Win1252ToUtf8("\x81"), "\xC2\x81");
}

// Runs of plain ASCII are copied whole; whatever stands around them converts
// as it does a character at a time, at every place a run may end.
TEST(Win1252, RunsOfAsciiConvertAsSingleCharactersDo)
{
    // Covers all 256 byte values, zero included, which works because the strings are built by
    // length and not from a terminated literal.
    for (int b = 0; b < 256; ++b)
        for (size_t before = 0; before <= 17; ++before)
            for (size_t after : {size_t(0), size_t(1), size_t(9)}) {
                const std::string byte(1, char(b));
                const std::string text = std::string(before, 'a') + byte + std::string(after, 'z');
                const std::string utf8 = Win1252ToUtf8(text);
                EXPECT_EQ(utf8, std::string(before, 'a') + Win1252ToUtf8(byte) + std::string(after, 'z')) << b;
                // The way back must restore the exact bytes, so no byte value may be lost or
                // merged with another.
                EXPECT_EQ(Utf8ToWin1252(utf8), text) << b;
            }
    // UTF-8 pieces, broken ones included, between runs of every length.
    const std::vector<std::string> pieces = {"\xC3\xA7", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xC3",
                                            "\xFF", "\xC3" "a"};
    // The last piece is two literals because "\xC3a" would be read as one longer hex escape. The
    // text after a piece begins with an ASCII letter, so a broken sequence cannot be completed by
    // what follows.
    for (const std::string& p : pieces)
        for (size_t before = 0; before <= 17; ++before) {
            const std::string text = std::string(before, 'b') + p + "fim";
            EXPECT_EQ(Utf8ToWin1252(text), std::string(before, 'b') + Utf8ToWin1252(p) + "fim") << before;
        }
}
