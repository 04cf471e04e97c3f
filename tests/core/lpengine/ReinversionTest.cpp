// Reinversion of the basis: the inverse it builds, the repair of singular
// bases, its log and its pumps.
#include "EngineFixture.h"

#include <algorithm>
#include <map>
#include <random>

namespace {

using Reinversion = PreparedTest;

bool LogHas(const MemoryHost& host, const std::string& line)
{
    const auto& log = host.Page(TextPage::Memo1);
    return std::find(log.begin(), log.end(), line) != log.end();
}

int LogCount(const MemoryHost& host, const std::string& line)
{
    const auto& log = host.Page(TextPage::Memo1);
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST_F(Reinversion, SlackBasisRightAfterPreparation)
{
    Rows({{"L1", 'L'}, {"G1", 'G'}, {"G2", 'G'}, {"E1", 'E'}, {"OBJ", 'N'}}, "OBJ");
    Set("L1", "X", 1);
    Set("G2", "X", 1);
    Set("OBJ", "X", 1);
    Prepare();
    EXPECT_EQ(lp.NumInversoes, 1);
    EXPECT_EQ(lp.ArquivoEta.Quantidade, 2);  // the surplus columns of G1 and G2, coefficient -1
    EXPECT_EQ(lp.ArquivoEta.TotalEntradas, 2);
    EXPECT_EQ(lp.ArquivoEta.TotalBytes, 14 * 2 + 12 * 5);
    EXPECT_EQ(lp.MenorPivo, 1);
    EXPECT_EQ(lp.Console.Texto,
              EngineText("Inversão PERDAS 0 Parte 1 1 Parte 2 0 Parte 3 PARTE 4 Parte 5 Parte 6"));
    EXPECT_EQ(host.Pumps, 9);
    EXPECT_EQ(lp.IteracoesDesdeInversao, 0);
    EXPECT_EQ(lp.DuracaoInversao, 1.0L / 18);  // the clock stands still
    EXPECT_EQ(lp.InstanteInversao, host.ClockNow);
    ASSERT_TRUE(InverseIsExact());

    // A reinversion that takes 2 s records it.
    host.ClockStep = 2;
    lp.IteracoesDesdeInversao = 7;
    ASSERT_TRUE(lp.Reinverte());
    EXPECT_EQ(lp.DuracaoInversao, 2);
    EXPECT_EQ(lp.IteracoesDesdeInversao, 0);
    EXPECT_EQ(lp.NumInversoes, 2);
}

// Small bases of three rows and the objective; each case puts the columns
// X1, X2, X3 into the basis positions 1, 2, 3 before reinverting.
struct BasisCase {
    const char* name;
    std::vector<std::vector<Extended>> columns;  // coefficients in R1, R2, R3
    int singular;                                // replaced columns
};

class SmallBases : public PreparedTest, public testing::WithParamInterface<BasisCase> {};

TEST_P(SmallBases, InverseMapsEachBasicColumnToItsUnitVector)
{
    const BasisCase& c = GetParam();
    Rows({{"R1", 'L'}, {"R2", 'G'}, {"R3", 'E'}, {"OBJ", 'N'}}, "OBJ");
    const char* rows[] = {"R1", "R2", "R3"};
    for (std::size_t j = 0; j < c.columns.size(); ++j) {
        std::string name = "X" + std::to_string(j + 1);
        lp.DefineLimite(name, "UP", 10);  // created even when it has no entry
        for (int r = 0; r < 3; ++r) Set(rows[r], name.c_str(), c.columns[j][static_cast<std::size_t>(r)]);
    }
    Set("OBJ", "X1", 1);
    Prepare();
    for (std::size_t j = 0; j < c.columns.size(); ++j) Enter("X" + std::to_string(j + 1), static_cast<int32_t>(j) + 1);
    host.Page(TextPage::Memo1).clear();
    ASSERT_TRUE(lp.Reinverte());
    EXPECT_TRUE(InverseIsExact());
    EXPECT_EQ(LogHas(host, "\n\rMatriz singular " + std::to_string(c.singular)), c.singular > 0);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "OBJ"), 4);
    // The basis still holds the objective row's logical column at the end.
    EXPECT_EQ(lp.Col(4).Nome.Str(), "OBJ");
}

