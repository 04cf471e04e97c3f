// Preparing a model for solving.
#include "EngineFixture.h"

namespace {

using Preparation = PreparedTest;

TEST_F(Preparation, BoundsRangesAndLogicalColumns)
{
    Rows({{"L1", 'L'}, {"G1", 'G'}, {"E1", 'E'}, {"OBJ", 'N'}}, "OBJ");
    Set("L1", "A", 1);
    Set("G1", "B", 1);
    Set("E1", "C", 1);
    Set("OBJ", "D", 1);
    lp.DefineLimite("B", "MI", 0);
    lp.DefineLimite("C", "FR", 0);
    // Rows are addressed here by number in the order of Rows: 1 is L1, 2 is G1, 3 is E1. The same
    // range of 5 gives the logicals of L1 and G1 the bounds 0 to 5, while E1's logical stays fixed
    // at 0 to 0.
    lp.DefineRange(1, 5);
    lp.DefineRange(2, 5);
    lp.DefineRange(3, 5);
    Prepare();
    EXPECT_TRUE(lp.Preparado);
    EXPECT_EQ(lp.Pricing, 10000);
    const Coluna& a = lp.Col(Index("A"));
    EXPECT_EQ(a.Inferior, 0);
    EXPECT_EQ(a.Superior, 1e21L);
    EXPECT_EQ(lp.Col(Index("B")).Inferior, -9.9e20L);  // "MI" survives
    EXPECT_EQ(lp.Col(Index("B")).Superior, 0);
    EXPECT_EQ(lp.Col(Index("C")).Inferior, 0);  // a nonbasic free column, nonnegative side
    EXPECT_EQ(lp.Col(Index("C")).Superior, 1e21L);

    struct Logical {
        const char* row;
        uint8_t kind;
        Extended lower, upper, coefficient;
    };
    for (const Logical& l : {Logical{"L1", kSlack, 0, 5, 1}, Logical{"G1", kSurplus, 0, 5, -1},
                             Logical{"E1", kEqualLogical, 0, 0, 1}, Logical{"OBJ", kFreeRowLogical, -1e21L, 1e21L, 1}}) {
        // A logical column carries its row's name, so looking up the row name as a column finds
        // it. With four rows the basis takes column positions 1 to 4, and the structural columns
        // start at 5.
        int32_t c = Index(l.row);
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 4);  // basic
        const Coluna& col = lp.Col(c);
        EXPECT_EQ(col.Tipo, l.kind) << l.row;
        EXPECT_EQ(col.Inferior, l.lower) << l.row;
        EXPECT_EQ(col.Superior, l.upper) << l.row;
        EXPECT_EQ(lp.CoeficienteColuna(LocalizaLinha(lp.Linhas, l.row), c), l.coefficient) << l.row;
    }
    for (int32_t j = 5; j <= lp.Ultima; ++j) EXPECT_EQ(lp.Col(j).EstadoBase, -1);
    // The longest row name is "OBJ", with three characters; the others have two.
    EXPECT_EQ(lp.MaiorNomeLinha, 3);
    EXPECT_EQ(static_cast<int32_t>(lp.ListaInviaveis.size()), 5);
    EXPECT_EQ(lp.ArquivoEta.Capacidade, 32);
}

