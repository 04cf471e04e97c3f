// Factorisation, normalised determinant and refinement on small systems with
// known answers, their failures and their stop checks.
#include "methods/linear/SystemPages.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace linear;

namespace {

// The list is read row by row: the k-th value goes to row k / n and column k % n, so with n = 2
// the third value (k = 2) lands at (1, 0). It may hold at most n * n values, since k is not
// checked against the size.
Matrix M(int n, std::initializer_list<Extended> v)
{
    Matrix m(n, n);
    int k = 0;
    for (Extended x : v) {
        m(k / n, k % n) = x;
        ++k;
    }
    return m;
}

// Stops at its `stopAt`-th check; counts the pumps.
class CountingHook : public RunControl {
public:
    explicit CountingHook(int stopAt = -1) : stopAt_(stopAt) {}
    int pumps = 0;
    int checks = 0;

protected:
    void Cadence(long long) override { ++pumps; }
    // Checks are numbered from 0 and the count rises after the comparison, so the default stopAt_
    // of -1 matches none of them and the hook then merely counts.
    bool StopRequested() override { return checks++ == stopAt_; }

private:
    int stopAt_;
};

}  // namespace

TEST(LuFactor, RulesGiveTheirFactorsAndPermutation)
{
    Unwatched none;
    LuFactors f = LuFactor(M(2, {0, 1, 1, 0}), LuRule::ZeroAvoiding, none);
    ASSERT_TRUE(f.ok);
    // perm[k] is the row of the input that ends up at position k; the zero at (0, 0) forces the
    // exchange here.
    EXPECT_EQ(f.perm, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.L, M(2, {1, 0, 0, 1}));
    EXPECT_EQ(f.U, M(2, {1, 0, 0, 1}));

    // The 1 at the top is usable, so this rule keeps it although 3 is larger: the multiplier is 3
    // / 1 = 3 and U(1, 1) = 4 - 3 * 2 = -2.
    f = LuFactor(M(2, {1, 2, 3, 4}), LuRule::ZeroAvoiding, none);
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.perm, (std::vector<int>{0, 1}));
    EXPECT_EQ(f.L, M(2, {1, 0, 3, 1}));
    EXPECT_EQ(f.U, M(2, {1, 2, 0, -2}));

    // The same matrix now pivots on 3, the largest entry of the column: the multiplier is 1/3 and
    // U(1, 1) = 2 - 4/3 = 2/3.
    f = LuFactor(M(2, {1, 2, 3, 4}), LuRule::Partial, none);
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.perm, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.L(1, 0), 1.0L / 3);
    EXPECT_EQ(f.U(0, 0), 3);
    EXPECT_EQ(f.U(0, 1), 4);
    // The eliminated entry must be an exact zero, not a rounding remainder.
    EXPECT_EQ(f.U(1, 0), 0);
    EXPECT_NEAR(static_cast<double>(f.U(1, 1)), 2.0 / 3, 1e-18);

    // Ties under partial pivoting keep the upper row.
    f = LuFactor(M(3, {1, 0, 0, 2, 1, 0, -2, 0, 1}), LuRule::Partial, none);
    // The first column is 1, 2, -2, so rows 1 and 2 tie in magnitude.
    EXPECT_EQ(f.perm[0], 1);

    f = LuFactor(M(1, {5}), LuRule::Partial, none);
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.L(0, 0), 1);
    EXPECT_EQ(f.U(0, 0), 5);
}

TEST(LuFactor, PermutedProductGivesBackA)
{
    Unwatched none;
    // The first column makes the rules differ: zero avoiding can start from 2, partial pivoting
    // takes -6 from row 2.
    const Matrix a = M(3, {2, -1, 3, 4, 1, 0, -6, 2, 5});
    for (LuRule rule : {LuRule::ZeroAvoiding, LuRule::Partial}) {
        LuFactors f = LuFactor(a, rule, none);
        ASSERT_TRUE(f.ok);
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j) {
                Extended s = 0;
                for (int m = 0; m < 3; ++m) s += f.L(k, m) * f.U(m, j);
                // L * U gives the rows in pivoted order, so its row k is compared with row perm[k]
                // of a.
                EXPECT_NEAR(static_cast<double>(s), static_cast<double>(a(f.perm[k], j)), 1e-17);
            }
    }
}

