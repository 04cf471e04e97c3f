// The operator series on difference tables: the derivatives of x² and x³ by
// the forward, backward and central series, the power limit, the empty
// sums at the ends, a fault that keeps the lower orders, and the central
// coefficients a window stores.
#include "methods/differentiation/OperatorSeries.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

tvet Table(Extended (*f)(Extended), int N, Extended x0 = 0, Extended h = 1)
{
    tvet y(static_cast<size_t>(N) + 1, 0);
    for (int p = 1; p <= N; ++p) y[static_cast<size_t>(p)] = f(x0 + (p - 1) * h);
    return y;
}
Extended Square(Extended x) { return x * x; }
Extended Cube(Extended x) { return x * x * x; }

const CentralCoefficientTable& Central()
{
    static CentralCoefficientTable t = [] {
        CentralCoefficientTable c;
        c.DefineNCoeficientes(1001);
        c.CarregaCoeficientesCentrais();
        return c;
    }();
    return t;
}

enum class S { F, B, C };

std::vector<Extended> Derivatives(S series, int64_t K, const tvet& y, int N, int I, Extended h, int T = 1 << 30)
{
    const DifferenceTables t = BuildDifferenceTables(y, N, T);
    std::vector<Extended> out;
    auto line = [&](int k, Extended v) {
        EXPECT_EQ(k, static_cast<int>(out.size()) + 1);
        out.push_back(v);
    };
    switch (series) {
    case S::F: formulada(K, N, I, h, t.Ascending, line); break;
    case S::B: formuladd(K, N, I, h, t.Descending, line); break;
    case S::C: formuladc(K, N, I, h, t.Central, Central(), line); break;
    }
    return out;
}

TEST(OperatorSeries, DerivativesOfSquaresAndCubesAtEveryKindOfPoint)
{
    struct Case {
        S series;
        Extended (*f)(Extended);
        int I;
        std::vector<Extended> expected;
    };
    const Case cases[] = {
        {S::F, Square, 1, {0, 2, 0}}, {S::B, Square, 5, {8, 2, 0}}, {S::C, Square, 3, {4, 2, 0}},
        {S::F, Cube, 1, {0, 0, 6}},   {S::B, Cube, 5, {48, 24, 6}}, {S::C, Cube, 3, {12, 12, 6}},
        {S::F, Cube, 2, {3, 6, 6}},   {S::B, Cube, 4, {27, 18, 6}},
        // Empty sums: the forward series at the last point, the backward one
        // at the first, the central one at an end.
        {S::F, Cube, 5, {0, 0, 0}},   {S::B, Cube, 1, {0, 0, 0}},   {S::C, Cube, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<Extended> got = Derivatives(c.series, 3, Table(c.f, 5), 5, c.I, 1);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(static_cast<double>(got[k]), static_cast<double>(c.expected[k]), 1e-15)
                << "series " << static_cast<int>(c.series) << " I " << c.I << " order " << k + 1;
    }
}

TEST(OperatorSeries, StepDividesOncePerOrderAndOrdersAboveTheDataGiveZero)
{
    // x³ at 0, 0.5, 1, 1.5, 2: at x = 1 the central series is exact.
    const std::vector<Extended> c = Derivatives(S::C, 6, Table(Cube, 5, 0, 0.5L), 5, 3, 0.5L);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_NEAR(static_cast<double>(c[0]), 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(c[1]), 6, 1e-15);
    EXPECT_NEAR(static_cast<double>(c[2]), 6, 1e-15);
    for (int k = 3; k < 6; ++k) EXPECT_EQ(c[k], 0) << k + 1;
    // The forward series from the second of five points has three
    // differences: the fourth order and beyond list 0.
    const std::vector<Extended> f = Derivatives(S::F, 8, Table(Cube, 5), 5, 2, 1);
    for (int k = 3; k < 8; ++k) EXPECT_EQ(f[k], 0) << k + 1;
}

TEST(OperatorSeries, PowerLimitKeepsOnlyTheFirstDifferences)
{
    const std::vector<Extended> f = Derivatives(S::F, 3, Table(Cube, 5), 5, 1, 1, 1);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], 1);  // (Y2 - Y1) / h
    EXPECT_EQ(f[1], 0);
    EXPECT_EQ(f[2], 0);
    const DifferenceTables t = BuildDifferenceTables(Table(Cube, 5), 5, 1);
    for (int p = 1; p <= 5; ++p)
        for (int j = 2; j <= 4; ++j) {
            EXPECT_EQ(t.Ascending[p][j], 0);
            EXPECT_EQ(t.Descending[p][j], 0);
            EXPECT_EQ(t.Central[p][j], 0);
        }
}

