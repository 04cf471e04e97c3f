// The engine's page operations on the host's text pages.
#include "lpengine/MemoryHost.h"
#include "lpengine/TextPages.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(EnginePages, SectionsAndLineEnds)
{
    MemoryHost host;
    PageFile f;
    AssignFileMemo(f, host, TextPage::Memo8);
    RewriteMemo(f);  // an empty page stays empty
    EXPECT_TRUE(host.Page(TextPage::Memo8).empty());
    WriteMemo(f, "ab");
    // WritelnMemo adds its text to the last line and then opens a new line holding one blank, so
    // "c" completes "abc" and "d" lands after the blank as " d".
    WritelnMemo(f, "c");
    WritelnMemo(f, "d");
    EXPECT_EQ(host.Page(TextPage::Memo8), (Lines{"abc", " d", " "}));

    // Rewriting a page that has lines keeps them and opens a section below: a line of two blanks,
    // 45 asterisks, and a line whose two blanks come before the "x".
    RewriteMemo(f);
    WritelnMemo(f, "x");
    EXPECT_EQ(host.Page(TextPage::Memo8),
              (Lines{"abc", " d", " ", "  ", std::string(45, '*'), "  x", " "}));
    EXPECT_EQ(f.LineCount(), 7);
    EXPECT_EQ(f.Line(5), "  x");
    EXPECT_EQ(f.Line(7), "");  // beyond the last line
    EXPECT_TRUE(host.Page(TextPage::Memo1).empty());
}

TEST(EnginePages, LineLimit)
{
    MemoryHost host;
    PageFile f;
    AssignFileMemo(f, host, TextPage::Memo41);
    WriteMemo(f, std::string(250, 'a'));
    // A line being extended stops at 255 characters: 250 are taken, so five of the ten digits fit
    // and the rest are dropped without opening a line.
    WriteMemo(f, "0123456789");
    ASSERT_EQ(host.Page(TextPage::Memo41).size(), 1u);
    EXPECT_EQ(host.Page(TextPage::Memo41)[0], std::string(250, 'a') + "01234");

    // A text that becomes the first line of an empty page keeps all it holds.
    PageFile g;
    AssignFileMemo(g, host, TextPage::Memo42);
    WritelnMemo(g, std::string(300, 'b'));
    EXPECT_EQ(host.Page(TextPage::Memo42), (Lines{std::string(300, 'b'), " "}));
}

TEST(EnginePages, LogPage)
{
    MemoryHost host;
    appendmemo(host, "first");  // an empty log: the text is its first line
    addmemo(host, "second");
    // appendmemo lengthens the last log line, while addmemo starts a new one and cuts it to 255
    // characters.
    appendmemo(host, " more");
    addmemo(host, std::string(300, 'z'));
    EXPECT_EQ(host.Page(TextPage::Memo1),
              (Lines{"first", "second more", std::string(255, 'z')}));
    appendmemo(host, "lost");
    EXPECT_EQ(host.LastLogLine(), std::string(255, 'z'));
}

TEST(EngineHost, RecordsPumpsAndStops)
{
    MemoryHost host;
    host.StopAtPump = 3;
    EXPECT_FALSE(host.ProcessMessages());
    EXPECT_FALSE(host.ProcessMessages());
    // The stop holds from the third call on, and later calls are still counted.
    EXPECT_TRUE(host.ProcessMessages());
    EXPECT_TRUE(host.ProcessMessages());
    EXPECT_EQ(host.Pumps, 4);

    host.ClockNow = 10;
    host.ClockStep = 0.5L;
    // A reading returns the clock before the step is added, so the first one is 10 itself.
    EXPECT_EQ(host.Relogio(), 10);
    EXPECT_EQ(host.Relogio(), 10.5L);

    for (int i = 0; i < 1000; ++i) {
        Extended r = host.NextRandom();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
    }
    EXPECT_STREQ(TextPageName(TextPage::Memo44), "Memo44");
}

}  // namespace
