// Building a model in the engine: rows, coefficients, right-hand sides,
// ranges, bounds, clearing, the cost set-up and the duration text.
#include "EngineFixture.h"

#include <functional>
#include <map>
#include <numeric>
#include <random>

namespace {

using ModelBuilding = Tlp1Test;

// Runs f and gives its outcome as text, so that a single comparison covers both the throw and the
// wording of its message. "(no error)" stands for a call that came back; an exception of another
// type passes through and fails the test.
std::string ErrorText(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ELpEngineError& e) {
        return e.Message;
    }
    return "(no error)";
}

// Follows one row and one column through refused, stored, replaced and removed coefficients. The
// steps build on each other: the counter and entry checks further down hold only after the calls
// before them.
TEST_F(ModelBuilding, CoefficientsAndRightHandSides)
{
    ASSERT_TRUE(lp.DefineLinha("L1", 'L'));
    lp.DefineCoeficiente("NOROW", "X", 0);  // value 0: nothing at all, not even the check
    lp.DefineRHS("NOROW", 0);
    // Ultima is 0 while the model has no structural column and becomes 1 with the first, so 0 here
    // shows that no column "X" was made.
    EXPECT_EQ(lp.Ultima, 0);

    EXPECT_EQ(ErrorText([&] { lp.DefineCoeficiente("X", "C", 1); }), "Linha X não definida. ");
    EXPECT_EQ(lp.LocalizaColuna("C", kLookupOnly), 0);  // the column is not created
    EXPECT_EQ(ErrorText([&] { lp.DefineRHS("X", 1); }), "Linha não definida");
    // This call takes the row by number, and 0 is refused: rows count from 1.
    EXPECT_EQ(ErrorText([&] { lp.AtribuiCoeficiente(0, 0, 1); }), "Linha não definida");

    lp.DefineCoeficiente("L1", "C", 2);
    int32_t c = lp.LocalizaColuna("C", kLookupOnly);
    ASSERT_GT(c, 0);
    // One stored coefficient gives 2, so this counter is not the number of entries in the row and
    // must not be read as such.
    EXPECT_EQ(lp.Linhas[1].ContaEntradas, 2);
    lp.DefineCoeficiente("L1", "C", 4);  // replaces
    EXPECT_EQ(lp.Col(c).NumEntradas, 1);
    EXPECT_EQ(lp.CoeficienteColuna(1, c), 4);
    lp.DefineCoeficiente("L1", "C", 1e-12L);  // an existing entry set below 1e-11 goes
    EXPECT_EQ(lp.Col(c).NumEntradas, 0);
    lp.DefineCoeficiente("L1", "C", 1e-12L);  // a new tiny one is stored
    EXPECT_EQ(lp.CoeficienteColuna(1, c), 1e-12L);
    EXPECT_EQ(lp.Linhas[1].ContaEntradas, 3);  // never decreases

    lp.DefineRHS("L1", 7);
    // Right-hand sides are kept as column 0 and ranges as column -1, so the lookups for ordinary
    // coefficients serve them too.
    EXPECT_EQ(lp.CoeficienteColuna(1, 0), 7);
    lp.DefineRange(1, 0);  // a range is stored even when 0
    EXPECT_EQ(lp.Col(-1).NumEntradas, 1);

    // Entries grow five at a time.
    for (int r = 2; r <= 7; ++r) ASSERT_TRUE(lp.DefineLinha("R" + std::to_string(r), 'E'));
    // C still holds its entry in L1, so these six make seven: past the first five places, which
    // gives the capacity 10. L1 is row 1 and R2 to R7 are rows 2 to 7, so row 6 holds the value 6.
    for (int r = 2; r <= 7; ++r) lp.DefineCoeficiente("R" + std::to_string(r), "C", r);
    EXPECT_EQ(lp.Col(c).NumEntradas, 7);
    EXPECT_EQ(lp.Col(c).Capacidade, 10);
    EXPECT_EQ(lp.CoeficienteColuna(6, c), 6);
}

