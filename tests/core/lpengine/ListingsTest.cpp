// The model listed in the LP text format and in MPSX, and the listing frame
// that puts the model back as it found it.
#include "EngineFixture.h"
#include "lpengine/go_lp.h"

#include <algorithm>

namespace {

class ListingsTest : public testing::Test {
protected:
    EngineOn<tlp6> e;
    MemoryHost& host = e.host;
    tlp6& lp = *e.lp;

    // Rows by name and letter (the objective "OBJ" first), then coefficients.
    void Build(std::initializer_list<std::pair<const char*, char>> rows,
               std::initializer_list<std::tuple<const char*, const char*, Extended>> coefficients,
               std::initializer_list<std::pair<const char*, Extended>> rhs = {})
    {
        lp.ModeloCarregado = true;
        for (auto& r : rows) ASSERT_TRUE(lp.DefineLinha(r.first, r.second));
        lp.NomeObjetivo = "OBJ";
        for (auto& c : coefficients) lp.DefineCoeficiente(std::get<0>(c), std::get<1>(c), std::get<2>(c));
        for (auto& r : rhs) lp.DefineRHS(r.first, r.second);
    }
    // The example model: maximise x + 2y, R1: x + y <= 4, R2: x - y >= -1.
    void Example()
    {
        Build({{"OBJ", 'N'}, {"R1", 'L'}, {"R2", 'G'}},
              {{"OBJ", "x", 1}, {"OBJ", "y", 2}, {"R1", "x", 1}, {"R1", "y", 1}, {"R2", "x", 1}, {"R2", "y", -1}},
              {{"R1", 4}, {"R2", -1}});
        ASSERT_TRUE(lp.Maximiza());
    }
    const std::vector<std::string>& Page(TextPage p) { return host.Page(p); }
    // A page line as the listing gave it: the blank the page puts in front of
    // every line after the first removed.
    std::string Text(TextPage p, std::size_t i)
    {
        const std::string& s = Page(p)[i];
        return i > 0 && !s.empty() && s[0] == ' ' ? s.substr(1) : s;
    }
    int Find(TextPage p, const std::string& utf8)
    {
        std::string t = EngineText(utf8.c_str());
        for (std::size_t i = 0; i < Page(p).size(); ++i)
            if (Text(p, i) == t) return static_cast<int>(i);
        return -1;
    }
    int StartsWith(TextPage p, const std::string& prefix)
    {
        for (std::size_t i = 0; i < Page(p).size(); ++i)
            if (Text(p, i).compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ListingsTest, LpListingOfTheExample)
{
    Example();
    lp.Titulo = "exemplo";
    ASSERT_TRUE(lp.EscreveFormatoLP());
    // The preparation's exchanges leave the structural columns as y, x.
    std::vector<std::string> want = {"Máx: +2*y+x;", " R1: +y+x<4;", " R2: -y+x>-1;", " :ENDE", " BOUNDS", " ENDATA", " "};
    ASSERT_EQ(Page(TextPage::Memo3).size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Page(TextPage::Memo3)[i], EngineText(want[i].c_str())) << i;
    // The perturbation, switched on again, is noted on that line.
    EXPECT_NE(std::find(host.Page(TextPage::Memo1).begin(), host.Page(TextPage::Memo1).end(), "Problema : exemplo [EPS 1] "),
              host.Page(TextPage::Memo1).end());
    // A second listing replaces the first.
    ASSERT_TRUE(lp.EscreveFormatoLP());
    EXPECT_EQ(Page(TextPage::Memo3).size(), want.size());
}

TEST_F(ListingsTest, BoundClassesSetsFreeRowsAndLongRows)
{
    Build({{"OBJ", 'N'}, {"R1", 'L'}, {"R3", 'N'}},
          {{"OBJ", "d", 1}, {"OBJ", "di", 1}, {"OBJ", "u", 1}, {"OBJ", "b", 1}, {"OBJ", "f", 1}, {"OBJ", "fr", 1},
           {"R3", "x", 1}, {"R3", "y", -1}, {"R1", "x", 12}});
    lp.Col(lp.LocalizaColuna("di", kLookupOnly)).Integralidade = 1;
    Coluna& u = lp.Col(lp.LocalizaColuna("u", kLookupOnly));
    u.Integralidade = 1;
    u.Superior = 1;
    Coluna& b = lp.Col(lp.LocalizaColuna("b", kLookupOnly));
    b.Inferior = 2;
    b.Superior = 8;
    Coluna& f = lp.Col(lp.LocalizaColuna("f", kLookupOnly));
    f.Inferior = f.Superior = 3;
    Coluna& fr = lp.Col(lp.LocalizaColuna("fr", kLookupOnly));
    fr.Inferior = -kNoBound;
    fr.Superior = kNoBound;
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "a");
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "bb");
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "c");
    // A row longer than 70 characters.
    for (int i = 0; i < 12; ++i) lp.DefineCoeficiente("R1", "long" + std::to_string(i), -2.5L);
    ASSERT_TRUE(lp.Maximiza());
    // The preparation gave fr the bounds 0 and no bound: set them free again.
    Coluna& fr2 = lp.Col(lp.LocalizaColuna("fr", kLookupOnly));
    fr2.Inferior = -kNoBound;
    ASSERT_TRUE(lp.EscreveFormatoLP());
    TextPage p = TextPage::Memo3;
    EXPECT_LT(StartsWith(p, " LO BOUND     d"), 0);
    EXPECT_LT(StartsWith(p, " UI BOUND     di"), 0);
    // Prefix, name and a blank, the value ending in column 36.
    auto bound = [&](const std::string& prefix, const std::string& value) {
        int i = StartsWith(p, prefix + " ");
        if (i < 0) return false;
        std::string t = Text(p, static_cast<std::size_t>(i));
        return t.size() == 36 && t.substr(36 - value.size()) == value &&
               t.find_first_not_of(' ', prefix.size()) == 36 - value.size();
    };
    EXPECT_TRUE(bound(" UI BOUND     u", "1"));
    EXPECT_TRUE(bound(" LO BOUND     b", "2"));
    EXPECT_TRUE(bound(" UP BOUND     b", "8"));
    EXPECT_TRUE(bound(" FX BOUND     f", "3"));
    EXPECT_LT(StartsWith(p, " UP BOUND     f"), 0);
    EXPECT_GE(Find(p, " FR BOUND     fr"), 0);
    EXPECT_GE(Find(p, "R3: +x-y^0;"), 0);
    EXPECT_GE(Find(p, "    SOS2      S a bb c "), 0);
    // The SOS2 row made by the preparation is not listed as a row.
    EXPECT_LT(StartsWith(p, "\x02"), 0);
    // R1 continues without indent; the relation, right-hand side and ";" end its last line.
    int r1 = StartsWith(p, "R1: +1.2E1*x-2.5*long0");
    ASSERT_GE(r1, 0);
    EXPECT_GT(Text(p, static_cast<std::size_t>(r1)).size(), 70u);
    std::size_t last = static_cast<std::size_t>(r1) + 1;
    while (Text(p, last).back() != ';') ++last;
    EXPECT_GT(last, static_cast<std::size_t>(r1));
    EXPECT_EQ(Text(p, last).compare(0, 6, "-2.5*l"), 0);
    EXPECT_EQ(Text(p, last).substr(Text(p, last).size() - 3), "<0;");
}

