// The four-value rule of one axis with its switches.
#include "numeric/AxisCompletion.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Equal to within a few units in the last place of b.
::testing::AssertionResult Near(Extended a, Extended b)
{
    // The tolerance grows with the expected value: for b = 0.1 it is about 8.7e-20. The tiny
    // constant at the end keeps it above zero when b is 0.
    const Extended tol = 8 * std::fabs(b) * 1.0842022e-19L + 1e-4930L;
    if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(a) << " vs " << static_cast<double>(b);
}

// The four values stand in the order start, end, number of points, step; a 0 for the count or the
// step means that it is to be found.
struct Case {
    const char* name;
    FourValues input;
    FourValues expected;
};

// The first switch, the step-1 rule, is on in both sets; a test further down turns it off.
const FourValueOptions kWithTolerance{true, true, true};
const FourValueOptions kWithoutTolerance{true, false, false};

TEST(CompletaQuatroValores, CompletesTheFourthValueInEitherVariant)
{
    // The points span n - 1 steps. A typed step decides the count: from 1 to 2 by 0.1 gives 1/0.1
    // + 1 = 11 points whatever was typed. A start of 0 gives way instead: five points by 0.1
    // ending at 1 start at 1 - 4 x 0.1 = 0.6. When the step does not divide the length, the count
    // is rounded and the start moves: 1/0.3 gives 3 steps, 4 points and a start at 1 - 0.9 = 0.1.
    const Case cases[] = {
        {"step from count", {0, 1, 11, 0}, {0, 1, 11, 0.1L}},
        {"step wins over typed count", {1, 2, 5, 0.1L}, {1, 2, 11, 0.1L}},
        {"start follows end when start is 0", {0, 1, 5, 0.1L}, {0.6L, 1, 5, 0.1L}},
        {"count from step, start moves", {0, 1, 0, 0.3L}, {0.1L, 1, 4, 0.3L}},
        {"end from step when both ends 0", {0, 0, 5, 0.25L}, {0, 1, 5, 0.25L}},
        {"descending axis", {1, 0, 3, 0}, {1, 0, 3, -0.5L}},
        {"negative step moves the end", {1, 2, 0, -0.25L}, {1, 0, 5, -0.25L}},
        {"new count keeps the step", {0, 1, 11, 0.25L}, {-1.5L, 1, 11, 0.25L}},
        {"step 1 undoes a new count", {0.5L, 1, 5, 0.25L}, {0.5L, 1, 3, 0.25L}},
        {"cleared step is recomputed", {0.5L, 1, 5, 0}, {0.5L, 1, 5, 0.125L}},
        {"zero-length axis of two points", {2, 2, 0, 0.5L}, {2, 2, 2, 0}},
    };
    for (const FourValueOptions& o : {kWithTolerance, kWithoutTolerance}) {
        for (const Case& c : cases) {
            FourValues v = c.input;
            ASSERT_TRUE(CompletaQuatroValores(v, o)) << c.name;
            EXPECT_TRUE(Near(v.xi, c.expected.xi)) << c.name;
            EXPECT_TRUE(Near(v.xf, c.expected.xf)) << c.name;
            EXPECT_EQ(v.n, c.expected.n) << c.name;
            EXPECT_TRUE(Near(v.h, c.expected.h)) << c.name;
        }
    }
}

TEST(CompletaQuatroValores, RefusesWithoutTouchingTheValues)
{
    // In order: neither count nor step, one point without a step, equal ends without a step, and a
    // negative count.
    const FourValues refused[] = {{0, 1, 0, 0}, {0, 1, 1, 0}, {3, 3, 3, 0}, {0, 1, -1, 0.5L}};
    for (FourValues v : refused) {
        const FourValues before = v;
        EXPECT_FALSE(CompletaQuatroValores(v, kWithTolerance));
        EXPECT_EQ(v.xi, before.xi);
        EXPECT_EQ(v.xf, before.xf);
        EXPECT_EQ(v.n, before.n);
        EXPECT_EQ(v.h, before.h);
    }
}

TEST(CompletaQuatroValores, ToleranceKeepsANearlyConsistentEnd)
{
    // Ten steps of 0.1 from 1 end at 2, and the typed end is off by 0.00005. With the tolerance
    // both typed values stay, slightly at odds, until RepeatCountAndStep makes the step fit the
    // end: 1.00005/10 = 0.100005.
    FourValues withTolerance{1, 2.00005L, 11, 0.1L};
    ASSERT_TRUE(CompletaQuatroValores(withTolerance, kWithTolerance));
    EXPECT_EQ(withTolerance.xf, 2.00005L);
    EXPECT_EQ(withTolerance.h, 0.1L);
    RepeatCountAndStep(withTolerance);
    EXPECT_EQ(withTolerance.h, (2.00005L - 1) / 10);

    // Without the tolerance the end is moved to the exact sum, so the typed 2.00005 is lost.
    FourValues without{1, 2.00005L, 11, 0.1L};
    ASSERT_TRUE(CompletaQuatroValores(without, kWithoutTolerance));
    EXPECT_EQ(without.xf, 1 + 10 * 0.1L);
}

TEST(CompletaQuatroValores, WithoutStepOneATypedCountStays)
{
    // With the first switch off, the typed 5 is kept and an end moves. From 1 the end becomes 1 +
    // 4 x 0.3 = 2.2; with a start of 0 the start becomes 1 - 1.2 = -0.2.
    FourValues v{1, 2, 5, 0.3L};
    ASSERT_TRUE(CompletaQuatroValores(v, {false, true, true}));
    EXPECT_EQ(v.n, 5);
    EXPECT_TRUE(Near(v.xf, 2.2L));
    FourValues w{0, 1, 5, 0.3L};
    ASSERT_TRUE(CompletaQuatroValores(w, {false, true, true}));
    EXPECT_TRUE(Near(w.xi, -0.2L));
}

TEST(CompletaQuatroValores, ACountBeyondTheIntegerRangeFaults)
{
    // The length over the step is 1e40, which no integer count can hold. The call throws here and
    // does not return false as for the refused inputs.
    FourValues v{0, 1e30L, 0, 1e-10L};
    EXPECT_THROW(CompletaQuatroValores(v, kWithTolerance), EInvalidOp);
}

}  // namespace
