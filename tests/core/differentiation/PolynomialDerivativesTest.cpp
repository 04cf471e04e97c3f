// The Lagrange and divided-difference polynomials of a table with any
// spacing: values, derivatives of every order by repeating the first one on
// the values at the abscissas, the refused abscissas and the text of a
// power form.
#include "methods/differentiation/PolynomialDerivatives.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

tvet Um(std::vector<Extended> v)
{
    v.insert(v.begin(), 0);
    return v;
}

TEST(Lagrange, SquaresAtThreeGiveTheirValueAndDerivatives)
{
    const tvet X = Um({0, 1, 2});
    tvet Y = Um({0, 1, 4});
    EXPECT_EQ(LagrangeValue(3, X, Y, 3), 9);
    const Extended esperado[] = {6, 2, 0, 0, 0};
    tvet T(4, 0);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_NEAR(static_cast<double>(formulad(3, X, 3, Y)), static_cast<double>(esperado[r - 1]), 1e-15) << r;
        Calderiv(3, X, Y, T);
        Y = T;
    }
    // At a table abscissa the value is the ordinate and the derivative finite.
    const tvet Y2 = Um({0, 1, 4});
    EXPECT_EQ(LagrangeValue(3, X, Y2, 1), 1);
    EXPECT_EQ(formulad(3, X, 1, Y2), 2);
}

TEST(Lagrange, RepeatedAbscissasNameTheLastPair)
{
    EXPECT_EQ(LastEqualAbscissas(3, Um({1, 2, 1})), std::make_pair(1, 3));
    EXPECT_EQ(LastEqualAbscissas(3, Um({5, 5, 5})), std::make_pair(2, 3));
    EXPECT_EQ(LastEqualAbscissas(3, Um({0, 1, 2})), std::make_pair(0, 0));
}

TEST(Lagrange, PowerFormTexts)
{
    struct Case {
        std::vector<Extended> a;
        const char* texto;
    };
    const Case cases[] = {
        {{0, 0, 1}, "X^2"},
        {{1, 0, -1}, "1  -1*X^2"},
        {{0, 2, 0}, "2*X"},
        {{2, 0, 0}, "2"},
        {{0, 0, 0}, ""},
        {{1.5L, -2, 0.5L}, "1,5  -2*X  +0,5*X^2"},
        {{0, 1, 1}, "X  +X^2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextoPolinomio("P: ", static_cast<int>(c.a.size()), Um(c.a)), std::string("P: ") + c.texto);
}

tmat Tabela(const std::vector<Extended>& x, const std::vector<Extended>& y)
{
    const int n = static_cast<int>(x.size());
    tmat T(static_cast<size_t>(n), tvet(static_cast<size_t>(n) + 1, 0));
    for (int r = 0; r < n; ++r) {
        T[r][0] = x[r];
        T[r][1] = y[r];
    }
    TabelaDifDivididas(T, n);
    return T;
}

// The derivatives of orders 1..K at u, as the window forms them.
std::vector<Extended> Derivadas(tmat T, int n, int b, int m, Extended u, int K)
{
    std::vector<Extended> r;
    for (int s = 1; s <= K; ++s) {
        r.push_back(DerivadaNewton(T, b, m, u));
        if (s == K) break;
        tvet D(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p) D[p] = DerivadaNewton(T, b, m, T[p][0]);
        for (int p = 0; p < n; ++p) T[p][1] = D[p];
        TabelaDifDivididas(T, n);
    }
    return r;
}

TEST(DividedDifferences, TableValueAndDerivativesOfSquares)
{
    const tmat T = Tabela({0, 1, 2}, {0, 1, 4});
    EXPECT_EQ(T[0][2], 1);
    EXPECT_EQ(T[1][2], 3);
    EXPECT_EQ(T[0][3], 1);
    EXPECT_EQ(T[1][3], 0);
    EXPECT_EQ(NewtonValue(T, 1, 2, 3), 9);
    EXPECT_EQ(Derivadas(T, 3, 1, 2, 3, 3), (std::vector<Extended>{6, 2, 0}));
    // From the second of four points: the same polynomial.
    const tmat T4 = Tabela({0, 1, 2, 3}, {0, 1, 4, 9});
    EXPECT_EQ(NewtonValue(T4, 2, 2, 3), 9);
    EXPECT_EQ(Derivadas(T4, 4, 2, 2, 3, 3), (std::vector<Extended>{6, 2, 0}));
    // The base at the last point: its ordinate and zero derivatives, no
    // point past the table read.
    EXPECT_EQ(NewtonValue(T, 3, 0, 7), 4);
    EXPECT_EQ(Derivadas(T, 3, 3, 0, 7, 2), (std::vector<Extended>{0, 0}));
}

TEST(DividedDifferences, AbscissasThatDoNotIncrease)
{
    EXPECT_EQ(LastUnorderedAbscissas(3, Tabela({0, 2, 1}, {0, 0, 0})), std::make_pair(2, 3));
    EXPECT_EQ(LastUnorderedAbscissas(3, Tabela({3, 2, 1}, {0, 0, 0})), std::make_pair(2, 3));
    EXPECT_EQ(LastUnorderedAbscissas(3, Tabela({0, 1, 2}, {0, 0, 0})), std::make_pair(0, 0));
}

TEST(DividedDifferences, EqualAbscissasDivideByZero)
{
    tmat T(2, tvet(3, 0));
    T[0][0] = T[1][0] = 1;
    T[0][1] = 1;
    T[1][1] = 2;
    EXPECT_THROW(TabelaDifDivididas(T, 2), EZeroDivide);
}

}  // namespace
