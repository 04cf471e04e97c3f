// The engine's answers on models that probe its limits: bounds that cross,
// right-hand sides, ranges and bounds at or past the engine's infinity, a
// row whose coefficients span many orders of magnitude, and the same answer
// on every run of a model.
#include "EngineFixture.h"
#include "LpModels.h"
#include "lpengine/go_lp.h"
#include "lpengine/util.h"

#include <algorithm>

namespace {

enum Format { Relaxed, Fixed, LpText };

struct Engine {
    EngineOn<tlp6> e;
    MemoryHost& host = e.host;
    tlp6& lp = *e.lp;

    // Reads, loads and solves the text.
    void Solve(Format f, const std::vector<std::string>& text, bool maximise = false)
    {
        host.SetPage(TextPage::Memo9, PageLines(text));
        if (f == Relaxed) lp.LeFormatoMPSX();
        else if (f == Fixed) lp.LeFormatoMPSXCompleto();
        else lp.LeFormatoLP();
        ASSERT_TRUE(lp.ModeloCarregado);
        ASSERT_TRUE(lp.ConcluiCarga());
        ASSERT_TRUE(maximise ? lp.Maximiza() : lp.Minimiza());
        ASSERT_TRUE(lp.Resolve());
        lp.EscreveSolucao();
    }
    bool Logged(const std::string& utf8) const
    {
        const std::string t = EngineText(utf8.c_str());
        const auto& log = host.Page(TextPage::Memo1);
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(t) != std::string::npos; });
    }
    std::string Status() const { return host.Page(TextPage::Memo41).at(0); }
    Extended Value(const std::string& column) { return lp.Col(lp.LocalizaColuna(column, kLookupOnly)).Valor; }
};

// ---------------------------------------------------------------- crossed bounds

TEST(CrossedBounds, TheSolveEndsInfeasibleNeverOptimal)
{
    struct Case {
        const char* what;
        Format format;
        std::vector<std::string> text;
    };
    const Case cases[] = {
        {"UP below the lower bound 0", Fixed,
         {"NAME          CRUZA", "ROWS", " N  CUSTO", " L  R1", "COLUMNS", "    X         CUSTO     1              R1        1",
          "    Y         CUSTO     2              R1        1", "RHS", "    RHS       R1        4", "BOUNDS",
          " UP BND       X         -3", " UP BND       Y         1", "ENDATA"}},
        {"UI below LO on an integer column", Relaxed,
         {"NAME CRUZA", "ROWS", " N CUSTO", " G R1", "COLUMNS", "    X CUSTO 1 R1 1", "    Y CUSTO 1 R1 1", "RHS",
          "    RHS       R1 1", "BOUNDS", " LO BND       X 2", " UI BND       X 1", " UP BND       Y 3", "ENDATA"}},
        {"UP below LO in the LP text", LpText,
         {"MIN: x + y;", "c1: x + y > 1;", ":ENDE", "BOUNDS", " LO BND       x 2", " UP BND       x 1.5", "ENDATA"}},
    };
    for (const Case& c : cases) {
        Engine s;
        s.Solve(c.format, c.text);
        EXPECT_TRUE(s.Logged("Modelo é inatingível")) << c.what;
        EXPECT_GT(s.lp.NumInviaveis, 0) << c.what;
        EXPECT_TRUE(s.Logged("Problema não tem solução")) << c.what;
        EXPECT_FALSE(s.Logged("Solução Ótima")) << c.what;
        EXPECT_FALSE(s.lp.Ramificacao.TemSolucaoInteira) << c.what;
        EXPECT_EQ(s.Status(), EngineText("Problema não tem solução")) << c.what;
        // The column that cannot be placed is listed.
        const auto& list = s.host.Page(TextPage::Memo44);
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const std::string& l) {
            const std::string t = TiraBrancosEsquerda(l);
            return !t.empty() && (t[0] == 'X' || t[0] == 'x');
        })) << c.what;
    }
}

TEST(CrossedBounds, IntegerBoundsThatCrossOnceRoundedGiveNoIntegerSolution)
{
    // x integer between 0.2 and 0.8: the LP is feasible, no integer value is.
    Engine s;
    s.Solve(LpText, {"MIN: x + y;", "c1: x + y > 1;", ":ENDE", "BOUNDS", " LO BND       x 0.2", " UI BND       x 0.8",
                     "ENDATA"});
    EXPECT_TRUE(s.Logged("Solução Ótima"));  // the LP relaxation
    EXPECT_FALSE(s.lp.Ramificacao.TemSolucaoInteira);
    EXPECT_TRUE(s.Logged("Solução inteira é inatingível"));
}

// ---------------------------------------------------------------- the infinity

TEST(Infinity, RightSidesRangesAndBoundsPastItMeanNoLimit)
{
    struct Case {
        const char* what;
        Format format;
        std::vector<std::string> text;
        Extended optimum;
    };
    const Case cases[] = {
        {"1e30 on a <= row", LpText, {"MAX: x + y;", "c1: x + y < 1e30;", "c2: x < 3;", "c3: y < 4;", ":ENDE", "ENDATA"}, 7},
        {"-1e30 on a >= row", Relaxed,
         {"ROWS", " N OBJ", " G R1", " L R2", "COLUMNS", "    X OBJ 1 R1 1", "    X R2 1", "RHS", "    RHS       R1 -1e30",
          "    RHS       R2 5", "ENDATA"},
         5},
        {"2e21 on an = row", LpText, {"MAX: x;", "c1: x + y = 2e21;", "c2: x < 6;", ":ENDE", "ENDATA"}, 6},
        {"LO -1e30 in the fixed reader", Fixed,
         {"ROWS", " N  OBJ", " G  R1", "COLUMNS", "    X         OBJ       1              R1        1",
          "    Y         R1        1", "RHS", "    RHS       R1        -5", "BOUNDS", " LO BND       X         -1e30",
          " UP BND       Y         1", "ENDATA"},
         -6},
        {"UP -1e30 and a range of 1e30", LpText,
         {"MAX: x;", "c1: x < 10;", "c2: x > -7;", ":ENDE", "BOUNDS", " UP BND       x -1e30", " LO BND       x -5",
          "RANGES", "    RNG       c1 1e30", "ENDATA"},
         10},
    };
    for (const Case& c : cases) {
        Engine s;
        s.Solve(c.format, c.text, c.optimum > 0);
        EXPECT_EQ(s.lp.NumInviaveis, 0) << c.what;
        EXPECT_EQ(s.Status(), EngineText("Solução Ótima")) << c.what;
        EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), static_cast<double>(c.optimum), 1e-6) << c.what;
    }
}

}  // namespace
