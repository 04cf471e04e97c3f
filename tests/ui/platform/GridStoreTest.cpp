#include "platform/ui/GridSizes.h"
#include "platform/ui/GridStore.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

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

// The count of texts in each column follows writes, emptying, resizes (in
// rows and in columns) and column moves, and agrees with the cells.
TEST(GridStore, CountsTheTextsOfEachColumn)
{
    TGridStore s;
    auto expectCounts = [&s](const char* step) {
        for (int c = 0; c < s.Cols() + 1; ++c) {
            long long n = 0;
            for (int r = 0; r < s.Rows(); ++r) n += !s.Get(c, r).empty();
            EXPECT_EQ(s.TextsInColumn(c), n) << step << ", column " << c;
        }
    };
    s.Resize(3, 6);
    expectCounts("new");
    for (int r = 0; r < 6; ++r) s.Set(1, r, "v" + std::to_string(r));
    s.Set(0, 2, "a");
    s.Set(2, 5, "z");
    s.Set(1, 3, "other");
    expectCounts("written");
    s.Set(1, 0, "");
    s.Set(1, 0, "");
    expectCounts("emptied");
    s.Resize(3, 4);
    expectCounts("rows dropped");
    s.MoveColumn(1, 2);
    expectCounts("moved");
    s.Resize(2, 4);
    expectCounts("a column dropped");
    s.Resize(5, 7);
    expectCounts("grown");
    s.Clear();
    expectCounts("cleared");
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

// A table growing row by row up to the grid's limit is held in pieces: no
// change ever has to copy or fill more than one small piece, only the time
// between two pumps of a run does not grow with the table.
TEST(GridStore, GrowsInSmallPiecesUpToTheCellLimit)
{
    TGridStore s;
    for (int r = 0; r < 10'000'000; ++r) {
        s.Resize(1, r + 1);
        s.Set(0, r, "1,2345678901234");
    }
    EXPECT_LE(s.LargestPiece(), size_t(2) << 20);
    EXPECT_EQ(s.Get(0, 9'999'999), "1,2345678901234");
    EXPECT_EQ(s.TextRows(), 10'000'000);
    // Dropping the rows gives their memory back at once.
    s.Resize(1, 2);
    EXPECT_LT(s.MemoryBytes(), size_t(1) << 20);
    EXPECT_EQ(s.Get(0, 1), "1,2345678901234");
}

TEST(GridStore, LongTextsAndTextsTakenFromTheStoreItself)
{
    TGridStore s;
    s.Resize(3, 2);
    const std::string longRun(100'000, 'x');
    s.Set(0, 0, longRun);
    s.Set(1, 0, s.Get(0, 0));
    s.Set(2, 0, "curto");
    s.Set(2, 1, s.Get(2, 0));
    s.Set(0, 0, "agora curto");
    EXPECT_EQ(s.Get(0, 0), "agora curto");
    EXPECT_EQ(s.Get(1, 0), longRun);
    EXPECT_EQ(s.Get(2, 1), "curto");
    EXPECT_EQ(s.TextCols(), 3);
    EXPECT_EQ(s.TextRows(), 2);
}

namespace {
// The same sizes kept apart (few differ) or every one kept (many differ).
void SizesCases(bool dense)
{
    SCOPED_TRACE(dense ? "many differ" : "few differ");
    TGridSizes z(18);
    z.Resize(TGridSizes::kDenseFrom + 10);
    if (dense)
        for (int i = 5; i < z.Count(); ++i)
            z.Set(i, 30);
    z.Set(0, -7);       // narrowed past zero: counts as 0 in sums
    z.Set(1, 100000);
    z.Set(2, 18);       // the default: not a differing size
    z.Set(-1, 5);       // outside: ignored
    EXPECT_EQ(z.Get(0), -7);
    EXPECT_EQ(z.Get(2), 18);
    EXPECT_EQ(z.Get(z.Count()), 18);
    EXPECT_EQ(z.DifferingCount(), dense ? 2 + z.Count() - 5 : 2);
    EXPECT_EQ(z.Sum(0, 3), 0 + 100000 + 18);
    z.Move(1, 3);
    EXPECT_EQ(z.Get(1), 18);
    EXPECT_EQ(z.Get(3), 100000);
    z.Resize(3);        // the moved size goes with its entry
    EXPECT_EQ(z.Sum(0, 10), 0 + 18 + 18);
    z.Resize(10);
    EXPECT_EQ(z.Get(3), 18);
    EXPECT_EQ(z.Sum(0, 10), 0 + 9 * 18);
    std::vector<std::pair<int, int>> differing;
    z.ForEachDiffering([&](int i, int v) { differing.emplace_back(i, v); });
    EXPECT_EQ(differing, (std::vector<std::pair<int, int>>{{0, -7}}));
    z.ResetAll();
    EXPECT_EQ(z.DifferingCount(), 0);
    EXPECT_EQ(z.Sum(0, 10), 180);
}
} // namespace

TEST(GridSizes, FewOrManyDifferingSizesBehaveAlike)
{
    SizesCases(false);
    SizesCases(true);
}
