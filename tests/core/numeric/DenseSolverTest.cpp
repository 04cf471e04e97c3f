/*
 * Exercises SolveDenseSystem and DenseSystem on row-major systems: small ones worked out by hand,
 * singular ones, one with a NaN, a 40 by 40 one and sizes around the cap. The helper hands the
 * solver its own copies of the matrix and right-hand side, which the elimination overwrites, and
 * returns them with the solution and status. A test can therefore look at the reduced rows as well
 * as the answer.
 */
#include "numeric/DenseSolver.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {
struct Solved {
    DenseSolveStatus status;
    std::vector<Extended> m, b, c;
};

Solved Solve(std::vector<Extended> m, std::vector<Extended> b)
{
    Solved s{DenseSolveStatus::ZeroPivot, std::move(m), std::move(b), {}};
    // No small system here has -7 in its solution, so an entry the solver leaves unwritten shows
    // up in the comparison.
    s.c.assign(s.b.size(), -7);
    s.status = SolveDenseSystem(s.m.data(), s.b.data(), s.c.data(), s.b.size());
    return s;
}
}  // namespace

TEST(DenseSolver, SolvesSmallSystemsExactly)
{
    // Vandermonde rows of 0, 1, 2 with y = 1, 2, 5: the polynomial 1 + x^2.
    Solved v = Solve({1, 0, 0, 1, 1, 1, 1, 2, 4}, {1, 2, 5});
    ASSERT_EQ(v.status, DenseSolveStatus::Solved);
    EXPECT_EQ(v.c, (std::vector<Extended>{1, 0, 1}));

    // Two points (1, 1), (2, 3): -1 + 2x.
    Solved line = Solve({1, 1, 1, 2}, {1, 3});
    ASSERT_EQ(line.status, DenseSolveStatus::Solved);
    EXPECT_EQ(line.c, (std::vector<Extended>{-1, 2}));

    // A first column of 0 in the first row needs an exchange.
    Solved swapped = Solve({0, 2, 3, 1}, {4, 5});
    // After the exchange 3 c0 + c1 = 5 and 2 c1 = 4, so c1 = 2 and c0 = (5 - 2) / 3 = 1.
    ASSERT_EQ(swapped.status, DenseSolveStatus::Solved);
    EXPECT_EQ(swapped.c, (std::vector<Extended>{1, 2}));

    Solved one = Solve({4}, {2});
    ASSERT_EQ(one.status, DenseSolveStatus::Solved);
    EXPECT_EQ(one.c[0], 0.5L);
}

TEST(DenseSolver, PivotTiesStayOnTheFirstRow)
{
    // |2| and |-2| tie: no exchange; a strictly larger 3 is taken.
    Solved tie = Solve({2, 1, -2, 3}, {3, 1});
    ASSERT_EQ(tie.status, DenseSolveStatus::Solved);
    EXPECT_EQ(tie.m[0], 2);
    EXPECT_EQ(tie.m[1], 1);
    EXPECT_EQ(tie.b[0], 3);
    EXPECT_EQ(tie.m[2], 0);  // the eliminated entry is set to 0
    EXPECT_EQ(tie.m[3], 4);  // 3 + 1 * 1
    // The second row became 4 c1 = 1 + 3, so c1 = 1 and c0 = (3 - 1) / 2 = 1.
    EXPECT_EQ(tie.c, (std::vector<Extended>{1, 1}));

    Solved larger = Solve({2, 1, 3, 3}, {3, 6});
    EXPECT_EQ(larger.m[0], 3);
    EXPECT_EQ(larger.b[0], 6);
    EXPECT_EQ(larger.c, (std::vector<Extended>{1, 1}));
}

TEST(DenseSolver, ExactZeroPivotFails)
{
    // The larger 2 becomes the pivot, which leaves 2 - 0.5 * 4 = 0 as the second one.
    EXPECT_EQ(Solve({1, 2, 2, 4}, {1, 2}).status, DenseSolveStatus::ZeroPivot);
    EXPECT_EQ(Solve({0, 1, 0, 1}, {1, 1}).status, DenseSolveStatus::ZeroPivot);
    EXPECT_EQ(Solve({0}, {1}).status, DenseSolveStatus::ZeroPivot);
    // Repeated abscissas make a Vandermonde system singular.
    EXPECT_EQ(Solve({1, 1, 1, 1, 2, 4, 1, 1, 1}, {1, 2, 3}).status, DenseSolveStatus::ZeroPivot);
}

TEST(DenseSolver, NaNCoefficientFaults)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    EXPECT_THROW(Solve({1, 2, nan, 4}, {1, 2}), EInvalidOp);
}

TEST(DenseSolver, LargerSystemHasSmallResidual)
{
    const std::size_t n = 40;
    std::vector<Extended> m(n * n), x(n), b(n, 0);
    unsigned s = 7;
    for (std::size_t i = 0; i < n * n; ++i) {
        s = s * 1103515245u + 12345u;
        // The remainder is 0 to 2000, so the coefficients lie between -1 and 1 in steps of 0.001.
        m[i] = static_cast<Extended>((s >> 16) % 2001) / 1000 - 1;
    }
    for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<Extended>(i) - 20;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) b[i] += m[i * n + j] * x[j];
    Solved r = Solve(m, b);
    ASSERT_EQ(r.status, DenseSolveStatus::Solved);
    for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR((double)r.c[i], (double)x[i], 1e-11) << i;
}

TEST(DenseSolver, SystemsBeyondTheCapAreRefusedBeforeAnyChange)
{
    EXPECT_TRUE(DenseSystemFits(0));
    EXPECT_TRUE(DenseSystemFits(3162));   // 9,998,244 coefficients
    EXPECT_FALSE(DenseSystemFits(3163));  // 10,004,569
    // n * n wraps to 1 for this n, so a check on the plain product would let it through.
    EXPECT_FALSE(DenseSystemFits(std::numeric_limits<std::size_t>::max()));

    DenseSystem sys;
    sys.Reset(2);
    sys.M(0, 0) = 1;
    sys.M(1, 1) = 2;
    sys.B(0) = 3;
    sys.B(1) = 4;
    try {
        sys.Reset(3163);
        FAIL() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "O sistema não comporta mais de 10.000.000 de coeficientes.");
    }
    // The refused Reset must leave the old size and coefficients in place. C(0) = 3 / 1 and C(1) =
    // 4 / 2 also need the off-diagonal entries, which are not set here, to be 0.
    ASSERT_EQ(sys.Size(), 2u);
    ASSERT_EQ(sys.Solve(), DenseSolveStatus::Solved);
    EXPECT_EQ(sys.C(0), 3);
    EXPECT_EQ(sys.C(1), 2);
}
