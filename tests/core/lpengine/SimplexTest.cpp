// The solver driver and the bounded primal simplex: state report, closing
// lines, ratio test, pivot step, pricing window, iteration log, reinversion
// by the work done, stops, and the public LP models.
#include "EngineFixture.h"
#include "LpModels.h"
#include "lpengine/go_lp.h"

#include <algorithm>
#include <sstream>

namespace {


// max x1 + ... + xn with xi + x(i+1) <= 1 around a cycle: optimum n / 2,
// reached in n pivots or more.
std::vector<std::string> Cyclic(int n)
{
    std::vector<std::string> text = {"MAX: x1"};
    for (int i = 2; i <= n; ++i) text.push_back("+ x" + std::to_string(i));
    text.back() += ";";
    for (int i = 1; i <= n; ++i)
        text.push_back("r" + std::to_string(i) + ": x" + std::to_string(i) + " + x" + std::to_string(i % n + 1) + " < 1;");
    text.push_back(":ENDE");
    text.push_back("ENDATA");
    return text;
}

struct Solver {
    EngineOn<tlp6> e;
    MemoryHost& host = e.host;
    tlp6& lp = *e.lp;
    explicit Solver(std::vector<std::string> parameters = DefaultParameterText()) : e(std::move(parameters)) {}

    void ReadLp(const std::vector<std::string>& lines)
    {
        host.SetPage(TextPage::Memo9, PageLines(lines));
        lp.LeFormatoLP();
        ASSERT_TRUE(lp.ModeloCarregado);
    }
    const std::vector<std::string>& Log() { return host.Page(TextPage::Memo1); }
    // Index of the first log line that starts with the text, -1 when none.
    int Find(const std::string& utf8, int from = 0)
    {
        std::string t = EngineText(utf8.c_str());
        const auto& log = Log();
        for (int i = from; i < static_cast<int>(log.size()); ++i)
            if (log[static_cast<std::size_t>(i)].compare(0, t.size(), t) == 0) return i;
        return -1;
    }
    int32_t Column(const std::string& name) { return lp.LocalizaColuna(name, kLookupOnly); }
};

// ---------------------------------------------------------------- driver

TEST(SimplexDriver, StateReportAfterLoading)
{
    Solver s;
    s.ReadLp({"MAX: x + 2y + b + k;", "R1: x + y < 4;", "R2: x - y > -1;", ":ENDE", "BOUNDS", " BV BND       b",
              " UI BND       k 2", " LO BND       k 1", "ENDATA"});
    ASSERT_TRUE(s.lp.ConcluiCarga());
    int at = s.Find("Processamento da Solução");
    ASSERT_GE(at, 0);
    const auto& log = s.Log();
    EXPECT_EQ(log[at + 1], "");
    EXPECT_EQ(log[at + 2], EngineText("Maximização"));
    EXPECT_EQ(log[at + 3], EngineText("Nome da Função Objetivo : MAX"));
    // k at its lower bound 1; the objective row's right-hand side is perturbed too.
    EXPECT_EQ(log[at + 4], EngineText("Ótimo    OBJF=") + RealFixo(s.lp.ValorObjetivo, 14, 10));
    EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), 1, 1e-7);
    EXPECT_EQ(log[at + 5], EngineText("Matriz contém EPSILON perturbação na RHS 1E-8"));
    EXPECT_EQ(log[at + 7], EngineText("Inteira=1 Binária=1"));
    EXPECT_EQ(log[at + 8], "Semi=0");
    EXPECT_EQ(log[at + 9], EngineText("Número de Inversões : 1"));
    EXPECT_EQ(log[at + 10], EngineText("Última inversão necessária 0.0555556 s"));
    EXPECT_EQ(log[at + 11], "");
    EXPECT_GE(s.Find("Tempo de Carga : "), 0);

    // A violated slack basis is reported with the count and sum.
    Solver t;
    t.ReadLp({"MIN: x;", "R1: x > 2;", "R2: x + y > 3;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(t.lp.ConcluiCarga());
    int inf = t.Find("Inatingível ninf=2 Somas dos itens inatingíveis=");
    EXPECT_GE(inf, 0);
}

TEST(SimplexDriver, GridRoadWritesNoLoadTimeAndNoReport)
{
    Solver s;
    s.lp.ModeloCarregado = true;
    ASSERT_TRUE(s.lp.DefineLinha("OBJ", 'N'));
    ASSERT_TRUE(s.lp.DefineLinha("R1", 'L'));
    s.lp.NomeObjetivo = "OBJ";
    s.lp.DefineCoeficiente("OBJ", "x", 1);
    s.lp.DefineCoeficiente("R1", "x", 1);
    s.lp.DefineRHS("R1", 3);
    ASSERT_TRUE(s.lp.Maximiza());
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_LT(s.Find("Tempo de Carga"), 0);
    EXPECT_LT(s.Find("Processamento da Solução"), 0);
    EXPECT_EQ(s.lp.ValorObjetivo, 3);
    EXPECT_EQ(s.lp.ValorColuna("x"), 3);
}

TEST(SimplexDriver, SlackBasisOptimalClosingLines)
{
    Solver s;
    s.ReadLp({"MIN: 5x;", "R1: x < 10;", ":ENDE", "BOUNDS", " LO BND       x 2.5", "ENDATA"});
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Minimiza());
    ASSERT_TRUE(s.lp.Resolve());
    int closing = s.Find("Solução Ótima");
    ASSERT_GE(closing, 2);
    const auto& log = s.Log();
    EXPECT_EQ(log[closing], EngineText("Solução Ótima DJ-MIN=-1E-7       12.500000"));
    EXPECT_EQ(log[closing + 1].compare(0, 12, "Tempo gasto "), 0);
    // The perturbation is removed on the line before the last iteration line.
    const std::string remove = " [REMOVE EPS] ";
    const std::string& before = log[closing - 2];
    ASSERT_GE(before.size(), remove.size());
    EXPECT_EQ(before.substr(before.size() - remove.size()), remove);
    EXPECT_EQ(s.lp.ValorObjetivo, 12.5L);
    EXPECT_EQ(s.lp.ValorColuna("x"), 2.5L);
    EXPECT_EQ(s.lp.NumIteracoes, 0);
    // The basis is stored.
    EXPECT_FALSE(s.host.Page(TextPage::Memo8).empty());
}

