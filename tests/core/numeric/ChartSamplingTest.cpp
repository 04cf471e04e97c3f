// The abscissa completion of the formula charts and the function sampler,
// without a window.
#include "numeric/ChartRange.h"
#include "numeric/FaultGuard.h"
#include "numeric/FunctionSampler.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Used for failure messages. Six decimals are printed, so a step that misses by a tiny amount can
// look equal in the text.
std::string Show(const ChartRange& r)
{
    return "(" + std::to_string((double)r.Inf) + ", " + std::to_string((double)r.Sup) + ", " +
           std::to_string((double)r.Step) + ", " + std::to_string((double)r.Count) + ")";
}

TEST(ChartRange, CompletesTheAbscissaOrRefuses)
{
    // Start fields that hold just the limits; the zeros leave step and count to be completed.
    const ChartRange start{-30, 30, 0, 0};
    // A null preset means that there are no start fields. The step follows from the final count: 0
    // to 2.5 by 1 gives 2.5 steps, rounded to 2, so 3 points and a step of 2.5/2 = 1.25. A single
    // point is raised to two with step 0. A refused range comes back unchanged.
    struct Case {
        const char* what;
        ChartRange in;
        const ChartRange* preset;
        bool ok;
        ChartRange out;
    } cases[] = {
        // Inf, Sup, Step, Count
        {"nothing given", {0, 0, 0, 0}, nullptr, true, {-30, 30, 0.01L, 6001}},
        {"nothing given, start fields", {0, 0, 0, 0}, &start, true, {-30, 30, 0.01L, 6001}},
        {"start fields, n given", {0, 0, 0, 61}, &start, true, {-30, 30, 1, 61}},
        {"a limit without step or n", {1, 0, 0, 0}, nullptr, false, {1, 0, 0, 0}},
        {"limits and step", {1, 2, 0.25L, 0}, nullptr, true, {1, 2, 0.25L, 5}},
        {"limits and n", {0, 1, 0, 11}, nullptr, true, {0, 1, 0.1L, 11}},
        {"step and n from 0", {0, 0, 0.5L, 5}, nullptr, true, {0, 2, 0.5L, 5}},
        {"count rounds halves to even", {0, 2.5L, 1, 0}, nullptr, true, {0, 2.5L, 1.25L, 3}},
        {"one point becomes two", {1, 1, 1, 0}, nullptr, true, {1, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        ChartRange r = c.in;
        EXPECT_EQ(CompleteChartRange(r, c.preset), c.ok) << c.what;
        EXPECT_EQ(r.Inf, c.out.Inf) << c.what << " " << Show(r);
        EXPECT_EQ(r.Sup, c.out.Sup) << c.what << " " << Show(r);
        EXPECT_EQ(r.Count, c.out.Count) << c.what << " " << Show(r);
        // The step gets a small margin because 0.01 and 0.1 have no exact binary form; limits and
        // count are compared exactly.
        EXPECT_NEAR((double)r.Step, (double)c.out.Step, 1e-18) << c.what << " " << Show(r);
    }
    // Start fields the other way round give a negative step over the same points.
    const ChartRange reverse{30, -30, 0, 0};
    ChartRange r;
    ASSERT_TRUE(CompleteChartRange(r, &reverse));
    EXPECT_EQ(r.Inf, 30);
    EXPECT_EQ(r.Count, 6001);
    // The step is (-30 - 30)/6000 = -0.01, so the sign follows the direction while the count stays
    // positive.
    EXPECT_NEAR((double)r.Step, -0.01, 1e-18);
}

TEST(FunctionSampler, PumpsEvery65536PointsAndAStopKeepsThePointsSoFar)
{
    auto identity = [](Extended x) { return x; };
    std::vector<long long> pumps;
    // The first callback records how many points are done, the second asks for a stop once two
    // pumps are recorded. The run therefore ends at 2 x 65536 = 131072 points, and the last
    // abscissa is 131071 because counting starts at 0.
    RunCallbacks run([&](long long done) { pumps.push_back(done); }, [&] { return pumps.size() == 2; });
    const std::vector<ChartPoint> kept = SampleFunction(identity, 0, 1, 1'000'000, run);
    EXPECT_EQ(pumps, (std::vector<long long>{65536, 131072}));
    ASSERT_EQ(kept.size(), 131072u);
    EXPECT_EQ(kept.back().x, 131071);
}

TEST(FunctionSampler, KeepsThePointsThatEvaluateAndLeavesTheOthersOut)
{
    // The arguments after the function are start, step and count, so the fifth point lies at 0 + 4
    // x 0.25 = 1. Quarters and their squares are exact in binary, which allows the comparison with
    // ==.
    auto square = [](Extended x) { return x * x; };
    const std::vector<ChartPoint> quarters = SampleFunction(square, 0, 0.25L, 5);
    const std::vector<ChartPoint> expected{{0, 0}, {0.25L, 0.0625L}, {0.5L, 0.25L}, {0.75L, 0.5625L}, {1, 1}};
    EXPECT_EQ(quarters, expected);
    EXPECT_TRUE(SampleFunction(square, 0, 1, 0).empty());

    // A fault, a thrown error, a quiet not-a-number and huge values all drop
    // their point; the others stay in order.
    auto awkward = [](Extended x) -> Extended {
        if (x == 1) return faultguard::Settle(x) / faultguard::Settle(0);        // division by zero
        if (x == 2) throw std::runtime_error("no value here");
        if (x == 3) return std::numeric_limits<Extended>::quiet_NaN();
        if (x == 4) return 1e300L;
        return x;
    };
    // The abscissae are 0 to 5, and 1 to 4 each fail in their own way, so just the first and the
    // last point remain.
    const std::vector<ChartPoint> kept = SampleFunction(awkward, 0, 1, 6);
    const std::vector<ChartPoint> survivors{{0, 0}, {5, 5}};
    EXPECT_EQ(kept, survivors);
    // The division by zero must not stay pending after the sampler returns, or later code would
    // see a fault it did not cause.
    EXPECT_FALSE(faultguard::Raised());
    // Abscissae of 1e300 and more are left out as well.
    auto zero = [](Extended) -> Extended { return 0; };
    // The limit itself is already out, 9e299 is still in. A step of 1 is lost in the rounding at
    // that size, so both points of the second call share one abscissa and are still both kept.
    EXPECT_EQ(SampleFunction(zero, 1e300L, 1, 2).size(), 0u);
    EXPECT_EQ(SampleFunction(zero, 9e299L, 1, 2).size(), 2u);
}

}  // namespace
