// The engine's answers on models that probe its limits: bounds that cross,
// right-hand sides, ranges and bounds at or past the engine's infinity, a
// row whose coefficients span many orders of magnitude, fields separated by
// tabs, and the same answer on every run of a model.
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

// ---------------------------------------------------------------- accuracy

// A coefficient of 1e15 in a row of entries of 1 to 5: the inverse drops eta
// values below 1e-13 of their pivot, so the updated point may violate that
// row. The final check finds it, a fresh inverse gives the point anew, and
// a point that still fails is refined against the rows: kept when it then
// holds, reported as not found accurately otherwise, never as an optimum.
TEST(Accuracy, NoOptimumThatViolatesARowOfHugeAndSmallCoefficients)
{
    auto first = [](const char* big) {
        return std::vector<std::string>{"MIN: 5 x0 + 2 x1 + 2 x2 + 2 x3;", std::string("c0: 5 x0 + ") + big + " x2 - x3 > 3;",
                                        "c1: -3 x0 + 5 x3 = 4;", ":ENDE", "ENDATA"};
    };
    for (const char* big : {"1e10", "1e15", "1e18"}) {
        Engine s;
        s.Solve(LpText, first(big));
        // The row holds at the point reported optimal.
        EXPECT_TRUE(s.Logged("Solução Ótima")) << big;
        EXPECT_EQ(s.Status(), EngineText("Solução Ótima")) << big;
        const Extended row = 5 * s.Value("x0") + std::stold(big) * s.Value("x2") - s.Value("x3");
        EXPECT_GE(row, 3 - 1e-8L) << big;
        const Extended optimum = std::string(big) == "1e10" ? 1.6L + 7.6e-10L : 1.6L;
        EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), static_cast<double>(optimum), 1e-9) << big;
        EXPECT_FALSE(s.lp.ProblemaNumerico) << big;
    }
}

// Models whose final basis has a fresh inverse that lost the small entries
// beside a pivot of 1e15 or more, so that its point misses a row by whole
// units. Refined against the rows, a right answer is an optimum; a basis
// whose refined point holds its structural columns outside their bounds by
// amounts that are units of a row, or that a column would still improve
// once each row is measured by its largest entry, stays not found
// accurately.
TEST(Accuracy, AFreshInverseThatLostEntriesIsRefinedBeforeTheCheck)
{
    struct Value {
        const char* column;
        Extended value;
    };
    struct Case {
        const char* what;
        std::vector<std::string> text;
        const char* flagged;  // the check's "linha ..." when not found accurately
        Extended optimum;
        std::vector<Value> values;
    };
    const Case cases[] = {
        {"right answer -3", {"MIN: x0 - 3 x1;", "C1: x0 + 2 x1 = 2;", "C2: x0 - 2 x1 < -1;", "C3: 1e15 x0 + x1 > 0;", ":ENDE", "ENDATA"},
         nullptr, -3, {{"x0", 0}, {"x1", 1}}},
        // The zero coefficient of x2 in c1 is stored: x2 and x1 form a bump
        // whose etas lose the small entries beside the pivot 1e15.
        {"right answer 15", {"MIN: 5 x0 + 3 x1 + 2 x2;", "c0: 2 x0 - 3 x1 + 1e15 x2 = 7;", "c1: 2 x0 + 2 x1 + 0 x2 = 10;", ":ENDE", "ENDATA"},
         nullptr, 15, {{"x0", 0}, {"x1", 5}, {"x2", 22e-15L}}},
        // The search's last basic solution is the refined one too.
        {"right answer -6",
         {"MIN: 0 x0 - x1 - 2 x2;", "C1: 0 x0 + 0 x1 + 2 x2 = 3;", "C2: 0 x0 + x1 + 0 x2 < 3;", "C3: 1e16 x0 - 2 x1 - 2 x2 < -1;",
          ":ENDE", "ENDATA"},
         nullptr, -6, {{"x1", 3}, {"x2", 1.5L}}},
        // x1 at -7e-15 holds row C3 with x0 at 0: inside its bound x1 = 0
        // breaks C3 by 7 (the optimum is -3, at x0 = 3.5).
        {"a bound that is a unit of a row",
         {"MIN: 2 x0 + 0 x1 - 2 x2;", "C1: 0 x0 + 0 x1 + x2 = 5;", "C2: 2 x0 + 0 x1 - 2 x2 < 1;", "C3: -2 x0 + 1e15 x1 + x2 < -2;",
          ":ENDE", "ENDATA"},
         "linha C3", 0, {}},
        // The logical of C3 prices out by -3e-18 a unit, a tiny amount that
        // is 3 once C3 is divided by 1e18 (the optimum is -13, not 2).
        {"a column that still improves",
         {"MIN: -x0 + 2 x1 - 3 x2 + 0 x3;", "C1: -2 x0 - 2 x1 + x2 + 0 x3 < 3;", "C2: x0 - x1 + 0 x2 + x3 < -1;",
          "C3: 0 x0 + x1 + 1e18 x2 - 2 x3 > -2;", ":ENDE", "ENDATA"},
         "linha C3", 0, {}},
    };
    for (const Case& c : cases) {
        Engine s;
        s.Solve(LpText, c.text);
        if (c.flagged == nullptr) {
            EXPECT_EQ(s.Status(), EngineText("Solução Ótima")) << c.what;
            EXPECT_TRUE(s.Logged("Solução Ótima")) << c.what;
            EXPECT_FALSE(s.lp.ProblemaNumerico) << c.what;
            EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), static_cast<double>(c.optimum), 1e-12) << c.what;
            for (const Value& v : c.values)
                EXPECT_NEAR(static_cast<double>(s.Value(v.column)), static_cast<double>(v.value), 1e-12) << c.what << " " << v.column;
        } else {
            EXPECT_TRUE(s.Logged(std::string("Solução não achada com precisão: ") + c.flagged + " não satisfeita")) << c.what;
            EXPECT_FALSE(s.Logged("Solução Ótima")) << c.what;
            EXPECT_EQ(s.Status(), EngineText("Solução não achada com precisão")) << c.what;
            EXPECT_TRUE(s.lp.ProblemaNumerico) << c.what;  // the window says the solution is doubtful
            EXPECT_FALSE(s.Logged("NaoInt")) << c.what;   // no search from it
        }
    }
}

