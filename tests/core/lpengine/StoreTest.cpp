// The hashed column and row stores, the bound-change list, the SOS sets and
// the console.
#include "EngineFixture.h"

#include <cstring>
#include <limits>
#include <set>

namespace {

TEST(NameHash, SlotsInATableOfSixty)
{
    struct Case {
        std::string name;
        int32_t slot;
    };
    const Case cases[] = {
        {"abc", 25}, {"RANGE", 10}, {"RHS", 13}, {"X1", 33}, {"X2", 49},
        {std::string(25, 'Z'), 40},  // its sum wraps to -536,852,660
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HashNome(60, c.name.data(), static_cast<int>(c.name.size())), c.slot) << c.name;
}

// A value kept in its ten bytes reads back bit for bit, whatever it is, and
// writing it leaves the bytes beside it as they were: a coefficient's row
// follows its value in the entry.
TEST(PackedValue, KeepsEveryValueAndLeavesItsNeighbours)
{
    const Extended values[] = {0.0L,
                               -0.0L,
                               1.0L / 3,
                               -2.5e-4000L,
                               std::numeric_limits<Extended>::denorm_min(),
                               std::numeric_limits<Extended>::min(),
                               std::numeric_limits<Extended>::max(),
                               -std::numeric_limits<Extended>::infinity(),
                               std::numeric_limits<Extended>::quiet_NaN(),
                               1e21L};
    EntradaEsparsa entries[3];
    for (int32_t k = 0; k < 3; ++k) entries[k].Linha = 1000 + k;
    for (Extended x : values) {
        entries[1].Valor = x;
        const Extended back = entries[1].Valor;
        EXPECT_EQ(std::memcmp(&back, &x, 10), 0) << static_cast<double>(x);
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(entries[k].Linha, 1000 + k) << static_cast<double>(x);
    }
    // Read, changed and written back, as the engine updates a value.
    entries[1].Valor = 1.5L;
    entries[1].Valor = ((entries[1].Valor + 2) * 3 - 0.5L) / 2;
    EXPECT_EQ(static_cast<Extended>(entries[1].Valor), 5.0L);
    EXPECT_EQ(entries[2].Linha, 1002);
}

using ColumnStore = Tlp1Test;

TEST_F(ColumnStore, FreshEngineHoldsRangeAndRhs)
{
    EXPECT_EQ(lp.Ultima, 0);
    EXPECT_EQ(lp.Capacidade, 20);
    EXPECT_EQ(lp.TabelaHash.Tamanho, 60);
    EXPECT_EQ(lp.LocalizaColuna("RANGE", kLookupOnly), -1);
    EXPECT_EQ(lp.LocalizaColuna("RHS", kLookupOnly), 0);  // column 0 reads as absent
    EXPECT_EQ(lp.LocalizaColuna("X", kLookupOnly), 0);
    EXPECT_EQ(lp.Ultima, 0);
    EXPECT_EQ(lp.LocalizaColuna("RHS", 0), 1);  // a second column "RHS"
    EXPECT_EQ(lp.Col(1).Nome.Str(), "RHS");
}

TEST_F(ColumnStore, GrowsBeforeTheTwentyFirstColumn)
{
    for (int k = 1; k <= 20; ++k) ASSERT_EQ(lp.LocalizaColuna("C" + std::to_string(k), 0), k);
    EXPECT_EQ(lp.Capacidade, 20);
    EXPECT_EQ(lp.TabelaHash.Tamanho, 60);
    EXPECT_EQ(lp.LocalizaColuna("C21", 0), 21);
    EXPECT_EQ(lp.Capacidade, 40);
    EXPECT_EQ(lp.TabelaHash.Tamanho, 120);
    for (int k = 1; k <= 21; ++k) {
        int32_t c = lp.LocalizaColuna("C" + std::to_string(k), kLookupOnly);
        ASSERT_EQ(c, k);
        EXPECT_EQ(lp.TabelaHash[lp.Col(c).PosicaoHash], c);
    }
    EXPECT_EQ(lp.LocalizaColuna("RANGE", kLookupOnly), -1);
}

TEST_F(ColumnStore, NewColumnsAndLongNames)
{
    // A getter of an unknown name adds a structural column and gives its value.
    EXPECT_EQ(lp.ValorColuna("Y"), 0);
    ASSERT_EQ(lp.Ultima, 1);
    const Coluna& y = lp.Col(1);
    EXPECT_EQ(y.Tipo, kStructural);
    EXPECT_EQ(y.Inferior, -1e21L);
    EXPECT_EQ(y.Superior, 1e21L);
    EXPECT_EQ(y.EstadoBase, -1);
    EXPECT_EQ(y.Elegivel, 1);
    EXPECT_EQ(y.Capacidade, 5);
    EXPECT_EQ(lp.FolgaLinha("Y"), 0);
    EXPECT_EQ(lp.Ultima, 1);

    // Other kinds start at the lower bound 0; logical kinds raise the row-name width.
    int32_t s = lp.LocalizaColuna("SLACK1", kSlack);
    EXPECT_EQ(lp.Col(s).Inferior, 0);
    EXPECT_EQ(lp.MaiorNomeLinha, 6);
    EXPECT_EQ(lp.MaiorNomeColuna, 7);

    std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    int32_t c = lp.LocalizaColuna(thirty, 0);
    EXPECT_EQ(lp.Col(c).Nome.Str(), thirty.substr(0, 25));
    EXPECT_EQ(lp.LocalizaColuna(thirty, kLookupOnly), c);
    EXPECT_EQ(lp.LocalizaColuna(thirty.substr(0, 25), kLookupOnly), c);
    EXPECT_EQ(lp.MaiorNomeColuna, 26);
    EXPECT_EQ(lp.LocalizaColuna("abc", kLookupOnly), 0);
    EXPECT_EQ(lp.LocalizaColuna("Abc", 0), c + 1);  // case matters
}

TEST_F(ColumnStore, ExchangesKeepNamesFound)
{
    int32_t a = lp.LocalizaColuna("A", 0), b = lp.LocalizaColuna("B", 0), c = lp.LocalizaColuna("C", 0);
    lp.TrocaColunas(a, c);
    EXPECT_EQ(lp.LocalizaColuna("A", kLookupOnly), c);
    EXPECT_EQ(lp.LocalizaColuna("C", kLookupOnly), a);
    lp.TrocaColunas(b, b);
    EXPECT_EQ(lp.LocalizaColuna("B", kLookupOnly), b);

    // The column put at index 0 reads as absent; "RHS" is found where it went.
    lp.TrocaColunas(b, 0);
    EXPECT_EQ(lp.LocalizaColuna("B", kLookupOnly), 0);
    EXPECT_EQ(lp.LocalizaColuna("RHS", kLookupOnly), b);
}

TEST_F(ColumnStore, CoefficientsAndSort)
{
    ASSERT_TRUE(lp.DefineLinha("R1", 'L'));
    ASSERT_TRUE(lp.DefineLinha("R2", 'G'));
    lp.DefineCoeficiente("R1", "X", 3);
    int32_t x = lp.LocalizaColuna("X", kLookupOnly);
    EXPECT_EQ(lp.CoeficienteColuna(1, x), 3);
    EXPECT_EQ(lp.CoeficienteColuna(2, x), 0);
    EXPECT_EQ(lp.CoeficienteRange(1), 0);
    lp.DefineRange(2, 4);
    EXPECT_EQ(lp.CoeficienteRange(2), 4);

    const Extended costs[] = {5, -1, 3, 3, 0, -7, 3, 2};
    int32_t first = lp.Ultima + 1;
    for (int k = 0; k < 8; ++k) lp.Col(lp.LocalizaColuna("S" + std::to_string(k), 0)).CustoReduzido = costs[k];
    int32_t last = lp.Ultima;
    lp.OrdenaColunas(first + 2, first + 2);  // one position: nothing moves
    EXPECT_EQ(lp.Col(first + 2).Nome.Str(), "S2");
    lp.OrdenaColunas(first, last);
    std::multiset<std::string> names;
    for (int32_t j = first; j <= last; ++j) {
        if (j > first) {
            EXPECT_LE(lp.Col(j - 1).CustoReduzido, lp.Col(j).CustoReduzido);
        }
        names.insert(lp.Col(j).Nome.Str());
        EXPECT_EQ(lp.LocalizaColuna(lp.Col(j).Nome.Str(), kLookupOnly), j);
    }
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(lp.Col(first).Nome.Str(), "S5");
}

TEST_F(ColumnStore, RowsGrowAndAreFoundByName)
{
    for (int r = 1; r <= 20; ++r) ASSERT_TRUE(lp.DefineLinha("R" + std::to_string(r), 'E'));
    EXPECT_EQ(lp.Linhas.Capacidade, 20);
    EXPECT_EQ(lp.Linhas.TabelaHash.Tamanho, 60);
    ASSERT_TRUE(lp.DefineLinha("R21", 'N'));
    EXPECT_EQ(lp.Linhas.Capacidade, 40);
    EXPECT_EQ(lp.Linhas.TabelaHash.Tamanho, 120);
    for (int r = 1; r <= 21; ++r) EXPECT_EQ(LocalizaLinha(lp.Linhas, "R" + std::to_string(r)), r);
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "R22"), 0);
    EXPECT_EQ(lp.Linhas[21].Tipo, 2);
    EXPECT_EQ(lp.Linhas[1].Tipo, 0);
}

