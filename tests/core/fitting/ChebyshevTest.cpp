#include "methods/fitting/Chebyshev.h"
#include "numeric/ExtendedMath.h"
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace fitting;
using V = std::vector<Extended>;

namespace {

class Chebyshev : public ::testing::Test {
protected:
    void SetUp() override { RestoreDefaultFormat(); }
};

// The whole chain on f over [A, B] for degree n: the power coefficients.
V Polynomial(const std::function<Extended(Extended)>& f, int64_t n, Extended A, Extended B)
{
    V c, d;
    AjusteChebyshev(c, n + 1, A, B, f);
    ChebParaPolinomio(c, d, n + 1);
    DeslocaPolinomio(d, n + 1, A, B);
    return d;
}

Extended Horner(const V& d, Extended x)
{
    Extended v = 0;
    for (std::size_t i = d.size() - 1; i >= 1; --i) v = v * x + d[i];
    return v;
}

}  // namespace

TEST_F(Chebyshev, PolynomialsOfTheirDegreeComeBack)
{
    // A polynomial of degree at most n is its own Chebyshev approximation.
    struct Case {
        int64_t n;
        Extended A, B;
        V power;  // coefficients of x^0, x^1, ...
    };
    const Case cases[] = {
        {1, -1, 1, {0, 1}},
        {2, 0, 2, {1, -3, 0.5L}},
        {3, -1.5L, 4, {2, 0, -1, 0.25L}},
        {5, 1, 3, {1, 2, 3, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        const V d = Polynomial(
            [&](Extended x) {
                Extended v = 0;
                for (std::size_t i = k.power.size(); i-- > 0;) v = v * x + k.power[i];
                return v;
            },
            k.n, k.A, k.B);
        ASSERT_EQ(d.size(), static_cast<std::size_t>(k.n) + 2);
        for (std::size_t i = 0; i < k.power.size(); ++i)
            EXPECT_NEAR(static_cast<double>(d[i + 1]), static_cast<double>(k.power[i]), 1e-12) << k.n << " x^" << i;
    }
}

TEST_F(Chebyshev, DegreeZeroTakesTheMidpointAndTheSeriesConverges)
{
    // One node, at (A + B)/2.
    Extended seenOne = 0;
    const V d0 = Polynomial([&](Extended x) { seenOne = x; return x * x; }, 0, -1.57L, 2);
    EXPECT_NEAR(static_cast<double>(seenOne), 0.215, 1e-15);
    EXPECT_NEAR(static_cast<double>(d0[1]), 0.215 * 0.215, 1e-15);
    // The nodes run from near B to near A.
    std::vector<Extended> nodes;
    V c;
    AjusteChebyshev(c, 4, 0, 1, [&](Extended x) { nodes.push_back(x); return x; });
    ASSERT_EQ(nodes.size(), 4u);
    for (std::size_t k = 1; k < nodes.size(); ++k) EXPECT_LT(nodes[k], nodes[k - 1]);
    // Degree 10 on cos approximates it closely across the interval.
    const V d = Polynomial([](Extended x) { return ExtendedMath::Cos(x); }, 10, -1.57L, 2);
    for (Extended x = -1.57L; x <= 2; x += 0.25L)
        EXPECT_NEAR(static_cast<double>(Horner(d, x)), static_cast<double>(ExtendedMath::Cos(x)), 1e-7) << x;
}

TEST_F(Chebyshev, FaultsAndStops)
{
    V d = {0, 1, 2};
    EXPECT_THROW(DeslocaPolinomio(d, 2, 1, 1), EZeroDivide);
    // The pump runs after every node (a value may search many sentences),
    // then every 1024 terms; a stop ends the run.
    int bombs = 0;
    V c;
    RunCallbacks counter([&](long long) { ++bombs; }, {});
    AjusteChebyshev(c, 100, -1, 1, [](Extended x) { return x; }, counter);
    EXPECT_EQ(bombs, 100 + 100 * 100 / 1024);
    bombs = 0;
    RunCallbacks stopper([&](long long) { ++bombs; }, [&] { return bombs == 3; });
    EXPECT_THROW(AjusteChebyshev(c, 2000, -1, 1, [](Extended x) { return x; }, stopper), RunStopped);
    EXPECT_EQ(bombs, 3);
    // The search for a sentence pumps after every 65536 sentences it passes.
    bombs = 0;
    std::vector<Sentence> many(200'000, Sentence{0, "0", 0, 1});
    many.back() = {1, "1", 5, 6};
    EXPECT_THROW(SentenceOf(many, 4, stopper), RunStopped);
    EXPECT_EQ(bombs, 3);
}

TEST_F(Chebyshev, SentenceChoice)
{
    std::vector<Sentence> s(2);
    s[0] = {0, "COS(X)", -1.57L, 0};
    s[1] = {1, "EXP(X)", 0, 2};
    // A shared limit belongs to the earlier sentence; outside, the nearest end.
    EXPECT_EQ(SentenceOf(s, 0), 0u);
    EXPECT_EQ(SentenceOf(s, -2), 0u);
    EXPECT_EQ(SentenceOf(s, 3), 1u);
    EXPECT_EQ(SentenceOf(s, 1), 1u);
    // A gap goes to the first sentence.
    s[0].LimiteInferior = 0;
    s[0].LimiteSuperior = 1;
    s[1].LimiteInferior = 2;
    s[1].LimiteSuperior = 3;
    EXPECT_EQ(SentenceOf(s, 1.5L), 0u);
    EXPECT_EQ(SentenceOf(s, 5), 1u);
    EXPECT_EQ(SentenceOf(std::vector<Sentence>(1), 99), 0u);
    // The chosen sentence's formula is evaluated at x.
    const auto evaluate = [](int index, Extended x) { return index == 0 ? -x : 10 * x; };
    EXPECT_EQ(FuncaoSentencas(s, 0.5L, evaluate), -0.5L);
    EXPECT_EQ(FuncaoSentencas(s, 2.5L, evaluate), 25);
}

TEST_F(Chebyshev, PolynomialText)
{
    auto F = [](Extended v) { return FormataNumero(v); };
    EXPECT_EQ(MontaTextoPolinomio({0, 1, -0.5L, 0, 2.5L}, 4, F), "O polinômio de Chebyshev é : 1  -0,5*X  +2,5*X^3");
    EXPECT_EQ(MontaTextoPolinomio({0, 0, 1, 1}, 3, F), "O polinômio de Chebyshev é : X  +X^2");
    EXPECT_EQ(MontaTextoPolinomio({0, 0, 0}, 2, F), "O polinômio de Chebyshev é : ");
    EXPECT_EQ(MontaTextoPolinomio({0, -2}, 1, F), "O polinômio de Chebyshev é : -2");
}

TEST_F(Chebyshev, SentenceLimitChecks)
{
    struct Case {
        int64_t m;
        std::vector<TextLimits> rows;
        const char* message;
    };
    const Case cases[] = {
        {0, {}, "Número de Sentenças deve ser maior ou igual a 1."},
        {2, {{"0", "1"}, {"1", "2"}}, ""},
        {2, {{"0", "1"}, {"1,0000005", "2"}}, ""},
        {2, {{"0", "1"}, {"1,1", "2"}}, "Limite Inferior da linha 2 deve ser igual ao limite superior da sentença anterior."},
        {2, {{"0", "1"}, {" ", "2"}}, "Número inválido do limite inferior na sentença: 2."},
        {2, {{"0", "x"}, {"1", "2"}}, "Número inválido do limite superior na sentença: 1."},
        {2, {{"0", "1"}, {"1", "0,5"}}, "Limite Inferior maior que o limite superior na sentença: 2."},
        // Equal limits pass their own row; the next row then fails.
        {2, {{"0", "0"}, {"0", "2"}}, "Limite Inferior da linha 2 deve ser maior ao limite inferior da sentença anterior."},
        {2, {{"0", "1,5"}, {"1,5", "1,5"}}, "Limite Superior da linha 2 deve ser maior ao limite superior da sentença anterior."},
        {2, {{"0,5", "1"}, {"1", "2"}}, "Limite Inferior da linha primeira linha deve ser igual ao limite inferior(A)."},
        {2, {{"0", "1"}, {"1", "3"}}, "Limite Superior da linha última linha deve ser igual ao limite superior(B)."},
        // Rows the grid does not have read as empty cells.
        {3, {{"0", "1"}, {"1", "2"}}, "Número inválido do limite inferior na sentença: 3."},
    };
    for (const Case& k : cases) EXPECT_EQ(CheckSentences(k.m, k.rows, 0, 2), k.message) << k.m;
}