TEST_F(ListingsTest, NumberTexts)
{
    EXPECT_EQ(RealCientifico(0.25L), "2.5E-1");
    EXPECT_EQ(RealCientifico(1500), "1.5E3");
    EXPECT_EQ(RealCientifico(1e30L), "1E30");
    EXPECT_EQ(RealCientifico(-0.5L), "-5E-1");
    EXPECT_EQ(RealCientificoLargura(12, 12), "       1.2E1");
}

TEST_F(ListingsTest, MpsxListingOfTheExample)
{
    Build({{"OBJ", 'N'}, {"R1", 'L'}, {"R2", 'G'}},
          {{"OBJ", "x", 1}, {"OBJ", "y", 2}, {"R1", "x", 1}, {"R1", "y", 1}, {"R2", "x", 1}, {"R2", "y", -1},
           {"R2", "z", -0.5L}},
          {{"R1", 4}, {"R2", -1}});
    ASSERT_TRUE(lp.Maximiza());
    lp.DefineTitulo("modelo.mps");
    ASSERT_TRUE(lp.EscreveFormatoMPSX());
    TextPage p = TextPage::Memo2;
    EXPECT_EQ(Text(p, 0), "NAME          modelo");
    int rows = Find(p, "ROWS");
    ASSERT_GE(rows, 0);
    EXPECT_EQ(Text(p, rows + 1), " N  OBJ");
    EXPECT_EQ(Text(p, rows + 2), " L  R1");
    EXPECT_EQ(Text(p, rows + 3), " G  R2");
    int cols = Find(p, "COLUMNS");
    ASSERT_GE(cols, 0);
    // x: OBJ 1 and, after three blanks, R1 1; then R2 1 on a line of its own.
    std::string x1 = Text(p, cols + 1), x2 = Text(p, cols + 2), y1 = Text(p, cols + 3);
    EXPECT_EQ(x1.substr(0, 14), "    x         ");
    EXPECT_EQ(x1.substr(14, 10), "OBJ       ");
    EXPECT_EQ(x1.substr(24, 12), RealCientificoLargura(12, 1));
    EXPECT_EQ(x1.substr(36, 3), "   ");
    EXPECT_EQ(x1.substr(39, 10), "R1        ");
    EXPECT_EQ(x1.size(), 61u);
    EXPECT_EQ(x2, "    x         R2                   1");
    EXPECT_EQ(y1.substr(0, 14), "    y         ");
    int z = StartsWith(p, "    z         R2");
    ASSERT_GE(z, 0);
    EXPECT_EQ(Text(p, z).substr(24), "       -5E-1");
    // A model built from the grids has empty set names.
    int rhs = Find(p, "RHS");
    ASSERT_GE(rhs, 0);
    EXPECT_EQ(Text(p, rhs + 1).substr(0, 14), std::string(14, ' '));
    EXPECT_EQ(Text(p, rhs + 1).size(), 61u);  // R1 and R2 on one line
    EXPECT_GE(Find(p, "BOUNDS"), 0);
    EXPECT_EQ(Text(p, Page(p).size() - 2), "ENDATA");
    EXPECT_EQ(Page(p).back(), " ");
}