// Right answers of very large terms: a cost of 1e308 that takes the
// objective to -2e308, and costs of 4e400 (Extended numbers) that take it to
// -4e400. The objective row's own column has no limit, however far the
// objective goes; the answer is optimal, not doubtful.
TEST(Accuracy, RightAnswersFarBeyondTheInfinityAreNotDoubtful)
{
    struct Case {
        const char* what;
        Format format;
        std::vector<std::string> text;
        Extended optimum;
    };
    const Case cases[] = {
        {"cost 1e308", Relaxed,
         {"NAME GRANDE", "ROWS", " N COST", " G C1", "COLUMNS", "    X COST 1e308 C1 1", "    Y COST 1e308 C1 1", "RHS",
          "    RHS       C1 -2", "BOUNDS", " FR BND       X", "ENDATA"},
         -2e308L},
        {"costs of 4e400", LpText, {"MIN: 4e400 x + 4e400 y;", "c1: x + y > -1;", ":ENDE", "BOUNDS", " LO BND       x -1", "ENDATA"},
         -4e400L},
    };
    for (const Case& c : cases) {
        Engine s;
        s.Solve(c.format, c.text);
        EXPECT_FALSE(s.lp.ProblemaNumerico) << c.what;
        EXPECT_TRUE(s.lp.InaccurateAt.empty()) << c.what << ": " << s.lp.InaccurateAt;
        EXPECT_EQ(s.Status(), EngineText("Solução Ótima")) << c.what;
        EXPECT_LT(std::fabs(s.lp.ValorObjetivo / c.optimum - 1), 1e-9L) << c.what;
    }
}

