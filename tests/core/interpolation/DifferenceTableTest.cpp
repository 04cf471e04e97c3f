/*
 * Builds tables of forward, backward and central differences from equally spaced values and checks
 * both the numbers and the cells they land in. Each table is reset to a kind and size, given its Y
 * values from row 1 on, and then computed, in that order. Compute reports every cell through a
 * callback as (order, row, value), and the helper Written keeps these calls for the tests. Further
 * tests cover column counts, headers, overflow and the limit on the grid size.
 */
#include "methods/interpolation/DifferenceTable.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

using namespace interpolation;

namespace {
// The cells a computation writes, in writing order.
struct Written {
    // Holds the sequence of the calls, which the sorted map below loses.
    std::vector<std::pair<int, int>> order;
    // Sorted by order and then by row, so Column and Rows return their results from the top row
    // down without sorting.
    std::map<std::pair<int, int>, Extended> value;
};

Written Compute(DifferenceKind kind, const std::vector<Extended>& y, DifferenceTable& t)
{
    // Reset comes first because it sets the size that the Y values are written into.
    t.Reset(kind, static_cast<int>(y.size()));
    for (std::size_t j = 0; j < y.size(); ++j) t.Y(static_cast<int>(j) + 1) = y[j];
    Written w;
    t.Compute([&](int k, int j, Extended v) {
        w.order.emplace_back(k, j);
        w.value[{k, j}] = v;
    });
    return w;
}

std::vector<Extended> Column(const Written& w, int k)
{
    std::vector<Extended> c;
    for (auto& [kj, v] : w.value)
        if (kj.first == k) c.push_back(v);
    return c;
}

std::vector<int> Rows(const Written& w, int k)
{
    std::vector<int> r;
    for (auto& [kj, v] : w.value)
        if (kj.first == k) r.push_back(kj.second);
    return r;
}
}  // namespace

TEST(DifferenceTable, SquaresInTheThreeKinds)
{
    const std::vector<Extended> y{1, 4, 9, 16, 25};
    DifferenceTable t;

    // A forward difference stands in the row of its first value: 4 - 1 = 3 in row 1. Each order
    // loses one row at the bottom, so order 4 has only row 1.
    Written f = Compute(DifferenceKind::Forward, y, t);
    EXPECT_EQ(Column(f, 1), (std::vector<Extended>{3, 5, 7, 9}));
    EXPECT_EQ(Rows(f, 1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Column(f, 2), (std::vector<Extended>{2, 2, 2}));
    EXPECT_EQ(Column(f, 3), (std::vector<Extended>{0, 0}));
    EXPECT_EQ(Rows(f, 4), (std::vector<int>{1}));

    // The numbers equal the forward ones, but each stands in the row of its last value. The loss
    // is therefore at the top, and order 4 is left with row 5 alone.
    Written b = Compute(DifferenceKind::Backward, y, t);
    EXPECT_EQ(Column(b, 1), (std::vector<Extended>{3, 5, 7, 9}));
    EXPECT_EQ(Rows(b, 1), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Rows(b, 4), (std::vector<int>{5}));
    EXPECT_EQ(t.At(4, 5), 0);

    // Odd orders are means around the row, as in (9 - 1) / 2 = 4 for row 2. Even orders are plain
    // second differences. A pair of orders loses one row at each end.
    Written c = Compute(DifferenceKind::Central, y, t);
    EXPECT_EQ(t.Orders(), 4);
    EXPECT_EQ(Column(c, 1), (std::vector<Extended>{4, 6, 8}));
    EXPECT_EQ(Rows(c, 1), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Column(c, 2), (std::vector<Extended>{2, 2, 2}));
    EXPECT_EQ(Rows(c, 3), (std::vector<int>{3}));
    EXPECT_EQ(Rows(c, 4), (std::vector<int>{3}));
    EXPECT_EQ(DifferenceColumnCount(DifferenceKind::Central, 5, 2), 5);
}

TEST(DifferenceTable, ColumnsFillInOrderOfTheOrder)
{
    DifferenceTable t;
    Written f = Compute(DifferenceKind::Forward, {1, 2, 4, 8}, t);
    // An order is finished before the next one starts, since each difference is built from two
    // neighbours of the order before.
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {3, 1}};
    EXPECT_EQ(f.order, expected);
    // Central pairs: the mean column, then the second difference, per pair.
    Written c = Compute(DifferenceKind::Central, {0, 1, 8, 27, 64, 125, 216}, t);
    // Seven points give pair 1 the rows 2 to 6, pair 2 the rows 3 to 5 and pair 3 row 4 only.
    const std::vector<std::pair<int, int>> pairs{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6},
                                                 {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6},
                                                 {3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5},
                                                 {5, 4}, {6, 4}};
    EXPECT_EQ(c.order, pairs);
    EXPECT_EQ(t.At(3, 4), 6);  // μδ³ of cubes: (δ²(5) - δ²(3)) / 2 = (24 - 12) / 2
    EXPECT_EQ(t.At(4, 4), 0);
}

