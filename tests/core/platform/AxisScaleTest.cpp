/*
 * Checks the axis limits, step and tick count chosen for a data range, over ordinary, tiny,
 * single-valued and reversed ranges.
 */
#include "platform/AxisScale.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(AxisScale, LimitsRoundOutwardToMultiplesOfARoundStep)
{
    struct Case { double lo, hi, min, max, step; int ticks; };
    const Case cases[] = {
        {2.0, 17.0855369231876677, 2, 18, 2, 9},     // the bisection chart's ordinates
        {-31527, 22533, -40000, 30000, 10000, 8},    // Newton's default curve
        {-30, 30, -30, 30, 10, 7},                   // limits already round stay
        {0, 1, 0, 1, 0.2, 6},
        {0.3, 0.7, 0.3, 0.7, 0.05, 9},               // quotients a rounding error off
        {1e-7, 3.2e-7, 1e-7, 3.5e-7, 5e-8, 6},
        {-2.5, -2.4, -2.5, -2.4, 0.02, 6},
        {5, 5, 4.4, 5.6, 0.2, 7},                    // one value: a range around it
        {0, 0, -1, 1, 0.5, 5},
        {17.0855369231876677, 2, 2, 18, 2, 9},       // either order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        const TAxisScale s = NiceAxisScale(c.lo, c.hi);
        EXPECT_NEAR(s.Minimum, c.min, 1e-12 * std::fabs(c.max - c.min));
        EXPECT_NEAR(s.Maximum, c.max, 1e-12 * std::fabs(c.max - c.min));
        EXPECT_NEAR(s.Step, c.step, 1e-15 * c.step * 10);
        // Ticks counts both ends: from 2 to 18 by 2 gives 16 / 2 + 1 = 9.
        EXPECT_EQ(s.Ticks, c.ticks);
        // The scale must contain the data. The smaller and larger value are taken here because one
        // case passes them in reverse.
        EXPECT_LE(s.Minimum, std::min(c.lo, c.hi));
        EXPECT_GE(s.Maximum, std::max(c.lo, c.hi));
        // Negative zero equals zero, so the comparisons above would let it through; only the sign
        // bit tells it apart.
        EXPECT_FALSE(std::signbit(s.Minimum) && s.Minimum == 0);
    }
}