// The check of a point on its own: a row of terms of 1e15 met to 2 (2e-15
// of its terms) holds, whether its slack takes the 2 or the row's residual
// does; a row missed by 1e8 (1e-7 of its terms) does not, and neither does
// a column beyond a bound, nor the slack that takes the 1e8.
TEST_F(PreparedTest, TheCheckMeasuresARowByItsTermsAndABoundByItself)
{
    Rows({{"OBJ", 'N'}, {"c1", 'L'}}, "OBJ");
    Set("c1", "x", 1e15L);
    Set("c1", "y", 1e15L);
    Set("OBJ", "x", 1);
    Set("OBJ", "y", 1);
    lp.DefineRHS("c1", 3e15L);
    Prepare();
    lp.PerturbaRHS(0);  // the right-hand sides as the model gives them
    const int32_t m = lp.RowCount();
    const int32_t slack = Index("c1"), objective = Index("OBJ");
    ASSERT_EQ(m, 2);
    ASSERT_LE(slack, m);
    ASSERT_LE(objective, m);
    Coluna& x = lp.Col(Index("x"));
    Coluna& y = lp.Col(Index("y"));
    struct Case {
        const char* what;
        Extended x, y;      // nonbasic at these values (x at its upper bound, y fixed)
        Extended residual;  // what the row keeps of its terms' excess; the slack takes the rest
        Extended xLower;
        int expected;       // 0, 1 (the row), -1 (the slack) or -2 (x)
    };
    const Extended h = 1.5L;
    const Case cases[] = {
        {"met exactly", h, h, 0, h, 0},
        {"the slack takes 2", h + 1e-15L, h + 1e-15L, 0, 0, 0},
        {"the row keeps 2", h + 1e-15L, h + 1e-15L, 2, 0, 0},
        {"the row keeps 1e8", h + 5e-8L, h + 5e-8L, 1e8L, 0, 1},
        {"the slack takes 1e8", h + 5e-8L, h + 5e-8L, 0, 0, -1},
        {"x below its lower bound 2", h, h, 0, 2, -2},
    };
    for (const Case& c : cases) {
        x.Inferior = c.xLower;
        x.Superior = c.x;
        x.EstadoBase = 1;
        y.Inferior = y.Superior = c.y;
        y.EstadoBase = -1;
        // The row: terms + slack = 3e15, off by the residual.
        lp.SolucaoBasica[slack] = 3e15L - (1e15L * c.x + 1e15L * c.y) + c.residual;
        lp.SolucaoBasica[objective] = -(c.x + c.y);
        const int32_t want = c.expected == 1    ? LocalizaLinha(lp.Linhas, "c1")
                             : c.expected == -1 ? -slack
                             : c.expected == -2 ? -Index("x")
                                                : 0;
        EXPECT_EQ(lp.PointViolation(), want) << c.what;
    }
}

// ---------------------------------------------------------------- bounds the model does not have