INSTANTIATE_TEST_SUITE_P(
    Bases, SmallBases,
    testing::Values(BasisCase{"triangular", {{2, 1, 0}, {0, 3, 1}, {0, 0, 4}}, 0},
                    BasisCase{"bump", {{2, 1, 0}, {0, 3, -1}, {1, 0, 4}}, 0},
                    BasisCase{"dense", {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, 0},
                    BasisCase{"equal", {{1, 1, 0}, {1, 1, 0}, {0, 1, 1}}, 1},
                    BasisCase{"dependent", {{1, 2, 3}, {2, 4, 6.5L}, {3, 6, 9.5L}}, 1},
                    BasisCase{"tiny pivot", {{1e-12L, 1, 0}, {0, 1e-12L, 1}, {1, 0, 1e-12L}}, 0}),
    [](const testing::TestParamInfo<BasisCase>& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(Reinversion, EmptyBasicColumnIsLoggedAndReplaced)
{
    Rows({{"R1", 'L'}, {"R2", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "A", 1);
    Set("R2", "A", 1);
    lp.DefineLimite("X", "UP", 1);  // a column without entries
    Prepare();
    Enter("X", 1);
    Enter("A", 2);
    host.Page(TextPage::Memo1).clear();
    ASSERT_TRUE(lp.Reinverte());
    EXPECT_TRUE(LogHas(host, EngineText("COL X não tem nenhuma entrada")));
    EXPECT_TRUE(LogHas(host, "\n\rMatriz singular 1"));
    EXPECT_GT(Index("X"), lp.RowCount());
    EXPECT_TRUE(InverseIsExact());
}

TEST_F(Reinversion, ObjectiveRowGoesLastFirst)
{
    Rows({{"R1", 'L'}, {"OBJ", 'N'}, {"R2", 'G'}}, "OBJ");
    Set("R1", "X", 1);
    Set("OBJ", "X", 2);
    Set("R2", "X", 3);
    Prepare();
    lp.TrocaLinhas(LocalizaLinha(lp.Linhas, "OBJ"), 1);
    ASSERT_TRUE(lp.Reinverte());
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "OBJ"), 3);
    EXPECT_EQ(lp.Col(3).Nome.Str(), "OBJ");
    EXPECT_TRUE(InverseIsExact());
}

TEST_F(Reinversion, DuplicateSingletonsAreReplacedAndCounted)
{
    // Ten structural columns with their only entry in R1 take the basis.
    Rows({{"R1", 'L'}, {"R2", 'L'}, {"R3", 'L'}, {"R4", 'L'}, {"R5", 'L'}, {"R6", 'L'}, {"R7", 'L'},
          {"R8", 'L'}, {"R9", 'L'}, {"R10", 'L'}, {"R11", 'L'}, {"OBJ", 'N'}},
         "OBJ");
    for (int k = 1; k <= 11; ++k) {
        Set("R1", ("D" + std::to_string(k)).c_str(), k);
        Set(("R" + std::to_string(k)).c_str(), ("P" + std::to_string(k)).c_str(), 2);
        Set("R2", ("P" + std::to_string(k)).c_str(), 1);
    }
    Prepare();
    for (int k = 1; k <= 11; ++k) Enter("D" + std::to_string(k), k);
    for (bool silent : {false, true}) {
        host.Page(TextPage::Memo1).clear();
        lp.Console.Texto = "kept";
        lp.Silencioso = silent;
        int pumps = host.Pumps;
        ASSERT_TRUE(lp.Reinverte());
        EXPECT_TRUE(InverseIsExact());
        EXPECT_EQ(LogCount(host, ". ") > 0, !silent);
        bool singularLine = false;
        for (const std::string& l : host.Page(TextPage::Memo1))
            if (l.rfind("\n\rMatriz singular ", 0) == 0) singularLine = true;
        EXPECT_EQ(singularLine, !silent);
        EXPECT_EQ(host.Pumps - pumps, silent ? 0 : 9);
        if (silent) {
            EXPECT_EQ(lp.Console.Texto, "kept");
        }
        // Back to the ten singletons in R1 for the silent run.
        for (int k = 1; k <= 11; ++k) Enter("D" + std::to_string(k), k);
    }
}

TEST_F(Reinversion, FreeColumns)
{
    Rows({{"R1", 'L'}, {"R2", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "F", 1);
    Set("R2", "F", 1);
    Set("R1", "G", 2);
    Set("R2", "G", 2);  // G depends on F
    Set("R1", "H", 1);
    Set("R2", "H", -1);
    lp.DefineLimite("F", "FR", 0);
    lp.DefineLimite("G", "FR", 0);
    Prepare();
    EXPECT_EQ(lp.Col(Index("F")).Inferior, 0);  // nonbasic free columns start on their nonnegative side
    Enter("F", 1);
    Enter("H", 2);
    ASSERT_TRUE(lp.Reinverte());
    ASSERT_LE(Index("F"), 2);
    EXPECT_EQ(lp.Col(Index("F")).Inferior, -1e21L);
    EXPECT_EQ(lp.Col(Index("F")).Superior, 1e21L);

    Enter("G", Index("H"));  // F and G together are singular
    ASSERT_TRUE(lp.Reinverte());
    EXPECT_TRUE(InverseIsExact());
    int32_t f = Index("F"), g = Index("G");
    int32_t out = f > lp.RowCount() ? f : g;
    ASSERT_GT(out, lp.RowCount());  // one of them left the basis
    EXPECT_EQ(lp.Col(out).Inferior, -100000);
    EXPECT_EQ(lp.Col(out).EstadoBase, 0);
}

TEST_F(Reinversion, StopRequestDuringTheReinversionOnlySetsTheFlag)
{
    Rows({{"R1", 'L'}, {"R2", 'G'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "X", 1);
    Set("R2", "X", 1);
    Prepare();
    EXPECT_FALSE(lp.Erro);
    Enter("X", 1);
    host.StopAtPump = host.Pumps + 3;
    ASSERT_TRUE(lp.Reinverte());
    EXPECT_TRUE(lp.Erro);
    EXPECT_EQ(host.Pumps, 18);  // the run went on to its end
    EXPECT_TRUE(lp.ModeloCarregado);
    EXPECT_TRUE(InverseIsExact());
}

TEST_F(Reinversion, RandomSparseBases)
{
    // Random bases of 40 rows: some triangular parts, a bump, now and then
    // a dependent or duplicate column that the reinversion replaces.
    const int m = 40;
    lp.ModeloCarregado = true;
    for (int r = 1; r <= m; ++r) ASSERT_TRUE(lp.DefineLinha("R" + std::to_string(r), r % 3 == 0 ? 'G' : 'L'));
    ASSERT_TRUE(lp.DefineLinha("OBJ", 'N'));
    lp.NomeObjetivo = "OBJ";
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int> row(1, m), count(1, 4);
    std::uniform_real_distribution<double> value(0.5, 2.0);
    const int columns = 90;
    for (int j = 1; j <= columns; ++j) {
        std::string name = "C" + std::to_string(j);
        int n = count(gen);
        for (int k = 0; k < n; ++k) {
            Extended v = static_cast<Extended>(value(gen)) * (gen() % 2 ? 1 : -1);
            lp.DefineCoeficiente("R" + std::to_string(row(gen)), name, v);
        }
        if (lp.LocalizaColuna(name, kLookupOnly) == 0) lp.DefineCoeficiente("R1", name, 1);
    }
    Prepare();
    // Every column's entries by row name: the reinversion renumbers the rows,
    // and each entry of every column, basic or not, must follow its row.
    using Entries = std::vector<std::pair<std::string, Extended>>;
    auto entriesOf = [&](const Coluna& c) {
        Entries e;
        for (const EntradaEsparsa& x : c) e.emplace_back(lp.Linhas[x.Linha].Nome.Str(), x.Valor);
        std::sort(e.begin(), e.end());
        return e;
    };
    std::map<std::string, Entries> model;
    for (int32_t c = -1; c <= lp.Ultima; ++c) model[lp.Col(c).Nome.Str()] = entriesOf(lp.Col(c));
    for (int round = 0; round < 15; ++round) {
        std::uniform_int_distribution<int> nonbasic(m + 2, lp.Ultima), position(1, m);
        for (int k = 0; k < 30; ++k) lp.TrocaColunas(nonbasic(gen), position(gen));
        ASSERT_TRUE(lp.Reinverte()) << round;
        ASSERT_TRUE(InverseIsExact(1e-12L)) << round;
        ASSERT_EQ(LocalizaLinha(lp.Linhas, "OBJ"), m + 1);
        for (int32_t r = 1; r <= m + 1; ++r) ASSERT_EQ(lp.Linhas.TabelaHash[lp.Linhas[r].PosicaoHash], r);
        for (int32_t c = 1; c <= lp.Ultima; ++c) ASSERT_EQ(Index(lp.Col(c).Nome.Str()), c);
        for (int32_t c = -1; c <= lp.Ultima; ++c)
            ASSERT_EQ(entriesOf(lp.Col(c)), model[lp.Col(c).Nome.Str()]) << round << " " << lp.Col(c).Nome.Str();
    }
}

}  // namespace
