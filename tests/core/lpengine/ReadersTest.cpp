// The model readers: relaxed MPSX, fixed-field MPSX and the LP text, with
// their messages, error stops and the rules they share.
#include "EngineFixture.h"
#include "LpModels.h"
#include "lpengine/util.h"

#include <algorithm>

namespace {

// Selects the reader under test. The tests that loop over it use it to compare the three readers
// on the same model.
enum Format { Relaxed, Fixed, LpText };

// A record of the fixed-field format: kind in columns 2-3, names in 5-12,
// 15-22 and 40-47, values from 25 and from 50.
std::string F(const std::string& f1, const std::string& f2, const std::string& f3 = "", const std::string& v4 = "",
              const std::string& f5 = "", const std::string& v6 = "")
{
    // The string starts with the blank of column 1, so f1 lands in columns 2-3. Columns count from
    // 1: at(15, ...) pads to 14 characters and the text begins at the 15th.
    std::string s(" ");
    auto at = [&](std::size_t column, const std::string& text) {
        // Skipping empty fields keeps short records free of trailing blanks; a later field still
        // lands in its own column, because the padding is measured from the start of the line.
        if (text.empty()) return;
        // Padding only lengthens the line. A field that runs past the start of the next one pushes
        // that one to the right, so names should stay within eight characters.
        if (s.size() < column - 1) s.resize(column - 1, ' ');
        s += text;
    };
    s += f1;
    at(5, f2);
    at(15, f3);
    at(25, v4);
    at(40, f5);
    at(50, v6);
    return s;
}

// Each test feeds a text through the host's Memo9 page and then looks at the model in lp, the log
// lines on Memo1 and the message boxes in host.Messages. The engine lives as long as the test, so
// a second Read runs on the state the first one left.
class ReadersTest : public testing::Test {
protected:
    EngineOn<tlp2> e;
    MemoryHost& host = e.host;
    tlp2& lp = *e.lp;

