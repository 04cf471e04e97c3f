#include "methods/roots/NewtonRaphsonSystem.h"
#include "numeric/ExtendedMath.h"
#include <gtest/gtest.h>
#include <cmath>

using ExtendedMath::Cos;
using ExtendedMath::Exp;
using ExtendedMath::Ln;
using ExtendedMath::Sin;

namespace {

// The window's default system in x, y, z with its Jacobian.
Extended F(const std::vector<Extended>& v, int i)
{
    const Extended x = v[0], y = v[1], z = v[2];
    switch (i) {
    case 0: return Sin(x) + Cos(y) + Exp(z) - 40.5782L;
    case 1: return x * x + y * y * y + 2 * z * z - 44.445L;
    default: return 1 / x + Ln(y) + 5 * z - 20.2496L;
    }
}
Extended J(const std::vector<Extended>& v, int i, int j)
{
    const Extended x = v[0], y = v[1], z = v[2];
    const Extended rows[3][3] = {{Cos(x), -Sin(y), Exp(z)}, {2 * x, 3 * y * y, 4 * z}, {-1 / (x * x), 1 / y, 5}};
    return rows[i][j];
}

TEST(NewtonRaphsonSystem, DefaultSystemConvergesAtIterationFive)
{
    NewtonRaphsonRun run;
    run.Reset(3);
    run.XInicial = {1, 2, 3};
    const Extended* on = run.XAtual.data();
    int m = 0;
    do {
        m = run.BeginIteration();
        ASSERT_TRUE(run.Step([&](int i) { return F(run.XAtual, i); },
                             [&](int i, int j) { return J(run.XAtual, i, j); }));
    } while (!run.TestConvergence(0.0001L) && m < 50);
    EXPECT_EQ(m, 5);
    EXPECT_TRUE(run.Convergiu());
    EXPECT_EQ(run.XAtual.data(), on);  // the bindings stay valid
    EXPECT_NEAR(static_cast<double>(run.XNovo[0]), 1.20003, 1e-5);
    EXPECT_NEAR(static_cast<double>(run.XNovo[1]), 2.499996, 1e-6);
    EXPECT_NEAR(static_cast<double>(run.XNovo[2]), 3.6999997, 1e-7);
    // A restart begins again from the start values.
    run.Restart();
    EXPECT_EQ(run.BeginIteration(), 1);
    EXPECT_EQ(run.XAtual, (std::vector<Extended>{1, 2, 3}));
}

TEST(NewtonRaphsonSystem, SingularJacobianAndPrecisionSign)
{
    NewtonRaphsonRun run;
    run.Reset(2);
    run.XInicial = {1, 1};
    run.BeginIteration();
    // An all-zero row of the Jacobian.
    EXPECT_FALSE(run.Step([&](int i) { return run.XAtual[size_t(i)] - 2; },
                          [](int i, int j) { return i == 0 ? Extended(0) : Extended(j == 1); }));
    EXPECT_EQ(run.XNovo, (std::vector<Extended>{0, 0}));
    // A linear system: one step to its solution, the second reproduces it,
    // so even precision 0 converges; a negative precision is its magnitude.
    auto f = [&](int i) { return i == 0 ? run.XAtual[0] + run.XAtual[1] - 3 : run.XAtual[0] - run.XAtual[1] + 1; };
    auto d = [](int i, int j) { return i == 0 ? Extended(1) : Extended(j == 0 ? 1 : -1); };
    run.Restart();
    run.BeginIteration();
    ASSERT_TRUE(run.Step(f, d));
    EXPECT_FALSE(run.TestConvergence(-0.5L));
    run.BeginIteration();
    ASSERT_TRUE(run.Step(f, d));
    EXPECT_TRUE(run.TestConvergence(0));
    EXPECT_EQ(run.XNovo, (std::vector<Extended>{1, 2}));
}

} // namespace
