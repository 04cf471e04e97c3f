// The integer search: integrality tests, the branching choice and its
// children, first pseudo-cost estimates, the pseudo-cost page, the path, the
// waiting list and the bound records, the search itself and the public MIP
// models.
#include "EngineFixture.h"
#include "LpModels.h"
#include "lpengine/go_lp.h"

#include <algorithm>

namespace {


// Holds one engine with its host and loads a model from text, so that each test can stop before,
// at or after the search. The member order matters: host and lp are references into e, which must
// be constructed first.
struct Search {
    EngineOn<tlp6> e;
    MemoryHost& host = e.host;
    tlp6& lp = *e.lp;
    explicit Search(std::vector<std::string> parameters = DefaultParameterText()) : e(std::move(parameters)) {}

    // The assertions here return from this helper only. After a failed load the calling test goes
    // on with an engine that has no usable model, so the first failure reported is the one to look
    // at. SolveLp behaves the same way.
    void Read(const std::vector<std::string>& lines)
    {
        host.SetPage(TextPage::Memo9, PageLines(lines));
        lp.LeFormatoLP();
        ASSERT_TRUE(lp.ModeloCarregado);
        ASSERT_TRUE(lp.ConcluiCarga());
    }
    // Solves the LP only (no search), activities updated.
    void SolveLp(bool maximise)
    {
        ASSERT_TRUE(maximise ? lp.Maximiza() : lp.Minimiza());
        // Running the simplex directly instead of Resolve leaves the path empty, so a test can
        // call EscolheRamificacao itself and find the children at levels 1 and 2.
        ASSERT_TRUE(lp.ExecutaSimplex(true));
    }
    // Columns change position when the basis changes, so tests look them up by name after each
    // solve instead of keeping a position. The lookup gives 0 for an unknown name.
    int32_t Column(const std::string& name) { return lp.LocalizaColuna(name, kLookupOnly); }
    Coluna& Col(const std::string& name) { return lp.Col(Column(name)); }
    // A path level keeps indices into the shared table Ramificacao.Bounds, not the bound changes
    // themselves; this reads the k-th change of a level through that table. Path levels count from
    // 1.
    MudancaLimite Record(int32_t level, std::size_t k = 0)
    {
        return lp.Ramificacao.Bounds.Le(lp.Caminho[static_cast<std::size_t>(level)]->Records[k]);
    }
    const std::vector<std::string>& Log() { return host.Page(TextPage::Memo1); }
    // Counts the log lines that contain the text, not those equal to it, so a message is found
    // inside a longer node line. The text is converted first because the pages hold the engine's
    // encoding, in which accented letters would not match UTF-8 bytes.
    int Count(const std::string& utf8)
    {
        std::string t = EngineText(utf8.c_str());
        return static_cast<int>(std::count_if(Log().begin(), Log().end(), [&](const std::string& l) {
            return l.find(t) != std::string::npos;
        }));
    }
};

// ---------------------------------------------------------------- branching choice

TEST(SearchChoice, IntegerColumnBranchesDownFirstOnEqualDegradations)
{
    // Both cases leave x halfway between two integers: 2x < 5 gives 2.5 with children at 2 and 3,
    // and 2x > -5 gives -2.5 with children at -3 and -2. The negative case shows that down means
    // towards minus infinity, not towards zero.
    struct Case {
        const char* text[3];
        bool maximise;
        int32_t down, up;
    } cases[] = {
        {{"MAX: x;", "c: 2x < 5;", " UI BND       x 10"}, true, 2, 3},
        {{"MIN: x;", "c: 2x > -5;", " LO BND       x -10"}, false, -3, -2},
    };
    for (const Case& c : cases) {
        Search s(ParametersWith("ASSESS-PSE", "N"));
        std::vector<std::string> lines = {c.text[0], c.text[1], ":ENDE", "BOUNDS", c.text[2]};
        // The UI bound is what makes x an integer column; the minimising case has only a LO bound
        // so far and needs it as well.
        if (!c.maximise) lines.push_back(" UI BND       x 10");
        lines.push_back("ENDATA");
        s.Read(lines);
        s.SolveLp(c.maximise);
        ASSERT_EQ(s.lp.EscolheRamificacao(), 2) << c.text[0];
        EXPECT_EQ(s.lp.FractionalCount, 1);
        ASSERT_EQ(s.lp.Depth, 2);
        // Degradations 0.5 x 1e10 both ways: the down child first, the up child second.
        EXPECT_EQ(s.Record(1).NoSuperior, 1);
        EXPECT_EQ(s.Record(1).NovoLimite, c.down);
        EXPECT_EQ(s.Record(2).NoSuperior, 0);
        EXPECT_EQ(s.Record(2).NovoLimite, c.up);
        // Each level also keeps the column's LP value from before the branching, here the
        // fractional 2.5 or -2.5.
        EXPECT_EQ(s.lp.Caminho[1]->ValueBefore, c.maximise ? 2.5L : -2.5L);
        EXPECT_EQ(s.lp.ContaNos, 2);
    }
}

TEST(SearchChoice, SemiContinuousColumns)
{
    // A semi-continuous column passes as integral when it lies close enough to 0 or 1. The last
    // two values are 0.0000005 away from 0 and from 1 and make no child, while 0.3 makes two.
    struct Case {
        Extended value;
        bool branches;
    } cases[] = {{0.3L, true}, {0.0000005L, false}, {0.9999995L, false}};
    for (const Case& c : cases) {
        Search s(ParametersWith("ASSESS-PSE", "N"));
        // The value goes through the model text, and 0.0000005 needs all seven decimals; with
        // fewer it would no longer be the value under test.
        std::string v = RealFixo(c.value, 0, 7);
        s.Read({"MAX: x;", "c: x < " + v + ";", ":ENDE", "BOUNDS", " SC BND       x 0 5", "ENDATA"});
        s.SolveLp(true);
        int32_t children = s.lp.EscolheRamificacao();
        EXPECT_EQ(children, c.branches ? 2 : 0) << v;
        EXPECT_EQ(s.lp.SolucaoInteiraViavel(), !c.branches) << v;
        if (c.branches) {
            // Sorting the two children by their bound side makes the check independent of which
            // child the choice puts first.
            std::vector<std::pair<int, int>> kids = {{s.Record(1).NoSuperior, s.Record(1).NovoLimite},
                                                     {s.Record(2).NoSuperior, s.Record(2).NovoLimite}};
            std::sort(kids.begin(), kids.end());
            EXPECT_EQ(kids[0], std::make_pair(0, 1));  // lower bound 1
            EXPECT_EQ(kids[1], std::make_pair(1, 0));  // upper bound 0
        }
    }
}

TEST(SearchChoice, Sos2SetBranchesAroundItsMiddle)
{
    Search s;
    // The objective drives a2 and a5 to 0.5 each. They are not neighbours in the set, so the SOS2
    // condition is broken although every row holds. Row c0 only brings in the other four members,
    // which no other row and not the objective use.
    s.Read({"MAX: a2 + a5;", "c2: a2 < 0.5;", "c5: a5 < 0.5;", "c0: a1 + a3 + a4 + a6 < 1;", ":ENDE", "SETS",
            " SOS2 S a1 a2 a3 a4 a5 a6", "ENDATA"});
    s.SolveLp(true);
    ASSERT_NEAR(static_cast<double>(s.lp.ValorColuna("a2")), 0.5, 1e-12);
    ASSERT_NEAR(static_cast<double>(s.lp.ValorColuna("a5")), 0.5, 1e-12);
    EXPECT_FALSE(s.lp.SolucaoInteiraViavel());
    ASSERT_EQ(s.lp.EscolheRamificacao(), 2);
    EXPECT_EQ(s.lp.FractionalCount, 2);
    ASSERT_EQ(s.lp.Depth, 2);
    auto members = [&](int32_t level) {
        std::vector<std::string> names;
        for (std::size_t k = 0; k < s.lp.Caminho[static_cast<std::size_t>(level)]->Records.size(); ++k) {
            MudancaLimite r = s.Record(level, k);
            EXPECT_EQ(r.NoSuperior, 1);
            EXPECT_EQ(r.NovoLimite, 0);
            // A record names its column by hash slot, not by position, so it stays valid when
            // columns are swapped; TabelaHash turns the slot into the present position.
            names.push_back(s.lp.Col(s.lp.TabelaHash[r.PosicaoHash]).Nome.Str());
        }
        return names;
    };
    // The first child sets a1 and a2 to zero and leaves a3 to a6; the second sets a4 to a6 to zero
    // and leaves a1 to a3. The middle member a3 stays free in both: two neighbours always lie
    // together in one of these halves, so no valid solution is lost.
    EXPECT_EQ(members(1), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(members(2), (std::vector<std::string>{"a4", "a5", "a6"}));
}

TEST(SearchChoice, IntegralNodeMakesNoChild)
{
    Search s;
    // The optimum lies on x + y = 4, whose end points are (3, 1) and (1, 3). Both are integral, so
    // the result does not depend on which one the simplex reaches.
    s.Read({"MAX: x + y;", "c: x + y < 4;", ":ENDE", "BOUNDS", " UI BND       x 3", " UI BND       y 3", "ENDATA"});
    s.SolveLp(true);
    EXPECT_TRUE(s.lp.SolucaoInteiraViavel());
    EXPECT_EQ(s.lp.EscolheRamificacao(), 0);
    EXPECT_EQ(s.lp.Depth, 0);
}

TEST(SearchChoice, InfeasibilityPenalty)
{
    // The penalty is no fixed multiple of the cost: the three results are 200, 10 and about 100
    // times their arguments. The value for 1e10, the mark of a cost not yet estimated, comes back
    // in BothRootChildrenInfeasible.
    EXPECT_EQ(tlp5::InfeasibilityPenalty(5), 1000);
    EXPECT_EQ(tlp5::InfeasibilityPenalty(1e13L), 1e14L);
    EXPECT_EQ(tlp5::InfeasibilityPenalty(1e10L), 1.001e12L);
}

TEST(SearchChoice, FirstEstimatesServeOneChoiceAndPumpEveryTenthPosition)
{
    Search s;
    // Per unit of row c, x earns 3/2 and each y earns 1, so x enters the basis at 5/2 = 2.5 and is
    // fractional. The twelve y columns carry the nonbasic positions past 10, so that at least one
    // pump is due.
    std::vector<std::string> text = {"MAX: 3x + y1 + y2 + y3 + y4 + y5 + y6 + y7 + y8 + y9 + y10 + y11 + y12;",
                                     "c: 2x + y1 + y2 + y3 + y4 + y5 + y6 + y7 + y8 + y9 + y10 + y11 + y12 < 5;",
                                     ":ENDE", "BOUNDS", " UI BND       x 10", "ENDATA"};
    s.Read(text);
    s.SolveLp(true);
    int32_t m = s.lp.RowCount();
    int32_t pos = s.Column("x");
    // The estimate is asked for a basic column, and basic columns occupy the positions 1 to m.
    ASSERT_LE(pos, m);
    Extended up, down;
    int pumps = s.host.Pumps;
    s.lp.EstimaPseudoCustos(pos, up, down);
    int expected = 0;
    // The pumps follow the column position, not the number of columns visited: the scan covers the
    // nonbasic positions from m + 1 on and pumps at each multiple of ten.
    for (int32_t j = m + 1; j <= s.lp.Ultima; ++j) expected += j % 10 == 0;
    EXPECT_EQ(s.host.Pumps - pumps, expected);
    // Estimates never fall below 1e-5, and 1e10 stands for a direction without an estimate. At
    // least one direction must have received a real one.
    EXPECT_GE(up, 1e-5L);
    EXPECT_GE(down, 1e-5L);
    EXPECT_TRUE(up < 1e10L || down < 1e10L);
    // The choice uses them once and puts both back to "not estimated".
    ASSERT_EQ(s.lp.EscolheRamificacao(), 2);
    EXPECT_EQ(s.Col("x").PseudoCustoCima, 1e10L);
    EXPECT_EQ(s.Col("x").PseudoCustoBaixo, 1e10L);
}

// ---------------------------------------------------------------- waiting list and records

// Waiting nodes made straight from path levels with the given objective and
// number of records.
struct ListFixture : Search {
    explicit ListFixture(bool maximise)
    {
        Read({"MAX: x;", "c: x < 100;", ":ENDE", "BOUNDS", " UI BND       x 1000", "ENDATA"});
        // The sense is set directly and nothing is solved: the list tests need only the comparison
        // direction, and their objectives are given by hand.
        lp.Maximizar = maximise;
    }
    int next = 0;
    // Builds a level on the path, copies it into the waiting list and takes it off the path again,
    // so that each node starts from the same depth. The growing counter gives each record a new
    // limit; equal changes would share one record.
    void Node(Extended objective, int records = 1)
    {
        int32_t slot = Col("x").PosicaoHash;
        lp.NovoNivel(slot, ++next, 0, true, 1000);
        for (int i = 1; i < records; ++i) lp.AdicionaLimiteNivel(slot, ++next, true, 1000);
        lp.Caminho[static_cast<std::size_t>(lp.Depth)]->Objective = objective;
        lp.CriaNoEspera(0, lp.Depth);
        --lp.Depth;
    }
    std::vector<Extended> Objectives()
    {
        std::vector<Extended> v;
        for (const NoEspera& n : lp.ListaEspera) v.push_back(n.Level.Objective);
        return v;
    }
};

TEST(SearchTree, WaitingListOrder)
{
    for (bool maximise : {true, false}) {
        // Turning the signs turns best-first for a maximum into best-first for a minimum, so one
        // table of expected values serves both senses.
        Extended s = maximise ? 1 : -1;  // minimising: the same table, signs turned
        ListFixture f(maximise);
        f.Node(s * 10);
        f.Node(s * 8);
        f.Node(s * 5);
        // The number of records serves as a label that tells nodes with equal objectives apart.
        // The order is now 10, 8 with two records, 8, 5: a newcomer goes before its equals inside
        // the list, but behind an equal last node, as the next step shows.
        f.Node(s * 8, 2);  // between 10 and the old 8
        EXPECT_EQ(f.lp.ListaEspera.size(), 4u);
        auto it = std::next(f.lp.ListaEspera.begin());
        EXPECT_EQ(it->Level.Records.size(), 2u) << maximise;
        f.Node(s * 5, 3);  // after the old 5
        EXPECT_EQ(f.lp.ListaEspera.back().Level.Records.size(), 3u) << maximise;
        f.Node(s * 10.000001L, 4);  // within 1e-5 of the head: the new head
        EXPECT_EQ(f.lp.ListaEspera.front().Level.Records.size(), 4u) << maximise;
        f.Node(s * 11, 5);
        EXPECT_EQ(f.lp.ListaEspera.front().Level.Objective, s * 11) << maximise;
        std::vector<Extended> want = {s * 11, s * 10.000001L, s * 10, s * 8, s * 8, s * 5, s * 5};
        EXPECT_EQ(f.Objectives(), want) << maximise;
    }
}

TEST(SearchTree, SelectionPrefersFewRecordsAmongTies)
{
    for (bool maximise : {true, false}) {
        Extended s = maximise ? 1 : -1;
        ListFixture f(maximise);
        f.Node(s * 9.5L, 1);
        f.Node(s * 9.9992L, 2);
        f.Node(s * 9.9995L, 3);
        // The head, 10, has seven records. The nodes at 9.9995 and 9.9992 count as ties with it,
        // and of these the one with two records wins. The node at 9.5 has just one record but is
        // too far from the head to compete.
        f.Node(s * 10, 7);
        NoEspera n;
        ASSERT_TRUE(f.lp.EscolheNoEspera(n));
        EXPECT_EQ(n.Level.Objective, s * 9.9992L) << maximise;
        EXPECT_EQ(f.lp.ListaEspera.size(), 3u);
        // After more than 10,000 nodes the head is taken whatever its records.
        f.lp.ContaNos = f.lp.HeadTakenAtCount + 10001;
        ASSERT_TRUE(f.lp.EscolheNoEspera(n));
        EXPECT_EQ(n.Level.Objective, s * 10) << maximise;
        // Taking the head notes the present node count, so the next 10,000 nodes are again chosen
        // by their number of records.
        EXPECT_EQ(f.lp.HeadTakenAtCount, f.lp.ContaNos);
    }
}

TEST(SearchTree, PruningAgainstTheCutoff)
{
    for (bool maximise : {true, false}) {
        Extended s = maximise ? 1 : -1;
        ListFixture f(maximise);
        for (Extended v : {9.5L, 9.7L, 9.8L, 10.0L}) f.Node(s * v);
        if (maximise) f.lp.Ramificacao.CorteInferior = 9.7L;
        else f.lp.Ramificacao.CorteSuperior = -9.7L;
        f.lp.PodaEspera();
        // A node exactly at the cutoff stays: with the cutoff at 9.7 only 9.5 goes. When
        // minimising, CorteSuperior plays the same part with the sign turned.
        EXPECT_EQ(f.Objectives(), (std::vector<Extended>{s * 10, s * 9.8L, s * 9.7L})) << maximise;
        EXPECT_EQ(f.Log().back(), "1 NODES CUT");
        if (maximise) f.lp.Ramificacao.CorteInferior = 11;
        else f.lp.Ramificacao.CorteSuperior = -11;
        f.lp.PodaEspera();
        EXPECT_TRUE(f.lp.ListaEspera.empty());
    }
}

TEST(SearchTree, RecordsUndoneInReverseOrderAndShared)
{
    ListFixture f(true);
    Coluna& x = f.Col("x");
    x.Superior = 5;
    int32_t slot = x.PosicaoHash;
    f.lp.NovoNivel(slot, 3, 0, true, 5);
    // The second change starts from the limit the first one leaves: 5 to 3, then 3 to 2. Undoing
    // must run backwards, 2 to 3 to 5; in forward order the last step would leave the bound at 3.
    f.lp.AdicionaLimiteNivel(slot, 2, true, 3);
    const auto& records = f.lp.Caminho[1]->Records;
    f.lp.AplicaLimites(records);
    EXPECT_EQ(f.Col("x").Superior, 2);
    f.lp.DesfazLimites(records);
    EXPECT_EQ(f.Col("x").Superior, 5);
    // An equal change made again shares its record.
    int32_t count = f.lp.Ramificacao.Bounds.Quantidade;
    f.lp.NovoNivel(slot, 3, 0, true, 5);
    EXPECT_EQ(f.lp.Ramificacao.Bounds.Quantidade, count);
    // Both levels hold the same index into the table, so a record may belong to several levels and
    // nodes at once.
    EXPECT_EQ(f.lp.Caminho[2]->Records[0], records[0]);
}

TEST(SearchTree, PathGrowsByThousandAndTheSearchIsReleased)
{
    ListFixture f(true);
    int32_t slot = f.Col("x").PosicaoHash;
    f.lp.NovoNivel(slot, 1, 0, true, 1000);
    EXPECT_EQ(f.lp.PathCapacity, 1000);
    // The first level allocates room for 1000, and the 1001st is the one that makes the path grow.
    for (int i = 2; i <= 1001; ++i) f.lp.NovoNivel(slot, i, 0, true, 1000);
    EXPECT_EQ(f.lp.PathCapacity, 2000);
    f.Node(3);
    f.lp.LiberaBusca();
    EXPECT_EQ(f.lp.Depth, 0);
    EXPECT_TRUE(f.lp.ListaEspera.empty());
    EXPECT_EQ(f.lp.Ramificacao.Bounds.Quantidade, 0);
    // None of these levels was applied to the column, and the release must leave its bound as it
    // was.
    EXPECT_EQ(f.Col("x").Superior, 1000);
}

// ---------------------------------------------------------------- pseudo-cost page

TEST(SearchPseudoCosts, PageAndUpdates)
{
    Search s;
    s.Read({"MAX: a + b + c + r;", "k: a + b + c + r < 4;", ":ENDE", "BOUNDS", " UI BND       a 9", " UI BND       b 9",
            " UI BND       c 9", "ENDATA"});
    s.Col("a").PseudoCustoCima = 2.5L;
    s.Col("a").PseudoCustoBaixo = 1234.5L;
    s.Col("b").PseudoCustoCima = 5e8L;  // above 1e8
    s.Col("r").PseudoCustoCima = 7;     // a real column never gets a line
    s.lp.EscrevePseudoCustos();
    const auto& page = s.host.Page(TextPage::Memo5);
    ASSERT_EQ(page.size(), 3u);  // a, b and the last blank line; c has both costs unset
    EXPECT_EQ(page[0], "a " + RealCientificoLargura(10, 2.5L) + " " + RealCientificoLargura(10, 1234.5L));
    // Only the first line of the page lacks the leading blank; the later ones begin with one.
    // Column b gets a line although just one of its costs was set.
    EXPECT_EQ(page[1].substr(0, 3), " b ");
    // Read back: each cost to its 10-character text; a line naming no column is skipped.
    s.host.Page(TextPage::Memo5).insert(s.host.Page(TextPage::Memo5).begin() + 1, " nocolumn 1 2");
    // The costs are cleared first, so the values found afterwards can only come from the page.
    // Both 2.5 and 1234.5 fit into ten characters without loss.
    s.Col("a").PseudoCustoCima = 0;
    s.Col("a").PseudoCustoBaixo = 0;
    s.lp.LePseudoCustos();
    EXPECT_EQ(s.Col("a").PseudoCustoCima, 2.5L);
    EXPECT_EQ(s.Col("a").PseudoCustoBaixo, 1234.5L);
    EXPECT_TRUE(s.host.Messages.empty());

    // Updates: a first estimate of 2.5, then an observation of 5.
    Extended p = 1e10L;
    s.lp.LinhaConsole = "node";
    s.lp.ObjetivoPai = 10;
    s.lp.ValorObjetivo = 10 - 1.25L;
    s.lp.PrimeirasObservacoes = 0;
    s.lp.AtualizaPseudoCusto(p, 2.5L, 2);  // |(-1.25) / (-0.5)| = 2.5
    EXPECT_EQ(p, 2.5L);
    EXPECT_EQ(s.lp.LinhaConsole, "node +      2.50");
    EXPECT_EQ(s.lp.PrimeirasObservacoes, 1);
    s.lp.ValorObjetivo = 10 - 2.5L;
    s.lp.AtualizaPseudoCusto(p, 2.5L, 2);  // observation 5
    // The old cost enters with weight 0.01 and the new observation with weight 1: (0.01 x 2.5 + 5)
    // / 1.01, about 4.975. A later observation therefore nearly replaces the estimate, and it no
    // longer counts as a first one.
    EXPECT_NEAR(static_cast<double>(p), (0.025 + 5) / 1.01, 1e-15);
    EXPECT_EQ(s.lp.PrimeirasObservacoes, 1);
    // Above 1e8: eleven bytes 0xEC, a first estimate "+" and ten.
    Extended big = 1e10L;
    s.lp.LinhaConsole.clear();
    // An objective loss of 1e9 over a distance of 0.5 gives 2e9, too large for the number field of
    // the console line.
    s.lp.ValorObjetivo = 10 - 1e9L;
    s.lp.AtualizaPseudoCusto(big, 2.5L, 2);
    EXPECT_EQ(s.lp.LinhaConsole, " +" + std::string(10, '\xec'));
    s.lp.LinhaConsole.clear();
    s.lp.AtualizaPseudoCusto(big, 2.5L, 2);
    EXPECT_EQ(s.lp.LinhaConsole, " " + std::string(11, '\xec'));
}

// ---------------------------------------------------------------- the search

TEST(SearchRun, NodeLine)
{
    Search s;
    s.lp.CompoeLinhaNo(1, "X1", 1, true, 1.5L);
    // The whole line is compared, blanks included, because its fields have set widths. The true
    // flag prints as U and the value with five decimals.
    EXPECT_EQ(s.lp.LinhaConsole, "   1 X1             1 U    1.50000");
}

TEST(SearchRun, DefaultModelOfTheWindow)
{
    Search s;
    tlp6& lp = s.lp;
    lp.ModeloCarregado = true;
    ASSERT_TRUE(lp.DefineLinha("OBJF", 'N'));
    for (const char* r : {"L1", "L2"}) ASSERT_TRUE(lp.DefineLinha(r, 'L'));
    ASSERT_TRUE(lp.DefineLinha("L3", 'E'));
    for (const char* r : {"L4", "L5"}) ASSERT_TRUE(lp.DefineLinha(r, 'G'));
    lp.NomeObjetivo = "OBJF";
    const char* names[] = {"X1", "X2", "X3", "X4", "X5", "X6"};
    Extended cost[] = {1, 1, -2.5L, 3.6L, -2, 6};
    Extended rows[5][6] = {{1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {0, 0, 1, 2, 0, 5}, {0, 0, 0, 0, 1, 1},
                           {0, 0, 1.3L, 3, 2, 4}};
    Extended rhs[] = {1, 2000, 300, 40, 0};
    for (int j = 0; j < 6; ++j) lp.DefineCoeficiente("OBJF", names[j], cost[j]);
    for (int i = 0; i < 5; ++i) {
        std::string row = "L" + std::to_string(i + 1);
        for (int j = 0; j < 6; ++j) lp.DefineCoeficiente(row, names[j], rows[i][j]);
        lp.DefineRHS(row, rhs[i]);
    }
    for (const char* x : {"X1", "X2"}) {
        lp.DefineLimite(x, "UI", 1);
    }
    lp.DefineLimite("X3", "LO", -400);
    lp.DefineLimite("X3", "UP", 20000);
    lp.DefineLimite("X5", "UI", 500);
    lp.DefineLimite("X6", "UI", 1e21L);
    ASSERT_TRUE(lp.Maximiza());
    ASSERT_TRUE(lp.Resolve());
    EXPECT_EQ(s.Count("Solução Inteira Achada"), 1);
    EXPECT_EQ(s.Count("Solução Inteira achada: Pesquisa dos nós 0"), 1);
    // The LP optimum is already integral in the integer columns, so the solution is found without
    // a single node.
    EXPECT_EQ(lp.ContaNos, 0);
    EXPECT_NEAR(static_cast<double>(lp.ValorInteiroColuna("X3")), -400, 1e-9);
    EXPECT_NEAR(static_cast<double>(lp.ValorInteiroColuna("X4")), 350, 1e-9);
    EXPECT_NEAR(static_cast<double>(lp.ValorInteiroColuna("X5")), 40, 1e-9);
    EXPECT_NEAR(static_cast<double>(lp.ValorInteiroColuna("X6")), 0, 1e-9);
    // X1 and X2 have equal costs and equal coefficients, so either may carry the 1; only their sum
    // is determined.
    EXPECT_NEAR(static_cast<double>(lp.ValorInteiroColuna("X1") + lp.ValorInteiroColuna("X2")), 1, 1e-9);
    // The sum behind it: 1 from X1 and X2, -2.5 x -400 = 1000, 3.6 x 350 = 1260 and -2 x 40 = -80,
    // together 2181. Row L3 holds with -400 + 2 x 350 = 300.
    EXPECT_NEAR(static_cast<double>(lp.IntegerObjective), 2181, 1e-9);
}

TEST(SearchRun, SmallSearchesBothSenses)
{
    for (bool maximise : {true, false}) {
        Search s;
        // The LP optimum is 1.5 and the best integer sum 2, reached by (0, 2), (1, 1) and (2, 0),
        // so the test checks the sum and not the single values. The maximising form is the same
        // problem with the objective negated.
        s.Read({maximise ? "MAX: -X1 - X2;" : "MIN: X1 + X2;", "c: X1 + X2 > 1.5;", ":ENDE", "BOUNDS",
                " UI BND       X1 5", " UI BND       X2 5", "ENDATA"});
        ASSERT_TRUE(maximise ? s.lp.Maximiza() : s.lp.Minimiza());
        ASSERT_TRUE(s.lp.Resolve());
        ASSERT_TRUE(s.lp.Ramificacao.TemSolucaoInteira) << maximise;
        EXPECT_NEAR(static_cast<double>(s.lp.IntegerObjective), maximise ? -2 : 2, 1e-9);
        EXPECT_NEAR(static_cast<double>(s.lp.ValorInteiroColuna("X1") + s.lp.ValorInteiroColuna("X2")), 2, 1e-9);
        EXPECT_EQ(s.Count("Solução Inteira Achada"), 1);
        // The node lines end in "  CUTOFF" after the integral child.
        EXPECT_GE(s.Count("  CUTOFF"), 1);
        EXPECT_FALSE(s.lp.Silencioso);
    }
}

TEST(SearchRun, IntegerColumnsWithoutBoundsOrWithFractionalBounds)
{
    Search s;
    s.Read({"MAX: x;", "c: x < 4.5;", ":ENDE", "ENDATA"});
    // The model text has no BOUNDS section, so the column is made integer by hand and keeps its
    // upper bound of 1e21. The search then gives a message and makes no node, while Resolve still
    // returns true.
    s.lp.Col(s.Column("x")).Integralidade = 1;  // upper bound 1e21
    ASSERT_TRUE(s.lp.Maximiza());
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_EQ(s.host.Messages.back(), EngineText("Variável Inteira x sem limite superior"));
    EXPECT_EQ(s.lp.ContaNos, 0);
    EXPECT_FALSE(s.lp.Ramificacao.TemSolucaoInteira);

    // Fractional bounds of an integer column are rounded inwards: 0.5 to 3.7 becomes 1 to 3, and
    // -3.7 to -0.5 becomes -3 to -1. The negative pair would expose a rounding towards zero, which
    // widens the upper bound to 0.
    for (auto bounds : {std::make_pair(0.5L, 3.7L), std::make_pair(-3.7L, -0.5L)}) {
        Search t;
        t.Read({"MAX: x;", "c: x < 100;", ":ENDE", "ENDATA"});
        Coluna& x = t.lp.Col(t.Column("x"));
        x.Integralidade = 1;
        x.PseudoCustoCima = x.PseudoCustoBaixo = 1e10L;
        x.Inferior = bounds.first;
        x.Superior = bounds.second;
        ASSERT_TRUE(t.lp.Maximiza());
        ASSERT_TRUE(t.lp.Resolve());
        // The column is looked up again because the solve may have moved it to another position.
        const Coluna& y = t.lp.Col(t.Column("x"));
        EXPECT_EQ(y.Inferior, bounds.first > 0 ? 1 : -3);
        EXPECT_EQ(y.Superior, bounds.first > 0 ? 3 : -1);
        EXPECT_NEAR(static_cast<double>(t.lp.IntegerObjective), bounds.first > 0 ? 3 : -1, 1e-9);
    }
}

TEST(SearchRun, BothRootChildrenInfeasible)
{
    Search s;
    // The rows confine x to 0.2 to 0.8, so the children x <= 0 and x >= 1 both contradict a row.
    // The LP itself is feasible, and only the search finds that there is no integer solution.
    s.Read({"MAX: x;", "a: x > 0.2;", "b: x < 0.8;", ":ENDE", "BOUNDS", " UI BND       x 1", "ENDATA"});
    ASSERT_TRUE(s.lp.Maximiza());
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_EQ(s.Count(" Sem Solução(Inatingível)"), 2);
    EXPECT_EQ(s.Count("Solução inteira é inatingível"), 1);
    EXPECT_EQ(s.Count("Iterações terminadas: Pesquisa dos nós 2"), 1);
    EXPECT_FALSE(s.lp.Ramificacao.TemSolucaoInteira);
    // Both directions were penalised: 1e10 became 1.001e12.
    EXPECT_EQ(s.lp.Col(s.Column("x")).PseudoCustoCima, 1.001e12L);
    EXPECT_EQ(s.lp.Col(s.Column("x")).PseudoCustoBaixo, 1.001e12L);
    s.lp.EscreveSolucaoInteira();
    const auto& page = s.host.Page(TextPage::Memo43);
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0], EngineText("Solução Inteira"));
    EXPECT_EQ(page[1], " ");
    EXPECT_EQ(page[2], EngineText(" Solução Inteira Inatingível"));
}

TEST(SearchRun, PrunedNodesBeforeTheIntegralChild)
{
    // A knapsack that needs a few nodes: the later integer solutions cut
    // waiting nodes.
    Search s;
    // The LP takes a, b and half of c for 22. Rounding c down leaves a + b with 19, while the
    // optimum b + c + d fills the weight, 7 + 4 + 3 = 14, and earns 21; the search has to give up
    // a to find it.
    s.Read({"MAX: 8a + 11b + 6c + 4d;", "w: 5a + 7b + 4c + 3d < 14;", ":ENDE", "BOUNDS", " UI BND       a 1",
            " UI BND       b 1", " UI BND       c 1", " UI BND       d 1", "ENDATA"});
    ASSERT_TRUE(s.lp.Maximiza());
    ASSERT_TRUE(s.lp.Resolve());
    ASSERT_TRUE(s.lp.Ramificacao.TemSolucaoInteira);
    EXPECT_NEAR(static_cast<double>(s.lp.IntegerObjective), 21, 1e-9);
    EXPECT_GT(s.lp.ContaNos, 2);
    // Every "Solução Inteira Achada" is followed by its node line ending in CUTOFF.
    const auto& log = s.Log();
    int found = 0;
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i] != EngineText("Solução Inteira Achada")) continue;
        ++found;
        ASSERT_GE(log[i + 1].size(), 8u);
        EXPECT_EQ(log[i + 1].substr(log[i + 1].size() - 8), "  CUTOFF") << i;
    }
    EXPECT_GE(found, 1);
}

