// The parameter table read from the page "Parâmetros".
#include "EngineFixture.h"

namespace {

// A parameter table read from the given lines the way the engine's page is read: the lines go on
// the page, the page is opened as a file and the table reads it. host stands before table because
// members are built in that order and the table is given the host. An exception while reading
// leaves the constructor, so tests catch it around the whole object.
struct ParameterPage {
    MemoryHost host;
    parameter table{host};
    explicit ParameterPage(const std::vector<std::string>& lines)
    {
        host.SetPage(TextPage::Memo6, lines);
        PageFile f;
        AssignFileMemo(f, host, TextPage::Memo6);
        table.LeParametros(f);
    }
};

TEST(Parameters, DefaultText)
{
    ParameterPage p(DefaultParameterText());
    EXPECT_EQ(p.table.NumParametros, 10);
    EXPECT_EQ(p.table.ParametroInteiro("PRICING"), 10000);
    EXPECT_EQ(p.table.ParametroInteiro("SUCH-TIEFE"), 20);
    EXPECT_EQ(p.table.ParametroReal("INTEGER-CRIT"), 1e-6L);
    EXPECT_EQ(p.table.ParametroReal("LO-LIMIT"), -1e30L);
    EXPECT_FALSE(p.table.ParametroLogico("CRASH"));
    EXPECT_TRUE(p.table.ParametroLogico("RESTART"));
    EXPECT_EQ(p.table.Parametros[1].Maximo, 30000);
    EXPECT_TRUE(p.host.Messages.empty());
}

TEST(Parameters, LinesAreTrimmedAndUpperCased)
{
    // The count 7 takes in the empty line, so "big=40000" is the seventh and last line read.
    ParameterPage p({" 7 ", "1 iterlog = 5 0 30000", "2 a=y", "2 b=j", "2 c = n", "3 nome = Texto livre",
                     "", "1 big=40000 0 30000", "1 big=1 0 1"});
    EXPECT_EQ(p.table.ParametroInteiro("ITERLOG"), 5);
    EXPECT_TRUE(p.table.ParametroLogico("A"));
    EXPECT_TRUE(p.table.ParametroLogico("B"));
    EXPECT_FALSE(p.table.ParametroLogico("C"));
    // "nome" is the fifth line, so Parametros counts from 0, while IndiceParametro counts from 1,
    // as the next test shows.
    EXPECT_EQ(p.table.Parametros[4].TextoValor.ObtemTexto(), "TEXTO LIVRE");
    EXPECT_EQ(p.table.ParametroInteiro("BIG"), 40000);  // the range is not checked; the first key wins
    EXPECT_TRUE(p.host.Messages.empty());
    // Only the lines the count announces are read.
    EXPECT_THROW(p.table.ParametroInteiro("NOT-THERE"), ELpEngineError);
}

TEST(Parameters, FaultyLinesShowTheirMessages)
{
    // Each faulty line shows its messages and reading goes on. "EPS 1" has no "=", so after its
    // own message EPS is tried as the value, 1 as the minimum and nothing as the maximum, which
    // gives two more. "R=abc" fails in all three places. The messages follow the order of the
    // lines.
    ParameterPage p({"6", "2 ASSESS-PSE=YES", "2 CRASH=Y 0 1", "1 ITERLOG=2.5 0 30000", "0 EPS 1", "x1 Q=1 2 3",
                     "0 R=abc"});
    const std::vector<std::string> expected = {
        EngineText("Valor do parâmetro ASSESS-PSE não é lógico"),
        EngineText("Valor do parâmetro CRASH não é lógico"),
        EngineText("Valor do parâmetro ITERLOG não é inteiro"),
        "Erro no Texto na linha EPS 1",  // and the whole rest read as the value part
        EngineText("Formato numérico errado  EPS"),
        EngineText("Formato numérico errado  "),
        EngineText("Formato numérico inteiro errado X1"),
        EngineText("Formato numérico errado  ABC"),
        EngineText("Formato numérico errado  "),
        EngineText("Formato numérico errado  "),
    };
    EXPECT_EQ(p.host.Messages, expected);
    EXPECT_FALSE(p.table.ParametroLogico("ASSESS-PSE"));
    EXPECT_EQ(p.table.ParametroInteiro("ITERLOG"), 2);  // 2.5 rounds to the even neighbour
    EXPECT_EQ(p.table.ParametroReal("Q"), 1);            // the type word read as 0
    EXPECT_EQ(p.table.IndiceParametro(""), 4);           // a line without "=" has an empty key

    // A getter of the wrong type shows its message and gives 0.
    p.host.Messages.clear();
    EXPECT_EQ(p.table.ParametroReal("ITERLOG"), 0);
    EXPECT_FALSE(p.table.ParametroLogico("ITERLOG"));
    EXPECT_EQ(p.table.ParametroInteiro("Q"), 0);
    EXPECT_EQ(p.host.Messages,
              (std::vector<std::string>{EngineText("Erro Tipo de Parâmetro ITERLOG"),
                                        EngineText("Erro Tipo de Parâmetro ITERLOG"),
                                        EngineText("Erro Tipo de Parâmetro Q")}));
    // A key that is not in the table throws, whereas a wrong type just shows a message and gives 0
    // or false.
    try {
        p.table.IndiceParametro("PRICING");
        FAIL();
    } catch (const ELpEngineError& e) {
        EXPECT_EQ(e.Message, "Parâmetro PRICING não encontrado");
    }
}

TEST(Parameters, CountLine)
{
    // 50 is the largest count accepted. For 51 the page keeps its 50 lines; a missing line would
    // read as empty, so the exception comes from the count itself.
    std::vector<std::string> fifty = {"50"};
    for (int k = 1; k <= 50; ++k) fifty.push_back("1 K" + std::to_string(k) + "=" + std::to_string(k) + " 0 100");
    ParameterPage p(fifty);
    EXPECT_EQ(p.table.ParametroInteiro("K50"), 50);

    fifty[0] = "51";
    try {
        ParameterPage q(fifty);
        FAIL();
    } catch (const ELpEngineError& e) {
        EXPECT_EQ(e.Message, "Na unidade PARAUNIT a variável MAXPAR é muito pequena\n\raumente MAXPAR e recompile");
    }
    // A count that is not a number throws, while a faulty number in a parameter line shows a
    // message.
    EXPECT_THROW(ParameterPage({"ten"}), EConvertError);
    ParameterPage none({"0", "1 ITERLOG=1 0 1"});
    EXPECT_THROW(none.table.IndiceParametro("ITERLOG"), ELpEngineError);
    ParameterPage missing({"3", "1 A=1 0 1"});  // missing lines read as empty
    EXPECT_EQ(missing.table.ParametroInteiro("A"), 1);
}

// The engine fetches its parameters while it is being built, so a changed table needs a new
// engine.
TEST(Parameters, EngineTakesItsValues)
{
    std::vector<std::string> text = DefaultParameterText();
    // Index 0 is the count, so index k is the k-th parameter line. PRICING then stands second with
    // 12 and third with 77, and the search stops at the first.
    text[1] = "1 ITERLOG=3 0 30000";
    text[3] = "1 PRICING=77 1 30000";  // the second PRICING is never reached
    text[2] = "1 PRICING=12 1 30000";
    EngineOn<tlp1> e(text);
    EXPECT_EQ(e.lp->IterLog, 3);
    EXPECT_EQ(e.lp->Pricing, 12);
    EXPECT_EQ(e.lp->CriterioInteiro, 1e-6L);
    EXPECT_EQ(e.lp->LimiteObjetivoInferior, -1e30L);
    EXPECT_EQ(e.lp->LimiteObjetivoSuperior, 1e30L);
    EXPECT_TRUE(e.lp->Reinicio);
    EXPECT_TRUE(e.lp->UsaPseudoCustos);
    EXPECT_EQ(e.lp->Ramificacao.AvaliaPseudoCustos, 1);

    // The count goes down with each line taken away; otherwise the missing line would be read as
    // an empty one.
    text.pop_back();
    text[0] = "9";
    EXPECT_NO_THROW(EngineOn<tlp1>{text});  // CRASH is fetched only by the crash start
    text.erase(text.begin() + 1);
    text[0] = "8";
    EXPECT_THROW(EngineOn<tlp1>{text}, ELpEngineError);  // no ITERLOG
}

}  // namespace
