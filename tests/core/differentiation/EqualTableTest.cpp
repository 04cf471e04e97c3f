// The equally spaced table of the derivative windows: the completions of the
// four values, the nearest table point, the spans and the series they choose.
#include "methods/differentiation/EqualTable.h"
#include "numeric/FourValueRule.h"
#include "numeric/FourValueRuleWithoutTolerance.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// One completion case. The four values stand in the order xi, xf, n, h, and out counts only when
// ok is true.
struct Completion {
    bool (*rule)(FourValues&);
    FourValues in;
    bool ok;
    FourValues out;
};

// A zero marks a value to be completed: 0, 1, 5, 0 gives h = (1 - 0) / (5 - 1) = 0.25. The sign of
// the step wins over xf in V3: from 1 to 2 with h = -0.25 there are 4 steps, so n = 5 and xf
// becomes 1 - 4 * 0.25 = 0. In V2 half steps go to the even count: 2.5 steps become 2 (n = 3), and
// 3.5 become 4 (n = 5).
TEST(EqualTable, FourValueCompletionsWithoutTolerance)
{
    const Completion cases[] = {
        // The table input of the series windows (V3's check, every value written).
        {FourValueRuleV3WithoutTolerance, {0, 0, 0, 0}, false, {}},
        {FourValueRuleV3WithoutTolerance, {0, 1, 5, 0}, true, {0, 1, 5, 0.25L}},
        {FourValueRuleV3WithoutTolerance, {2, 0, 5, 0.5L}, true, {2, 4, 5, 0.5L}},
        {FourValueRuleV3WithoutTolerance, {1, 0, 1, 0.5L}, true, {1, 2, 3, 0.5L}},
        {FourValueRuleV3WithoutTolerance, {1, 2, 0, -0.25L}, true, {1, 0, 5, -0.25L}},
        {FourValueRuleV3WithoutTolerance, {0, 1, 1, 0}, false, {}},
        {FourValueRuleV3WithoutTolerance, {0, 1, -3, 0.5L}, false, {}},
        {FourValueRuleV3WithoutTolerance, {1, 1, 5, 0.5L}, true, {1, 1, 2, 0}},
        {FourValueRuleV3WithoutTolerance, {0, 0, 5, 0.5L}, true, {0, 2, 5, 0.5L}},
        // A step that is not exact moves xf onto the grid of steps: no tolerance.
        {FourValueRuleV3WithoutTolerance, {1, 2, 11, 0.1L}, true, {1, 1 + 10 * 0.1L, 11, ((1 + 10 * 0.1L) - 1) / 10}},
        // The forward-series window (V2: a negative step does not count).
        {FourValueRuleV2, {0, 0, 0, -0.1L}, false, {}},
        {FourValueRuleV2, {1, 0, 3, -0.1L}, true, {1, 1 + -0.1L * 2, 3, ((1 + -0.1L * 2) - 1) / 2}},
        {FourValueRuleV2, {1, 2, 0, 0.25L}, true, {1, 2, 5, 0.25L}},
        {FourValueRuleV2, {1, 2, 7, 0.25L}, true, {1, 2, 5, 0.25L}},
        {FourValueRuleV2, {1, 3.5L, 0, 1}, true, {1, 3, 3, 1}},
        {FourValueRuleV2, {1, 4.5L, 0, 1}, true, {1, 5, 5, 1}},
        {FourValueRuleV2, {0, 3, 4, 0.5L}, true, {1.5L, 3, 4, 0.5L}},
        {FourValueRuleV2, {0, 0, 5, 0.5L}, true, {0, 2, 5, 0.5L}},
        {FourValueRuleV2, {2, 2, 0, 1}, true, {2, 2, 2, 0}},
    };
    for (const Completion& c : cases) {
        FourValues v = c.in;
        const bool ok = c.rule(v);
        const std::string what = std::to_string((double)c.in.xi) + ", " + std::to_string((double)c.in.xf) + ", "
                                 + std::to_string((double)c.in.n) + ", " + std::to_string((double)c.in.h);
        ASSERT_EQ(ok, c.ok) << what;
        if (!ok) continue;
        // Compared without tolerance, so the inexact cases spell out the expected value with the
        // same Extended operations, rounding included.
        EXPECT_EQ(v.xi, c.out.xi) << what;
        EXPECT_EQ(v.xf, c.out.xf) << what;
        EXPECT_EQ(v.n, c.out.n) << what;
        EXPECT_EQ(v.h, c.out.h) << what;
    }
}

// Points count from 1. With h = 0.25 the value 0.625 lies 2.5 steps from the start, midway between
// points 3 and 4, and point 3 is taken. Values beyond either end go to the end point.
TEST(EqualTable, NearestPointTakesTheLowerOfTwoEquallyNear)
{
    EXPECT_EQ(NearestTablePoint(0.625L, 0, 0.25L, 5), 3);
    EXPECT_EQ(NearestTablePoint(2, 0, 1, 5), 3);
    EXPECT_EQ(NearestTablePoint(-7, 0, 1, 5), 1);
    EXPECT_EQ(NearestTablePoint(99, 0, 1, 5), 5);
    // A table running downwards.
    EXPECT_EQ(NearestTablePoint(0.3L, 1, -0.25L, 5), 4);
    EXPECT_THROW(NearestTablePoint(std::numeric_limits<Extended>::quiet_NaN(), 0, 1, 5), EInvalidOp);
}

// Choice 0 compares the spans; 1, 2 and 3 force forward, backward and central, even where that
// span is short. For N = 4, I = 2 the spans are F = 3, B = 2 and M = 3, and the tie goes to
// central.
TEST(EqualTable, AutomaticChoiceFollowsTheLargestSpanTiesToCentralThenForward)
{
    struct Case {
        int64_t N, I;
        int choice;
        DerivativeSeries series;
    };
    const Case cases[] = {
        {5, 3, 0, DerivativeSeries::Central},  {5, 1, 0, DerivativeSeries::Forward},
        {5, 5, 0, DerivativeSeries::Backward}, {5, 2, 0, DerivativeSeries::Forward},
        {5, 4, 0, DerivativeSeries::Backward}, {4, 2, 0, DerivativeSeries::Central},
        {4, 3, 0, DerivativeSeries::Central},  {2, 1, 0, DerivativeSeries::Forward},
        {2, 2, 0, DerivativeSeries::Backward}, {5, 1, 3, DerivativeSeries::Central},
        {5, 5, 1, DerivativeSeries::Forward},  {5, 1, 2, DerivativeSeries::Backward},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSeries(c.choice, SpansAt(c.N, c.I)), c.series) << c.N << " " << c.I << " " << c.choice;
    // At point 2 of 5, points 2 to 5 lie forward (4), points 1 and 2 backward (2), and the widest
    // symmetric group is points 1 to 3 (3).
    const SeriesSpans s = SpansAt(5, 2);
    EXPECT_EQ(s.F, 4);
    EXPECT_EQ(s.B, 2);
    EXPECT_EQ(s.M, 3);
}

TEST(EqualTable, CapsOfTheDifferenceTableAndTheLines)
{
    EXPECT_TRUE(DifferenceTableFits(3161));   // 3162² = 9,998,244 cells
    // One more point would need 3163² = 10,004,569 cells.
    EXPECT_FALSE(DifferenceTableFits(3162));
    EXPECT_TRUE(DerivativeLinesFit(10'000'000));
    EXPECT_FALSE(DerivativeLinesFit(10'000'001));
}

}  // namespace