TEST(SimplexDriver, SmallModelsSolve)
{
    struct Case {
        std::vector<std::string> text;
        bool maximise;
        Extended objective;
        std::vector<std::pair<const char*, Extended>> values;
    } cases[] = {
        {{"MAX: x + 2y;", "R1: x + y < 4;", "R2: x - y > -1;", ":ENDE", "ENDATA"}, true, 6.5L, {{"x", 1.5L}, {"y", 2.5L}}},
        {{"MIN: 2a + 3b;", "c1: a + b > 4;", "c2: a - b < 1;", ":ENDE", "ENDATA"}, false, 9.5L, {{"a", 2.5L}, {"b", 1.5L}}},
        // An equality row and a bound flip (x hits its own upper bound first).
        {{"MAX: 3x + y;", "e: x + y = 5;", ":ENDE", "BOUNDS", " UP BND       x 2", "ENDATA"}, true, 9, {{"x", 2}, {"y", 3}}},
        // A free column that must go negative, and a range on an L row.
        {{"MIN: x + z;", "r: x - z < 3;", "g: x > 1;", ":ENDE", "BOUNDS", " FR BND       z", "RANGES",
          "    RNG       r 2", "ENDATA"},
         false, -1, {{"x", 1}, {"z", -2}}},
    };
    for (const Case& c : cases) {
        Solver s;
        s.ReadLp(c.text);
        ASSERT_TRUE(s.lp.ConcluiCarga());
        ASSERT_TRUE(c.maximise ? s.lp.Maximiza() : s.lp.Minimiza());
        ASSERT_TRUE(s.lp.Resolve());
        EXPECT_EQ(s.lp.NumInviaveis, 0) << c.text[0];
        EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), static_cast<double>(c.objective), 1e-12) << c.text[0];
        for (const auto& v : c.values)
            EXPECT_NEAR(static_cast<double>(s.lp.ValorColuna(v.first)), static_cast<double>(v.second), 1e-12)
                << c.text[0] << " " << v.first;
        EXPECT_LT(s.Find("Problema Numérico"), 0);
    }
}