// DefineLimite makes a column it does not know, so no row or coefficient is needed here. Each kind
// gets a column of its own, because a second bound works on what the first one left.
TEST_F(ModelBuilding, BoundKinds)
{
    // "UI" marks the column as integer and cuts the bound: 500000 is stored as 300000. Both
    // pseudo-costs stand at 1e10 afterwards.
    lp.DefineLimite("A", "UI", 500000);
    const Coluna& a = lp.Col(lp.LocalizaColuna("A", kLookupOnly));
    EXPECT_EQ(a.Superior, 300000);
    EXPECT_EQ(a.Integralidade, 1);
    EXPECT_EQ(a.PseudoCustoCima, 1e10L);
    EXPECT_EQ(a.PseudoCustoBaixo, 1e10L);

    // A later "UI" does not raise an upper bound that is already smaller: 5 stays although 7 is
    // given.
    lp.DefineLimite("B", "UP", 5);
    lp.DefineLimite("B", "UI", 7);
    EXPECT_EQ(lp.Col(lp.LocalizaColuna("B", kLookupOnly)).Superior, 5);

    lp.DefineLimite("C", "LO", -2);
    // The 99 is a value that must be ignored: "BV" sets the upper bound to 1 whatever number comes
    // with it.
    lp.DefineLimite("C", "BV", 99);
    const Coluna& c = lp.Col(lp.LocalizaColuna("C", kLookupOnly));
    EXPECT_EQ(c.Inferior, -2);  // "BV" leaves the lower bound
    EXPECT_EQ(c.Superior, 1);

    // "MI" ignores its number as well and sets the upper bound to 0. Its lower bound, -9.9e20, is
    // not the -1e21 of a free column, so code that compares with one of them exactly misses the
    // other.
    lp.DefineLimite("D", "MI", 99);
    const Coluna& d = lp.Col(lp.LocalizaColuna("D", kLookupOnly));
    EXPECT_EQ(d.Inferior, -9.9e20L);
    EXPECT_EQ(d.Superior, 0);

    lp.DefineLimite("E", "FX", 3);
    // "FR" changes the column's type besides its bounds and sets a flag for the whole model.
    lp.DefineLimite("F", "FR", 99);
    const Coluna& f = lp.Col(lp.LocalizaColuna("F", kLookupOnly));
    EXPECT_EQ(f.Tipo, kFreeStructural);
    EXPECT_EQ(f.Inferior, -1e21L);
    EXPECT_TRUE(lp.HaColunasLivres);
    EXPECT_EQ(lp.Col(lp.LocalizaColuna("E", kLookupOnly)).Inferior, 3);

    // An unknown kind is shown as a message and the call returns, unlike the unknown row above,
    // which throws. The upper bound is still 1e21 afterwards, not the 1 that was given.
    lp.DefineLimite("G", "up", 1);  // kinds are compared exactly
    lp.DefineLimite("G", "ZZ", 1);
    EXPECT_EQ(host.Messages, (std::vector<std::string>{"Tipo de Limite Desconhecido up na coluna G",
                                                       "Tipo de Limite Desconhecido ZZ na coluna G"}));
    const Coluna& g = lp.Col(lp.LocalizaColuna("G", kLookupOnly));
    EXPECT_EQ(g.Superior, 1e21L);
    EXPECT_EQ(g.NumEntradas, 0);
}

TEST_F(ModelBuilding, RowDefinedTwiceClearsALoadedModel)
{
    // Set by hand, because LimpaModelo does nothing while no model is loaded, and the clearing is
    // what is tested here.
    lp.ModeloCarregado = true;
    ASSERT_TRUE(lp.DefineLinha("L1", 'L'));
    ASSERT_TRUE(lp.DefineLinha("OBJ", 'N'));
    lp.DefineCoeficiente("L1", "X", 1);
    lp.NomeObjetivo = "OBJ";
    // The repeated name costs the whole model, not just the new row: rows, columns and objective
    // name are gone. A caller that goes on building after false starts from nothing.
    EXPECT_FALSE(lp.DefineLinha("L1", 'G'));
    EXPECT_EQ(host.Messages, (std::vector<std::string>{EngineText("Linha L1 JÁ DEFINIDA")}));
    EXPECT_EQ(lp.Linhas.Quantidade, 0);
    EXPECT_EQ(lp.Ultima, 0);
    EXPECT_FALSE(lp.ModeloCarregado);
    EXPECT_FALSE(lp.Erro);  // clearing the model clears the flag again
    EXPECT_EQ(lp.NomeObjetivo, "");
    // An unknown row letter throws, whereas a repeated name gives false and a message.
    EXPECT_THROW(lp.DefineLinha("R", 'X'), ELpEngineError);
}