TEST(DifferenceTable, CentralColumnCounts)
{
    DifferenceTable t;
    // A sixth point adds a row but no order: a third pair would need three neighbours on each
    // side, which takes seven points.
    Written six = Compute(DifferenceKind::Central, {1, 2, 3, 4, 5, 6}, t);
    EXPECT_EQ(DifferenceColumnCount(DifferenceKind::Central, 6, 2), 5);
    EXPECT_EQ(Rows(six, 3), (std::vector<int>{3, 4}));
    EXPECT_EQ(Rows(six, 4), (std::vector<int>{3, 4}));
    // Neither of two points has a neighbour on both sides, so the callback is not called at all.
    Written two = Compute(DifferenceKind::Central, {1, 2}, t);
    EXPECT_TRUE(two.order.empty());
    EXPECT_EQ(DifferenceColumnCount(DifferenceKind::Central, 2, 2), 2);
    EXPECT_EQ(DifferenceColumnCount(DifferenceKind::Central, 2, 0), 1);
    EXPECT_EQ(DifferenceColumnCount(DifferenceKind::Forward, 6, 2), 6);
}

TEST(DifferenceTable, HeadersWithAndWithoutTrailingBlanks)
{
    struct Case {
        DifferenceKind kind;
        int k;
        bool trailing;
        const char* text;
    };
    // The order number is left out for order 1. Central headers alternate between md for odd and d
    // for even orders. One literal is split in two because a hex escape would otherwise swallow
    // the digit 2 after it.
    const Case cases[] = {
        {DifferenceKind::Forward, 1, false, "        D"},
        {DifferenceKind::Forward, 3, true, "        D3    "},
        {DifferenceKind::Backward, 2, false, "        \xC3\x91" "2"},
        {DifferenceKind::Central, 1, true, "       md    "},
        {DifferenceKind::Central, 2, false, "        d2"},
        {DifferenceKind::Central, 3, false, "       md3"},
        {DifferenceKind::Central, 12, false, "        d12"},
    };
    for (const Case& c : cases) EXPECT_EQ(DifferenceHeader(c.kind, c.k, c.trailing), c.text) << c.k;
}

TEST(DifferenceTable, OverflowFaultsAfterTheValuesBefore)
{
    DifferenceTable t;
    t.Reset(DifferenceKind::Forward, 3);
    t.Y(1) = 0;
    t.Y(2) = 1e4932L;
    t.Y(3) = -1e4932L;  // the second difference of order 1 overflows
    std::vector<std::pair<int, int>> seen;
    // The first cell is reported and stored before the second one faults, so a caller keeps what
    // was computed up to that point.
    EXPECT_THROW(t.Compute([&](int k, int j, Extended) { seen.emplace_back(k, j); }), EOverflow);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(t.At(1, 1), 1e4932L);
}

TEST(DifferenceTable, GridCap)
{
    EXPECT_TRUE(DifferenceGridFits(3161));   // 3162² = 9,998,244 cells
    EXPECT_FALSE(DifferenceGridFits(3162));  // 3163² = 10,004,569
    // The square of 2^40 is 2^80, beyond 64 bits, so the check must also refuse counts whose cell
    // number cannot be formed directly.
    EXPECT_FALSE(DifferenceGridFits(1LL << 40));
}