TEST(SearchRun, StopDuringTheSearchKeepsTheBestSolution)
{
    Search s;
    s.Read({"MAX: 8a + 11b + 6c + 4d;", "w: 5a + 7b + 4c + 3d < 14;", ":ENDE", "BOUNDS", " UI BND       a 1",
            " UI BND       b 1", " UI BND       c 1", " UI BND       d 1", "ENDATA"});
    ASSERT_TRUE(s.lp.Maximiza());
    // The node LPs here need few iterations; the search pumps once per node.
    s.host.StopAtPump = s.host.Pumps + 4;
    // A stop is not a failure: Resolve still returns true, and the cancellation shows in Erro, in
    // the message and in the second line of both integer reports.
    ASSERT_TRUE(s.lp.Resolve());
    EXPECT_TRUE(s.lp.Erro);
    EXPECT_EQ(s.host.Messages.back(), EngineText("Otimização Cancelada"));
    s.lp.EscreveSolucaoInteira();
    s.lp.EscreveSolucaoInteiraCSV();
    EXPECT_EQ(s.host.Page(TextPage::Memo43)[1], EngineText(" Não Terminada"));
    EXPECT_EQ(s.host.Page(TextPage::Memo44)[1], EngineText(" Não Terminado"));
    // The LP phase was not stopped: the linear report still says optimal.
    s.lp.EscreveSolucao();
    EXPECT_EQ(s.host.Page(TextPage::Memo41)[0], EngineText("Solução Ótima"));
}