TEST(SimplexDriver, InfeasibleAndUnbounded)
{
    Solver inf;
    inf.ReadLp({"MAX: x;", "a: x < 1;", "b: x > 2;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(inf.lp.ConcluiCarga());
    ASSERT_TRUE(inf.lp.Maximiza());
    ASSERT_TRUE(inf.lp.Resolve());
    EXPECT_GT(inf.lp.NumInviaveis, 0);
    int line = inf.Find("Problema não tem solução DJ-MIN=-1E-7  nINF=");
    EXPECT_GE(line, 0);
    EXPECT_TRUE(inf.host.Page(TextPage::Memo8).empty());  // no basis stored
    EXPECT_FALSE(inf.host.Page(TextPage::Memo44).empty());  // the infeasible columns are listed

    Solver unbounded;
    unbounded.ReadLp({"MAX: x + y;", "a: y < 1;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(unbounded.lp.ConcluiCarga());
    ASSERT_TRUE(unbounded.lp.Maximiza());
    ASSERT_TRUE(unbounded.lp.Resolve());
    EXPECT_TRUE(unbounded.lp.Ilimitado);
    EXPECT_GE(unbounded.Find("Variável x é ilimitada !"), 0);
    EXPECT_FALSE(unbounded.host.Page(TextPage::Memo8).empty());  // the basis is stored
    EXPECT_LT(unbounded.Find("NaoInt"), 0);                      // and no search follows
}

TEST(SimplexDriver, SecondSolveBuildsNoCrashBasis)
{
    Solver s(ParametersWith("CRASH", "Y"));
    s.ReadLp({"MAX: x + 2y;", "R1: x + y < 4;", "R2: x - y > -1;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Maximiza());
    ASSERT_TRUE(s.lp.Resolve());
    int first = s.Find("Base com ruído");
    ASSERT_GE(first, 0);
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_LT(s.Find("Base com ruído", first + 1), 0);
    EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), 6.5, 1e-12);
}

// ---------------------------------------------------------------- ratio test and step

// max x over rows 2x <= 4 and x <= 2 (both ratios 2), x with the given upper bound.
struct RatioModel : Solver {
    explicit RatioModel(const char* upper)
    {
        ReadLp({"MAX: x;", "a: 2x < 4;", "b: x < 2;", ":ENDE", "BOUNDS", std::string(" UP BND       x ") + upper,
                "ENDATA"});
        EXPECT_TRUE(lp.ConcluiCarga());
        EXPECT_TRUE(lp.Maximiza());
        lp.PerturbaRHS(0);
        lp.CalculaPrecos();
    }
    void Test()
    {
        int32_t j = Column("x");
        lp.DispersaColuna(j, lp.VetorColuna);
        lp.Ftran(lp.VetorColuna, 1, lp.ArquivoEta.Quantidade);
        lp.TesteRazao(j);
    }
};

TEST(SimplexStep, TieGoesToTheLargerPivotAlsoAgainstTheRange)
{
    for (const char* upper : {"10", "2"}) {
        RatioModel r(upper);
        r.Test();
        EXPECT_EQ(r.lp.Col(r.lp.LinhaSai).Nome.Str(), "a") << upper;
        EXPECT_EQ(r.lp.TipoPasso, 1) << upper;  // a's slack falls to its lower bound
        EXPECT_EQ(r.lp.Pivo, 2) << upper;
        EXPECT_NEAR(static_cast<double>(r.lp.Passo), 2, 1e-15) << upper;
    }
}

TEST(SimplexStep, BoundFlipAddsNoEta)
{
    Solver s;
    s.ReadLp({"MAX: x + y;", "a: x + y < 10;", ":ENDE", "BOUNDS", " UP BND       x 5", "ENDATA"});
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Maximiza());
    s.lp.PerturbaRHS(0);
    s.lp.CalculaPrecos();
    int32_t j = s.Column("x");
    s.lp.DispersaColuna(j, s.lp.VetorColuna);
    s.lp.Ftran(s.lp.VetorColuna, 1, s.lp.ArquivoEta.Quantidade);
    s.lp.TesteRazao(j);
    EXPECT_EQ(s.lp.TipoPasso, 3);
    EXPECT_EQ(s.lp.Pivo, 1);
    EXPECT_EQ(s.lp.LinhaSai, 0);
    int32_t etas = s.lp.ArquivoEta.Quantidade;
    ASSERT_TRUE(s.lp.ExecutaPasso(j));
    EXPECT_EQ(s.lp.ArquivoEta.Quantidade, etas);
    EXPECT_EQ(s.lp.Col(j).EstadoBase, 1);
    EXPECT_EQ(s.lp.ValorObjetivo, 5);
}

TEST(SimplexStep, LimitsByState)
{
    EXPECT_EQ(tlp4::LimiteDescida(-1, 3), -1e20L);
    EXPECT_EQ(tlp4::LimiteDescida(0, 3), 3);
    EXPECT_EQ(tlp4::LimiteDescida(1, 3), 3);
    EXPECT_EQ(tlp4::LimiteSubida(-1, 7, 3), 7);
    EXPECT_EQ(tlp4::LimiteSubida(-1, 1e21L, 3), 3);  // below its lower bound, no upper: stops at the lower
    EXPECT_EQ(tlp4::LimiteSubida(0, 7, 3), 7);
    EXPECT_EQ(tlp4::LimiteSubida(1, 7, 3), 1e20L);
}

TEST(SimplexStep, ColumnBelowItsLowerBoundLeavesThereWhenNoUpperBound)
{
    // The slack basis has g's surplus at -2 (below 0); x entering drives it up
    // to its lower bound, where it leaves nonbasic at the lower bound.
    Solver s;
    s.ReadLp({"MIN: x;", "g: x > 2;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Minimiza());
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_NEAR(static_cast<double>(s.lp.ValorColuna("x")), 2, 1e-12);
    int32_t g = s.Column("g");
    EXPECT_GT(g, s.lp.RowCount());
    EXPECT_EQ(s.lp.Col(g).EstadoBase, -1);
}

TEST(SimplexLog, FormataDJ)
{
    Solver s;
    struct Case {
        Extended dj;
        const char* text;
    } cases[] = {{-2.5L, "-2.5000000"}, {-123.4L, "-123.40000"}, {-1.5e9L, "-1.5E+0009"}, {0, " 0.0000000"}};
    for (const Case& c : cases) {
        s.lp.FormataDJ(c.dj);
        EXPECT_EQ(s.lp.LinhaLog, c.text);
    }
}

TEST(SimplexLog, IterlogWritesEveryKthIterationAlsoWhenSilent)
{
    Solver s(ParametersWith("ITERLOG", "3"));
    std::vector<std::string> text = {"MAX: x1 + x2 + x3 + x4 + x5 + x6 + x7 + x8 + x9 + x10 + x11 + x12;"};
    for (int i = 1; i <= 12; ++i) text.push_back("r" + std::to_string(i) + ": x" + std::to_string(i) + " < " + std::to_string(i) + ";");
    text.push_back(":ENDE");
    text.push_back("ENDATA");
    s.ReadLp(text);
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Maximiza());
    s.lp.Silencioso = true;
    std::size_t before = s.Log().size();
    ASSERT_TRUE(s.lp.ExecutaSimplex(false));
    EXPECT_EQ(s.lp.NumIteracoes, 12);
    std::vector<int> iterations;
    for (std::size_t i = before; i < s.Log().size(); ++i) {
        std::istringstream words(s.Log()[i]);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            if (x != "[REMOVE" && x != "EPS]") w.push_back(x);
        if (w.size() >= 6) iterations.push_back(std::stoi(w[w.size() - 3]));
    }
    EXPECT_EQ(iterations, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), 78, 1e-12);
}

// ---------------------------------------------------------------- pricing and edges

TEST(SimplexEdges, PricingOneGivesOneCandidateAWindow)
{
    Solver s(ParametersWith("PRICING", "1"));
    s.ReadLp({"MAX: x + y + z;", "R1: x + y + z < 4;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Maximiza());
    s.lp.PerturbaRHS(0);
    s.lp.CalculaPrecos();
    int32_t next = s.lp.MontaJanela(s.lp.RowCount() + 1);
    EXPECT_EQ(s.lp.Candidatos, 1);
    EXPECT_EQ(next, s.lp.RowCount() + 2);
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), 4, 1e-12);
}

TEST(SimplexEdges, IterationCounterWraps)
{
    Solver s;
    s.ReadLp({"MAX: x + y;", "R1: x + y < 4;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Maximiza());
    // The first try makes it 2,000,000,010; the periodic step after it wraps it.
    s.lp.NumIteracoes = 2000000009;
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_LT(s.lp.NumIteracoes, -1999999990);
}

TEST(SimplexEdges, FreeColumnLeftAtZeroGoesDownByHundredfoldSteps)
{
    Solver s;
    s.ReadLp({"MAX: x;", "R1: x < 4;", ":ENDE", "BOUNDS", " FR BND       x", "ENDATA"});
    // A free column with no coefficient at all stays nonbasic at its lower bound.
    s.lp.LocalizaColuna("f", 0);
    s.lp.DefineLimite("f", "FR", 0);
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Maximiza());
    ASSERT_TRUE(s.lp.Resolve());
    // -100, -10,000, -1,000,000, -1e8, then the bound is left alone.
    EXPECT_EQ(s.lp.Col(s.Column("f")).Inferior, -1e8L);
    EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), 4, 1e-12);
}

TEST(SimplexEdges, ReinversionByWorkDone)
{
    struct Result {
        int32_t inversions, iterations;
    };
    auto run = [](Extended clockStep, int64_t leastInversionWork, bool smallEtaFile) {
        Solver s;
        if (leastInversionWork > 0) s.lp.MinimumInversionWork = leastInversionWork;
        s.ReadLp(Cyclic(60));
        EXPECT_TRUE(s.lp.ConcluiCarga());
        EXPECT_TRUE(s.lp.Maximiza());
        s.host.ClockStep = clockStep;
        if (smallEtaFile) s.lp.ArquivoEta.Capacidade = s.lp.ArquivoEta.Quantidade + 20;
        EXPECT_TRUE(s.lp.Resolve());
        EXPECT_GE(s.lp.NumIteracoes, 51);
        EXPECT_NEAR(static_cast<double>(s.lp.ValorObjetivo), 30, 1e-9);
        return Result{s.lp.NumInversoes, s.lp.NumIteracoes};
    };
    // The clock plays no part: a still one and one moving 1 s a reading.
    const Result still = run(0, 0, false), moving = run(1, 0, false);
    EXPECT_EQ(still.inversions, moving.inversions);
    EXPECT_EQ(still.iterations, moving.iterations);
    // The updates of a small model never do the work of three inversions
    // (an inversion counts as at least MinimumInversionWork): only the
    // preparation's inversion.
    EXPECT_EQ(still.inversions, 1);
    // Inversions that cost little are made again soon after 50 updates.
    EXPECT_GT(run(0, 1, false).inversions, 1);
    // A full eta file inverts whatever the work.
    EXPECT_GT(run(0, 0, true).inversions, 1);
}

TEST(SimplexEdges, StopAtAPump)
{
    for (int k : {1, 2}) {
        Solver s;
        s.ReadLp(Cyclic(60));
        ASSERT_TRUE(s.lp.ConcluiCarga());
        ASSERT_TRUE(s.lp.Maximiza());
        s.host.ClockStep = 1;
        s.host.StopAtPump = s.host.Pumps + k;
        ASSERT_TRUE(s.lp.Resolve());
        EXPECT_TRUE(s.lp.Erro);
        EXPECT_GE(s.Find("Solução cancelada."), 0) << k;
        EXPECT_LT(s.Find("Solução Ótima"), 0) << k;
        EXPECT_TRUE(s.host.Page(TextPage::Memo8).empty()) << k;
        EXPECT_GT(s.lp.TempoSolucao, 0) << k;
    }
}

TEST(SimplexEdges, FailedReinversionEndsTheSolveAndReleasesTheModel)
{
    // R1 (L) and the objective; X's only entry is in R1. With X in the
    // objective logical's basis position no column can repair the basis, and
    // the run's first reinversion (a small pivot in the inverse asks for it)
    // fails.
    Solver s;
    s.lp.ModeloCarregado = true;
    ASSERT_TRUE(s.lp.DefineLinha("R1", 'L'));
    ASSERT_TRUE(s.lp.DefineLinha("OBJ", 'N'));
    s.lp.NomeObjetivo = "OBJ";
    s.lp.DefineCoeficiente("R1", "X", 1);
    ASSERT_TRUE(s.lp.Maximiza());
    s.lp.TrocaColunas(s.Column("X"), 2);
    s.lp.IteracoesDesdeInversao = 5;
    s.lp.MenorPivo = 1e-7L;
    EXPECT_FALSE(s.lp.Resolve());
    EXPECT_GE(s.Find("Matriz inteira procurada"), 0);
    EXPECT_FALSE(s.lp.ModeloCarregado);
    EXPECT_EQ(s.lp.Ultima, 0);
    EXPECT_TRUE(s.host.Page(TextPage::Memo8).empty());
    EXPECT_LT(s.Find("NaoInt"), 0);
}

// ---------------------------------------------------------------- public models

struct ModelCase {
    const char* name;
    bool fixed;  // the fixed-field reader, else the relaxed one
};

class PublicLp : public testing::TestWithParam<ModelCase> {};

TEST_P(PublicLp, ReachesThePublishedOptimum)
{
    const ModelCase& c = GetParam();
    std::string error;
    std::vector<std::string> lines = lpmodels::Lines("lp", c.name, error);
    ASSERT_FALSE(lines.empty()) << error;
    auto optima = lpmodels::Optima("lp");
    ASSERT_TRUE(optima.count(c.name)) << "no optimum for " << c.name << " in " << lpmodels::Dir();
    Solver s;
    s.host.SetPage(TextPage::Memo9, lines);
    if (c.fixed) s.lp.LeFormatoMPSXCompleto();
    else s.lp.LeFormatoMPSX();
    ASSERT_TRUE(s.lp.ModeloCarregado);
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Minimiza());
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_EQ(s.lp.NumInviaveis, 0);
    EXPECT_FALSE(s.lp.Ilimitado);
    EXPECT_TRUE(lpmodels::NearOptimum(s.lp.ValorObjetivo, optima[c.name]))
        << c.name << ": " << static_cast<double>(s.lp.ValorObjetivo) << " against " << static_cast<double>(optima[c.name]);
    EXPECT_LT(s.Find("Problema Numérico"), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, PublicLp,
                         testing::Values(ModelCase{"agg", true}, ModelCase{"boeing2", true}, ModelCase{"bore3d", true},
                                         ModelCase{"brandy", true}, ModelCase{"capri", true}, ModelCase{"lotfi", true},
                                         ModelCase{"recipe", true}, ModelCase{"sc205", true}, ModelCase{"scagr7", true},
                                         ModelCase{"scsd1", true}, ModelCase{"vtpbase", true}, ModelCase{"sc205", false},
                                         ModelCase{"recipe", false}, ModelCase{"boeing2", false}),
                         [](const testing::TestParamInfo<ModelCase>& i) {
                             return std::string(i.param.name) + (i.param.fixed ? "_fixed" : "_relaxed");
                         });

}  // namespace
