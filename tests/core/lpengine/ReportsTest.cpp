// The solution reports of the linear problem ("Solução", "Solução CSV") and
// of the integer solution ("Solução Inteira", its CSV twin), the list of
// infeasible columns and the pseudo-cost page.
#include "EngineFixture.h"
#include "lpengine/go_lp.h"
#include "numeric/NumberFormat.h"

#include <algorithm>

namespace {

class ReportsTest : public testing::Test {
protected:
    EngineOn<tlp6> e;
    MemoryHost& host = e.host;
    tlp6& lp = *e.lp;

    void ReadLp(const std::vector<std::string>& lines)
    {
        host.SetPage(TextPage::Memo9, PageLines(lines));
        lp.LeFormatoLP();
        ASSERT_TRUE(lp.ModeloCarregado);
        ASSERT_TRUE(lp.ConcluiCarga());
    }
    void Reports()
    {
        lp.EscreveSolucao();
        lp.EscreveSolucaoCSV();
    }
    // The line of a page (its leading page blank removed) that starts with the text.
    std::string Line(TextPage p, const std::string& start)
    {
        std::string t = EngineText(start.c_str());
        for (const std::string& l : host.Page(p)) {
            std::string s = !l.empty() && l[0] == ' ' ? l.substr(1) : l;
            if (s.compare(0, t.size(), t) == 0) return s;
        }
        return std::string();
    }
    static std::vector<std::string> Split(const std::string& s)
    {
        std::vector<std::string> out(1);
        for (char c : s) {
            if (c == ';') out.emplace_back();
            else out.back() += c;
        }
        return out;
    }
    static std::string F15(Extended x) { return RealCientificoLargura(15, x); }
    static std::string F16(Extended x) { return RealCientificoLargura(16, x); }
};

// Maximise x + 2y with R1: x + y <= 4, R2: x - y >= -1, R3: x - y >= -5.
TEST_F(ReportsTest, OptimalReportRowsAndColumns)
{
    ReadLp({"MAX: x + 2y;", "R1: x + y < 4;", "R2: x - y > -1;", "R3: x - y > -5;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(lp.Maximiza());
    ASSERT_TRUE(lp.Resolve());
    Reports();
    TextPage t = TextPage::Memo41, c = TextPage::Memo42;
    EXPECT_EQ(host.Page(t)[0], EngineText("Solução Ótima"));
    EXPECT_EQ(host.Page(c)[0], EngineText("Solução Ótima  "));
    // Every line after the first begins with one blank.
    for (std::size_t i = 1; i < host.Page(t).size(); ++i) EXPECT_EQ(host.Page(t)[i].substr(0, 1), " ") << i;

    const std::string pad(12 - 2, ' ');
    // R3 basic within its bounds: activity -1, slack 4, lower limit -5.
    EXPECT_EQ(Line(t, "R3" + pad), "R3" + pad + "BS " + F15(-1) + " " + F15(4) + " " + F15(-5) + std::string(16, ' '));
    std::vector<std::string> r3 = Split(Line(c, "R3;"));
    ASSERT_EQ(r3.size(), 6u);
    EXPECT_EQ(r3[1], "BS");
    EXPECT_EQ(r3[2], F16(-1));
    EXPECT_EQ(r3[3], F16(4));
    EXPECT_EQ(r3[4], F16(-5));
    // The objective row shows the objective.
    EXPECT_EQ(Line(t, "MAX" + std::string(9, ' ')), "MAX" + std::string(9, ' ') + "$$ " + F15(6.5L) +
                                                        "            Nada            Nada");
    EXPECT_EQ(Line(c, "MAX;"), "MAX;$$;" + F16(6.5L));
    // The binding rows nonbasic: R1 "UL" with dual 1.5, R2 "LL" with dual 0.5.
    std::string r1 = Line(t, "R1" + pad);
    EXPECT_EQ(r1.substr(12, 2), "UL");
    EXPECT_EQ(r1.substr(r1.size() - 15), F15(1.5L));
    std::string r2 = Line(t, "R2" + pad);
    EXPECT_EQ(r2.substr(12, 2), "LL");
    EXPECT_EQ(r2.substr(r2.size() - 15), F15(0.5L));
    // A nonbasic G row's CSV line has one field fewer than an L row's.
    EXPECT_EQ(Split(Line(c, "R1;")).size(), Split(Line(c, "R2;")).size() + 1);
    EXPECT_EQ(Split(Line(c, "R1;")).back(), F16(1.5L));

    // Columns: x BS 1.5 with cost 1, y BS 2.5 with cost 2, lower bounds blank,
    // upper bounds "Nada" in the text; the numbers in the CSV.
    std::string x = Line(t, "x" + std::string(11, ' '));
    EXPECT_EQ(x, "x" + std::string(11, ' ') + "BS " + F15(1.5L) + " " + F15(1) + std::string(16, ' ') +
                     "            Nada");
    std::string y = Line(t, "y" + std::string(11, ' '));
    EXPECT_EQ(y, "y" + std::string(11, ' ') + "BS " + F15(2.5L) + " " + F15(2) + std::string(16, ' ') +
                     "            Nada");
    std::vector<std::string> xc = Split(Line(c, "x;"));
    ASSERT_EQ(xc.size(), 6u);
    EXPECT_EQ(xc[1], "BS");
    EXPECT_EQ(xc[2], F16(1.5L));
    EXPECT_EQ(xc[3], F16(1));
    EXPECT_EQ(xc[4], F16(0));
    EXPECT_EQ(xc[5], F16(1e21L));
    // The search takes the LP optimum of a model without integer columns as
    // its integer solution, so the integer section closes the report.
    EXPECT_FALSE(Line(t, "COBJF").empty());

    // A second solve replaces the pages.
    std::size_t size = host.Page(t).size();
    Reports();
    EXPECT_EQ(host.Page(t).size(), size);
}

TEST_F(ReportsTest, StatusLines)
{
    struct Case {
        std::vector<std::string> text;
        bool maximise;
        const char* report;
        const char* csv;
    } cases[] = {
        {{"MAX: x;", "a: x < 1;", "b: x > 2;", "c: x > 3;", ":ENDE", "ENDATA"}, true, "Problema não tem solução",
         "Problema não tem solução"},
        {{"MAX: x + y;", "a: y < 1;", ":ENDE", "ENDATA"}, true, "Solução Ilimitada", "Solução Ilimitada "},
    };
    for (const Case& k : cases) {
        EngineOn<tlp6> fresh;
        std::vector<std::string> page;
        for (const std::string& l : k.text) page.push_back(EngineText(l.c_str()));
        fresh.host.SetPage(TextPage::Memo9, page);
        fresh.lp->LeFormatoLP();
        ASSERT_TRUE(fresh.lp->ConcluiCarga());
        ASSERT_TRUE(k.maximise ? fresh.lp->Maximiza() : fresh.lp->Minimiza());
        ASSERT_TRUE(fresh.lp->Resolve());
        fresh.lp->EscreveSolucao();
        fresh.lp->EscreveSolucaoCSV();
        EXPECT_EQ(fresh.host.Page(TextPage::Memo41)[0], EngineText(k.report));
        EXPECT_EQ(fresh.host.Page(TextPage::Memo42)[0], EngineText(k.csv));
        // Both sections follow in every case.
        auto& rep = fresh.host.Page(TextPage::Memo41);
        EXPECT_NE(std::find(rep.begin(), rep.end(), EngineText(" Seção 1 - Linhas")), rep.end());
        EXPECT_NE(std::find(rep.begin(), rep.end(), EngineText(" Seção 2 - Colunas  ")), rep.end());
    }
}

TEST_F(ReportsTest, StoppedSolveSaysSoInBothReports)
{
    std::vector<std::string> text = {"MAX: x1"};
    for (int i = 2; i <= 30; ++i) text.push_back("+ x" + std::to_string(i));
    text.back() += ";";
    for (int i = 1; i <= 30; ++i)
        text.push_back("r" + std::to_string(i) + ": x" + std::to_string(i) + " + x" + std::to_string(i % 30 + 1) + " < 1;");
    text.push_back(":ENDE");
    text.push_back("ENDATA");
    ReadLp(text);
    ASSERT_TRUE(lp.Maximiza());
    host.StopAtPump = host.Pumps + 1;  // the simplex's first pump
    ASSERT_TRUE(lp.Resolve());
    Reports();
    EXPECT_EQ(host.Page(TextPage::Memo41)[0], EngineText("Solução cancelada."));
    EXPECT_EQ(host.Page(TextPage::Memo42)[0], EngineText("Solução cancelada."));
}

TEST_F(ReportsTest, EdgesOfTheReports)
{
    // No model: the pages stay as they were.
    host.SetPage(TextPage::Memo41, {"old"});
    host.SetPage(TextPage::Memo43, {"old"});
    Reports();
    lp.EscreveSolucaoInteira();
    EXPECT_EQ(host.Page(TextPage::Memo41), std::vector<std::string>{"old"});
    EXPECT_EQ(host.Page(TextPage::Memo43), std::vector<std::string>{"old"});

    // A nonbasic column with equal bounds is "LL" (also when it sits at its upper bound).
    ReadLp({"MAX: x + f;", "R1: x + f < 10;", ":ENDE", "BOUNDS", " FX BND       f 2", "ENDATA"});
    ASSERT_TRUE(lp.Maximiza());
    ASSERT_TRUE(lp.Resolve());
    lp.Col(lp.LocalizaColuna("f", kLookupOnly)).EstadoBase = 1;
    Reports();
    std::string f = Line(TextPage::Memo41, "f" + std::string(11, ' '));
    EXPECT_EQ(f.substr(12, 2), "LL");
    EXPECT_EQ(Split(Line(TextPage::Memo42, "f;"))[1], "LL");
}

TEST_F(ReportsTest, IntegerSectionAndIntegerReport)
{
    ReadLp({"MAX: 5x + 4y;", "c1: 6x + 4y < 24;", "c2: x + 2y < 6;", ":ENDE", "BOUNDS", " UI BND       x 10",
            " UI BND       y 10", "ENDATA"});
    ASSERT_TRUE(lp.Maximiza());
    ASSERT_TRUE(lp.Resolve());
    ASSERT_TRUE(lp.Ramificacao.TemSolucaoInteira);
    EXPECT_NEAR(static_cast<double>(lp.IntegerObjective), 20, 1e-9);
    Reports();
    lp.EscreveSolucaoInteira();
    lp.EscreveSolucaoInteiraCSV();
    std::string cobjf = Line(TextPage::Memo41, "COBJF");
    EXPECT_EQ(cobjf, CompletaDireita("COBJF", 20, ' ') + FixoAlinhado(16, 5, 20) + " " + FixoAlinhado(16, 5, 0));
    EXPECT_FALSE(Line(TextPage::Memo41, "Solução Inteira ").empty());
    EXPECT_FALSE(Line(TextPage::Memo42, "Solução Inteira").empty());
    std::string x = Line(TextPage::Memo41, "x" + std::string(19, ' '));
    EXPECT_EQ(x.substr(20, 16), FixoAlinhado(16, 5, 4));
    // The integer report: structural integer lines end in " I" (";I").
    EXPECT_EQ(host.Page(TextPage::Memo43)[0], EngineText("Solução Inteira"));
    std::string xi = Line(TextPage::Memo43, "x" + std::string(19, ' '));
    EXPECT_EQ(xi.substr(xi.size() - 2), " I");
    std::string xc = Line(TextPage::Memo44, "x;");
    EXPECT_EQ(xc.substr(xc.size() - 2), ";I");
    EXPECT_EQ(Line(TextPage::Memo43, "COBJF"),
              CompletaDireita("COBJF", 20, ' ') + FixoAlinhado(16, 5, 20) + " " + FixoAlinhado(16, 5, 0));
    EXPECT_EQ(Line(TextPage::Memo44, "COBJF"), "COBJF;" + FixoAlinhado(16, 5, 20) + ";" + FixoAlinhado(16, 5, 0));
    // The objective row of the integer report shows the objective.
    std::string obj = Line(TextPage::Memo43, "MAX" + std::string(17, ' '));
    EXPECT_EQ(obj.substr(20, 20), FixoAlinhado(20, 10, 20));
}

TEST_F(ReportsTest, IntegerSolutionOfZerosGivesOnlyHeadingsAndCobjf)
{
    // Every column of the solution at 0, the logical columns too.
    ReadLp({"MIN: x + y;", "c1: x + y < 0;", ":ENDE", "BOUNDS", " UI BND       x 10", " UI BND       y 10", "ENDATA"});
    ASSERT_TRUE(lp.Minimiza());
    ASSERT_TRUE(lp.Resolve());
    ASSERT_TRUE(lp.Ramificacao.TemSolucaoInteira);
    Reports();
    const auto& page = host.Page(TextPage::Memo41);
    auto at = std::find(page.begin(), page.end(), EngineText(" Solução Inteira "));
    ASSERT_NE(at, page.end());
    // "Solução Inteira ", an empty line, then the objective line right away.
    ASSERT_GE(page.end() - at, 3);
    EXPECT_EQ((at + 2)->substr(0, 6), " COBJF");
}

TEST_F(ReportsTest, InfeasibleLpListsItsVectorsUntilTheIntegerCsvReplacesThem)
{
    ReadLp({"MAX: x;", "a: x < 1;", "b: x > 2;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(lp.Maximiza());
    ASSERT_TRUE(lp.Resolve());
    EXPECT_EQ(host.Page(TextPage::Memo44)[0], EngineText("Vetores Inatingíveis"));
    lp.EscreveSolucaoInteira();
    lp.EscreveSolucaoInteiraCSV();
    EXPECT_EQ(host.Page(TextPage::Memo43)[0], EngineText("Solução Inteira"));
    EXPECT_EQ(host.Page(TextPage::Memo43)[2], EngineText(" Solução Inteira Inatingível"));
    EXPECT_EQ(host.Page(TextPage::Memo44)[2], EngineText("  Solução Inteira Inatingível"));
}

}  // namespace
