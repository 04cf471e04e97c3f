#include "platform/ui/GridStore.h"
#include <gtest/gtest.h>
#include <string>

TEST(GridStore, KeepsTextsThroughResizeAndDropsWhatLeaves)
{
    TGridStore s;
    s.Resize(3, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            s.Set(c, r, std::to_string(c) + "," + std::to_string(r));
    s.Resize(2, 3); // one column and one row go
    s.Resize(4, 5); // and come back empty
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::string want = (c < 2 && r < 3) ? std::to_string(c) + "," + std::to_string(r) : "";
            EXPECT_EQ(s.Get(c, r), want) << c << " " << r;
        }
}

TEST(GridStore, OutsideReadsEmptyAndWritesAreIgnored)
{
    TGridStore s;
    s.Resize(2, 2);
    const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1000000, 1000000}};
    for (auto& p : outside) {
        s.Set(p[0], p[1], "x");
        EXPECT_EQ(s.Get(p[0], p[1]), "");
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(s.Get(c, r), "");
}

TEST(GridStore, OverwritingManyTimesCompactsAndKeepsEveryText)
{
    TGridStore s;
    s.Resize(10, 100);
    for (int round = 0; round < 50; ++round)
        for (int r = 0; r < 100; ++r)
            for (int c = 0; c < 10; ++c)
                s.Set(c, r, std::string(size_t(5 + (round + c + r) % 40), char('a' + round % 26)));
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(s.Get(c, r), std::string(size_t(5 + (49 + c + r) % 40), char('a' + 49 % 26)));
    // Live text is at most 44 bytes a cell; the arena does not keep every
    // overwritten text.
    EXPECT_LT(s.MemoryBytes(), size_t(1000 * (8 + 44) * 4));
}

TEST(GridStore, MovesColumnsAndRows)
{
    TGridStore s;
    s.Resize(4, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            s.Set(c, r, std::string(1, char('A' + c)) + std::to_string(r));
    s.MoveColumn(0, 2);
    EXPECT_EQ(s.Get(0, 1), "B1");
    EXPECT_EQ(s.Get(1, 1), "C1");
    EXPECT_EQ(s.Get(2, 1), "A1");
    EXPECT_EQ(s.Get(3, 1), "D1");
    s.MoveRow(2, 0);
    EXPECT_EQ(s.Get(2, 0), "A2");
    EXPECT_EQ(s.Get(2, 1), "A0");
}
