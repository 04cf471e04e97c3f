#include "platform/FormatSettings.h"
#include "platform/IniIndex.h"
#include "platform/IniText.h"
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <optional>
#include <tuple>
#include <vector>

namespace {

const char* const kSampleText =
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
    "Cells[1,0]=c10\r\n"
    "Cells[0,2]= c02 \r\n"
    "Cells[01,2]=not a grid key\r\n"
    "ColWidths[3]=40\r\n"
    "[Other]\nB=0\n"
    "[sec]\r\n"
    "Num=99\r\n"
    "Later=1\r\n"
    "CELLS[1,0]=again\r\n"
    "colheights[7]=9\r\n"
    "[Fim]\r\n"
    "Last=\xE7\xE3o";   // no line end; Windows-1252

using KeyEntry = std::tuple<TIniIndex::TGridKey, long long, long long, std::string>;

std::vector<KeyEntry> GridKeys(const TIniIndex& ini, const std::string& s)
{
    std::vector<KeyEntry> r;
    ini.ForEachGridKey(s, [&](TIniIndex::TGridKey k, long long a, long long b, std::string_view v) {
        r.emplace_back(k, a, b, std::string(v));
    });
    return r;
}

} // namespace

// The rules of the INI reader, read whole and a byte at a time.
TEST(IniIndex, ReadingRulesAsTheTextComesIn)
{
    SeparatorScope s(",", ".");
    TIniIndex fromText = TIniIndex::FromText(kSampleText);
    TIniIndex gradually;
    for (const char* p = kSampleText; *p; ++p) gradually.Append(p, 1);
    gradually.Finish();
    for (const TIniIndex* ini : {&fromText, &gradually}) {
        EXPECT_EQ(ini->ReadString("sec", "KEY", "?"), "value with blanks");
        EXPECT_EQ(ini->ReadString("Sec", "Eq", "?"), "a=b");
        EXPECT_EQ(ini->ReadInteger("Sec", "Num", 0), 12) << "a key given twice keeps the first";
        EXPECT_EQ(ini->ReadInteger("Sec", "Later", 0), 1) << "a section named again goes on";
        EXPECT_EQ(ini->ReadInteger("Sec", "Bad", 7), 7);
        EXPECT_EQ(ini->ReadFloat("Sec", "F", 0), 2.5L);
        EXPECT_FALSE(ini->ReadBool("Other", "B", true));
        EXPECT_FALSE(ini->ValueExists("Sec", "no equals sign"));
        EXPECT_FALSE(ini->ValueExists("Sec", "Cells[1,0]")) << "grid keys are not found by name";
        EXPECT_EQ(ini->ReadString("Sec", "Cells[01,2]", ""), "not a grid key");
        EXPECT_EQ(ini->ReadString("fim", "last", ""), "ção");
        EXPECT_EQ(ini->SectionNames(), (std::vector<std::string>{"Sec", "Other", "Fim"}));
        EXPECT_EQ(ini->SectionNamesStartingWith("o"), (std::vector<std::string>{"Other"}));
        // The bytes a section keeps: its lines trimmed, each key once (grid
        // keys every time), over every place the section is named.
        const std::string kept = "Key=value with blanks\nNum=12\nBad=1x\nF=2,5\nEq=a=b\nCells[1,0]=c10\n"
                                 "Cells[0,2]=c02\nCells[01,2]=not a grid key\nColWidths[3]=40\nLater=1\n"
                                 "CELLS[1,0]=again\ncolheights[7]=9\n";
        EXPECT_EQ(ini->SectionBytes("SEC"), kept.size());
        EXPECT_EQ(ini->SectionBytes("fim"), std::string("Last=\xE7\xE3o\n").size());
        EXPECT_EQ(ini->SectionBytes("nenhuma"), 0u);
        using K = TIniIndex::TGridKey;
        EXPECT_EQ(GridKeys(*ini, "SEC"), (std::vector<KeyEntry>{{K::Cell, 1, 0, "c10"},
                                                           {K::Cell, 0, 2, "c02"},
                                                           {K::Width, 3, 0, "40"},
                                                           {K::Cell, 1, 0, "again"},
                                                           {K::Height, 7, 0, "9"}}));
    }
    // The same answers as the model's own reader.
    TIniText model = TIniText::Parse(Win1252ToUtf8(kSampleText));
    EXPECT_EQ(model.ReadString("Sec", "Key", ""), fromText.ReadString("Sec", "Key", "?"));
    EXPECT_EQ(model.SectionNames(), fromText.SectionNames());
}

// Blank, comment and repeated lines are not kept; every bound is checked as
// the text comes in.
TEST(IniIndex, KeepsOnlyWhatCanBeReadAndStopsAtItsBounds)
{
    TIniIndex ini;
    const std::string blanks(1 << 20, ' ');
    const std::string comment = ";" + std::string(1 << 20, 'x') + "\n";
    ini.Append("[S]\nk=1\n", 8);
    for (int i = 0; i < 8; ++i) {
        ini.Append(blanks.data(), blanks.size());
        ini.Append(comment.data(), comment.size());
        ini.Append("k=2\n", 4);
    }
    ini.Finish();
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
    EXPECT_LT(ini.TextBytes(), 64u);

    auto firstBreach = [](TIniIndex::Limits l, const std::string& t) {
        try {
            TIniIndex::FromText(t, l);
        } catch (const TIniIndex::ELimit& e) {
            return static_cast<int>(e.Bound);
        }
        return -1;
    };
    TIniIndex::Limits l;
    l.maxText = 100;
    EXPECT_EQ(firstBreach(l, std::string(101, ' ')), int(TIniIndex::TBound::Text));
    EXPECT_EQ(firstBreach(l, std::string(100, ' ')), -1);
    l = {};
    l.maxSections = 3;
    EXPECT_EQ(firstBreach(l, "[a]\n[b]\n[a]\n"), -1);
    EXPECT_EQ(firstBreach(l, "[a]\n[b]\n[a]\n[c]\n"), int(TIniIndex::TBound::Sections));
    l = {};
    l.maxKeys = 2;
    EXPECT_EQ(firstBreach(l, "[a]\nx=1\nX=2\ny=3\nCells[0,0]=4\nCells[0,1]=5\n"), -1);
    EXPECT_EQ(firstBreach(l, "[a]\nx=1\ny=2\n[b]\nx=3\n"), int(TIniIndex::TBound::Keys));
}