// Columns without a lower limit: free ("FR", or LO and UP at or past the
// infinity), "MI", or LO at or past the infinity under a finite UP. The
// simplex moves a free column down by temporary bounds and starts an "MI"
// column at the value that stands for no limit; neither is where an answer
// may rest. Each model either has no optimum (its column runs down a ray)
// or one that a row holds beyond the temporary bounds, at -5e8.
TEST(StandInBounds, NoOptimumAtABoundTheModelDoesNotHave)
{
    struct Case {
        const char* what;
        Format format;
        std::vector<std::string> text;
        bool maximise;
        bool unbounded;
        const char* column;  // the column without a lower limit
        Extended optimum;    // and its value there
        Extended value;
    };
    const std::vector<std::string> relaxedHead = {"NAME LIVRE", "ROWS", " N COST", " G C1", "COLUMNS"};
    auto relaxed = [&](const char* bounds, const char* rhs) {
        std::vector<std::string> t = relaxedHead;
        for (const char* l : {"    X COST 1", "    Y COST 1 C1 1", "RHS", rhs, "BOUNDS", bounds, "ENDATA"}) t.push_back(l);
        return t;
    };
    auto held = [&](std::initializer_list<const char*> bounds) {
        std::vector<std::string> t = relaxedHead;
        for (const char* l : {"    X COST 1 C1 1", "    Y COST 1 C1 1", "RHS", "    RHS       C1 -5e8", "BOUNDS"}) t.push_back(l);
        t.insert(t.end(), bounds.begin(), bounds.end());
        t.push_back("ENDATA");
        return t;
    };
    const Case cases[] = {
        {"FR, nothing below", LpText, {"MIN: x + y;", "c1: y < 5;", ":ENDE", "BOUNDS", " FR BND       x", "ENDATA"}, false,
         true, "x", 0, 0},
        {"FR, a row below -1e8", LpText,
         {"MIN: x + y;", "c1: x + y > -5e8;", ":ENDE", "BOUNDS", " FR BND       x", "ENDATA"}, false, false, "x", -5e8L,
         -5e8L},
        {"FR, a row below -1e8, maximising the negated sum", LpText,
         {"MAX: -x - y;", "c1: x + y > -5e8;", ":ENDE", "BOUNDS", " FR BND       x", "ENDATA"}, true, false, "x", 5e8L,
         -5e8L},
        {"FR in fixed fields, nothing below", Fixed,
         {"NAME          LIVRE", "ROWS", " N  COST", " L  C1", "COLUMNS", "    X         COST      1",
          "    Y         COST      1              C1        1", "RHS", "    RHS       C1        5", "BOUNDS",
          " FR BND       X", "ENDATA"},
         false, true, "X", 0, 0},
        {"MI, nothing below", Relaxed, relaxed(" MI BND       X", "    RHS       C1 -5"), false, true, "X", 0, 0},
        {"MI, a row below -1e8", Relaxed, held({" MI BND       X"}), false, false, "X", -5e8L, -5e8L},
        {"LO -1e21, nothing below", Relaxed, relaxed(" LO BND       X -1e21", "    RHS       C1 -5"), false, true, "X", 0, 0},
        {"LO -1e30 under UP 3, nothing below", LpText,
         {"MIN: x + y;", "c1: y < 5;", ":ENDE", "BOUNDS", " LO BND       x -1e30", " UP BND       x 3", "ENDATA"}, false,
         true, "x", 0, 0},
        {"LO -1e30 under UP 3, a row below -1e8", Relaxed, held({" LO BND       X -1e30", " UP BND       X 3"}), false, false, "X", -5e8L, -5e8L},
    };
    for (const Case& c : cases) {
        Engine s;
        s.Solve(c.format, c.text, c.maximise);
        EXPECT_FALSE(s.lp.ProblemaNumerico) << c.what;
        EXPECT_EQ(s.lp.NumInviaveis, 0) << c.what;
        if (c.unbounded) {
            EXPECT_TRUE(s.lp.Ilimitado) << c.what;
            EXPECT_TRUE(s.Logged(std::string("Variável ") + c.column + " é ilimitada !")) << c.what;
            EXPECT_FALSE(s.Logged("Solução Ótima")) << c.what;
            EXPECT_EQ(s.Status(), EngineText("Solução Ilimitada")) << c.what;
        } else {
            EXPECT_FALSE(s.lp.Ilimitado) << c.what;
            EXPECT_TRUE(s.Logged("Solução Ótima")) << c.what;
            EXPECT_EQ(s.Status(), EngineText("Solução Ótima")) << c.what;
            EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), static_cast<double>(c.optimum), 1e-6) << c.what;
            EXPECT_NEAR(static_cast<double>(s.Value(c.column)), static_cast<double>(c.value), 1e-6) << c.what;
        }
    }
}