TEST_F(ModelBuilding, ClearingKeepsTitleParametersAndOpensCutOffs)
{
    EXPECT_EQ(lp.Ramificacao.CorteSuperior, 1e30L);
    EXPECT_EQ(lp.Ramificacao.CorteInferior, -1e30L);

    // The title is cut at the dot, which drops a file name's extension; a title without a dot
    // stays whole.
    lp.DefineTitulo("Problema.lp");
    EXPECT_EQ(lp.Titulo, "Problema");
    lp.DefineTitulo("Sem ponto");
    EXPECT_EQ(lp.Titulo, "Sem ponto");

    lp.LimpaModelo();  // nothing loaded: nothing changes
    lp.DefineLinha("R1", 'L');
    lp.DefineCoeficiente("R1", "X", 1);
    EXPECT_EQ(lp.Ultima, 1);
    lp.LimpaModelo();
    EXPECT_EQ(lp.Ultima, 1);

    // With "X" these make 31 columns, more than the 20 places checked below, so the clearing has
    // to bring the capacity back and not just empty the columns.
    for (int k = 0; k < 30; ++k) lp.DefineCoeficiente("R1", "Y" + std::to_string(k), 1);
    lp.ModeloCarregado = true;
    // These values all differ from a cleared model's, so the checks below can tell what was reset
    // from what was kept.
    lp.Maximizar = true;
    lp.NumInversoes = 4;
    lp.NumIteracoes = 9;
    lp.Ramificacao.CorteSuperior = 5;
    lp.Ramificacao.TemSolucaoInteira = 1;
    lp.LimpaModelo();
    EXPECT_EQ(lp.Ultima, 0);
    EXPECT_EQ(lp.Capacidade, 20);
    EXPECT_EQ(lp.TabelaHash.Tamanho, 60);
    // The two fixed columns must be there again after clearing. A lookup gives 0 for an unknown
    // name, which is also the number of "RHS", so that column is checked by its name and not by a
    // lookup.
    EXPECT_EQ(lp.LocalizaColuna("RANGE", kLookupOnly), -1);
    EXPECT_EQ(lp.Col(0).Nome.Str(), "RHS");
    EXPECT_EQ(lp.Linhas.Quantidade, 0);
    EXPECT_EQ(lp.Linhas.Capacidade, 20);
    EXPECT_EQ(lp.NumInversoes, 0);
    EXPECT_EQ(lp.NumIteracoes, 0);
    EXPECT_EQ(lp.MaiorNomeColuna, 0);
    EXPECT_EQ(lp.Ramificacao.CorteSuperior, 1e30L);
    EXPECT_EQ(lp.Ramificacao.CorteInferior, -1e30L);
    EXPECT_EQ(lp.Ramificacao.TemSolucaoInteira, 0);
    EXPECT_TRUE(lp.Maximizar);
    EXPECT_EQ(lp.Titulo, "Sem ponto");
    EXPECT_EQ(lp.Pricing, 10000);
    EXPECT_EQ(lp.LocalizaColuna("X", kLookupOnly), 0);
}

TEST_F(ModelBuilding, RowExchangeRenumbersEverything)
{
    lp.DefineLinha("A", 'L');
    lp.DefineLinha("B", 'G');
    lp.DefineLinha("C", 'E');
    lp.DefineCoeficiente("A", "X", 1);
    lp.DefineCoeficiente("B", "X", 2);
    lp.DefineCoeficiente("C", "Y", 3);
    lp.DefineRHS("A", 10);
    lp.DefineRange(2, 4);
    // Coefficients, right-hand side, range and type must all move with their row: A takes its 10
    // to row 2, B takes its range 4 to row 1, and C keeps number 3. Exchanging a row with itself,
    // further down, must change nothing.
    lp.TrocaLinhas(1, 2);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "A"), 2);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "B"), 1);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "C"), 3);
    int32_t x = lp.LocalizaColuna("X", kLookupOnly);
    EXPECT_EQ(lp.CoeficienteColuna(2, x), 1);
    EXPECT_EQ(lp.CoeficienteColuna(1, x), 2);
    EXPECT_EQ(lp.CoeficienteColuna(2, 0), 10);
    EXPECT_EQ(lp.CoeficienteRange(1), 4);
    EXPECT_EQ(lp.Linhas[1].Tipo, 1);
    lp.TrocaLinhas(3, 3);
    EXPECT_EQ(lp.CoeficienteColuna(3, lp.LocalizaColuna("Y", kLookupOnly)), 3);
}