TEST(LuFactor, SingularAndStopped)
{
    Unwatched none;
    // Subtracting the first row from the second leaves 0 at (1, 1), so no pivot remains for the
    // last step.
    EXPECT_FALSE(LuFactor(M(2, {1, 2, 1, 2}), LuRule::Partial, none).ok);
    EXPECT_FALSE(LuFactor(M(1, {0}), LuRule::ZeroAvoiding, none).ok);
    // Pumps at steps 0 and 1024; a stop asked at the pump of step 1024 ends
    // the factorisation before step 1025.
    Matrix big(1100, 1100);
    // With the identity each pivot is 1, so the matrix cannot end the run as singular before the
    // stop does.
    for (int i = 0; i < 1100; ++i) big(i, i) = 1;
    CountingHook hook(1025);
    EXPECT_THROW(LuFactor(big, LuRule::Partial, hook), RunStopped);
    EXPECT_EQ(hook.pumps, 2);
}

TEST(NormalizedDeterminant, VerdictsOfTheWorkedMatrices)
{
    Unwatched none;
    ConditioningResult r = NormalizedDeterminant(M(2, {1, 2, 3, 4}), none);
    EXPECT_NEAR(static_cast<double>(r.det), -2, 1e-18);
    // The determinant is divided by the Euclidean norms of the rows: -2 / (sqrt(5) * 5) =
    // -0.17888.
    EXPECT_NEAR(static_cast<double>(r.detNorm), -0.178885438199983, 1e-15);
    EXPECT_EQ(r.verdict, Conditioning::Ok);

    r = NormalizedDeterminant(M(2, {1, 1, 1, 1.0001L}), none);
    // The determinant is 0.0001 and both row norms are close to sqrt(2), hence about 0.0001 / 2.
    EXPECT_NEAR(static_cast<double>(r.detNorm), 5.0e-5, 1e-8);
    EXPECT_EQ(r.verdict, Conditioning::IllConditioned);

    r = NormalizedDeterminant(M(3, {-2, 0, 0, 0, 5, 0, 0, 0, 0.5L}), none);
    // The row norms 2, 5 and 0.5 multiply to 5 and the determinant is -5, so the quotient is
    // exact.
    EXPECT_EQ(r.detNorm, -1);
    EXPECT_EQ(r.verdict, Conditioning::Ok);

    // The second matrix has a row of zeros, whose norm is 0; the result must still be 0 and not
    // the quotient 0 / 0.
    for (const Matrix& singular : {M(2, {1, 2, 1, 2}), M(2, {0, 0, 1, 2})}) {
        r = NormalizedDeterminant(singular, none);
        EXPECT_EQ(r.det, 0);
        EXPECT_EQ(r.detNorm, 0);
        EXPECT_EQ(r.verdict, Conditioning::Singular);
    }
    EXPECT_EQ(ConclusionText(Conditioning::Ok), "Conclusão: Sistema não é mal condicionado. Sistema Ok.");
}

TEST(RefinementIteration, ExactSystemEndsAfterIterationOne)
{
    Unwatched none;
    std::vector<Extended> x;
    // Iteration 1 starts from an empty x and fills it. The solution 1, 2 meets both rows exactly
    // (1 + 4 = 5, 3 + 8 = 11), so residual and increment are zero.
    RefinementStep s = RefinementIteration(M(2, {1, 2, 3, 4}), {5, 11}, x, 1, none);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.x, (std::vector<Extended>{1, 2}));
    EXPECT_EQ(s.d, (std::vector<Extended>{0, 0}));
    EXPECT_EQ(s.r, (std::vector<Extended>{0, 0}));
    EXPECT_EQ(s.sumX, 3);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(x, (std::vector<Extended>{1, 2}));
}

TEST(RefinementIteration, LaterIterationsAddTheIncrementOfTheResidual)
{
    Unwatched none;
    // A solution that leaves a residual: thirds do not come out exact.
    const Matrix a = M(3, {3, 1, 1, 1, 3, 1, 1, 1, 3});
    const std::vector<Extended> b{1, 0, 0};
    std::vector<Extended> x{0.3L, -0.1L, -0.1L};  // as kept from an earlier iteration
    const std::vector<Extended> before = x;
    // The residual of the kept x is 0.3, 0.1, 0.1, and solving for it gives an increment of about
    // 0.1, 0, 0, which takes x[0] from 0.3 to 0.4.
    RefinementStep s = RefinementIteration(a, b, x, 2, none);
    ASSERT_TRUE(s.ok);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(x[i], before[i] + s.d[i]);
    EXPECT_NEAR(static_cast<double>(x[0]), 0.4, 1e-17);
    EXPECT_NEAR(static_cast<double>(x[1]), -0.1, 1e-17);
    EXPECT_NE(s.sumD, 0);
}

TEST(RefinementIteration, SingularLeavesTheSolutionAlone)
{
    Unwatched none;
    std::vector<Extended> x{7, 8};
    // The second row is twice the first, so the factorisation fails; x is both input and output,
    // and the caller's values must survive that.
    RefinementStep s = RefinementIteration(M(2, {1, 2, 2, 4}), {1, 1}, x, 2, none);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(x, (std::vector<Extended>{7, 8}));
}
