// The kernels of the product-form inverse, the basic solution, its
// feasibility check and the perturbation of the right-hand sides.
#include "EngineFixture.h"

#include <cmath>

namespace {

using InverseKernels = PreparedTest;

TEST_F(InverseKernels, EtaFromADenseVector)
{
    lp.ArquivoEta.Inicia(4);
    VetorReal v;
    v.Inicia(4);
    v[1] = 0;
    v[2] = 1e-14L;
    v[3] = 2;
    v[4] = 5e-13L;  // tolerance 1e-13 x 2 = 2e-13: kept; 1e-14 goes
    lp.AcrescentaEta(v, 3, 1, 4);
    ASSERT_EQ(lp.ArquivoEta.Quantidade, 1);
    EXPECT_EQ(lp.ArquivoEta.TotalEntradas, 2);
    int32_t s = lp.ArquivoEta.Inicio(1);
    ASSERT_EQ(lp.ArquivoEta.Comprimento(1), 2);
    EXPECT_EQ(lp.ArquivoEta.Rows[s], 3);
    EXPECT_EQ(lp.ArquivoEta.Values[s], 0.5L);
    EXPECT_EQ(lp.ArquivoEta.Rows[s + 1], 4);
    EXPECT_EQ(lp.ArquivoEta.Values[s + 1], 5e-13L);
    EXPECT_EQ(lp.MenorPivo, 2);

    // Applying it solves E x = v: x[3] = v[3] / 2, x[4] = v[4] - 5e-13 x[3].
    VetorReal w;
    w.Inicia(4);
    w[3] = 4;
    w[4] = 1;
    lp.Ftran(w, 1, 0);  // an empty range leaves the vector
    EXPECT_EQ(w[3], 4);
    lp.Ftran(w, 1, 1);
    EXPECT_EQ(w[3], 2);
    EXPECT_EQ(w[4], 1 - 5e-13L * 2);
}

TEST_F(InverseKernels, PricesOfTheIdentityAreTheBasicCosts)
{
    Rows({{"R1", 'L'}, {"R2", 'E'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "X", 1);
    Set("OBJ", "X", 2);
    Prepare();
    ASSERT_EQ(lp.ArquivoEta.Quantidade, 0);  // logical columns of +1: the identity
    lp.PesoInviabilidade = 1e7L;
    lp.Col(1).Custo = 3;
    lp.Col(1).EstadoBase = 0;
    lp.Col(2).EstadoBase = -1;
    lp.Col(3).EstadoBase = 1;
    lp.CalculaPrecos();
    EXPECT_EQ(lp.VetorPrecos[1], 3);
    EXPECT_EQ(lp.VetorPrecos[2], 1e7L);
    EXPECT_EQ(lp.VetorPrecos[3], -1e7L);
}

TEST_F(InverseKernels, RowsOfTheInverseAndReducedCosts)
{
    Rows({{"R1", 'L'}, {"R2", 'G'}, {"R3", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "X1", 2);
    Set("R2", "X1", 1);
    Set("R2", "X2", 3);
    Set("R3", "X2", -1);
    Set("R3", "X3", 4);
    Set("R1", "X3", 1);
    Set("OBJ", "X1", 1);
    Prepare();
    Enter("X1", 1);
    Enter("X2", 2);
    Enter("X3", 3);
    ASSERT_TRUE(lp.Reinverte());
    ASSERT_TRUE(InverseIsExact());
    int32_t m = lp.RowCount();
    for (int32_t i = 1; i <= m; ++i) {
        lp.LinhaDaInversa(i);
        for (int32_t j = 1; j <= m; ++j) {
            Extended dot = 0;
            for (const EntradaEsparsa& x : lp.Col(j)) dot += lp.VetorPrecos[x.Linha] * x.Valor;
            EXPECT_NEAR(static_cast<double>(dot), i == j ? 1.0 : 0.0, 1e-15) << i << " " << j;
        }
    }

    // Reduced cost of a free column: only an improving one becomes -1e20.
    lp.DefineLimite("F", "FR", 0);
    int32_t f = Index("F");
    lp.Col(f).EstadoBase = -1;
    lp.VetorPrecos.Zera(m);
    struct Case {
        Extended cost, reduced;
    };
    for (Case c : {Case{1e-12L, -1e-12L}, Case{0.5L, -1e20L}, Case{-0.5L, 0.5L}}) {
        lp.Col(f).Custo = c.cost;
        lp.CalculaCustoReduzido(f);
        EXPECT_EQ(lp.Col(f).CustoReduzido, c.reduced) << static_cast<double>(c.cost);
    }
    // At its upper bound the sign turns: Custo minus the sum.
    int32_t x = lp.Ultima;
    lp.Col(x).Tipo = kStructural;
    lp.Col(x).Custo = 2;
    lp.Col(x).EstadoBase = 1;
    lp.CalculaCustoReduzido(x);
    EXPECT_EQ(lp.Col(x).CustoReduzido, 2);
}

using BasicSolution = PreparedTest;

TEST_F(BasicSolution, ValuesObjectiveAndFeasibility)
{
    // max 3x + 2y: x + y <= 4, x >= 1 (G), y fixed at its upper bound 1.
    Rows({{"C1", 'L'}, {"C2", 'G'}, {"OBJ", 'N'}}, "OBJ");
    Set("C1", "X", 1);
    Set("C1", "Y", 1);
    Set("C2", "X", 1);
    Set("OBJ", "X", 3);
    Set("OBJ", "Y", 2);
    lp.DefineRHS("C1", 4);
    lp.DefineRHS("C2", 1);
    lp.DefineLimite("Y", "UP", 1);
    lp.Maximizar = true;
    lp.PreparaCustos();
    Prepare();
    lp.PerturbaRHS(0);
    EXPECT_EQ(host.LastLogLine().find(" [REMOVE EPS] ") != std::string::npos, true);
    // Slack basis: x = y = 0 violates C2 (surplus would be -1).
    EXPECT_EQ(lp.NumInviaveis, 1);
    EXPECT_EQ(lp.SomaInviabilidades, 1);
    Enter("X", LocalizaLinha(lp.Linhas, "C2"));  // x replaces the surplus of C2
    lp.Col(Index("Y")).EstadoBase = 1;
    ASSERT_TRUE(lp.Reinverte());
    EXPECT_EQ(lp.NumInviaveis, 0);
    EXPECT_EQ(lp.ValorObjetivo, 3 * 1 + 2 * 1);
    lp.AtualizaValores();
    EXPECT_EQ(lp.Col(Index("X")).Valor, 1);
    EXPECT_EQ(lp.Col(Index("Y")).Valor, 1);
    EXPECT_EQ(lp.Col(Index("C1")).Valor, 2);  // the slack of C1
    EXPECT_EQ(lp.Col(Index("X")).CustoReduzido, 0);
}

TEST_F(BasicSolution, SmallTotalsCountAsNone)
{
    Rows({{"A", 'L'}, {"B", 'L'}, {"C", 'L'}, {"D", 'L'}, {"F", 'E'}, {"OBJ", 'N'}}, "OBJ");
    Set("F", "Z", 1);
    lp.DefineLimite("Z", "FR", 0);
    Prepare();
    lp.PerturbaRHS(0);
    int32_t m = lp.RowCount();
    // Violations of 1.25e-10 in four rows: 5e-10 in all, below 1e-9.
    for (int32_t i = 1; i <= 4; ++i) lp.Col(i).Superior = -1.25e-10L;
    lp.CalculaSolucaoBasica();
    EXPECT_EQ(lp.NumInviaveis, 0);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(lp.Col(i).EstadoBase, 0);
    // One violation of 2e-11 is listed only when the total reaches 1e-9.
    for (int32_t i = 1; i <= 4; ++i) lp.Col(i).Superior = 1e21L;
    lp.Col(1).Superior = -2e-11L;
    lp.CalculaSolucaoBasica();
    EXPECT_EQ(lp.NumInviaveis, 0);
    lp.Col(2).Superior = -1e-9L;
    lp.CalculaSolucaoBasica();
    EXPECT_EQ(lp.NumInviaveis, 2);
    EXPECT_EQ(lp.Col(1).EstadoBase, 1);
    // The free column and the objective row's logical are never listed.
    Enter("Z", LocalizaLinha(lp.Linhas, "F"));
    ASSERT_TRUE(lp.Reinverte());
    ASSERT_LE(Index("Z"), m);
    lp.Col(Index("Z")).Superior = -5;
    lp.Col(m).Superior = -5;
    lp.CalculaSolucaoBasica();
    EXPECT_EQ(lp.NumInviaveis, 2);
}

using Perturbation = PreparedTest;

TEST_F(Perturbation, ShiftAndRemoval)
{
    Rows({{"L1", 'L'}, {"G1", 'G'}, {"E1", 'E'}, {"OBJ", 'N'}}, "OBJ");
    Set("L1", "X", 1);
    Set("G1", "X", 1);
    Set("E1", "X", 1);
    lp.DefineRHS("L1", 5);
    lp.DefineRHS("E1", 1e-8L);  // shifted by +1e-8 and back to 1e-8
    Prepare();                  // the preparation shifts (mode 1)
    EXPECT_EQ(lp.EstadoEps, 1);
    const Coluna& rhs = lp.Col(0);
    int32_t m = lp.RowCount();
    ASSERT_EQ(rhs.NumEntradas, m);
    for (int32_t i = 1; i <= m; ++i) EXPECT_EQ(rhs.Entradas[i - 1].Linha, i);
    int32_t l1 = LocalizaLinha(lp.Linhas, "L1"), g1 = LocalizaLinha(lp.Linhas, "G1");
    int32_t obj = LocalizaLinha(lp.Linhas, "OBJ");
    EXPECT_EQ(lp.CoeficienteColuna(l1, 0), 5 + 1e-8L);
    EXPECT_EQ(lp.CoeficienteColuna(g1, 0), -1e-8L);  // a zero right-hand side gets the shift
    EXPECT_EQ(lp.CoeficienteColuna(obj, 0), 1e-8L);

    lp.PerturbaRHS(1);  // already shifted: nothing more
    EXPECT_EQ(lp.CoeficienteColuna(l1, 0), 5 + 1e-8L);

    lp.PerturbaRHS(0);
    EXPECT_EQ(lp.EstadoEps, 0);
    EXPECT_EQ(rhs.NumEntradas, 2);  // L1 and E1; the zero ones lose their entries
    EXPECT_EQ(lp.CoeficienteColuna(l1, 0), 5 + 1e-8L - 1e-8L);
    EXPECT_EQ(lp.CoeficienteColuna(g1, 0), 0);
    EXPECT_NEAR(static_cast<double>(lp.CoeficienteColuna(LocalizaLinha(lp.Linhas, "E1"), 0)), 1e-8, 1e-24);
    EXPECT_EQ(lp.SolucaoBasica[l1], lp.CoeficienteColuna(l1, 0));  // recomputed
    std::string before = host.LastLogLine();
    lp.PerturbaRHS(0);  // not perturbed: nothing at all
    EXPECT_EQ(host.LastLogLine(), before);
}

TEST_F(Perturbation, RandomBoundsOnEqualityLogicals)
{
    Rows({{"E1", 'E'}, {"E2", 'E'}, {"OBJ", 'N'}}, "OBJ");
    Set("E1", "X", 1);
    Set("E2", "X", 1);
    Prepare();
    lp.PerturbaRHS(0);
    lp.Console.EscreveLinha("log");
    lp.PerturbaRHS(2);
    EXPECT_EQ(host.LastLogLine(), "log [EPS 2]  [EPS 2] ");
    EXPECT_EQ(lp.EstadoEps, 2);
    EXPECT_EQ(host.RandomSeeds, 1);
    for (const char* name : {"E1", "E2"}) {
        const Coluna& c = lp.Col(Index(name));
        EXPECT_GE(c.Superior, 0);
        EXPECT_LT(c.Superior, 3e-8L);
        EXPECT_LE(c.Inferior, 0);
        EXPECT_GT(c.Inferior, -3e-8L);
        EXPECT_NE(c.Superior, 0);
    }
    lp.PerturbaRHS(0);  // the removal gives them back 0 and 0
    EXPECT_EQ(lp.Col(Index("E1")).Superior, 0);
    EXPECT_EQ(lp.Col(Index("E1")).Inferior, 0);
}

}  // namespace