// A column of many entries (the right-hand sides, a dense column) finds a
// row's entry through its row slots: replaced, removed, added again and
// renumbered in any order, it holds what a walk over its entries holds.
TEST_F(ModelBuilding, AColumnOfManyEntriesKeepsOneEntryPerRow)
{
    constexpr int kRows = 60;
    for (int r = 1; r <= kRows; ++r) ASSERT_TRUE(lp.DefineLinha("R" + std::to_string(r), 'L'));
    // The fixed seed repeats the same steps in every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 gen(11);
    // Of the ten values of what, 0 moves rows, 1 to 4 write a right-hand side and 5 to 9 write in
    // column D.
    std::uniform_int_distribution<int> row(1, kRows), value(-3, 3), what(0, 9);
    // Expected coefficients by row name, for the right-hand sides and for D.
    std::map<std::string, Extended> rhs, dense;
    for (int step = 0; step < 4000; ++step) {
        const int r = row(gen);
        const std::string name = "R" + std::to_string(r);
        const int w = what(gen);
        if (w == 0) {
            // Rows exchanged, two at a time or all at once.
            if (value(gen) > 0) {
                lp.TrocaLinhas(r, row(gen));
            } else {
                // The index is a row's old number and the value its new one. Place 0 belongs to no
                // row and stays out of the shuffle, so the rest remains a permutation of 1 to 60.
                std::vector<int32_t> newNumbers(kRows + 1);
                std::iota(newNumbers.begin(), newNumbers.end(), 0);
                std::shuffle(newNumbers.begin() + 1, newNumbers.end(), gen);
                lp.RenumberRows(newNumbers);
            }
            continue;
        }
        const int k = value(gen);
        // A drawn 0 becomes 1e-12, because DefineCoeficiente ignores an exact 0 and the removal of
        // an entry would go untested.
        const Extended v = k == 0 ? 1e-12L : k;
        auto& expected = w < 5 ? rhs : dense;
        const bool had = expected.count(name) > 0;
        // A value below 1e-11 removes an entry, and is stored as a new one.
        if (had && std::fabs(v) < 1e-11L) expected.erase(name);
        else expected[name] = v;
        // The right-hand side is written by number, so the name is looked up anew each time:
        // earlier exchanges may have moved the row.
        if (w < 5) lp.AtribuiCoeficiente(LocalizaLinha(lp.Linhas, name), 0, v);
        else lp.DefineCoeficiente(name, "D", v);
    }
    const int32_t d = lp.LocalizaColuna("D", kLookupOnly);
    for (auto [column, expected] : {std::pair{0, &rhs}, std::pair{d, &dense}}) {
        // The count finds what the values cannot: a second entry for the same row, or one that was
        // left behind after its removal.
        EXPECT_EQ(lp.Col(column).NumEntradas, static_cast<int32_t>(expected->size()));
        for (int r = 1; r <= kRows; ++r) {
            const std::string name = lp.Linhas[r].Nome.Str();
            const Extended want = expected->count(name) ? expected->at(name) : 0;
            EXPECT_EQ(lp.CoeficienteColuna(r, column), want) << name;
            // Both ways of reading a coefficient must agree, also on 0 for a row without an entry.
            EXPECT_EQ(lp.EntryOf(r, column), want) << name;
        }
    }
}

