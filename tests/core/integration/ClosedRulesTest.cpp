// Choice, weights and sums of the composite closed rules.
#include "methods/integration/ClosedRules.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Pesos(TRegraFechada r, int64_t N)
{
    SomaRegraFechada s(r, N);
    std::string t;
    for (int64_t k = 1; k <= N; ++k) t += (k > 1 ? " " : "") + std::to_string(s.Peso(k));
    return t;
}

struct Caso {
    TCaixasRegraFechada caixas;
    int64_t N;
    TRegraFechada regra;
    const char* pesos;
};

TEST(RegraFechada, ChoosesInOrderAndListsTheWeights)
{
    const TCaixasRegraFechada padrao{};
    const TCaixasRegraFechada boole{true, true, true, true};
    const TCaixasRegraFechada semTrapezio{false, false, false, false};
    const Caso casos[] = {
        {padrao, 3, TRegraFechada::Simpson1, "1 4 1"},
        {padrao, 4, TRegraFechada::Simpson2, "1 3 3 1"},
        {padrao, 5, TRegraFechada::Simpson1, "1 4 2 4 1"},
        {padrao, 6, TRegraFechada::Trapezios, "1 2 2 2 2 1"},
        {padrao, 7, TRegraFechada::Simpson2, "1 3 3 2 3 3 1"},
        {boole, 5, TRegraFechada::Boole, "7 32 12 32 7"},
        {boole, 13, TRegraFechada::Boole, "7 32 12 32 14 32 12 32 14 32 12 32 7"},
        {semTrapezio, 6, TRegraFechada::Combinada, "1 3 3 2 4 1"},
        {semTrapezio, 8, TRegraFechada::Combinada, "1 3 3 2 4 2 4 1"},
        {semTrapezio, 4, TRegraFechada::Simpson2, "1 3 3 1"},
    };
    for (const Caso& c : casos) {
        TCaixasRegraFechada caixas = c.caixas;
        const TRegraFechada r = EscolheRegraFechada(c.N, caixas);
        EXPECT_EQ(r, c.regra) << c.N;
        EXPECT_EQ(Pesos(r, c.N), c.pesos) << c.N;
    }
}

TEST(RegraFechada, PreparesTheBoxes)
{
    TCaixasRegraFechada dois{false, false, false, false};
    EXPECT_EQ(EscolheRegraFechada(2, dois), TRegraFechada::Trapezios);
    EXPECT_TRUE(dois.Trapezio);

    TCaixasRegraFechada seis{false, false, false, true};
    EscolheRegraFechada(6, seis);
    EXPECT_TRUE(seis.Simpson1);
    EXPECT_TRUE(seis.Simpson2);
    EXPECT_FALSE(seis.Boole);

    // N - 1 a multiple of 4 with every box unticked: nothing steps in.
    TCaixasRegraFechada nada{false, false, false, false};
    EXPECT_EQ(EscolheRegraFechada(5, nada), TRegraFechada::Nenhuma);
    EXPECT_FALSE(nada.Simpson1);
}

TEST(RegraFechada, JunctionOfTheCombinedRule)
{
    for (int64_t N : {6, 12, 18}) EXPECT_EQ(JuncaoCombinada(N), N - 2) << N;
    for (int64_t N : {8, 14, 20}) EXPECT_EQ(JuncaoCombinada(N), N - 4) << N;
}

TEST(RegraFechada, AllValuesOneGiveTheLengthAndTheWeightSum)
{
    const Extended h = 0.5L;
    struct {
        TRegraFechada r;
        int64_t N;
        Extended S;
    } casos[] = {
        {TRegraFechada::Trapezios, 2, 2}, {TRegraFechada::Simpson1, 5, 12}, {TRegraFechada::Simpson2, 7, 16},
        {TRegraFechada::Boole, 5, 90},    {TRegraFechada::Combinada, 6, 14},
    };
    for (const auto& c : casos) {
        std::vector<Extended> y(static_cast<size_t>(c.N), 1);
        TResultadoFechada r = IntegraTabelaFechada(c.r, c.N, h, y.data());
        EXPECT_EQ(r.S, c.S);
        EXPECT_NEAR(static_cast<double>(r.I), static_cast<double>((c.N - 1) * h), 1e-15);
    }
    std::vector<Extended> y(6, 1);
    TResultadoFechada r = IntegraTabelaFechada(TRegraFechada::Combinada, 6, 1, y.data());
    EXPECT_EQ(r.S1, 8);
    EXPECT_EQ(r.S2, 6);
    EXPECT_EQ(r.I, 5);
}