// A value longer than its bound is refused with its section and key as soon
// as the line passes what a name and such a value can make, without keeping
// it; one of exactly the bound is read. A key or section name longer than
// any name looked up is skipped, and so are the keys of such a section.
TEST(IniIndex, LongValuesAreRefusedAndLongNamesSkipped)
{
    TIniIndex::Limits l;
    l.maxValue = 100;
    l.maxName = 16;
    auto refusal = [&](const std::string& text, size_t piece) -> std::optional<TIniIndex::ELimit> {
        TIniIndex ini(l);
        try {
            for (size_t i = 0; i < text.size(); i += piece) ini.Append(text.data() + i, std::min(piece, text.size() - i));
            ini.Finish();
        } catch (const TIniIndex::ELimit& e) {
            return e;
        }
        return std::nullopt;
    };
    for (size_t piece : {size_t(1), size_t(7), size_t(1) << 20}) {
        EXPECT_FALSE(refusal("[S]\nCells[1,2]=" + std::string(100, '9') + "\n", piece)) << piece;
        for (const std::string& text : {"[S]\r\nCells[1,2] = " + std::string(101, '9') + "\r\n",
                                         "[S]\nCells[1,2]=" + std::string(1 << 20, '9'),
                                         "[S]\nCells[1,2]=" + std::string(1 << 20, '9') + "\n"}) {
            const auto e = refusal(text, piece);
            ASSERT_TRUE(e) << piece;
            EXPECT_EQ(e->Bound, TIniIndex::TBound::Value);
            EXPECT_EQ(e->Section, "S");
            EXPECT_EQ(e->Key, "Cells[1,2]");
        }
    }
    // Long blanks around a value within its bound are trimmed, not refused.
    EXPECT_FALSE(refusal("[S]\nk=" + std::string(1000, ' ') + "v" + std::string(1000, ' ') + "\n", 64));

    TIniIndex ini = TIniIndex::FromText("[S]\n" + std::string(17, 'k') + "=1\nk=2\n[" + std::string(17, 's')
                                            + "]\nk=3\n[S]\nj=4\n",
                                        l);
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 2);
    EXPECT_EQ(ini.ReadInteger("S", "j", 0), 4);
    EXPECT_FALSE(ini.ValueExists("S", std::string(17, 'k')));
    EXPECT_EQ(ini.SectionNames(), std::vector<std::string>{"S"});
    EXPECT_EQ(ini.SectionBytes("S"), std::string("k=2\nj=4\n").size());
}

// Read from an inflation, a section keeps its grid keys only up to its bound
// and inflates the rest again when they are gone through: the same keys in
// the same order as the whole text gives, the same bytes counted, the plain
// keys among them found, and much less text held.
TEST(IniIndex, LargeGridsAreInflatedAgainRatherThanKept)
{
    std::string text = "[Main]\r\nA=1\r\n[G]\r\nColCount=3\r\n";
    for (int r = 0; r < 40000; ++r) {
        for (int c = 0; c < 3; ++c) text += "Cells[" + std::to_string(c) + "," + std::to_string(r) + "]= v" + std::to_string(r * 3 + c) + "\r\n";
        if (r == 30000) text += "; a comment\r\n  Middle = m \r\nColWidths[2]=77\r\n";
    }
    text += "[Main]\r\nB=2\r\n[G]\r\nLast=l\r\n";
    for (int r = 0; r < 20000; ++r) text += "Cells[0," + std::to_string(r) + "]=again" + std::to_string(r) + "\r\n";
    text += "ColHeights[5]=9";  // no line end
    const std::string packed = CompressBytes(text);

    const TIniIndex whole = TIniIndex::FromText(text);
    TIniIndex::Limits l;
    l.keptGridBytes = 4096;
    TIniIndex ini(l);
    {
        // The copies keep the compressed bytes alive.
        auto owner = std::make_shared<const std::string>(packed);
        TInflater in(*owner, text.size(), owner);
        ini.Read(in);
    }
    EXPECT_LT(ini.TextBytes() * 10, whole.TextBytes());
    EXPECT_EQ(ini.SectionBytes("g"), whole.SectionBytes("g"));
    EXPECT_EQ(ini.ReadString("G", "Middle", ""), "m");
    EXPECT_EQ(ini.ReadString("G", "Last", ""), "l");
    EXPECT_EQ(ini.ReadInteger("Main", "B", 0), 2);
    const std::vector<KeyEntry> expected = GridKeys(whole, "G");
    ASSERT_EQ(expected.size(), 40000u * 3 + 1 + 20000 + 1);
    EXPECT_EQ(GridKeys(ini, "G"), expected);
    EXPECT_EQ(GridKeys(ini, "G"), expected) << "gone through again";

    // Read a piece at a time from outside, everything is kept.
    TIniIndex kept(l);
    InflateStream(packed, text.size(), [&](const char* p, size_t n) { kept.Append(p, n); });
    kept.Finish();
    EXPECT_EQ(kept.TextBytes(), whole.TextBytes());
}
