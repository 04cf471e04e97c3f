#include "methods/programming/BoundedPhaseOne.h"

#include <gtest/gtest.h>
#include <vector>

using namespace programming;

// Five basis positions over variables 1..7: below its lower bound, above its
// upper bound, inside, on the lower and on the upper bound; variables 2 and 6
// are nonbasic and carry stale costs.
TEST(BoundedPhaseOne, CostsAndViolationSumFollowTheBasicValues)
{
    const int m = 5;
    const std::vector<int> basic{0, 3, 1, 5, 4, 7};
    const std::vector<Extended> values{0, -2.5L, 12, 3, 0, 1e30L};
    const std::vector<Extended> lower{0, 0, 0, 1, 0, -4, 0, 0};
    const std::vector<Extended> upper{0, 10, 10, 8, 1e30L, 4, 1, 1e30L};
    const std::vector<int> nonbasic{0, 2, 6};
    std::vector<Extended> costs(8, 7);
    PhaseOneCosts(m, basic, values, lower, upper, 2, nonbasic, costs);
    // Variable 3 is below (1 - -2.5), variable 1 above (12 - 10); 5 inside,
    // 4 on its lower bound, 7 on its upper bound.
    const std::vector<Extended> expected{7, -1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(costs, expected);
    EXPECT_EQ(BoundViolationSum(m, basic, values, lower, upper), 3.5L + 2);
}

TEST(BoundedPhaseOne, ComparesExactlyWithoutTolerance)
{
    const std::vector<int> basic{0, 1, 2};
    const std::vector<Extended> values{0, -1e-30L, 1 + 1e-18L};
    const std::vector<Extended> lower{0, 0, 0};
    const std::vector<Extended> upper{0, 1, 1};
    std::vector<Extended> costs(3, 0);
    PhaseOneCosts(2, basic, values, lower, upper, 0, {}, costs);
    EXPECT_EQ(costs[1], 1);
    EXPECT_EQ(costs[2], -1);
    EXPECT_GT(BoundViolationSum(2, basic, values, lower, upper), 0);
}