TEST(OperatorSeries, CentralTableOfCubes)
{
    const DifferenceTables t = BuildDifferenceTables(Table(Cube, 5), 5, 4);
    const tmat& C = t.Central;
    EXPECT_EQ(C[2][1], 4);
    EXPECT_EQ(C[3][1], 13);
    EXPECT_EQ(C[4][1], 28);
    EXPECT_EQ(C[2][2], 6);
    EXPECT_EQ(C[3][2], 12);
    EXPECT_EQ(C[4][2], 18);
    EXPECT_EQ(C[3][3], 6);
    EXPECT_EQ(C[3][4], 0);
    EXPECT_EQ(C[1][1], 0);
    EXPECT_EQ(t.Ascending[1][1], 1);
    EXPECT_EQ(t.Ascending[1][4], 0);
    EXPECT_EQ(t.Descending[5][1], 37);
    EXPECT_EQ(t.Descending[5][3], 6);
}

TEST(OperatorSeries, NoOrderListsNothingAndAZeroStepFaults)
{
    EXPECT_TRUE(Derivatives(S::F, 0, Table(Cube, 5), 5, 1, 1).empty());
    EXPECT_TRUE(Derivatives(S::C, -2, Table(Cube, 5), 5, 3, 1).empty());
    EXPECT_THROW(Derivatives(S::F, 3, Table(Cube, 5), 5, 2, 0), EZeroDivide);
    // A zero sum over a zero step is an invalid operation.
    EXPECT_THROW(Derivatives(S::F, 3, Table(Cube, 5), 5, 5, 0), EInvalidOp);
}

TEST(OperatorSeries, FaultAtOneOrderKeepsTheLowerOrders)
{
    // At x = 1 of x³ the derivatives are 3, 6, 6 times 1/h^k: with a step of
    // 1e-2000 the third order overflows.
    const DifferenceTables t = BuildDifferenceTables(Table(Cube, 5), 5, 4);
    std::vector<Extended> out;
    EXPECT_THROW(formulada(3, 5, 2, 1e-2000L, t.Ascending, [&](int, Extended v) { out.push_back(v); }),
                 EOverflow);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(static_cast<double>(out[0] * 1e-2000L), 3, 1e-12);
}

TEST(OperatorSeries, CentralCoefficientsAsStored)
{
    const CentralCoefficientTable& c = Central();
    ASSERT_EQ(c.NCoeficientes, 1001);
    ASSERT_EQ(c.CoeficientesCentrais.size(), 2u);
    ASSERT_EQ(c.CoeficientesCentrais[0].size(), 1001u);
    struct Entry {
        int row, i;
        Extended value;
    };
    const Entry first[] = {
        {0, 0, 1}, {0, 1, 0}, {0, 2, -1.0L / 6}, {1, 0, 0}, {1, 1, 1}, {1, 3, -1.0L / 12},
        {0, 4, 1.0L / 30}, {1, 5, 1.0L / 90}, {0, 6, -1.0L / 140}, {1, 7, -1.0L / 560},
        {0, 8, 1.0L / 630}, {1, 9, 1.0L / 3150}, {1, 1000, 0}, {0, 999, 0},
    };
    for (const Entry& e : first) EXPECT_EQ(c.LeCoeficiente(e.row, e.i), e.value) << e.row << "," << e.i;
    EXPECT_NEAR(static_cast<double>(c.LeCoeficiente(0, 1000) / 3.696057939874153e-303L), 1, 1e-14);
    EXPECT_NEAR(static_cast<double>(c.LeCoeficiente(1, 999) / -2.959803198251222e-305L), 1, 1e-14);
    for (int j = 0; j <= 500; ++j) {
        const Extended a = c.LeCoeficiente(0, 2 * j);
        EXPECT_TRUE(std::isnormal(a) && (a > 0) == (j % 2 == 0)) << j;
        if (j >= 1) {
            const Extended b = c.LeCoeficiente(1, 2 * j - 1);
            EXPECT_TRUE(std::isnormal(b) && (b > 0) == (j % 2 == 1)) << j;
        }
    }
    // Each holder owns its table.
    CentralCoefficientTable other;
    other.DefineNCoeficientes(1001);
    other.CarregaCoeficientesCentrais();
    other.GravaCoeficiente(0, 2, 5);
    EXPECT_EQ(c.LeCoeficiente(0, 2), -1.0L / 6);
}

}  // namespace