// The table as the store has always built it, by walking the probe runs:
// the slot of every name and the index found for it, to compare the store with.
struct WalkedTable {
    std::vector<int32_t> slots;       // index of the entry at each slot, 0 empty
    std::vector<std::string> names;   // names by index + 1 (index -1 first)
    int32_t capacity = 20;
    std::vector<int32_t> slotOf;      // by index + 1

    WalkedTable() : slots(60, 0) {}
    int32_t Walk(const std::string& n, bool& found) const
    {
        int32_t i = HashNome(static_cast<int32_t>(slots.size()), n.data(), static_cast<int>(n.size()));
        found = false;
        while (int32_t c = slots[static_cast<std::size_t>(i)]) {
            if (names[static_cast<std::size_t>(c + 1)] == n) {
                found = true;
                return c;
            }
            if (++i == static_cast<int32_t>(slots.size())) i = 0;
        }
        return i;
    }
    // The index of a name, adding it the way LocalizaColuna does.
    int32_t Enter(const std::string& n)
    {
        bool found;
        int32_t at = Walk(n, found);
        if (found) return at;
        int32_t last = static_cast<int32_t>(names.size()) - 2;
        if (last + 1 > capacity) {
            capacity = std::min(2 * capacity, kMaxColumns);
            slots.assign(static_cast<std::size_t>(std::min(3 * capacity, kMaxHashSlots)), 0);
            for (int32_t c = -1; c <= last; ++c) {
                const std::string& name = names[static_cast<std::size_t>(c + 1)];
                int32_t i = HashNome(static_cast<int32_t>(slots.size()), name.data(), static_cast<int>(name.size()));
                while (slots[static_cast<std::size_t>(i)] != 0)
                    if (++i == static_cast<int32_t>(slots.size())) i = 0;
                slots[static_cast<std::size_t>(i)] = c;
                slotOf[static_cast<std::size_t>(c + 1)] = i;
            }
            at = Walk(n, found);
        }
        names.push_back(n);
        slotOf.push_back(at);
        slots[static_cast<std::size_t>(at)] = last + 1;
        return last + 1;
    }
};