// The same in the integer search. A free column beside an integer one: the
// nodes' LPs are solved under the branching bounds, and the integer answer
// is one that the row holds. A free integer column: the search does not
// take a column without finite bounds and says so, and the LP answer is
// its optimum, not a temporary bound. Without the row, both models are
// unbounded and no search starts.
TEST(StandInBounds, TheIntegerSearchAnswersWhereARowHoldsTheFreeColumn)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* bounds;
        bool unbounded;
        Extended lpOptimum;
        Extended integerOptimum;  // 0: no integer solution
        const char* message;      // of the search, when it does not start
    };
    const Case cases[] = {
        {"free real column, integer y", {"MIN: x - y;", "c1: x + y > -5e8;", "c2: 2 y < 3;"}, " UI BND       y 10", false,
         -5e8L - 3, -5e8L - 2, nullptr},
        {"free real column, integer y, no row below", {"MIN: x - y;", "c2: 2 y < 3;"}, " UI BND       y 10", true, 0, 0,
         nullptr},
        {"free integer column", {"MIN: x + y;", "c1: x + y > -5e8;"}, " UI BND       x 1e30", false, -5e8L, 0,
         "Variável Inteira x sem limite superior"},
        {"free integer column, no row below", {"MIN: x + y;", "c1: y < 5;"}, " UI BND       x 1e30", true, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> text = c.rows;
        for (const char* l : {":ENDE", "BOUNDS", " FR BND       x", c.bounds, "ENDATA"}) text.push_back(l);
        Engine s;
        s.Solve(LpText, text);
        EXPECT_FALSE(s.lp.ProblemaNumerico) << c.what;
        EXPECT_EQ(s.lp.Ilimitado, c.unbounded) << c.what;
        EXPECT_EQ(s.Logged("Solução Ótima"), !c.unbounded) << c.what;
        if (c.unbounded) {
            EXPECT_EQ(s.Status(), EngineText("Solução Ilimitada")) << c.what;
            EXPECT_FALSE(s.Logged("NaoInt")) << c.what;  // no search
        } else {
            EXPECT_EQ(s.Status(), EngineText("Solução Ótima")) << c.what;
        }
        if (!c.unbounded && c.integerOptimum == 0) {
            EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), static_cast<double>(c.lpOptimum), 1e-6) << c.what;
            EXPECT_NEAR(static_cast<double>(s.Value("x")), static_cast<double>(c.lpOptimum), 1e-6) << c.what;
        }
        EXPECT_EQ(s.lp.Ramificacao.TemSolucaoInteira != 0, c.integerOptimum != 0) << c.what;
        if (c.integerOptimum != 0) {
            EXPECT_NEAR(static_cast<double>(s.lp.IntegerObjective), static_cast<double>(c.integerOptimum), 1e-6) << c.what;
            const Coluna& x = s.lp.Col(s.lp.LocalizaColuna("x", kLookupOnly));
            const Coluna& y = s.lp.Col(s.lp.LocalizaColuna("y", kLookupOnly));
            EXPECT_NEAR(static_cast<double>(y.ValorInteiro), 1, 1e-9) << c.what;
            EXPECT_NEAR(static_cast<double>(x.ValorInteiro), -5e8 - 1, 1e-6) << c.what;
        }
        if (c.message) {
            EXPECT_EQ(s.host.Messages, std::vector<std::string>{EngineText(c.message)}) << c.what;
        } else {
            EXPECT_TRUE(s.host.Messages.empty()) << c.what;
        }
    }
}

// The search returns to stored bases: a free column nonbasic in a stored
// basis and basic since then (where it has no bounds at all) comes back
// nonbasic. The run from that basis puts it where a free column starts and
// ends at the optimum, not on a step of 1e21 taken for a ray.
TEST(StandInBounds, AFreeColumnBackFromTheBasisIsNotLeftAtTheInfinity)
{
    Engine s;
    s.host.SetPage(TextPage::Memo9, PageLines({"MIN: x + y;", "c1: x + y > -5e8;", "c2: y < 4;", ":ENDE", "BOUNDS",
                                               " FR BND       x", "ENDATA"}));
    s.lp.LeFormatoLP();
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Minimiza());
    BaseGuardada start;
    s.lp.GuardaBase(start);  // x nonbasic
    ASSERT_TRUE(s.lp.ExecutaSimplex(true));
    const Coluna& x = s.lp.Col(s.lp.LocalizaColuna("x", kLookupOnly));
    ASSERT_NEAR(static_cast<double>(x.Valor), -5e8, 1e-6);
    ASSERT_TRUE(s.lp.RestauraBaseGuardada(start, 0));
    s.lp.CalculaSolucaoBasica();
    ASSERT_EQ(x.Inferior, -kNoBound);  // as the restore leaves it, nonbasic
    ASSERT_TRUE(s.lp.ExecutaSimplex(true));
    EXPECT_FALSE(s.lp.Ilimitado);
    EXPECT_FALSE(s.lp.ProblemaNumerico);
    EXPECT_EQ(s.lp.NumInviaveis, 0);
    EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), -5e8, 1e-6);
    EXPECT_NEAR(static_cast<double>(x.Valor), -5e8, 1e-6);
}