TEST_F(ListingsTest, MpsxFieldsMoveWithLongNamesRangesAndSets)
{
    Build({{"OBJ", 'N'}, {"R1", 'L'}}, {{"OBJ", "twelve_chars", 1}, {"R1", "twelve_chars", 1}}, {{"R1", 4}});
    lp.DefineRange(LocalizaLinha(lp.Linhas, "R1"), 2);
    std::string member25(25, 'm');
    // A set whose first line reaches exactly 70 characters before the long member.
    std::string head = "    SOS2      S ";
    for (int i = 0; i < 5; ++i) AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "aaaaaaaa" + std::to_string(i));
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "bbb");  // 16 + 5 x 10 + 4 = 70 characters
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", member25);
    AcrescentaMembroSOS(lp.ConjuntosSOS, "S", "last");
    ASSERT_TRUE(lp.Maximiza());
    ASSERT_TRUE(lp.EscreveFormatoMPSX());
    TextPage p = TextPage::Memo2;
    int c = StartsWith(p, "    twelve_chars");
    ASSERT_GE(c, 0);
    EXPECT_EQ(Text(p, c).substr(17, 3), "OBJ");  // the row field from column 18
    int r = Find(p, "RANGES");
    ASSERT_GE(r, 0);
    std::string range = Text(p, r + 1);
    EXPECT_EQ(range.substr(16, 2), "R1");  // from column 17
    EXPECT_EQ(range.size(), 38u);          // the value ends in column 38
    int s = StartsWith(p, head);
    ASSERT_GE(s, 0);
    EXPECT_EQ(Text(p, s).size(), 80u);
    EXPECT_EQ(Text(p, s).substr(70), member25.substr(0, 10));
    EXPECT_EQ(Text(p, s + 1), head + "last ");
}

