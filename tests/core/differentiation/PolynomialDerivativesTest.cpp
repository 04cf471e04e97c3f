// The Lagrange and divided-difference polynomials of a table with any
// spacing: derivatives of every order by repeating the first one on the
// values at the abscissas, the power form of each derivative, the stop of a
// long calculation and its faults.
#include "methods/differentiation/PolynomialDerivatives.h"
#include "platform/Exceptions.h"
#include "support/NumberFormats.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using Vec = std::vector<Extended>;
using interpolation::DividedDifferences;

TEST(Lagrange, SquaresAtThreeGiveTheirDerivativesAndPowerForms)
{
    const Vec X{0, 1, 2};
    Vec Y{0, 1, 4};
    DenseSystem system;
    const NumberFormat standard = DefaultNumberFormat();
    EXPECT_EQ(poli("P: ", X, Y, 0, system, standard), "P: X^2");
    const Extended expected[] = {6, 2, 0, 0, 0};
    const char* shapes[] = {"D1: 2*X", "D2: 2", "D3: ", "D4: ", "D5: "};
    Vec T;
    for (int r = 1; r <= 5; ++r) {
        EXPECT_NEAR(static_cast<double>(formulad(X, 3, Y)), static_cast<double>(expected[r - 1]), 1e-15) << r;
        Calderiv(X, Y, T);
        Y = T;
        EXPECT_EQ(poli("D" + std::to_string(r) + ": ", X, Y, r, system, standard), shapes[r - 1]);
    }
    // At a table abscissa the derivative is finite (no division by x - X[j]).
    EXPECT_EQ(formulad(X, 1, Vec{0, 1, 4}), 2);
    EXPECT_EQ(poli("P: ", X, Vec{1, 0, -3}, 0, system, standard), "P: 1  -1*X^2");
    EXPECT_EQ(poli("P: ", X, Vec{1, 0, -3}, 0, system, PointFixedFormat(1)), "P: 1.0  -1.0*X^2");
}

TEST(Lagrange, SingularPowerSystemGivesTheFailureLine)
{
    // The powers of tiny abscissas underflow to 0: a zero pivot column.
    DenseSystem system;
    EXPECT_EQ(poli("P: ", Vec{1e-3000L, 2e-3000L, 3e-3000L}, Vec{1, 2, 3}, 0, system, DefaultNumberFormat()),
              kPolynomialFailed);
}

// The derivatives of orders 1..K at u, as the divided-difference window
// forms them: after every order but the last, the table is rebuilt on the
// derivative's values at the points.
Vec Derivadas(const Vec& x, const Vec& y, int b, int m, Extended u, int K)
{
    DividedDifferences T;
    T.Reset(x, y);
    T.Compute();
    Vec r;
    for (int s = 1; s <= K; ++s) {
        r.push_back(DerivadaNewton(T, b, m, u));
        if (s == K) break;
        Vec D(x.size());
        for (std::size_t p = 0; p < x.size(); ++p) D[p] = DerivadaNewton(T, b, m, x[p]);
        TabelaDifDivididas(T, x, D);
    }
    return r;
}

TEST(DividedDifferences, DerivativesOfSquaresFromEveryBase)
{
    struct Case {
        Vec x, y;
        int b, m;
        Extended u;
        Vec derivatives;
    };
    const Case cases[] = {
        {{0, 1, 2}, {0, 1, 4}, 1, 2, 3, {6, 2, 0}},
        // From the second of four points: the same polynomial.
        {{0, 1, 2, 3}, {0, 1, 4, 9}, 2, 2, 3, {6, 2, 0}},
        // A line through the first two points only.
        {{0, 1, 2}, {0, 1, 4}, 1, 1, 5, {1, 0}},
        // The base at the last point (degree 0): zero derivatives, and the
        // Newton terms past the table are never formed.
        {{0, 1, 2}, {0, 1, 4}, 3, 0, 7, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Derivadas(c.x, c.y, c.b, c.m, c.u, static_cast<int>(c.derivatives.size())), c.derivatives)
            << c.b << " " << c.m;
}

TEST(PolynomialDerivatives, PumpStopsTheLoopsAndFaultsReachTheCaller)
{
    int calls = 0;
    RunCallbacks stopAtThird([&](long long) { ++calls; }, [&] { return calls == 3; });
    EXPECT_THROW(formulad(Vec{0, 1, 2, 3}, 0, Vec{0, 1, 4, 9}, stopAtThird), RunStopped);
    EXPECT_EQ(calls, 3);
    DividedDifferences T;
    T.Reset(Vec{0, 1, 2, 3}, Vec{0, 1, 4, 9});
    T.Compute();
    calls = 0;
    EXPECT_THROW(DerivadaNewton(T, 1, 3, 0, stopAtThird), RunStopped);
    RunCallbacks neverStop({}, [] { return false; });
    EXPECT_EQ(DerivadaNewton(T, 1, 3, 0, neverStop), 0);
    // Products of huge differences overflow.
    EXPECT_THROW(formulad(Vec{-1e3000L, 0, 1e3000L}, 0, Vec{1, 1, 1}), EOverflow);
    // Equal abscissas in a divided-difference table divide by zero.
    EXPECT_THROW(TabelaDifDivididas(T, Vec{1, 1, 2, 3}, Vec{1, 2, 3, 4}), EZeroDivide);
}

}  // namespace
