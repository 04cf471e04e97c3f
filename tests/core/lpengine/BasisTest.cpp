// Basis snapshots, the basis text on the hidden basis page and the crash
// starting basis.
#include "EngineFixture.h"

#include <algorithm>
#include <set>

namespace {

using Lines = std::vector<std::string>;

class BasisTest : public PreparedTest {
protected:
    // One pivot as the simplex makes it: the entering column transformed by
    // the inverse, one eta appended, the columns exchanged.
    void Pivot(const std::string& entering, int32_t r)
    {
        int32_t j = Index(entering);
        lp.DispersaColuna(j, lp.VetorColuna);
        lp.Ftran(lp.VetorColuna, 1, lp.ArquivoEta.Quantidade);
        ASSERT_NE(lp.VetorColuna[r], 0);
        lp.AcrescentaEta(lp.VetorColuna, r, 1, lp.RowCount());
        lp.TrocaColunas(j, r);
        lp.Col(r).EstadoBase = 0;
        lp.Col(j).EstadoBase = -1;
        ++lp.IteracoesDesdeInversao;
        lp.CalculaSolucaoBasica();
    }
    // Names of the basic columns, and of the nonbasic ones at their upper bound.
    std::set<std::string> Basic()
    {
        std::set<std::string> s;
        for (int32_t i = 1; i <= lp.RowCount(); ++i) s.insert(lp.Col(i).Nome.Str());
        return s;
    }
    std::set<std::string> AtUpper()
    {
        std::set<std::string> s;
        for (int32_t j = lp.RowCount() + 1; j <= lp.Ultima; ++j)
            if (lp.Col(j).EstadoBase == 1) s.insert(lp.Col(j).Nome.Str());
        return s;
    }
    // max x1 + x2 + x3 with three L rows; x3 at most 2.
    void ThreeRowModel()
    {
        Rows({{"R1", 'L'}, {"R2", 'L'}, {"R3", 'L'}, {"OBJ", 'N'}}, "OBJ");
        Set("R1", "X1", 1);
        Set("R2", "X1", 1);
        Set("R2", "X2", 2);
        Set("R3", "X2", 1);
        Set("R3", "X3", 1);
        Set("R1", "X3", 3);
        for (const char* x : {"X1", "X2", "X3"}) Set("OBJ", x, 1);
        lp.DefineRHS("R1", 10);
        lp.DefineRHS("R2", 100);
        lp.DefineRHS("R3", 10);
        lp.DefineLimite("X3", "UP", 2);
        lp.Maximizar = true;
        lp.PreparaCustos();
        Prepare();
    }
};

TEST_F(BasisTest, SnapshotRestoredByCuttingTheEtasBack)
{
    ThreeRowModel();
    BaseGuardada b;
    lp.GuardaBase(b);
    EXPECT_EQ(b.Quantidade, lp.RowCount());  // no column at its upper bound
    EXPECT_EQ(b.NumEtas, lp.ArquivoEta.Quantidade);
    std::set<std::string> saved = Basic();
    Extended objective = lp.ValorObjetivo;
    int32_t inversions = lp.NumInversoes;

    Pivot("X1", 1);
    Pivot("X2", 3);
    Pivot("X3", 2);
    EXPECT_EQ(lp.ArquivoEta.Quantidade, b.NumEtas + 3);
    EXPECT_NE(lp.ValorObjetivo, objective);
    ASSERT_TRUE(lp.RestauraBaseGuardada(b, objective));
    EXPECT_EQ(lp.NumInversoes, inversions);
    EXPECT_EQ(lp.ArquivoEta.Quantidade, b.NumEtas);
    EXPECT_EQ(Basic(), saved);
    EXPECT_EQ(lp.ValorObjetivo, objective);
    EXPECT_EQ(b.Iteracoes, 3);
    EXPECT_TRUE(InverseIsExact());

    // An objective 2e-4 away, or a reinversion in between: a full reinversion.
    Pivot("X1", 1);
    ASSERT_TRUE(lp.RestauraBaseGuardada(b, objective + 2e-4L));
    EXPECT_EQ(lp.NumInversoes, inversions + 1);
    EXPECT_EQ(Basic(), saved);
    BaseGuardada c;
    lp.GuardaBase(c);
    Pivot("X2", 2);
    ASSERT_TRUE(lp.Reinverte());
    ASSERT_TRUE(lp.RestauraBaseGuardada(c, lp.ValorObjetivo));
    EXPECT_EQ(lp.NumInversoes, inversions + 3);
    EXPECT_EQ(Basic(), saved);
    EXPECT_TRUE(InverseIsExact());

    // Columns at their upper bound are kept after the basic ones.
    int32_t x3 = Index("X3");
    lp.Col(x3).EstadoBase = 1;
    lp.GuardaBase(c);
    EXPECT_EQ(c.Quantidade, lp.RowCount() + 1);
    lp.Col(x3).EstadoBase = -1;
    ASSERT_TRUE(lp.RestauraBaseGuardada(c, 0));
    EXPECT_EQ(AtUpper(), (std::set<std::string>{"X3"}));

    tlp1::LiberaBaseGuardada(c);
    EXPECT_EQ(c.Quantidade, 0);
    EXPECT_TRUE(lp.RestauraBaseGuardada(c, 0));  // an empty snapshot does nothing

    // A snapshot taken before the column table was rebuilt cannot name its columns.
    lp.GuardaBase(c);
    lp.RefazTabela();
    EXPECT_THROW((void)lp.RestauraBaseGuardada(c, 0), ELpEngineError);
}

TEST_F(BasisTest, BasisTextSection)
{
    Rows({{"R1", 'L'}, {"R2", 'G'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "X1", 1);
    Set("R2", "X1", 1);
    Set("R1", "X2", 1);
    lp.DefineLimite("X2", "UP", 4);
    lp.DefineTitulo("teste.lp");
    Prepare();
    Enter("X1", LocalizaLinha(lp.Linhas, "R1"));
    lp.Col(Index("X2")).EstadoBase = 1;
    host.Page(TextPage::Memo1).clear();
    lp.SalvaBase(true);
    EXPECT_EQ(host.Page(TextPage::Memo8), (Lines{"teste", "  X X1 X R2 U X2", " ENDATA", " "}));
    EXPECT_EQ(host.Page(TextPage::Memo1), (Lines{"Salva Base ", ""}));

    // A second save adds a section; without `anota` the log stays as it is.
    lp.SalvaBase(false);
    const Lines& page = host.Page(TextPage::Memo8);
    ASSERT_EQ(page.size(), 10u);
    EXPECT_EQ(page[4], "  ");
    EXPECT_EQ(page[5], std::string(45, '*'));
    EXPECT_EQ(page[6], "  teste");
    EXPECT_EQ(page[7], "  X X1 X R2 U X2");
    EXPECT_EQ(host.Page(TextPage::Memo1).size(), 2u);
}

TEST_F(BasisTest, RecordLinesHoldEightLongNames)
{
    lp.ModeloCarregado = true;
    for (int r = 0; r < 40; ++r) {
        std::string name = std::string(23, 'A' + r % 26) + std::to_string(10 + r);
        ASSERT_TRUE(lp.DefineLinha(name, 'L'));
        lp.DefineCoeficiente(name, "X", 1);
    }
    ASSERT_TRUE(lp.DefineLinha("OBJ", 'N'));
    lp.NomeObjetivo = "OBJ";
    Prepare();
    lp.SalvaBase(false);
    const Lines& page = host.Page(TextPage::Memo8);
    ASSERT_EQ(page.size(), 8u);  // title, 5 record lines, ENDATA, the last blank line
    for (std::size_t l = 1; l <= 5; ++l) {
        int records = 0;
        for (std::size_t at = page[l].find(" X "); at != std::string::npos; at = page[l].find(" X ", at + 3)) ++records;
        EXPECT_EQ(records, 8) << l;
        EXPECT_EQ(page[l].size(), 1u + 8 * 28) << l;  // the blank of the line before, 8 records of 28
    }
}

TEST_F(BasisTest, RoundTripThroughTheBasisPage)
{
    ThreeRowModel();
    lp.PerturbaRHS(0);
    Pivot("X1", 1);
    Pivot("X2", 3);
    lp.Col(Index("X3")).EstadoBase = 1;
    ASSERT_TRUE(lp.Reinverte());
    ASSERT_EQ(lp.NumInviaveis, 0);
    std::set<std::string> basic = Basic(), upper = AtUpper();
    Extended objective = lp.ValorObjetivo;
    lp.SalvaBase(false);

    // Back to the slack basis, then the saved one loaded.
    for (const char* r : {"R1", "R2", "R3"}) Enter(r, LocalizaLinha(lp.Linhas, r));
    lp.Col(Index("X3")).EstadoBase = -1;
    ASSERT_TRUE(lp.Reinverte());
    host.Page(TextPage::Memo1).clear();
    ASSERT_TRUE(lp.CarregaBase("problema.mps"));
    EXPECT_EQ(host.Page(TextPage::Memo1)[0], "Carregando BASE problema.BSS");
    EXPECT_EQ(host.Page(TextPage::Memo1)[1], "");
    EXPECT_EQ(Basic(), basic);
    EXPECT_EQ(AtUpper(), upper);
    EXPECT_EQ(lp.EstadoEps, 0);
    EXPECT_EQ(lp.ValorObjetivo, objective);
    EXPECT_EQ(lp.NumIteracoes, 0);
    EXPECT_TRUE(InverseIsExact());
}

TEST_F(BasisTest, InfeasibleLoadedBasisSwitchesThePerturbationOn)
{
    ThreeRowModel();
    lp.PerturbaRHS(0);
    host.SetPage(TextPage::Memo8, {"t", "  X X3 X R2 X R3", " ENDATA", " "});
    // With R1's slack out, x3 = 10/3 and R3's slack is -5 - 10/3.
    lp.DefineLimite("X3", "UP", 20);
    lp.DefineRHS("R3", -5);
    ASSERT_TRUE(lp.CarregaBase("modelo"));
    EXPECT_EQ(host.Page(TextPage::Memo1).back(), " [EPS 1] ");
    EXPECT_EQ(lp.EstadoEps, 1);
    EXPECT_GT(lp.NumInviaveis, 0);
    EXPECT_TRUE(std::find(host.Page(TextPage::Memo1).begin(), host.Page(TextPage::Memo1).end(),
                          "Carregando BASE BSS") != host.Page(TextPage::Memo1).end());
}

TEST_F(BasisTest, IgnoredRecordsSectionsAndFreeColumns)
{
    Rows({{"R1", 'L'}, {"R2", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "A", 1);
    Set("R2", "B", 1);
    Set("R1", "C", 1);
    Set("R2", "C", 1);
    Set("R1", "F1", 1);
    Set("R2", "F2", 1);
    Set("R1", "F3", 1);
    lp.DefineLimite("A", "UP", 3);
    for (const char* f : {"F1", "F2", "F3"}) lp.DefineLimite(f, "FR", 0);
    Prepare();
    // Two sections; unknown names, other tags and "U" on a column without a
    // finite upper bound are passed over.
    host.SetPage(TextPage::Memo8, {"t", "  X A Z NOPE Y B", " ENDATA", " ", "  ", std::string(45, '*'), "  t",
                                   "  X B U C U A", " ENDATA", " "});
    ASSERT_TRUE(lp.CarregaBase("x"));
    // Three free columns and the objective's logical are always basic: with
    // two rows and the objective, positions 1 ... 3 take the first three of
    // them, and the fourth stays nonbasic on the side it is given.
    // B, tagged basic, stands after them and counts as nonbasic.
    EXPECT_EQ(Basic(), (std::set<std::string>{"OBJ", "F1", "F2"}));
    int32_t m = lp.RowCount();
    EXPECT_EQ(Index("F3"), m + 1);
    EXPECT_EQ(Index("B"), m + 2);
    EXPECT_EQ(lp.Col(Index("C")).EstadoBase, -1);  // "U" on an upper bound of 1e21
    EXPECT_EQ(lp.Col(Index("A")).EstadoBase, 1);   // "X" in one section, "U" in the other
    EXPECT_EQ(lp.Col(Index("F3")).Inferior, -1e21L);
    EXPECT_EQ(lp.Col(Index("F3")).Superior, 0);

    // An empty page: only the always-basic columns of the front.
    host.Page(TextPage::Memo8).clear();
    ASSERT_TRUE(lp.CarregaBase("x"));
    EXPECT_EQ(Basic().size(), 3u);
}

TEST_F(BasisTest, FreeColumnSidesAfterLoading)
{
    Rows({{"R1", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "F1", 1);
    Set("R1", "F2", 2);
    lp.DefineLimite("F1", "FR", 0);
    lp.DefineLimite("F2", "FR", 0);
    Prepare();
    // OBJ's logical, F1 and F2 are always basic; two fit, F2 is left over
    // and goes to its nonpositive side.
    host.SetPage(TextPage::Memo8, {"t", " ENDATA", " "});
    ASSERT_TRUE(lp.CarregaBase("x"));
    int32_t f2 = Index("F2");
    ASSERT_GT(f2, lp.RowCount());
    EXPECT_EQ(lp.Col(f2).Inferior, -1e21L);
    EXPECT_EQ(lp.Col(f2).Superior, 0);

    // Put at its upper bound by the text and taken off it again for a bound
    // beyond 1e10, it is nonbasic at its lower side: 0 and 1e21.
    lp.Col(f2).Superior = 1e15L;
    host.SetPage(TextPage::Memo8, {"t", "  U F2", " ENDATA", " "});
    ASSERT_TRUE(lp.CarregaBase("x"));
    f2 = Index("F2");
    ASSERT_GT(f2, lp.RowCount());
    EXPECT_EQ(lp.Col(f2).EstadoBase, -1);
    EXPECT_EQ(lp.Col(f2).Inferior, 0);
    EXPECT_EQ(lp.Col(f2).Superior, 1e21L);
}

class CrashBasis : public BasisTest {
protected:
    void SetUp() override
    {
        parameter& t = lp.TabelaParametros;
        t.Parametros[static_cast<std::size_t>(t.IndiceParametro("CRASH") - 1)].Valor = 1;
    }
};

TEST_F(BasisTest, CrashOffDoesNothing)
{
    ThreeRowModel();
    std::set<std::string> basic = Basic();
    std::size_t lines = host.Page(TextPage::Memo1).size();
    ASSERT_TRUE(lp.BaseCrash());
    EXPECT_EQ(Basic(), basic);
    EXPECT_EQ(host.Page(TextPage::Memo1).size(), lines);
}

TEST_F(CrashBasis, SparsestColumnOfEachRowEnters)
{
    lp.ModeloCarregado = true;
    for (const char* r : {"R1", "R2", "R3", "R4", "R5"}) ASSERT_TRUE(lp.DefineLinha(r, 'L'));
    ASSERT_TRUE(lp.DefineLinha("OBJ", 'N'));
    lp.NomeObjetivo = "OBJ";
    auto set = [&](const char* r, const char* c, Extended v) { lp.DefineCoeficiente(r, c, v); };
    set("R3", "B", 1);  // four entries, first in row 3
    set("R4", "B", 1);
    set("R5", "B", 1);
    set("OBJ", "B", 1);
    set("R3", "A", 2);  // two entries, first in row 3
    set("R5", "A", 1);
    set("R1", "T", 1e-5L);  // no entry above 1e-5
    set("R2", "F", 1);      // fixed
    lp.DefineLimite("F", "FX", 1);
    set("OBJ", "O", 1);  // first entry in the objective row
    ASSERT_TRUE(lp.PreparaModelo());
    host.Page(TextPage::Memo1).clear();
    ASSERT_TRUE(lp.BaseCrash());
    EXPECT_EQ(host.Page(TextPage::Memo1)[0], EngineText("Base com ruído "));
    EXPECT_EQ(host.Page(TextPage::Memo1)[1], "");
    EXPECT_EQ(Basic(), (std::set<std::string>{"R1", "R2", "A", "R4", "R5", "OBJ"}));
    for (int32_t j = lp.RowCount() + 1; j <= lp.Ultima; ++j) EXPECT_EQ(lp.Col(j).EstadoBase, -1);
    EXPECT_TRUE(InverseIsExact());
}

TEST_F(CrashBasis, SingleFixedColumnExchangesNothing)
{
    lp.ModeloCarregado = true;
    ASSERT_TRUE(lp.DefineLinha("R1", 'L'));
    ASSERT_TRUE(lp.DefineLinha("OBJ", 'N'));
    lp.NomeObjetivo = "OBJ";
    lp.DefineCoeficiente("R1", "X", 1);
    lp.DefineLimite("X", "FX", 2);
    ASSERT_TRUE(lp.PreparaModelo());
    ASSERT_TRUE(lp.BaseCrash());
    EXPECT_EQ(Basic(), (std::set<std::string>{"R1", "OBJ"}));
    EXPECT_EQ(lp.Col(3).Nome.Str(), "X");
}

}  // namespace