TEST_F(ListingsTest, FrameGivesTheModelBack)
{
    Example();
    ASSERT_TRUE(lp.Resolve());
    Extended objective = lp.ValorObjetivo;
    int32_t m = lp.RowCount();
    std::vector<std::string> rows, basis;
    for (int32_t i = 1; i <= m; ++i) rows.push_back(lp.Linhas[i].Nome.Str());
    for (int32_t i = 1; i <= m; ++i) basis.push_back(lp.Col(i).Nome.Str());
    uint8_t eps = lp.EstadoEps;
    ASSERT_TRUE(lp.EscreveFormatoLP());
    // The reinversion that ends the frame may renumber rows and order the
    // basis by pivot rows: the same rows and the same basic columns, the
    // objective last.
    std::vector<std::string> rowsAfter, basisAfter;
    for (int32_t i = 1; i <= m; ++i) rowsAfter.push_back(lp.Linhas[i].Nome.Str());
    for (int32_t i = 1; i <= m; ++i) basisAfter.push_back(lp.Col(i).Nome.Str());
    EXPECT_EQ(rowsAfter.back(), "OBJ");
    EXPECT_EQ(basisAfter.back(), "OBJ");
    std::sort(rows.begin(), rows.end());
    std::sort(rowsAfter.begin(), rowsAfter.end());
    std::sort(basis.begin(), basis.end());
    std::sort(basisAfter.begin(), basisAfter.end());
    EXPECT_EQ(rowsAfter, rows);
    EXPECT_EQ(basisAfter, basis);
    EXPECT_EQ(lp.EstadoEps, eps);
    EXPECT_NEAR(static_cast<double>(lp.ValorObjetivo), static_cast<double>(objective), 1e-12);
    EXPECT_EQ(lp.ValorObjetivo, -lp.SolucaoBasica[m]);

    // With the perturbation on, the log notes its removal and its return.
    EngineOn<tlp6> other;
    tlp6& q = *other.lp;
    q.ModeloCarregado = true;
    ASSERT_TRUE(q.DefineLinha("OBJ", 'N'));
    ASSERT_TRUE(q.DefineLinha("R1", 'L'));
    q.NomeObjetivo = "OBJ";
    q.DefineCoeficiente("OBJ", "x", 1);
    q.DefineCoeficiente("R1", "x", 1);
    q.DefineRHS("R1", 3);
    // An unprepared model is prepared by the listing.
    ASSERT_TRUE(q.EscreveFormatoMPSX());
    EXPECT_TRUE(q.Preparado);
    EXPECT_EQ(q.EstadoEps, 1);
    const auto& log = other.host.Page(TextPage::Memo1);
    bool removed = false, back = false;
    for (const std::string& l : log) {
        removed = removed || l.find(" [REMOVE EPS] ") != std::string::npos;
        back = back || (removed && l.find(" [EPS 1] ") != std::string::npos);
    }
    EXPECT_TRUE(removed);
    EXPECT_TRUE(back);
}