// Generated names crowd the table's hash into long runs; the store finds
// every name and free slot without walking them, and gives each name the
// slot the walk gives.
TEST_F(ColumnStore, EveryNameTakesTheSlotOfTheWalkAcrossGrowths)
{
    WalkedTable walked;
    walked.Enter("RANGE");
    walked.Enter("RHS");
    std::vector<std::string> names;
    for (int k = 1; k <= 3000; ++k) {
        std::string d = std::to_string(k);
        names.push_back((k % 3 == 0 ? "COL" : "X") + std::string(6 - d.size(), '0') + d);
    }
    names.push_back("RHS");  // column 0 reads as absent: a second "RHS"
    for (const std::string& n : names) ASSERT_EQ(lp.LocalizaColuna(n, 0), walked.Enter(n)) << n;
    ASSERT_EQ(lp.TabelaHash.Tamanho, static_cast<int32_t>(walked.slots.size()));
    for (int32_t c = -1; c <= lp.Ultima; ++c) {
        ASSERT_EQ(lp.Col(c).PosicaoHash, walked.slotOf[static_cast<std::size_t>(c + 1)]) << c;
        // Column 0's slot reads as empty: the second "RHS" took it.
        if (c != 0) {
            ASSERT_EQ(lp.TabelaHash[lp.Col(c).PosicaoHash], c);
        }
    }
    // Lookups only: present names at their index, others absent, nothing added.
    int32_t last = lp.Ultima;
    for (const std::string& n : names) {
        bool found;
        int32_t want = walked.Walk(n, found);
        ASSERT_EQ(lp.LocalizaColuna(n, kLookupOnly), found ? want : 0) << n;
    }
    EXPECT_EQ(lp.LocalizaColuna("X999999", kLookupOnly), 0);
    EXPECT_EQ(lp.Ultima, last);

    // Exchanges among the columns keep every name found at its new index.
    for (int k = 0; k < 500; ++k) lp.TrocaColunas(1 + (k * 37) % last, 1 + (k * 101 + 7) % last);
    for (int32_t c = 1; c <= last; ++c) ASSERT_EQ(lp.LocalizaColuna(lp.Col(c).Nome.Str(), kLookupOnly), c);

    // An exchange with column 0 empties a slot in the middle of a run: from
    // then on the store finds what the walk finds, until a rebuild.
    auto walk = [&](const std::string& n) {
        int32_t i = HashNome(lp.TabelaHash.Tamanho, n.data(), static_cast<int>(n.size()));
        while (int32_t c = lp.TabelaHash[i]) {
            if (lp.Col(c).Nome.Str() == n) return c;
            if (++i == lp.TabelaHash.Tamanho) i = 0;
        }
        return 0;
    };
    lp.TrocaColunas(lp.LocalizaColuna("X000100", kLookupOnly), 0);
    for (const std::string& n : names) ASSERT_EQ(lp.LocalizaColuna(n, kLookupOnly), walk(n)) << n;
    EXPECT_EQ(lp.LocalizaColuna("X000100", kLookupOnly), 0);
    lp.RefazTabela();
    for (int32_t c = -1; c <= lp.Ultima; ++c) {
        if (c == 0) continue;
        ASSERT_EQ(lp.TabelaHash[lp.Col(c).PosicaoHash], c);
        ASSERT_EQ(lp.LocalizaColuna(lp.Col(c).Nome.Str(), kLookupOnly), walk(lp.Col(c).Nome.Str())) << c;
    }
    const int32_t next = lp.Ultima + 1;
    EXPECT_EQ(lp.LocalizaColuna("X000100", 0), next);  // the one at index 0 reads as absent
}