// A node of the search narrows the bounds of an LP the simplex solved, so no
// ray leaves it; should the simplex find one there (here a bound dropped by
// hand after the root stands for it), the node proves nothing: it counts as
// not solved accurately and is cut, the run is doubtful, and no ray is left
// behind for the answer.
TEST(StandInBounds, ARayInANodeIsNoAnswerOfTheNode)
{
    Engine s;
    s.host.SetPage(TextPage::Memo9, PageLines({"MAX: x + z;", "c: x < 2.5;", ":ENDE", "BOUNDS", " UI BND       x 10",
                                               " UP BND       z 5", "ENDATA"}));
    s.lp.LeFormatoLP();
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Maximiza());
    ASSERT_TRUE(s.lp.ExecutaSimplex(true));
    ASSERT_NEAR(static_cast<double>(s.lp.ValorObjetivo), 7.5, 1e-9);
    Coluna& x = s.lp.Col(s.lp.LocalizaColuna("x", kLookupOnly));
    s.lp.Col(s.lp.LocalizaColuna("z", kLookupOnly)).Superior = kNoBound;
    s.lp.Silencioso = true;
    s.lp.NovoNivel(x.PosicaoHash, 2, x.Valor, true, x.Superior);  // x <= 2
    ASSERT_TRUE(s.lp.ResolveNivel(1, 1));
    EXPECT_FALSE(s.lp.Ilimitado);
    EXPECT_EQ(s.lp.InaccurateAt, "coluna z");
    EXPECT_TRUE(s.lp.ProblemaNumerico);
    EXPECT_EQ(s.lp.Caminho[1]->Objective, -1e30L);
    EXPECT_TRUE(s.lp.NoCortado());
}

// ---------------------------------------------------------------- tabs