// A listing of a large model processes the window's messages as it goes;
// a stop found there leaves the listing unfinished, and the frame still puts
// the model back, so the next listing is the whole one again.
TEST_F(ListingsTest, AStopLeavesAListingUnfinishedAndTheModelAsItWas)
{
    const int n = 60, m = 40;
    lp.ModeloCarregado = true;
    ASSERT_TRUE(lp.DefineLinha("OBJ", 'N'));
    for (int i = 1; i <= m; ++i) ASSERT_TRUE(lp.DefineLinha("R" + std::to_string(i), 'L'));
    lp.NomeObjetivo = "OBJ";
    for (int j = 1; j <= n; ++j) {
        const std::string x = "x" + std::to_string(j);
        lp.DefineCoeficiente("OBJ", x, 1 + j % 7);
        for (int i = 1; i <= m; ++i) lp.DefineCoeficiente("R" + std::to_string(i), x, 1 + (i * 7 + j * 3) % 11);
    }
    for (int i = 1; i <= m; ++i) lp.DefineRHS("R" + std::to_string(i), 50 + i);
    ASSERT_TRUE(lp.Maximiza());
    auto rowsAndBasis = [&] {
        std::vector<std::string> rows, basis;
        for (int32_t i = 1; i <= lp.RowCount(); ++i) rows.push_back(lp.Linhas[i].Nome.Str());
        for (int32_t i = 1; i <= lp.RowCount(); ++i) basis.push_back(lp.Col(i).Nome.Str());
        EXPECT_EQ(rows.back(), "OBJ");
        std::sort(rows.begin(), rows.end());
        std::sort(basis.begin(), basis.end());
        return std::pair{rows, basis};
    };
    const auto model = rowsAndBasis();
    const uint8_t eps = lp.EstadoEps;

    for (TextPage page : {TextPage::Memo3, TextPage::Memo2}) {
        SCOPED_TRACE(TextPageName(page));
        auto list = [&] { return page == TextPage::Memo3 ? lp.EscreveFormatoLP() : lp.EscreveFormatoMPSX(); };
        lp.Erro = false;
        host.StopAtPump = 0;
        const int before = host.Pumps;
        ASSERT_TRUE(list());
        EXPECT_FALSE(lp.ListingStopped);
        EXPECT_GE(host.Pumps - before, 2);  // some 5000 terms, entries and lines
        const std::vector<std::string> whole = Page(page);
        ASSERT_GE(Find(page, "ENDATA"), 0);

        // Stopped at the listing's first pump after it began to write (the LP
        // listing first gathers the rows' terms: two pumps of this model's
        // 2.400 entries).
        host.StopAtPump = host.Pumps + (page == TextPage::Memo3 ? 3 : 1);
        ASSERT_TRUE(list());
        EXPECT_TRUE(lp.ListingStopped);
        EXPECT_GE(host.Pumps, host.StopAtPump);
        EXPECT_EQ(Find(page, "ENDATA"), -1);
        EXPECT_GT(Page(page).size(), 5u);
        EXPECT_LT(Page(page).size(), whole.size() / 2);
        EXPECT_EQ(rowsAndBasis(), model);
        EXPECT_EQ(lp.EstadoEps, eps);

        // Not stopped, the same listing again.
        lp.Erro = false;
        host.StopAtPump = 0;
        ASSERT_TRUE(list());
        EXPECT_FALSE(lp.ListingStopped);
        EXPECT_EQ(Page(page), whole);
    }
}

TEST_F(ListingsTest, NoModelLeavesThePagesAsTheyWere)
{
    host.SetPage(TextPage::Memo3, {"old"});
    host.SetPage(TextPage::Memo2, {"old"});
    ASSERT_TRUE(lp.EscreveFormatoLP());
    ASSERT_TRUE(lp.EscreveFormatoMPSX());
    EXPECT_EQ(Page(TextPage::Memo3), std::vector<std::string>{"old"});
    EXPECT_EQ(Page(TextPage::Memo2), std::vector<std::string>{"old"});
}

}  // namespace
