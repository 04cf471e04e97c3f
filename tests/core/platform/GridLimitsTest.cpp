/*
 * Tests the limit on the number of cells a grid may have. One table of column, row and layer
 * counts serves two tests: the first checks the answer, the second that finding it sets no
 * floating-point fault flag. The last test covers the check that throws the user's message.
 */
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/GridLimits.h"
#include <gtest/gtest.h>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// The counts are Extended so that a case can hold fractions, infinities, NaN and products too big
// for int64. A zero, negative or NaN count means there are no cells, so it fits even beside a huge
// one.
struct GridCase {
    const char* what;
    Extended cols, rows, layers;
    bool fits;
};

// 10,000,000 = 2^7 5^7: products exactly at the cap and one cell past it, in
// every position of the factors, whole and fractional, small and huge.
const GridCase kCases[] = {
    {"the cap in one column", 1, 10'000'000, 1, true},
    {"one cell over in one row", 10'000'001, 1, 1, false},
    {"the cap as a rectangle", 2'000, 5'000, 1, true},
    {"one row over the cap", 2'000, 5'001, 1, false},
    {"the cap over layers", 100, 1'000, 100, true},
    {"one layer over the cap", 100, 1'000, 101, false},
    {"one cell under the cap", 3, 3'333'333, 1, true},   // 9,999,999
    {"one cell over the cap", 7, 1'428'572, 1, false},   // 10,000,004
    {"the square next to the cap", 3'162, 3'162, 1, true},
    {"the square past it", 3'163, 3'163, 1, false},
    {"a count of one", 1, 1, 1, true},
    {"zero columns", 0, 1e30L, 1, true},
    {"zero rows", 1e30L, 0, 5, true},
    {"zero layers", 4'000, 4'000, 0, true},
    {"a negative count", -3, 5'000'000, 1, true},
    {"two negative counts", -20'000, -20'000, 1, true},
    {"a count that is not a number", kNaN, 20'000'000, 1, true},
    {"an infinite count", kInf, 1, 1, false},
    {"an infinite count with a negative one", kInf, -1, 1, true},
    {"int64 counts whose product wraps", static_cast<Extended>(int64_t{1} << 32), static_cast<Extended>(int64_t{1} << 32), 1, false},
    {"the largest int64 twice", static_cast<Extended>(kInt64Max), static_cast<Extended>(kInt64Max), 1, false},
    {"huge Extended counts", 1e4000L, 1e4000L, 1e4000L, false},
    {"a tiny count against a huge one", 1e-4000L, 1e4000L, 1, true},
    {"a fraction that brings a huge count to the cap", 0.5L, 20'000'000, 1, true},
    {"a fraction one half cell over", 0.5L, 20'000'001, 1, false},
    {"fractions under one", 0.25L, 0.5L, 0.125L, true},
    {"half a cell over the cap", 10'000'000.5L, 1, 1, false},
};

TEST(GridLimits, GridFitsAtTheEdgesOfTheCap)
{
    // The table is written for this exact figure, so with another cap its results would mean
    // nothing and the test stops.
    ASSERT_EQ(kMaxGridCells, 10'000'000);
    for (const GridCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GridFits(c.cols, c.rows, c.layers), c.fits);
        // The order of the counts does not matter.
        EXPECT_EQ(GridFits(c.layers, c.cols, c.rows), c.fits);
        // Rotating the counts puts each of them in every position, so an early exit or overflow
        // that depends on the order would show.
        EXPECT_EQ(GridFits(c.rows, c.layers, c.cols), c.fits);
    }
}

TEST(GridLimits, GridFitsRaisesNoFaultFlag)
{
    for (const GridCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because a flag stays set until it is cleared and would be blamed
        // on the cases after it.
        std::feclearexcept(FE_ALL_EXCEPT);
        (void)GridFits(c.cols, c.rows, c.layers);
        // Inexact and underflow are left out. A plain product of the table's values could raise
        // the others: 1e4000 times 1e4000 overflows, and infinity times zero is invalid.
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    }
}

TEST(GridLimits, CheckTableCellsThrowsTheGridsWords)
{
    EXPECT_NO_THROW(CheckTableCells(4, 2'500'000));
    // A negative count passes just as it does in GridFits.
    EXPECT_NO_THROW(CheckTableCells(4, -1));
    try {
        // 4 * 2,500,001 = 10,000,004, while the accepted call above gives exactly 10,000,000.
        CheckTableCells(4, 2'500'001);
        FAIL() << "a table one row past the cap was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, std::string("A grade não comporta mais de 10.000.000 de células."));
    }
    // In int64 arithmetic this product would wrap to -2 and seem to fit.
    EXPECT_THROW(CheckTableCells(static_cast<Extended>(kInt64Max), 2), Exception);
}

}  // namespace