// One small model: minimise 3x + 2y with x + y <= 4 under a range of 1 (so
// at least 3), 2x + y <= 5 and y integer up to 2.5. The integer optimum 7
// at x = 1, y = 2 needs every section read: without the right side or the
// range it is 0, without the bound 6, without the integer section no
// integer solution is found. Written with blanks, with tabs between the
// fields and with both mixed, the word formats read it alike; the
// fixed-field format refuses the tabs.
TEST(Tabs, TheWordFormatsReadTabsAsBlanks)
{
    const std::string marker = std::string(4, ' ') + "MARKER" + std::string(4, ' ') + "'MARKER'" + std::string(17, ' ');
    struct Case {
        const char* what;
        Format format;
        std::vector<std::string> text;
    };
    const Case cases[] = {
        {"relaxed MPSX with blanks", Relaxed,
         {"NAME BRANCOS", "ROWS", " N CUSTO", " L M1", " L M2", "COLUMNS", "    X CUSTO 3 M1 1", "    X M2 2",
          marker + "'INTORG'", "    Y CUSTO 2 M1 1", "    Y M2 1", marker + "'INTEND'", "RHS",
          "    RHS       M1 4 M2 5", "RANGES", "    RNG       M1 1", "BOUNDS", " UP BND       Y 2.5", "ENDATA"}},
        {"relaxed MPSX with tabs", Relaxed,
         {"NAME\tTABS", "ROWS", "\tN\tCUSTO", "\tL\tM1", "\tL\tM2", "COLUMNS", "\tX\tCUSTO\t3\tM1\t1", "\tX\tM2\t2",
          "\tMARKER\t'MARKER'\t'INTORG'", "\tY\tCUSTO\t2\tM1\t1", "\tY\tM2\t1", "\tMARKER\t'MARKER'\t'INTEND'", "RHS",
          "\tRHS\tM1\t4\tM2\t5", "RANGES", "\tRNG\tM1\t1", "BOUNDS", "\tUP\tBND\tY\t2.5", "ENDATA"}},
        // The RHS record keeps its fixed start (no set name in columns 5-13)
        // and has a tab only among its data.
        {"relaxed MPSX with blanks and tabs mixed", Relaxed,
         {"NAME TABS", "ROWS\t", " N\tCUSTO", " \tL M1", "\t L\t M2", "COLUMNS", "    X\tCUSTO 3\tM1  1", "\t\tX M2\t2",
          " MARKER\t'MARKER'\t\t'INTORG'", "\tY CUSTO\t2 M1\t1", "    Y  M2\t1", "\tMARKER 'MARKER' 'INTEND'", "RHS",
          "              M1 4\tM2 5", "RANGES\t", " \tRNG  M1\t1", "BOUNDS", " UP\tBND\t\tY  2.5", "ENDATA\t"}},
        {"LP text with blanks", LpText,
         {"MIN: 3 x + 2 y;", "M1: x + y < 4;", "M2: 2 x + y < 5;", ":ENDE", "BOUNDS", " UI BND       y 2.5", "RANGES",
          "    RNG       M1 1", "ENDATA"}},
        {"LP text with tabs", LpText,
         {"MIN:\t3 x\t+\t2 y;", "M1:\tx + y\t< 4;", "M2:\t2x\t+ y <\t5;", ":ENDE", "BOUNDS\t", "\tUI\tBND\ty\t2.5",
          "RANGES", "\tRNG\tM1\t1", "ENDATA"}},
    };
    for (const Case& c : cases) {
        Engine s;
        s.Solve(c.format, c.text);
        EXPECT_TRUE(s.host.Messages.empty()) << c.what << ": " << (s.host.Messages.empty() ? "" : s.host.Messages[0]);
        EXPECT_EQ(s.lp.RowCount(), 3) << c.what;
        EXPECT_TRUE(s.Logged("Solução Ótima")) << c.what;
        EXPECT_TRUE(s.lp.Ramificacao.TemSolucaoInteira) << c.what;
        EXPECT_NEAR(static_cast<double>(s.lp.IntegerObjective), 7, 1e-9) << c.what;
    }

    // The fixed-field format reads fields at fixed columns: the model with
    // tabs is refused at its first tab, the line named.
    Engine s;
    s.host.SetPage(TextPage::Memo9, PageLines(cases[1].text));
    s.lp.LeFormatoMPSXCompleto();
    ASSERT_EQ(s.host.Messages.size(), 1u);
    EXPECT_EQ(s.host.Messages[0],
              EngineText("Caractere de tabulação na linha 1: o formato MPSX Completo lê os campos em colunas fixas"));
    EXPECT_FALSE(s.lp.ModeloCarregado);
    EXPECT_EQ(s.lp.RowCount(), 0);
}

// ---------------------------------------------------------------- the same answer

// One public MIP model solved twice in one process, the second time under a
// clock that runs a second a reading: reinversion goes by the work done and
// the perturbation's random bounds by the engine's own seed, so both runs
// follow the same search to the same answer.
TEST(SameAnswer, APublicMipModelSolvedTwiceGivesTheSameIterationsNodesAndObjective)
{
    std::string error;
    const std::vector<std::string> lines = lpmodels::Lines("mip", "p0282", error);
    ASSERT_FALSE(lines.empty()) << error;
    struct Run {
        int32_t iterations, nodes, inversions;
        Extended objective;
    };
    auto solve = [&](Extended clockStep) {
        Engine s;
        s.host.ClockStep = clockStep;
        s.host.SetPage(TextPage::Memo9, lines);
        s.lp.LeFormatoMPSXCompleto();
        EXPECT_TRUE(s.lp.ConcluiCarga());
        EXPECT_TRUE(s.lp.Minimiza());
        EXPECT_TRUE(s.lp.Resolve());
        EXPECT_TRUE(s.lp.Ramificacao.TemSolucaoInteira);
        return Run{s.lp.NumIteracoes, s.lp.ContaNos, s.lp.NumInversoes, s.lp.IntegerObjective};
    };
    const Run a = solve(0), b = solve(1);
    EXPECT_EQ(a.iterations, b.iterations);
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.inversions, b.inversions);
    EXPECT_EQ(a.objective, b.objective);
    EXPECT_TRUE(lpmodels::NearOptimum(a.objective, lpmodels::Optima("mip")["p0282"]));
    EXPECT_GT(a.inversions, 2);  // reinversions by work did happen
}

}  // namespace
