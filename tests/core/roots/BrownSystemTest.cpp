#include "methods/roots/BrownSystem.h"
#include "numeric/ExtendedMath.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

using namespace brown;
using ExtendedMath::Cos;
using ExtendedMath::Ln;
using ExtendedMath::Sin;

namespace {

// The window's default system in x0..x3.
struct DefaultSystem {
    std::vector<Extended> x = std::vector<Extended>(4, 0);
    Extended operator()(int k) const
    {
        const Extended x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3];
        switch (k) {
        case 0: return 10 * x0 + x1 + x2 + x3 - 20 + Sin(x0) * Sin(x0) + Cos(x1) * Cos(x1);
        case 1: return x0 + 20 * x1 + x2 + x3 - 48 + 1 / (x0 * x0 * x0 * x0 * x0 * x0);
        case 2: return (x0 + x1) * (x0 + x1) + 30 * x2 + x3 - 97 + Ln(x0) + Ln(x1 + x2);
        default: return x0 + x1 + x2 + 40 * x3 - 166 + x0 * x0;
        }
    }
};

TEST(BrownSystem, DefaultSystemEndsAtIterationFour)
{
    DefaultSystem s;
    std::vector<std::string> rows;
    const BrownResult r = BrownMethod(s.x, {1, 1, 1, 1}, true, 25, 1e-8L, [&](int k) { return s(k); },
                                      [&](const std::string& l) { rows.push_back(l); });
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Iteration, 4);
    const double expected[] = {1.04065, 1.97240, 2.74505, 3.97897};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(static_cast<double>(s.x[size_t(j)]), expected[j], 5e-6) << j;
    for (int k = 0; k < 4; ++k) EXPECT_LT(std::fabs(s(k)), 1e-12L) << k;
    // Protocol: an empty line, then per iteration its number, the header and
    // one line per component numbered from 0.
    ASSERT_EQ(rows.size(), 1u + 4 * 6);
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], "Iteração: 1");
    EXPECT_EQ(rows[2], "            Diferença          Componente         Aproximação                      Valor da Função");
    EXPECT_EQ(rows[3].size(), 27u + 3 + 6 + 2 + 27 + 6 + 27);
    EXPECT_EQ(rows[3].substr(27, 11), "        0  ");
    EXPECT_EQ(rows[19], "Iteração: 4");
    // Without the protocol nothing is written.
    rows.clear();
    BrownMethod(s.x, {1, 1, 1, 1}, false, 25, 1e-8L, [&](int k) { return s(k); },
                [&](const std::string& l) { rows.push_back(l); });
    EXPECT_TRUE(rows.empty());
}

TEST(BrownSystem, ConstantEquationIsSingular)
{
    DefaultSystem s;
    std::vector<std::string> rows;
    const BrownResult r = BrownMethod(s.x, {1, 1, 1, 1}, true, 25, 1e-8L,
                                      [&](int k) { return k == 0 ? Extended(5) : s(k); },
                                      [&](const std::string& l) { rows.push_back(l); });
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Iteration, 1);
    EXPECT_EQ(rows, (std::vector<std::string>{"", "Iteração: 1", " Matriz Jacobiana Singular!"}));
}

TEST(BrownSystem, EndTestsAndLimit)
{
    std::vector<Extended> x(2, 0);
    // A start that solves the system ends at iteration 1.
    auto linear = [&](int k) { return k == 0 ? x[0] + x[1] - 3 : x[0] - x[1] + 1; };
    BrownResult r = BrownMethod(x, {1, 2}, false, 25, 1e-8L, linear, nullptr);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Iteration, 1);
    EXPECT_EQ(x, (std::vector<Extended>{1, 2}));
    // A linear system is solved in one step and found solved by the next.
    r = BrownMethod(x, {10, -7}, false, 25, 1e-8L, linear, nullptr);
    EXPECT_EQ(r.Code, 0);
    EXPECT_NEAR(static_cast<double>(x[0]), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(x[1]), 2, 1e-12);
    // x^2 + 1 = 0 has no real solution: the limit ends it, reported as the
    // iteration after the last.
    auto noRoot = [&](int k) { return k == 0 ? x[0] * x[0] + 1 : x[1] - 2; };
    r = BrownMethod(x, {3, 0}, false, 2, 1e-8L, noRoot, nullptr);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Iteration, 3);
    // A precision of 0 takes the floor and still ends.
    r = BrownMethod(x, {10, -7}, false, 25, 0, linear, nullptr);
    EXPECT_EQ(r.Code, 0);
}

} // namespace