    void Read(Format f, const std::vector<std::string>& lines)
    {
        host.SetPage(TextPage::Memo9, PageLines(lines));
        if (f == Relaxed) lp.LeFormatoMPSX();
        else if (f == Fixed) lp.LeFormatoMPSXCompleto();
        else lp.LeFormatoLP();
    }
    // Gives 0 for a name that is not a row, which is why the tests check for a number above 0
    // before relying on it.
    int32_t Row(const std::string& name) { return LocalizaLinha(lp.Linhas, name); }
    int32_t Column(const std::string& name) { return lp.LocalizaColuna(name, kLookupOnly); }
    // Both names are looked up at the time of the call, so it stays valid when the objective row
    // is moved. Right-hand sides are not reached by it: they sit in column 0, which has no name to
    // look up.
    Extended Coef(const std::string& row, const std::string& column)
    {
        return lp.CoeficienteColuna(Row(row), Column(column));
    }
    // Compares whole lines in the engine's own encoding, so accented text has to go through
    // EngineText before it can match.
    bool Logged(const std::string& utf8)
    {
        auto& log = host.Page(TextPage::Memo1);
        return std::find(log.begin(), log.end(), EngineText(utf8.c_str())) != log.end();
    }
    // Searches every box collected so far. After several Reads in one test a match may come from
    // an earlier one, unless Messages was cleared in between.
    bool Boxed(const std::string& utf8)
    {
        return std::find(host.Messages.begin(), host.Messages.end(), EngineText(utf8.c_str())) != host.Messages.end();
    }
    // The model is gone: no rows, no columns, ModeloCarregado clear.
    bool Emptied() { return !lp.ModeloCarregado && lp.RowCount() == 0 && lp.Ultima == 0; }
};

// ---------------------------------------------------------------- LP text

TEST_F(ReadersTest, LpTextRowsKindsAndColumnOrder)
{
    // Each statement ends at its semicolon. "<" gives row kind -1, ">" gives 1 and "=" gives 0.
    Read(LpText, {"MAX: 3x + 2y;", "c1: x + y < 4;", "x - y > -1;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(lp.ModeloCarregado);
    EXPECT_TRUE(lp.Maximizar);
    EXPECT_EQ(lp.NomeObjetivo, "MAX");
    EXPECT_EQ(lp.RowCount(), 3);
    EXPECT_EQ(lp.Linhas[Row("c1")].Tipo, -1);
    // A constraint without a label gets a made-up name that begins with a blank. It is " R2"
    // although it is the third statement, since the objective is not counted.
    EXPECT_EQ(lp.Linhas[Row(" R2")].Tipo, 1);
    // Column 0 of a row holds its right-hand side.
    EXPECT_EQ(lp.CoeficienteColuna(Row("c1"), 0), 4);
    EXPECT_EQ(lp.CoeficienteColuna(Row(" R2"), 0), -1);
    // Columns are numbered in the order in which they first appear, here in the objective.
    EXPECT_EQ(Column("x"), 1);
    EXPECT_EQ(Column("y"), 2);
    EXPECT_EQ(Coef("MAX", "x"), 3);
    EXPECT_EQ(Coef(" R2", "y"), -1);
    // The objective row was moved last, the costs set for maximising.
    EXPECT_EQ(lp.Linhas[lp.RowCount()].Nome.Str(), "MAX");
    EXPECT_EQ(lp.Col(Column("x")).Custo, 3);
}

TEST_F(ReadersTest, LpTextTermsAcrossLinesProductsAndRepeatedColumns)
{
    // The objective runs over two lines up to its semicolon, and a product may have the number on
    // either side: 2*x gives 2 and y*3 gives 3.
    Read(LpText, {"MIN: x", "+ y;", "c2: 2*x + y*3 = 5;", "c4: x + y = 0;", "c5: x + x = 2;", ":ENDE", "ENDATA"});
    ASSERT_TRUE(lp.ModeloCarregado);
    EXPECT_FALSE(lp.Maximizar);
    EXPECT_EQ(Coef("MIN", "x"), 1);
    EXPECT_EQ(Coef("MIN", "y"), 1);
    EXPECT_EQ(Coef("c2", "x"), 2);
    EXPECT_EQ(Coef("c2", "y"), 3);
    EXPECT_EQ(lp.Linhas[Row("c2")].Tipo, 0);
    EXPECT_EQ(lp.CoeficienteColuna(Row("c4"), 0), 0);
    EXPECT_EQ(Coef("c5", "x"), 1);  // the last term wins
    EXPECT_EQ(lp.CoeficienteColuna(Row("c5"), 0), 2);
}

TEST_F(ReadersTest, LpTextStopsThatLogTheLine)
{
    // Each text has one error that ends the reading. "<=" is among them: the sign is the single
    // character "<", so "x + y <= 4" is reported as a relation without a number. In the same way
    // "3 + y" fails because 3 has no variable.
    struct Case {
        std::vector<std::string> lines;
        const char* first;
        const char* second;  // the line as read, or nullptr
    } cases[] = {
        {{"MIN:", "x;"}, "Erro na linha 1", "MIN:"},
        {{"MAX: x < 4;"}, "Erro na linha 1", "MAX: x < 4;"},
        {{"MAX: x;", "c3: x + y <= 4;"}, "Depois <=> sem número", "c3: x + y <= 4;"},
        {{"MAX: x;", "c: 3 + y < 1;"}, "* sem variável na linha 2", "c: 3 + y < 1;"},
        {{"MAX: x*;"}, "* sem número", nullptr},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that neither the log nor the boxes of the case before can
        // satisfy or spoil the checks.
        EngineOn<tlp2> fresh;
        std::vector<std::string> page;
        for (const std::string& l : c.lines) page.push_back(EngineText(l.c_str()));
        fresh.host.SetPage(TextPage::Memo9, page);
        fresh.lp->LeFormatoLP();
        const auto& log = fresh.host.Page(TextPage::Memo1);
        auto at = std::find(log.begin(), log.end(), EngineText(c.first));
        ASSERT_NE(at, log.end()) << c.first;
        if (c.second) {
            // Needed before the next line reads *(at + 1): the message may be the last line of the
            // log.
            ASSERT_NE(at + 1, log.end());
            EXPECT_EQ(*(at + 1), EngineText(c.second));
        }
        EXPECT_FALSE(fresh.lp->ModeloCarregado) << c.first;
        EXPECT_EQ(fresh.lp->RowCount(), 0) << c.first;
        // These errors go to the log only. The missing objective and the missing ENDATA, tested
        // further down, are shown in a box instead.
        EXPECT_TRUE(fresh.host.Messages.empty()) << c.first;
    }
}

TEST_F(ReadersTest, LpTextWithoutMaxOrMinObjectiveIsRefused)
{
    // The objective is recognised by the label MAX or MIN in capitals, so "max:", "OBJ:" and a
    // statement without a label all count as having none. An empty page and a page of comments end
    // with the same message.
    const std::string message = "Nenhuma linha ilimitada na matriz. Sem função objetivo.";
    for (const auto& lines : std::vector<std::vector<std::string>>{
             {}, {"max: x;", ":ENDE", "ENDATA"}, {"x + y;", ":ENDE", "ENDATA"}, {"OBJ: x;"}, {"# only a comment"}}) {
        EngineOn<tlp2> fresh;
        std::vector<std::string> page;
        for (const std::string& l : lines) page.push_back(EngineText(l.c_str()));
        fresh.host.SetPage(TextPage::Memo9, page);
        fresh.lp->LeFormatoLP();
        // Asserted rather than expected, because the next line reads Messages[0].
        ASSERT_EQ(fresh.host.Messages.size(), 1u);
        EXPECT_EQ(fresh.host.Messages[0], EngineText(message.c_str()));
        EXPECT_FALSE(fresh.lp->ModeloCarregado);
    }
}

TEST_F(ReadersTest, LpTextSectionsAfterEnde)
{
    // After :ENDE the text goes on with sections in MPSX style. The S1 record names the first and
    // last member, X1 and X3, and the columns between them belong to the set too, so X2 is checked
    // as well.
    Read(LpText, {"MAX: X1 + X2 + X3 + y;", "c1: X1 + X2 + X3 + y < 4;", ":ENDE", "bounds", " UP BND       y 3",
                  " S1 BND       X1   X3", "RANGES", "    RNG       c1 2", "SETS", " SOS2 S X1 X2", "ENDATA"});
    ASSERT_TRUE(lp.ModeloCarregado);
    EXPECT_EQ(lp.Col(Column("y")).Superior, 3);
    // The set's row is named with the byte 0x01 and its row number, 3 after MAX and c1. The string
    // is built from two parts because "\x013" would be read as one escape for a single character.
    int32_t s1 = Row(std::string(1, '\x01') + "3");
    ASSERT_GT(s1, 0);
    for (const char* x : {"X1", "X2", "X3"}) {
        EXPECT_EQ(lp.CoeficienteColuna(s1, Column(x)), 1) << x;
        EXPECT_EQ(lp.Col(Column(x)).Integralidade, 1) << x;
        EXPECT_EQ(lp.Col(Column(x)).Superior, 1) << x;
    }
    EXPECT_EQ(lp.CoeficienteColuna(s1, 0), 1);
    // The range is kept as given at this stage; it becomes a bound of the row's logical column
    // only in PreparaModelo.
    EXPECT_EQ(lp.CoeficienteRange(Row("c1")), 2);
    // Only the set from SETS is stored here. The S1 record from the bounds section has already
    // become a row and does not count.
    ASSERT_EQ(lp.ConjuntosSOS.Quantidade, 1);
    EXPECT_EQ(lp.ConjuntosSOS[1].Quantidade, 2);

    // Later keywords are not upper-cased.
    Read(LpText, {"MAX: x;", ":ENDE", "BOUNDS", " UP BND       x 3", "ranges", "ENDATA"});
    EXPECT_TRUE(Boxed("Sentença ENDATA faltando"));
    // The model loaded by the first Read is gone as well: a reading that stops leaves an empty
    // model, not the previous one.
    EXPECT_TRUE(Emptied());
}

// ---------------------------------------------------------------- relaxed MPSX

TEST_F(ReadersTest, RelaxedMpsxRecords)
{
    // Row names may contain blanks in ROWS, so "ROW A" is one name, while COLUMNS records are
    // split at blanks into pairs of row and value.
    Read(Relaxed, {"NAME whatever", "ROWS", " N COST", " L  ROW A", " L ROW1", "COLUMNS", " X COST 1 ROW1 2",
                   " Y ROW1 0", "RHS", "    RHS1     X ROW1 5", "ENDATA"});
    ASSERT_TRUE(lp.ModeloCarregado);
    EXPECT_GT(Row("ROW A"), 0);
    EXPECT_EQ(lp.CoeficienteColuna(Row("ROW1"), 0), 5);
    // The X between the set name and ROW1 is neither an error nor part of the name: the set is
    // RHS1 and ROW1 still gets its 5.
    EXPECT_EQ(lp.NomeRHS, "RHS1");
    EXPECT_EQ(Coef("ROW1", "X"), 2);
    EXPECT_GT(Column("Y"), 0);  // a zero coefficient still makes the column
    ASSERT_TRUE(lp.PreparaModelo());
    // Blanks are accepted while reading and reported only by the preparation. The row shows up as
    // "Var" because its logical column bears its name.
    EXPECT_TRUE(Boxed("Var ROW A Has Spaces"));
}

TEST_F(ReadersTest, RelaxedMpsxSetswAndEndInsideBounds)
{
    // SETSW lists every member, unlike the first and last of an S1 bound. C does not occur in
    // COLUMNS, yet it is expected to have the same entry, integrality and upper bound as A and B.
    Read(Relaxed, {"ROWS", " N COST", "COLUMNS", " A COST 1", " B COST 1", "SETSW", " S1 A B C", "ENDATA"});
    ASSERT_TRUE(lp.ModeloCarregado);
    int32_t r = Row(std::string(1, '\x01') + "2");
    ASSERT_GT(r, 0);
    for (const char* x : {"A", "B", "C"}) {
        EXPECT_EQ(lp.CoeficienteColuna(r, Column(x)), 1) << x;
        EXPECT_EQ(lp.Col(Column(x)).Integralidade, 1) << x;
        EXPECT_EQ(lp.Col(Column(x)).Superior, 1) << x;
    }

    // The text ends inside BOUNDS without ENDATA. The bound itself is fine, but the whole model is
    // dropped.
    Read(Relaxed, {"ROWS", " N COST", "COLUMNS", " X COST 1", "BOUNDS", " UP BND       X 4"});
    EXPECT_TRUE(Boxed("Entrada \"ENDATA\" não achada"));
    EXPECT_TRUE(Emptied());
}

// ---------------------------------------------------------------- fixed-field MPSX

TEST_F(ReadersTest, FixedMpsxNamesWithBlanksAndBounds)
{
    Read(Fixed, {"NAME          T", "ROWS", " N  COST", " L  MY ROW", "COLUMNS", F("", "X1", "COST", "1.0", "MY ROW", "1.0"),
                 F("", "X2", "MY ROW", "3.0"), "RHS", F("", "RHS1", "MY ROW", "4.0"), "BOUNDS",
                 " UP BND       X1        3", " UP BND       X1        4", "ENDATA"});
    ASSERT_TRUE(lp.ModeloCarregado);
    // A blank inside a name is stored as the byte 0xFE, so lookups have to use the stored form and
    // not the text of the page.
    std::string stored = std::string("MY") + '\xfe' + "ROW";
    EXPECT_GT(Row(stored), 0);
    EXPECT_EQ(Coef(stored, "X1"), 1);
    EXPECT_EQ(Coef(stored, "X2"), 3);
    EXPECT_EQ(lp.CoeficienteColuna(Row(stored), 0), 4);
    // The second UP, with the looser value 4, leaves the 3 in place.
    EXPECT_EQ(lp.Col(Column("X1")).Superior, 3);
    EXPECT_TRUE(Logged("Lendo COLUMNS"));
    EXPECT_TRUE(Logged("X2"));  // every COLUMNS record logs its column
}

TEST_F(ReadersTest, FixedMpsxStops)
{
    // Section names must match exactly. The trailing blank keeps "ROWS " from being recognised,
    // and the reader then reports COLUMNS as missing although the page has that line.
    Read(Fixed, {"ROWS ", " N  COST", "COLUMNS"});
    EXPECT_TRUE(Boxed("Texto de entrada \"COLUMNS\" não achada"));
    EXPECT_TRUE(Emptied());

    // A second right-hand side name ends the reading, and the message gives the first name, RHS1.
    // A second name in BOUNDS or RANGES is only ignored with a message, as MessageTable shows.
    Read(Fixed, {"ROWS", " N  COST", " L  R1", "COLUMNS", F("", "X", "R1", "1.0"), "RHS", F("", "RHS1", "R1", "1.0"),
                 F("", "RHS2", "R1", "2.0"), "ENDATA"});
    EXPECT_TRUE(Boxed("Definição da RHS RHS1 não está na matriz"));
    EXPECT_TRUE(Emptied());

    // The kind is taken from column 2, and here N stands in column 3. The message therefore shows
    // a blank as the unknown kind, which accounts for its three blanks in a row.
    Read(Fixed, {"ROWS", "  N COST", "COLUMNS", "ENDATA"});
    EXPECT_TRUE(Boxed("Tipo de linha desconhecido   na linha COST"));
    EXPECT_TRUE(Emptied());

    // The three readings above left their boxes behind, and the next check counts exactly one.
    host.Messages.clear();
    Read(Fixed, {"ROWS", " N  COST", "COLUMNS", "    X\tCOST 1", "ENDATA"});
    ASSERT_EQ(host.Messages.size(), 1u);
    // Only a plain ASCII part of the message is searched for, so no conversion by EngineText is
    // needed.
    EXPECT_NE(host.Messages[0].find("tabula"), std::string::npos);
    EXPECT_TRUE(Emptied());
}

// ---------------------------------------------------------------- shared rules

// Bound rules that tell the readers apart on one column X: an "UP" inside
// an integer section, a "UI" on a fresh column, a "BV" on an upper bound 0.5.
TEST_F(ReadersTest, BoundRulesByReader)
{
    // Each row gives the upper bound expected from each reader. An UP of 50000 in an integer
    // section is cut to 30000 by the fixed reader only, and a UI of 500000 to 300000 by the
    // relaxed one only. A BV replaces an earlier upper bound of 0.5 by 1 in the relaxed reader,
    // while the other two keep 0.5.
    struct Case {
        const char* kind;
        const char* value;
        bool integerSection;
        const char* before;  // a bound of the same column before it, or nullptr
        Extended relaxed, fixed, lpText;  // the upper bound; lpText < 0: not an LP case
    } cases[] = {
        {"UP", "50000", true, nullptr, 50000, 30000, -1},
        {"UI", "500000", false, nullptr, 300000, 500000, 500000},
        {"BV", "", false, "0.5", 1, 0.5L, 0.5L},
    };
    for (const Case& c : cases) {
        for (Format f : {Relaxed, Fixed, LpText}) {
            if (f == LpText && c.lpText < 0) continue;
            // The fixed reader needs the value in column 25, so its record goes through F; the
            // other two take the value after a blank. An empty value, as for BV, is left out by F
            // and leaves a trailing blank in the other form.
            auto bound = [&](const char* kind, const char* value) {
                if (f == Fixed) return F(kind, "BND", "X", value);
                return " " + std::string(kind) + " BND       X " + value;
            };
            std::vector<std::string> page;
            if (f == LpText) {
                page = {"MAX: X;", ":ENDE", "BOUNDS"};
            } else {
                page = {"ROWS", " N  COST", "COLUMNS"};
                // The text puts 'MARKER' and the keyword where F puts the second and third name,
                // so the same line serves both MPSX readers.
                const std::string marker = "    MARKER    'MARKER'                 '";
                if (c.integerSection) page.push_back(marker + "INTORG'");
                // X has to be declared between the two markers to be integer by section. In the
                // other cases the bound kind, UI or BV, makes it integer.
                page.push_back(f == Fixed ? F("", "X", "COST", "1.0") : " X COST 1");
                if (c.integerSection) page.push_back(marker + "INTEND'");
                page.push_back("BOUNDS");
            }
            // The earlier bound must come first on the page, since the BV case is about what a
            // later record does to a bound already set.
            if (c.before) page.push_back(bound("UP", c.before));
            page.push_back(bound(c.kind, c.value));
            page.push_back("ENDATA");
            EngineOn<tlp2> fresh;
            fresh.host.SetPage(TextPage::Memo9, page);
            if (f == Relaxed) fresh.lp->LeFormatoMPSX();
            else if (f == Fixed) fresh.lp->LeFormatoMPSXCompleto();
            else fresh.lp->LeFormatoLP();
            ASSERT_TRUE(fresh.lp->ModeloCarregado) << c.kind << " reader " << f;
            const Coluna& x = fresh.lp->Col(fresh.lp->LocalizaColuna("X", kLookupOnly));
            Extended want = f == Relaxed ? c.relaxed : f == Fixed ? c.fixed : c.lpText;
            EXPECT_EQ(x.Superior, want) << c.kind << " reader " << f;
            EXPECT_EQ(x.Integralidade, 1) << c.kind << " reader " << f;
            // Both pseudo-costs start at 1e10, whichever reader or bound kind made the column
            // integer.
            EXPECT_EQ(x.PseudoCustoCima, 1e10L);
            EXPECT_EQ(x.PseudoCustoBaixo, 1e10L);
        }
    }
}

TEST_F(ReadersTest, RangeOnLessRowAllowsTheIntervalBelowItsRightHandSide)
{
    Read(Fixed, {"ROWS", " N  COST", " L  R1", "COLUMNS", F("", "X", "COST", "1.0", "R1", "1.0"), "RHS",
                 F("", "RHS", "R1", "10.0"), "RANGES", F("", "RNG", "R1", "4.0"), "ENDATA"});
    ASSERT_TRUE(lp.ModeloCarregado);
    // The readers create structural columns only. Without the preparation there would be no column
    // named R1 to look up below.
    ASSERT_TRUE(lp.PreparaModelo());
    // The slack of R1 lies in 0 ... 4: x + slack = 10 gives 6 <= x <= 10.
    const Coluna& slack = lp.Col(lp.LocalizaColuna("R1", kLookupOnly));
    EXPECT_EQ(slack.Inferior, 0);
    EXPECT_EQ(slack.Superior, 4);
}

// Every message of the three readers from a minimal text: box or log line,
// and whether the reading stops (an empty model) or goes on.
TEST_F(ReadersTest, MessageTable)
{
    // box tells whether the message is a box or a line of the log, and stops whether the model is
    // dropped. A case that goes on needs its own ENDATA, because the common beginnings have none.
    struct Case {
        Format f;
        std::vector<std::string> lines;
        const char* message;
        bool box;
        bool stops;
    };
    // A valid beginning with the rows COST and R1 and the column X. Names such as R9, Y or Z in
    // the tails are thus unknown on purpose, and the message can only come from the tail.
    const std::vector<std::string> relaxedHead = {"ROWS", " N COST", " L R1", "COLUMNS", " X COST 1 R1 1"};
    auto relaxed = [&](std::initializer_list<std::string> tail) {
        std::vector<std::string> v = relaxedHead;
        v.insert(v.end(), tail);
        return v;
    };
    // The same small model with its fields in fixed columns.
    const std::vector<std::string> fixedHead = {"ROWS", " N  COST", " L  R1", "COLUMNS",
                                                F("", "X", "COST", "1.0", "R1", "1.0")};
    auto fixed = [&](std::initializer_list<std::string> tail) {
        std::vector<std::string> v = fixedHead;
        v.insert(v.end(), tail);
        return v;
    };
    // The beginning ends with :ENDE, so every tail starts directly in the sections.
    auto lpText = [&](std::initializer_list<std::string> tail) {
        std::vector<std::string> v = {"MAX: X;", "R1: X < 1;", ":ENDE"};
        v.insert(v.end(), tail);
        return v;
    };
    // Texts are compared whole, and the wording differs from reader to reader and even within one:
    // the fixed reader words an unknown row in the first pair of an RHS record differently from
    // one in the second pair. Copy a message from the engine instead of from a neighbouring case.
    std::vector<Case> cases = {
        // relaxed MPSX
        {Relaxed, {"ROWS", " L R1", "COLUMNS"}, "Nenhuma linha ilimitada na matriz. Sem função objetivo.", true, true},
        {Relaxed, {"ROWS", " N COST", " N COST", "COLUMNS"}, "Linha COST JÁ DEFINIDA", true, true},
        {Relaxed, relaxed({"    MARKER    'MARKER'                 'INTORG'",
                           "    MARKER    'MARKER'                 'INTORG'"}),
         "INTORG encontrado e ainda dentro da seção inteira", true, true},
        {Relaxed, relaxed({"    MARKER    'MARKER'                 'INTEND'"}),
         "INTEND encontrado e fora da seção inteira", true, true},
        {Relaxed, relaxed({" Y COST 1 R9 1"}), "Linha R9 não definida", true, true},
        {Relaxed, relaxed({"RHS", "    RHS       R9 1"}), "Linha R9 não definida", true, true},
        {Relaxed, relaxed({"BOUNDS", " UP BND       Z 1"}), "Limites Especificado por uma coluna não definida Z", true, true},
        {Relaxed, relaxed({"BOUNDS", " S1 BND       X Z"}), "Elemento de SOS1 não definido na seção COLUMNS  Z", false, true},
        {Relaxed, relaxed({"BOUNDS", " XX BND       X 1"}), "Indicador de Limite 1 desconhecido", true, true},
        {Relaxed, relaxed({"RANGES", "    RNG       R1 1", "    OTHER     R1 1", "ENDATA"}),
         "Outro texto RANGE OTHER encontrado:  texto ignorado", true, false},
        {Relaxed, relaxed({"RANGES", "    RNG       R9 1"}), "Linha R9 não achada na seção de linhas", true, true},
        {Relaxed, relaxed({"RANGES", "    RNG       COST 1", "ENDATA"}), "RANGE em linha ilimirada: ignorado", true, false},
        {Relaxed, {"ROWS", " N COST"}, "Entrada de \"COLUMNS\" não achada", true, true},
        {Relaxed, {"COLUMNS", "ENDATA"}, "Nenhuma linha ilimitada na matriz. Sem função objetivo.", true, true},
        {Relaxed, relaxed({"ENDATAX"}), "Entrada \"ENDATA\" não achada", true, true},
        {Relaxed, relaxed({"RHS", "    RHS       R1 x1", "ENDATA"}), "Formato numérico errado  x1", true, false},
        {Relaxed, {"ROWS", " l R1", "COLUMNS"}, "Tipo de linha desconhecido l na linha R1", true, true},
        // fixed-field MPSX
        {Fixed, {"ROWS", " L  R1", "COLUMNS"}, "Nenhuma ilimitada linha na matriz", true, true},
        {Fixed, fixed({"    MARKER    'MARKER'                 'INTORG'",
                       "    MARKER    'MARKER'                 'INTORG'"}),
         "Texto INTORG achado e ainda se está na INTEGERSECTION", true, true},
        {Fixed, fixed({"    MARKER    'MARKER'                 'INTEND'"}),
         "Texto INTEND achado e não está na INTEGERSECTION", true, true},
        {Fixed, fixed({F("", "Y", "R9", "1.0")}), "Linha R9 não achada na rows-section", true, true},
        {Fixed, fixed({"RHS", F("", "RHS", "R9", "1.0")}), "Llinha R9 não achada", true, true},
        {Fixed, fixed({"RHS", F("", "RHS", "R1", "1.0", "R9", "1.0")}), "Linha R9 não achada", true, true},
        {Fixed, fixed({"BOUNDS", " UP BND       X            1.0", " UP BND2      X            1.0", "ENDATA"}),
         "Outro texto BOUND ! achado: texto ignorado", true, false},
        {Fixed, fixed({"BOUNDS", " UP BND       Z            1.0"}), "BOUND especidicado para coluna não definida Z", true, true},
        {Fixed, fixed({"BOUNDS", " S1 BND       X         Z"}), "Elemento da SOS1 não definida na COLUMNS SECTION Z", true, true},
        {Fixed, fixed({"BOUNDS", " XX BND       X            1.0"}),
         "Indicador BOUND  XX BND       X            1.0 desconhecido", true, true},
        {Fixed, fixed({"RANGES", F("", "RNG", "R1", "1.0"), F("", "RNG2", "R1", "1.0"), "ENDATA"}),
         "Outro texto RANGE RNG2 achado: Texto ignorado", true, false},
        {Fixed, fixed({"RANGES", F("", "RNG", "R9", "1.0")}), "Linha R9 não achada", true, true},
        {Fixed, fixed({"RANGES", F("", "RNG", "COST", "1.0"), "ENDATA"}), "RANGE em linha ilimitada: Ignorada", true, false},
        {Fixed, fixed({}), "Texto de entrada \"ENDATA\" não achada", true, true},
        {Fixed, {"COLUMN"}, "Texto de entrada \"COLUMNS\" não achada", true, true},
        // LP text
        {LpText, lpText({"BOUNDS", " UP BND       Z 1"}), "BOUND especificado para coluna não definida Z", true, true},
        {LpText, lpText({"BOUNDS", " S1 BND       X Z"}), "Elemento do SOS1 não definida na COLUMNS SECTION Z", false, true},
        {LpText, lpText({"BOUNDS", " XX BND       X 1"}), "Indicador Bound desconhecido 1", false, true},
        {LpText, lpText({"RANGES", "    RNG       R1 1", "    OTHER     R1 1", "ENDATA"}), "Outro texto RANGE OTHER achado: texto ignorado",
         false, false},
        {LpText, lpText({"RANGES", "    RNG       R9 1"}), "Linha R9 não achada", false, true},
        {LpText, lpText({"RANGES", "    RNG       MAX 1", "ENDATA"}), "RANGE em linha ilimitada: Ignorado", false, false},
        {LpText, lpText({}), "Sentença ENDATA faltando", true, true},
    };
    for (const Case& c : cases) {
        EngineOn<tlp2> fresh;
        std::vector<std::string> page;
        for (const std::string& l : c.lines) page.push_back(EngineText(l.c_str()));
        fresh.host.SetPage(TextPage::Memo9, page);
        if (c.f == Relaxed) fresh.lp->LeFormatoMPSX();
        else if (c.f == Fixed) fresh.lp->LeFormatoMPSXCompleto();
        else fresh.lp->LeFormatoLP();
        std::string label = c.lines.back();
        if (c.message) {
            std::string want = EngineText(c.message);
            // Only the expected place is searched, so a message that moves from the log to a box,
            // or back, fails its case.
            const auto& where = c.box ? fresh.host.Messages : fresh.host.Page(TextPage::Memo1);
            EXPECT_NE(std::find(where.begin(), where.end(), want), where.end())
                << c.message << (c.box ? " (box)" : " (log)");
        } else {
            EXPECT_EQ(fresh.host.Messages.size(), 1u) << label;
        }
        EXPECT_EQ(fresh.lp->ModeloCarregado, !c.stops) << (c.message ? c.message : label.c_str());
        if (c.stops) {
            EXPECT_EQ(fresh.lp->Ultima, 0);
        }
    }
}

TEST_F(ReadersTest, ManyBadNumbersShowTenBoxesAndOneCountLine)
{
    // The first bad number is the coefficient of R1 in the X record; the RHS records that follow
    // supply the rest.
    std::vector<std::string> page = {"ROWS", " N COST", " L R1", "COLUMNS", " X COST 1 R1 bad", "RHS"};
    // 100,000 bad numbers: one in COLUMNS, the others in 20 pairs a record.
    std::string pairs;
    // The relaxed reader takes any number of pairs in one record, which keeps the page at about
    // 5,000 lines instead of 100,000.
    for (int k = 0; k < 20; ++k) pairs += " R1 b";
    // 99999 / 20 gives 4,999 records with 99,980 bad numbers, and the next loop adds the remaining
    // 19. With the one in COLUMNS that makes 100,000.
    for (int i = 0; i < 99999 / 20; ++i) page.push_back("    RHS      " + pairs);
    for (int k = 0; k < 99999 % 20; ++k) page.push_back("    RHS       R1 b");
    page.push_back("ENDATA");
    host.SetPage(TextPage::Memo9, page);
    lp.LeFormatoMPSX();
    ASSERT_TRUE(lp.ModeloCarregado);
    EXPECT_EQ(host.Messages.size(), 10u);
    // A bad number counts as 0 and the reading goes on, so the model is still loaded.
    EXPECT_EQ(lp.CoeficienteColuna(Row("R1"), Column("X")), 0);
    EXPECT_EQ(lp.CoeficienteColuna(Row("R1"), 0), 0);
    // Ten of the 100,000 messages were shown, which leaves 99,990 for the closing line.
    EXPECT_EQ(host.LastLogLine(), EngineText("Outras 99990 mensagens da leitura não foram mostradas"));
}

TEST_F(ReadersTest, EmptyPageIsAPageOfCommentLines)
{
    // The LP reader is left out because its message for an empty page is about the missing
    // objective, not about COLUMNS.
    for (Format f : {Relaxed, Fixed}) {
        for (const auto& lines : std::vector<std::vector<std::string>>{{}, {"* comment", ""}}) {
            EngineOn<tlp2> fresh;
            fresh.host.SetPage(TextPage::Memo9, lines);
            if (f == Relaxed) fresh.lp->LeFormatoMPSX();
            else fresh.lp->LeFormatoMPSXCompleto();
            ASSERT_EQ(fresh.host.Messages.size(), 1u);
            EXPECT_NE(fresh.host.Messages[0].find("COLUMNS"), std::string::npos);
            EXPECT_FALSE(fresh.lp->ModeloCarregado);
        }
    }
}

// ---------------------------------------------------------------- public models

// Rows (objective included), structural columns and coefficients as the
// collection publishes them.
TEST(ReadersModels, PublicModelsLoadWithTheirPublishedCounts)
{
    struct Count {
        const char* name;
        int rows, columns, nonzeros;
    } counts[] = {
        {"agg", 489, 163, 2541},    {"boeing2", 167, 143, 1339}, {"bore3d", 234, 315, 1525},
        {"brandy", 221, 249, 2150}, {"capri", 272, 353, 1786},   {"lotfi", 154, 308, 1086},
        {"recipe", 92, 180, 752},   {"sc205", 206, 203, 552},    {"scagr7", 130, 140, 553},
        {"scsd1", 78, 760, 3148},   {"vtpbase", 199, 203, 914},
    };
    for (const Count& c : counts) {
        std::string error;
        std::vector<std::string> lines = lpmodels::Lines("lp", c.name, error);
        // A failed assertion ends the whole test, so the models after this one are not tried; the
        // message carries the loader's error text.
        ASSERT_FALSE(lines.empty()) << error;
        // Reader 0 is the fixed-field one and reader 1 the relaxed one. Both get the same lines
        // and must arrive at the same counts.
        for (int reader = 0; reader < 2; ++reader) {
            EngineOn<tlp2> e;
            e.host.SetPage(TextPage::Memo9, lines);
            if (reader == 0) e.lp->LeFormatoMPSXCompleto();
            else e.lp->LeFormatoMPSX();
            ASSERT_TRUE(e.lp->ModeloCarregado) << c.name << " reader " << reader;
            EXPECT_EQ(e.lp->RowCount(), c.rows) << c.name;
            // Ultima equals the number of structural columns only because PreparaModelo has not
            // run; it would add one logical column for each row.
            EXPECT_EQ(e.lp->Ultima, c.columns) << c.name;
            int nz = 0;
            // Starts at 1 because column 0 holds the right-hand sides, which are not part of the
            // published coefficient count.
            for (int32_t j = 1; j <= e.lp->Ultima; ++j) nz += e.lp->Col(j).NumEntradas;
            EXPECT_EQ(nz, c.nonzeros) << c.name;
        }
    }
}

}  // namespace