TEST_F(ColumnStore, EveryRowTakesTheSlotOfTheWalk)
{
    // Rows are entered as columns are: the walked table of columns serves,
    // without its two first entries.
    lp.ModeloCarregado = true;
    std::vector<int32_t> slots(60, 0);
    int32_t capacity = 20;
    std::vector<std::string> names;
    std::vector<int32_t> slotOf;
    auto firstEmpty = [&](const std::string& n) {
        int32_t i = HashNome(static_cast<int32_t>(slots.size()), n.data(), static_cast<int>(n.size()));
        while (slots[static_cast<std::size_t>(i)] != 0)
            if (++i == static_cast<int32_t>(slots.size())) i = 0;
        return i;
    };
    for (int r = 1; r <= 2000; ++r) {
        std::string d = std::to_string(r);
        std::string n = "LIN" + std::string(5 - d.size(), '0') + d;
        if (r > capacity) {
            capacity *= 2;
            slots.assign(static_cast<std::size_t>(3 * capacity), 0);
            for (std::size_t k = 0; k < names.size(); ++k) {
                slotOf[k] = firstEmpty(names[k]);
                slots[static_cast<std::size_t>(slotOf[k])] = static_cast<int32_t>(k) + 1;
            }
        }
        names.push_back(n);
        slotOf.push_back(firstEmpty(n));
        slots[static_cast<std::size_t>(slotOf.back())] = r;
        ASSERT_TRUE(lp.DefineLinha(n, 'L'));
    }
    for (int r = 1; r <= 2000; ++r) {
        ASSERT_EQ(lp.Linhas[r].PosicaoHash, slotOf[static_cast<std::size_t>(r - 1)]) << r;
        ASSERT_EQ(LocalizaLinha(lp.Linhas, names[static_cast<std::size_t>(r - 1)]), r);
    }
    EXPECT_EQ(LocalizaLinha(lp.Linhas, "LIN99999"), 0);
    // A name defined twice is still refused.
    EXPECT_FALSE(lp.DefineLinha("LIN01000", 'G'));
    EXPECT_EQ(host.Messages.back(), EngineText("Linha LIN01000 JÁ DEFINIDA"));
}