// ---------------------------------------------------------------- public models

class PublicMip : public testing::TestWithParam<const char*> {};

TEST_P(PublicMip, ReachesThePublishedOptimum)
{
    const char* name = GetParam();
    std::string error;
    std::vector<std::string> lines = lpmodels::Lines("mip", name, error);
    ASSERT_FALSE(lines.empty()) << error;
    auto optima = lpmodels::Optima("mip");
    // The presence check comes before optima[name] is used, because indexing a map with an absent
    // name would insert a zero and compare against that.
    ASSERT_TRUE(optima.count(name)) << "no optimum for " << name << " in " << lpmodels::Dir();
    Search s;
    s.host.SetPage(TextPage::Memo9, lines);
    s.lp.LeFormatoMPSXCompleto();
    ASSERT_TRUE(s.lp.ModeloCarregado);
    ASSERT_TRUE(s.lp.ConcluiCarga());
    ASSERT_TRUE(s.lp.Minimiza());
    ASSERT_TRUE(s.lp.Resolve());
    ASSERT_TRUE(s.lp.Ramificacao.TemSolucaoInteira) << name;
    EXPECT_TRUE(lpmodels::NearOptimum(s.lp.IntegerObjective, optima[name]))
        << name << ": " << static_cast<double>(s.lp.IntegerObjective) << " against " << static_cast<double>(optima[name]);
    // A matching objective alone could hide a fractional solution, so each integer column's stored
    // value must also lie within CriterioInteiro of a whole number.
    for (int32_t j = 1; j <= s.lp.Ultima; ++j) {
        const Coluna& c = s.lp.Col(j);
        if (c.Integralidade != 1) continue;
        EXPECT_LE(std::fabs(c.ValorInteiro - std::nearbyint(c.ValorInteiro)), s.lp.CriterioInteiro) << c.Nome.Str();
    }
}

// The quick ones; the others are in the solve benchmark.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Models, PublicMip, testing::Values("gt2"));
#else
INSTANTIATE_TEST_SUITE_P(Models, PublicMip, testing::Values("gt2", "p0282", "rgn"));
#endif

}  // namespace