// Renumbering all rows at once moves what exchanges of two rows move.
TEST_F(ModelBuilding, RenumberingAllRowsIsTheirExchanges)
{
    // Every coefficient and right-hand side differs from the others, so one that lands in a wrong
    // row shows. X has an entry in all six rows, while Y0, Y1 and Y2 have two each.
    auto build = [](tlp1& m) {
        for (int r = 1; r <= 6; ++r) m.DefineLinha("R" + std::to_string(r), r % 2 ? 'L' : 'G');
        for (int r = 1; r <= 6; ++r) {
            m.DefineCoeficiente("R" + std::to_string(r), "X", r);
            m.DefineCoeficiente("R" + std::to_string(r), "Y" + std::to_string(r % 3), 10 + r);
            m.DefineRHS("R" + std::to_string(r), 100 + r);
        }
        m.DefineRange(3, 5);
    };
    EngineOn<tlp1> other;
    build(lp);
    build(*other.lp);
    // 1 <-> 4, then 2 <-> 6, then 4 <-> 5: row 1 ends at 5, 2 at 6, 4 at 1, 5 at 4, 6 at 2.
    lp.TrocaLinhas(1, 4);
    lp.TrocaLinhas(2, 6);
    lp.TrocaLinhas(4, 5);
    // Place r holds the new number of old row r. Old row 1, for example, goes to 4 in the first
    // exchange and to 5 in the third; row 3 is not touched.
    other.lp->RenumberRows({0, 5, 6, 3, 1, 4, 2});
    for (int r = 1; r <= 6; ++r) {
        const std::string name = "R" + std::to_string(r);
        ASSERT_EQ(LocalizaLinha(lp.Linhas, name), LocalizaLinha(other.lp->Linhas, name)) << name;
        ASSERT_EQ(lp.Linhas[r].Nome.Str(), other.lp->Linhas[r].Nome.Str());
    }
    // Starts at -1 to take in the ranges and the right-hand sides along with the structural
    // columns.
    for (int32_t c = -1; c <= lp.Ultima; ++c)
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(lp.CoeficienteColuna(r, c), other.lp->CoeficienteColuna(r, c)) << c << " " << r;
}

TEST_F(ModelBuilding, CostsFollowTheSenseAndTheObjectiveGoesLast)
{
    lp.DefineLinha("OBJ", 'N');
    lp.DefineLinha("R1", 'L');
    lp.DefineCoeficiente("OBJ", "X", 3);
    lp.DefineCoeficiente("OBJ", "Y", -2);
    lp.DefineCoeficiente("R1", "X", 1);
    lp.DefineLimite("Y", "FR", 0);
    lp.NomeObjetivo = "OBJ";
    // The failing call leaves the wrong name in place, so the right one is set again before the
    // next preparation.
    EXPECT_EQ(ErrorText([&] { lp.NomeObjetivo = "NONE"; lp.PreparaCustos(); }), "Linha não definida");
    lp.NomeObjetivo = "OBJ";
    lp.Maximizar = false;
    // Minimising turns the signs of the costs, 3 into -3 and -2 into 2, while maximising keeps
    // them. The objective, defined first as row 1, must end as the last row.
    lp.PreparaCustos();
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "OBJ"), 2);
    EXPECT_EQ(lp.Col(lp.LocalizaColuna("X", kLookupOnly)).Custo, -3);
    EXPECT_EQ(lp.Col(lp.LocalizaColuna("Y", kLookupOnly)).Custo, 2);
    EXPECT_EQ(lp.PesoInviabilidade, 1e7L);

    lp.Maximizar = true;
    // The weight becomes 2.5e7, which is 1000 times the size of this cost, its sign left out. For
    // the costs 3 and 2 the same product would be 3000, yet the weight there is 1e7.
    lp.DefineCoeficiente("OBJ", "Z", -25000);
    lp.PreparaCustos();
    EXPECT_EQ(lp.Col(lp.LocalizaColuna("X", kLookupOnly)).Custo, 3);
    EXPECT_EQ(lp.PesoInviabilidade, 2.5e7L);
}

TEST(DurationText, HoursMinutesSeconds)
{
    EngineOn<tlp1> e;
    struct Case {
        Extended seconds;
        const char* text;
    };
    // 3725.5 is 3600 + 2 x 60 + 5.5, and 90061 is 86400 + 3600 + 60 + 1. Days and hours appear
    // only when there are some, minutes even when 0. Seconds fill four places, hence the blank in
    // "1' 5.0" and none in "1'15.5".
    const Case cases[] = {
        {3725.5L, " 1h 2' 5.5\""}, {65, "1' 5.0\""}, {75.5L, "1'15.5\""},
        {0.25L, "0' 0.2\""},       {90061, "1d 1h 1' 1.0\""},
    };
    for (const auto& c : cases) EXPECT_EQ(e.lp->FormataTempo(c.seconds), c.text) << static_cast<double>(c.seconds);
}

}  // namespace