TEST(BoundList, BlocksNumbersAndFullList)
{
    ListaLimites l;
    l.Inicia();
    MudancaLimite m;
    for (int32_t n = 1; n <= 3368; ++n) {
        m.PosicaoHash = n;
        ASSERT_EQ(l.Acrescenta(m), n);
        ASSERT_EQ(l.UltimoBloco, n < 3368 ? 0 : 1);  // entry 3,368 opens block 1
    }
    EXPECT_EQ(l.Le(3367).PosicaoHash, 3367);
    EXPECT_EQ(l.Le(3368).PosicaoHash, 3368);

    // An equal change returns its entry; one differing only in the side is new.
    MudancaLimite seven = l.Le(7);
    EXPECT_EQ(l.AcrescentaUnico(seven), 7);
    EXPECT_EQ(l.Quantidade, 3368);
    seven.NoSuperior = 1;
    EXPECT_EQ(l.AcrescentaUnico(seven), 3369);

    while (l.Quantidade < 37047) l.Acrescenta(m);
    EXPECT_EQ(l.UltimoBloco, 10);
    EXPECT_THROW(l.Acrescenta(m), ELpBoundListFull);
    EXPECT_EQ(l.Quantidade, 37047);
    l.Libera();
    EXPECT_EQ(l.Quantidade, 0);
    EXPECT_EQ(l.UltimoBloco, -1);

    ListaLimites small;
    small.Inicia();
    for (int i = 0; i < 4; ++i) small.Acrescenta(m);
    try {
        small.Le(5);
        FAIL();
    } catch (const ELpEngineError& e) {
        EXPECT_EQ(e.Message, "I > nbounds 5 4");
    }
}

TEST(SosSets, MembersAndTheHundredSetLimit)
{
    ListaSOS sets;
    sets.Inicia();
    for (const char* m : {"X1", "X2", "X3", "X4", "X5", "X1"}) AcrescentaMembroSOS(sets, "S1", m);
    ASSERT_EQ(sets.Quantidade, 1);
    EXPECT_EQ(sets[1].Quantidade, 6);
    EXPECT_EQ(sets[1].Capacidade, 10);
    EXPECT_EQ(sets[1].Membros[2].Str(), "X3");
    EXPECT_EQ(sets[1].Membros[5].Str(), "X1");

    for (int k = 2; k <= 100; ++k) AcrescentaMembroSOS(sets, "S" + std::to_string(k), "Y");
    try {
        AcrescentaMembroSOS(sets, "EXTRA", "Y");
        FAIL();
    } catch (const ELpEngineError& e) {
        EXPECT_EQ(e.Win1252Text, "Muitas SOS2 definidas EXTRA");
    }
    EXPECT_EQ(sets.Quantidade, 100);
    AcrescentaMembroSOS(sets, "S100", "Z");
    EXPECT_EQ(sets[100].Quantidade, 2);
    sets.Libera();
    EXPECT_EQ(sets.Quantidade, 0);
}

using Console = Tlp1Test;

TEST_F(Console, LinesAnnotationsHeaderAlertAndStop)
{
    lp.Console.EscreveLinha("abc");
    lp.Console.AnotaEPS(1);
    EXPECT_EQ(host.LastLogLine(), "abc [EPS 1] ");
    lp.Console.AnotaRemoveEPS();
    EXPECT_EQ(host.LastLogLine(), "abc [EPS 1]  [REMOVE EPS] ");
    lp.Console.CabecalhoNos();
    EXPECT_EQ(host.LastLogLine(), "NaoInt  Vetor       Novo    Velho     Pseuda            OBJF");
    EXPECT_EQ(host.LastLogLine().size(), 60u);
    lp.Console.Alerta();
    EXPECT_EQ(host.Beeps, 3);

    host.StopAtPump = 2;
    lp.Console.ProcessaMensagens();
    EXPECT_FALSE(lp.Erro);
    lp.Console.ProcessaMensagens();
    EXPECT_TRUE(lp.Erro);
}

}  // namespace