TEST_F(Preparation, StructuralColumnsFollowTheExchanges)
{
    Rows({{"R1", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "S1", 1);
    Set("R1", "S2", 1);
    Set("OBJ", "S3", 1);
    Prepare();
    // The logicals are appended and then exchanged into the basic positions. S1 S2 S3 R1 OBJ
    // becomes R1 S2 S3 S1 OBJ after exchanging 1 with 4, then R1 OBJ S3 S1 S2 after 2 with 5. A
    // column number taken before the preparation may therefore name another column afterwards.
    EXPECT_EQ(lp.Col(1).Nome.Str(), "R1");
    EXPECT_EQ(lp.Col(2).Nome.Str(), "OBJ");
    EXPECT_EQ(lp.Col(3).Nome.Str(), "S3");
    EXPECT_EQ(lp.Col(4).Nome.Str(), "S1");
    EXPECT_EQ(lp.Col(5).Nome.Str(), "S2");
}

TEST_F(Preparation, FreeRowsGoBeforeTheObjective)
{
    Rows({{"B", 'N'}, {"A", 'N'}, {"C", 'L'}}, "A");
    Set("C", "X", 1);
    Set("B", "X", 1);
    Set("A", "X", 1);
    Prepare();
    // The constraint C moves from third to first, the free row B follows, and the objective A ends
    // last. Row numbers have to be looked up again after preparing.
    EXPECT_EQ(lp.Linhas[1].Nome.Str(), "C");
    EXPECT_EQ(lp.Linhas[2].Nome.Str(), "B");
    EXPECT_EQ(lp.Linhas[3].Nome.Str(), "A");
}

TEST_F(Preparation, RowNamedLikeAColumn)
{
    Rows({{"R1", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "R1", 2);   // a column named like its row
    Set("OBJ", "OBJ", 1);  // and one named like the objective row
    Prepare();
    const std::string r1 = "\xff" "R1", obj = "\xff" "OBJ";
    // The row gives way, not the column: it gets the prefix byte 0xFF, and NomeObjetivo is changed
    // along with the objective row. The column R1 keeps its name and its coefficient 2.
    EXPECT_EQ(lp.NomeObjetivo, obj);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, r1), 1);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, obj), 2);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "R1"), 0);
    EXPECT_EQ(lp.Col(Index(r1)).Tipo, kSlack);
    EXPECT_EQ(lp.Col(Index("R1")).Tipo, kStructural);
    EXPECT_EQ(lp.CoeficienteColuna(1, Index("R1")), 2);
    EXPECT_EQ(lp.Col(lp.RowCount()).Nome.Str(), obj);

    // A new name that again names a column: the preparation stops and the
    // model is released.
    EngineOn<tlp2> other;
    tlp2& o = *other.lp;
    o.ModeloCarregado = true;
    ASSERT_TRUE(o.DefineLinha("R1", 'L'));
    ASSERT_TRUE(o.DefineLinha("OBJ", 'N'));
    o.NomeObjetivo = "OBJ";
    o.DefineCoeficiente("R1", "R1", 1);
    // This column already has the name that row R1 would be given, so the renaming has no free
    // name left.
    o.DefineCoeficiente("R1", r1, 1);
    EXPECT_FALSE(o.PreparaModelo());
    EXPECT_EQ(other.host.Messages, (std::vector<std::string>{EngineText("Linha ") + r1 + EngineText(" JÁ DEFINIDA")}));
    EXPECT_FALSE(o.ModeloCarregado);
    EXPECT_FALSE(o.Preparado);
    EXPECT_EQ(o.Ultima, 0);
}

TEST_F(Preparation, InconsistentBoundsBlanksAndSets)
{
    Rows({{"R1", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "X", 1);
    Set("R1", "Y", 1);
    Set("R1", "A B", 1);
    lp.DefineLimite("X", "LO", 3);
    lp.DefineLimite("X", "UP", 2);
    lp.DefineLimite("Y", "UP", 2);
    // Y's lower bound exceeds its upper bound by only 1e-12, which is treated as rounding, whereas
    // X's excess of 1 is reported.
    lp.DefineLimite("Y", "LO", 2 + 1e-12L);
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "A");
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "B");
    Prepare();
    EXPECT_EQ(host.Page(TextPage::Memo1)[0],
              "Vetor : X" + std::string(13, ' ') + "  3.0000000000" + "  2.0000000000" + " **");
    // The perturbation that follows notes itself on the last line.
    EXPECT_EQ(host.Page(TextPage::Memo1)[1], EngineText("Modelo é inatingível") + " [EPS 1] ");
    EXPECT_EQ(lp.Col(Index("X")).Inferior, 3);  // reported, left as it was
    EXPECT_EQ(lp.Col(Index("Y")).Inferior, 2);  // pulled down silently
    EXPECT_EQ(host.Messages, (std::vector<std::string>{"Var A B Has Spaces"}));
    EXPECT_TRUE(lp.Preparado);

    // The set S turns into the equality row A + B = 1, named with the prefix byte 0x02, and each
    // member gets the upper bound 1.
    const std::string s = "\x02S";
    int32_t row = LocalizaLinha(lp.Linhas, s);
    ASSERT_GT(row, 0);
    EXPECT_EQ(lp.Linhas[row].Tipo, 0);
    for (const char* member : {"A", "B"}) {
        EXPECT_EQ(lp.CoeficienteColuna(row, Index(member)), 1) << member;
        EXPECT_EQ(lp.Col(Index(member)).Superior, 1) << member;
    }
    EXPECT_EQ(lp.CoeficienteColuna(row, 0), 1 + 1e-8L);  // right-hand side 1, perturbed
    EXPECT_EQ(lp.Col(Index(s)).Tipo, kEqualLogical);
}

TEST_F(Preparation, WithoutAModelOnlyTheFirstSteps)
{
    // ModeloCarregado is not set here, so the preparation ends early and still returns true. A
    // true result alone does not mean that the model is ready; Preparado tells that.
    lp.DefineLinha("R1", 'L');
    lp.DefineCoeficiente("R1", "X", 1);
    lp.NomeObjetivo = "R1";
    EXPECT_TRUE(lp.PreparaModelo());
    EXPECT_EQ(lp.Col(Index("X")).Inferior, 0);  // default lower bound done
    EXPECT_FALSE(lp.Preparado);
    EXPECT_EQ(Index("R1"), 0);  // no logical columns
}

}  // namespace