class Recorder : public PontosRegraFechada {
public:
    std::vector<Extended> x, y;
    std::vector<int> pesos;
    void Inicio(int64_t, Extended xv) override { x.push_back(xv); }
    void Fim(int64_t, Extended yv, int peso) override
    {
        y.push_back(yv);
        pesos.push_back(peso);
    }
};

TEST(RegraFechada, FunctionRunOfTheWorkedExample)
{
    auto f = [](Extended x) { return x * x + 2; };
    TCaixasRegraFechada caixas;
    const TRegraFechada regra = EscolheRegraFechada(5, caixas);
    Recorder rec;
    TResultadoFechada r = IntegraRegraFechada(regra, 5, 0, 0.25L, 1, f, rec);
    EXPECT_EQ(rec.x, (std::vector<Extended>{0, 0.25L, 0.5L, 0.75L, 1}));
    EXPECT_EQ(rec.y, (std::vector<Extended>{2, 2.0625L, 2.25L, 2.5625L, 3}));
    EXPECT_EQ(rec.pesos, (std::vector<int>{1, 4, 2, 4, 1}));
    EXPECT_EQ(r.S, 28);
    EXPECT_EQ(r.I, 0.25L * 28 / 3);
}

TEST(RegraFechada, SecondRuleEvaluatesItsLastPointAtTheEndExactly)
{
    std::vector<Extended> vistos;
    auto f = [&](Extended x) { vistos.push_back(x); return x; };
    Recorder rec;
    const Extended xf = 0.7L;
    const Extended h = xf / 3;
    IntegraRegraFechada(TRegraFechada::Simpson2, 4, 0, h, xf, f, rec);
    EXPECT_EQ(vistos.back(), xf);
    EXPECT_EQ(rec.x.back(), 3 * h);  // the listed abscissa before the end is put in
}

TEST(RegraFechada, DescendingPointsGiveTheNegativeIntegral)
{
    const Extended y[] = {1, 4, 9, 16, 25};
    const Extended yr[] = {25, 16, 9, 4, 1};
    for (TRegraFechada r : {TRegraFechada::Trapezios, TRegraFechada::Simpson1, TRegraFechada::Boole}) {
        EXPECT_EQ(IntegraTabelaFechada(r, 5, -0.5L, yr).I, -IntegraTabelaFechada(r, 5, 0.5L, y).I);
    }
}

TEST(RegraFechada, StopEndsTheRunAfterThePoint)
{
    auto f = [](Extended x) { return x; };
    Recorder rec;
    RunCallbacks run({}, [&] { return rec.y.size() == 3; });
    EXPECT_THROW(IntegraRegraFechada(TRegraFechada::Trapezios, 10, 0, 1, 9, f, rec, run), RunStopped);
    EXPECT_EQ(rec.y.size(), 3u);
}

TEST(RegraFechada, PumpsAfterEvery128thPointWithItsCount)
{
    auto f = [](Extended x) { return x; };
    Recorder rec;
    std::vector<long long> bombas;
    RunCallbacks run([&](long long k) { bombas.push_back(k); }, {});
    IntegraRegraFechada(TRegraFechada::Trapezios, 300, 0, 1, 299, f, rec, run);
    EXPECT_EQ(bombas, (std::vector<long long>{127, 255}));
}

TEST(RegraFechada, OverflowingSumFaults)
{
    const Extended y[] = {1e4932L, 1e4932L, 1e4932L};
    EXPECT_THROW(IntegraTabelaFechada(TRegraFechada::Simpson1, 3, 1, y), EOverflow);
}

}  // namespace
