// The solver window's model without the window: grid layout and editing
// rules, the grid road and the file road of a solve with the results in X
// and Slack, the display of a read model in the grids, file titles and the
// parameter text.
#include "EngineFixture.h"
#include "lpengine/window/SolverWindowModel.h"
#include "platform/NumberText.h"
#include "support/NumberFormats.h"

using namespace lpwindow;
using G = ModelGrid;

namespace {

// Googletest builds a new fixture object for each test, so cells, pages and messages changed by
// one test do not reach the next. SetUp puts the default parameter text in Memo6, lays the grids
// out for 6 variables and 5 rows and then writes the default model into them. Tests edit cells
// through Set, run Solve and read the outcome back through Cell, Num and Count, with the host as
// the state these helpers share.
class WindowModelTest : public testing::Test {
protected:
    MemoryHost host;
    void SetUp() override
    {
        host.SetPage(TextPage::Memo6, DefaultParameterText());
        LayOutGrids(host, 6, 5);
        WriteDefaultModel(host);
    }
    std::string Cell(G g, int c, int r) const { return host.GridCell(g, c, r); }
    // Text goes in through EngineText, while Cell gives back the stored bytes. An expected value
    // with accents or signs therefore has to be converted too, or be written as one-byte escapes
    // such as "\xB3".
    void Set(G g, int c, int r, const char* utf8) { host.SetGridCell(g, c, r, EngineText(utf8)); }
    // A result cell as a number (the cells are written by the number formatter).
    double Num(G g, int c, int r) const
    {
        // EXPECT is used because googletest's ASSERT macros need a function that returns void. A
        // cell that does not parse is reported as a failure and the test runs on.
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(Cell(g, c, r), v)) << ModelGridName(g) << " " << c << "," << r << ": " << Cell(g, c, r);
        return static_cast<double>(v);
    }
    // The defaults fit the model that SetUp wrote. Format 0 solves from the grids; the tests of
    // the file road pass 2. A new WindowSolve is made for each call, so a test that solves twice
    // passes nothing from one solve to the next except through the host.
    SolveOutcome Solve(int n = 6, int m = 5, bool maximise = true, int format = 0)
    {
        SolveChoices c;
        c.Variables = n;
        c.Rows = m;
        c.Maximise = maximise;
        c.Format = format;
        c.Title = "PLI";
        WindowSolve w(host);
        return w.Solve(c);
    }
    int Count(TextPage p, const std::string& utf8) const
    {
        // The search text is converted first, because the pages are compared in the engine's
        // encoding. Lines are counted, not occurrences: a line that holds the text twice adds one.
        std::string t = EngineText(utf8.c_str());
        int k = 0;
        for (const std::string& l : host.Page(p))
            if (l.find(t) != std::string::npos) ++k;
        return k;
    }
};

TEST_F(WindowModelTest, LayoutOfTheDefaultModel)
{
    // Column 0 holds the labels, so 6 variables need 7 columns. The five rows are the names, the
    // coefficients, the type, the lower limit and the upper limit, numbered 0 to 4; the tests
    // below address them by these numbers.
    EXPECT_EQ(host.GridOf(G::FO).Cols, 7);
    EXPECT_EQ(host.GridOf(G::FO).Rows, 5);
    EXPECT_EQ(Cell(G::FO, 0, 3), EngineText("Limite Inferior(>=):"));
    EXPECT_EQ(Cell(G::FO, 3, 1), "-2,5");
    EXPECT_EQ(Cell(G::A, 3, 5), "1,3");
    EXPECT_EQ(Cell(G::A, 3, 0), "X3");
    EXPECT_EQ(Cell(G::A, 0, 2), " Linha - 2");
    EXPECT_EQ(Cell(G::Nome, 1, 0), "OBJF");
    EXPECT_EQ(Cell(G::Nome, 1, 5), "L5");
    EXPECT_EQ(Cell(G::S, 1, 0), "\xA3   \xB3   =");
    EXPECT_EQ(Cell(G::S, 0, 4), " 4 )");
    EXPECT_EQ(Cell(G::S, 1, 3), "=");
    EXPECT_EQ(Cell(G::S, 1, 4), "\xB3");
    // The result grid has a heading, one row per variable and the objective at row n + 1, so 6
    // variables give 6 + 2 = 8 rows.
    EXPECT_EQ(host.GridOf(G::X).Rows, 8);
    EXPECT_EQ(Cell(G::X, 0, 7), "Valor Objetivo:");
    EXPECT_EQ(Cell(G::X, 1, 0), EngineText("Valor Ótimo:"));
    // Before a solve Slack has m + 2 rows, the last one blank: 5 + 2 = 7. A solve with results
    // cuts it to m + 1.
    EXPECT_EQ(host.GridOf(G::Slack).Rows, 7);
    EXPECT_EQ(Cell(G::Slack, 0, 5), "L5");
    EXPECT_EQ(Cell(G::Slack, 0, 6), "");
}

TEST_F(WindowModelTest, GrowingKeepsCellsAndNamesTheNewOnes)
{
    // The second layout runs over a filled grid. Old cells keep their text, while new columns get
    // a name and a type but no coefficient, and new rows get a name and a sign.
    LayOutGrids(host, 8, 7);
    EXPECT_EQ(Cell(G::FO, 3, 1), "-2,5");
    EXPECT_EQ(Cell(G::FO, 7, 0), "X7");
    EXPECT_EQ(Cell(G::FO, 7, 2), "Inteira");
    EXPECT_EQ(Cell(G::FO, 8, 2), "Real");
    EXPECT_EQ(Cell(G::FO, 8, 1), "");
    EXPECT_EQ(Cell(G::Nome, 1, 6), "L6");
    EXPECT_EQ(Cell(G::S, 1, 6), kSignLess);
    EXPECT_EQ(Cell(G::S, 1, 7), kSignGreater);
    EXPECT_EQ(Cell(G::S, 1, 5), kSignGreater);  // typed signs stay
    EXPECT_EQ(Cell(G::A, 7, 0), "X7");
    // A name erased is given back; a typed one stays.
    Set(G::FO, 2, 0, "  ");
    Set(G::FO, 1, 0, "peso");
    // Laying out again at the same size is what repairs the names and copies a typed name from FO
    // to the heading of A. A test that renames a variable has to make this call before it looks at
    // A.
    LayOutGrids(host, 8, 7);
    EXPECT_EQ(Cell(G::FO, 2, 0), "X2");
    EXPECT_EQ(Cell(G::A, 1, 0), "peso");
}

TEST_F(WindowModelTest, NamesKeysAndTheIntegerRule)
{
    // Blanks around a name do not count, a digit may not come first and the length ends at 25: the
    // alphabet up to y passes, up to z it fails.
    struct {
        const char* name;
        bool valid;
    } names[] = {{"_a1", true}, {" X1 ", true}, {"1a", false}, {"a-b", false}, {"", false},
                 {"abcdefghijklmnopqrstuvwxy", true}, {"abcdefghijklmnopqrstuvwxyz", false}};
    for (auto& c : names) EXPECT_EQ(ValidName(c.name), c.valid) << c.name;
    // A key that may be typed comes back unchanged, backspace (8) included, and a refused key
    // comes back as 0.
    EXPECT_EQ(NameKey('_'), '_');
    EXPECT_EQ(NameKey(8), 8);
    EXPECT_EQ(NameKey('-'), 0);

    // The rule repairs the two limits differently: a negative lower limit becomes 0, while a
    // negative upper limit loses its sign, so -3 and -7 become 0 and 7.
    Set(G::FO, 4, 3, "-3");
    Set(G::FO, 4, 4, "-7");
    IntegerLimitRule(host, 4);
    EXPECT_EQ(Cell(G::FO, 4, 3), "0");
    EXPECT_EQ(Cell(G::FO, 4, 4), "7");
    // An upper limit without a number in it becomes 1, which together with the lower limit 0
    // leaves a 0-1 variable.
    for (const char* upper : {"", "-", " "}) {
        Set(G::FO, 4, 4, upper);
        IntegerLimitRule(host, 4);
        EXPECT_EQ(Cell(G::FO, 4, 4), "1") << upper;
    }
    // An upper limit that already fits is left as typed.
    Set(G::FO, 4, 4, "12");
    IntegerLimitRule(host, 4);
    EXPECT_EQ(Cell(G::FO, 4, 4), "12");
}

TEST_F(WindowModelTest, LimitCallsOfTheGrids)
{
    // Stands in as the upper bound of an integer variable whose upper cell gives no number, so
    // that such a variable still gets a "UI" call.
    const Extended up = 1e30L;
    // For "Inteira" the lower cell does not reach the calls: -400 with 20000 gives just UI 20000,
    // and 2 with 1 gives UI 1. An upper limit of 1 with lower 0 turns into BV. For "Real" two
    // equal limits give one FX, two different ones LO before UP, and a cell that is not a number
    // counts as no limit, so "x" leads to FR. A type that is neither of the two gives no call.
    struct Case {
        const char* type;
        const char* lower;
        const char* upper;
        std::vector<LimitCall> calls;
    } cases[] = {
        {"Inteira", "0", "1", {{"BV", 1}}},
        {"Inteira", "", "1", {{"BV", 1}}},
        {"Inteira", "-400", "20000", {{"UI", 20000}}},
        {"Inteira", "0", "500", {{"UI", 500}}},
        {"Inteira", "0", "", {{"UI", up}}},
        {"Inteira", "2", "1", {{"UI", 1}}},
        {"Real", "", "", {{"FR", 0}}},
        {"Real", "x", "", {{"FR", 0}}},
        {"Real", "2", "2", {{"FX", 2}}},
        {"Real", "", "0", {{"MI", 1}}},
        {"Real", "", "5", {{"UP", 5}}},
        {"Real", "-400", "20000", {{"LO", -400}, {"UP", 20000}}},
        {"Real", "3", "", {{"LO", 3}}},
        {"Real", "0", "0", {{"FX", 0}}},
        {"Binaria", "0", "1", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LimitCalls(c.type, c.lower, c.upper, up), c.calls) << c.type << " " << c.lower << " " << c.upper;
    // Blanks around the sign are ignored, and a text that is no known sign is taken as an
    // equality, not refused.
    EXPECT_EQ(RowKindOfSign(" \xA3 "), 'L');
    EXPECT_EQ(RowKindOfSign("\xB3"), 'G');
    EXPECT_EQ(RowKindOfSign("="), 'E');
    EXPECT_EQ(RowKindOfSign("x"), 'E');
}

TEST_F(WindowModelTest, DefaultModelSolvedOnTheGridRoad)
{
    SolveOutcome out = Solve();
    ASSERT_TRUE(out.Results);
    EXPECT_FALSE(out.Doubtful);
    EXPECT_NEAR(Num(G::X, 1, 3), -400, 1e-9);
    EXPECT_NEAR(Num(G::X, 1, 4), 350, 1e-9);
    EXPECT_NEAR(Num(G::X, 1, 5), 40, 1e-9);
    EXPECT_NEAR(Num(G::X, 1, 6), 0, 1e-9);
    // The sum is tested, so the test does not depend on which of X1 and X2 carries the 1.
    EXPECT_NEAR(Num(G::X, 1, 1) + Num(G::X, 1, 2), 1, 1e-9);
    // The solve replaces the label "Valor Objetivo:" with the name of the objective row, the one
    // at row 0 of Nome.
    EXPECT_EQ(Cell(G::X, 0, 7), "OBJF");
    EXPECT_NEAR(Num(G::X, 1, 7), 2181, 1e-9);
    EXPECT_EQ(host.GridOf(G::Slack).Rows, 6);
    // Indexed by row number less one: L2 has 2009 left and L5 has 610, while L1, L3 and L4 are met
    // exactly.
    const double slack[] = {0, 2009, 0, 0, 610};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Cell(G::Slack, 0, i), "L" + std::to_string(i));
        EXPECT_NEAR(Num(G::Slack, 1, i), slack[i - 1], 1e-9) << i;
    }
    // Log, listings and reports are filled; the bounds the window passed
    // stand in the listing.
    for (TextPage p : {TextPage::Memo1, TextPage::Memo2, TextPage::Memo3, TextPage::Memo41, TextPage::Memo42,
                       TextPage::Memo43, TextPage::Memo44})
        EXPECT_FALSE(host.Page(p).empty()) << TextPageName(p);
    EXPECT_EQ(Count(TextPage::Memo1, "Solução Inteira Achada"), 1);
    // The line with the loading time belongs to the file road; the same count is 1 after the solve
    // with format 2 further down.
    EXPECT_EQ(Count(TextPage::Memo1, "Tempo de Carga"), 0);
    EXPECT_EQ(Count(TextPage::Memo3, "UI BOUND     X1"), 1);
    EXPECT_EQ(Count(TextPage::Memo3, "UI BOUND     X6"), 1);
    EXPECT_EQ(Count(TextPage::Memo3, "LO BOUND     X3"), 1);
    // A second solve starts from empty pages.
    std::size_t log = host.Page(TextPage::Memo1).size();
    // Both runs solve the same model, so the log must have the same length again. If the pages
    // were not cleared first, it would be about twice as long.
    ASSERT_TRUE(Solve().Results);
    EXPECT_EQ(host.Page(TextPage::Memo1).size(), log);
}

TEST_F(WindowModelTest, MinimisingShowsTheObjectiveItself)
{
    // min x + y with x + y >= 3, both real.
    LayOutGrids(host, 2, 1);
    // Shrinking the grids leaves the default model's text in the cells that remain. Coefficients,
    // types, limits, sign and right side are therefore all overwritten before the solve.
    for (int j = 1; j <= 2; ++j) {
        Set(G::FO, j, 1, "1");
        Set(G::FO, j, 2, "Real");
        Set(G::FO, j, 3, "0");
        Set(G::FO, j, 4, "");
        Set(G::A, j, 1, "1");
    }
    Set(G::S, 1, 1, "\xC2\xB3");  // "³"
    Set(G::B, 1, 1, "3");
    ASSERT_TRUE(Solve(2, 1, false).Results);
    // Any split of 3 between x and y is optimal here, so the sum is tested instead of the two
    // values.
    EXPECT_NEAR(Num(G::X, 1, 1) + Num(G::X, 1, 2), 3, 1e-9);
    // With 2 variables the objective stands at row 2 + 1 = 3. It reads 3, not -3, although the
    // solve minimises.
    EXPECT_NEAR(Num(G::X, 1, 3), 3, 1e-9);
    EXPECT_NEAR(Num(G::Slack, 1, 1), 0, 1e-9);
}

TEST_F(WindowModelTest, GridRoadEdgeCases)
{
    // X3 real with an empty lower and upper 0: "MI" gives it 0 .. 0 once
    // prepared; X4 upper 5 only; X5 "Inteira" 2 and 1 gives "UI" 1; an empty
    // cell of A and a coefficient that is not a number read "0" afterwards;
    // X6 takes the name X5: one column.
    Set(G::FO, 3, 3, "");
    Set(G::FO, 3, 4, "0");
    Set(G::FO, 4, 3, "");
    Set(G::FO, 4, 4, "5");
    Set(G::FO, 5, 3, "2");
    Set(G::FO, 5, 4, "1");
    Set(G::A, 2, 3, "");
    Set(G::FO, 2, 1, "abc");
    Set(G::FO, 6, 0, "X5");
    // Brings the new name of column 6 into the headings before the solve reads the grids.
    LayOutGrids(host, 6, 5);
    ASSERT_TRUE(Solve().Results);
    EXPECT_EQ(Cell(G::A, 2, 3), "0");
    EXPECT_EQ(Cell(G::FO, 2, 1), "0");
    EXPECT_EQ(Cell(G::FO, 5, 3), "2");  // limit cells are never rewritten
    // A real variable with just an upper limit gets one UP line and no LO line.
    EXPECT_EQ(Count(TextPage::Memo3, "UP BOUND     X4"), 1);
    EXPECT_EQ(Count(TextPage::Memo3, "LO BOUND     X4"), 0);
    EXPECT_EQ(Count(TextPage::Memo3, "UI BOUND     X5"), 1);
    EXPECT_NEAR(Num(G::X, 1, 3), 0, 1e-9);  // X3 held at 0
    EXPECT_EQ(Cell(G::X, 0, 6), "X5");
    // Rows 5 and 6 are both filled by the name X5, and the engine has one column of that name, so
    // the two cells show the same text.
    EXPECT_EQ(Cell(G::X, 1, 5), Cell(G::X, 1, 6));
    EXPECT_LE(Num(G::X, 1, 5), 1 + 1e-9);
}

TEST_F(WindowModelTest, RowGivenTwiceGivesNoResults)
{
    // Row 3 now repeats the name of row 1. The model is refused with one message, and the result
    // grid stays as the layout left it: 8 rows, no value and no report.
    Set(G::Nome, 1, 3, "L1");
    SolveOutcome out = Solve();
    EXPECT_FALSE(out.Results);
    // ASSERT, because the next line indexes the first message and must not run on an empty list.
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0], EngineText("Linha L1 JÁ DEFINIDA"));
    EXPECT_EQ(host.GridOf(G::X).Rows, 8);
    EXPECT_EQ(Cell(G::X, 1, 3), "");
    EXPECT_TRUE(host.Page(TextPage::Memo41).empty());
}

TEST_F(WindowModelTest, RowNamedLikeAVariableIsAskedByItsStoredName)
{
    // Row L1 renamed X1: the preparation stores it as "\xFF" "X1"; its slack
    // is still the row's, not the variable's value.
    Set(G::Nome, 1, 1, "X1");
    LayOutGrids(host, 6, 5);
    ASSERT_TRUE(Solve().Results);
    EXPECT_EQ(Cell(G::Slack, 0, 1), "X1");
    EXPECT_NEAR(Num(G::Slack, 1, 1), 0, 1e-9);
    // L2 keeps the slack of the default model, so the renamed row has not shifted the others.
    EXPECT_NEAR(Num(G::Slack, 1, 2), 2009, 1e-9);
}

TEST_F(WindowModelTest, StopBeforeTheSolveSkipsIt)
{
    SolveChoices c;
    c.Variables = 6;
    c.Rows = 5;
    c.Title = "PLI";
    // The user stopped the run before the solve began.
    host.Stopped = true;
    // The object is held here, not made by the Solve helper, because the test asks it afterwards
    // whether an engine was built.
    WindowSolve w(host);
    SolveOutcome out = w.Solve(c);
    EXPECT_TRUE(out.Skipped);
    EXPECT_FALSE(out.Results);
    // Neither listed nor solved.
    EXPECT_TRUE(host.Page(TextPage::Memo3).empty());
    EXPECT_TRUE(host.Page(TextPage::Memo2).empty());
    EXPECT_EQ(Count(TextPage::Memo1, "Solução Inteira Achada"), 0);
    EXPECT_EQ(w.Engine(), nullptr);
}

// A stop that the host reports while the model is read from the grids ends
// the solve there; one at a pump of the LP listing leaves it unfinished,
// the MPSX listing unbegun and the model unsolved.
TEST_F(WindowModelTest, StopWhileTheModelIsBuiltOrListedSkipsTheRest)
{
    // Large enough for the host to be pumped during reading and listing. The coefficients of A are
    // 1 + (i*7 + j*3) % 11, so they lie between 1 and 11. With "less" rows, right sides from 51 to
    // 90 and limits 0 to 9, the point 0 is feasible and no variable can grow without end.
    const int n = 60, m = 40;
    LayOutGrids(host, n, m);
    for (int j = 1; j <= n; ++j) {
        host.SetGridCell(G::FO, j, 1, std::to_string(1 + j % 7));
        host.SetGridCell(G::FO, j, 2, kReal);
        host.SetGridCell(G::FO, j, 3, "0");
        host.SetGridCell(G::FO, j, 4, "9");
        for (int i = 1; i <= m; ++i) host.SetGridCell(G::A, j, i, std::to_string(1 + (i * 7 + j * 3) % 11));
    }
    for (int i = 1; i <= m; ++i) {
        host.SetGridCell(G::S, 1, i, kSignLess);
        host.SetGridCell(G::B, 1, i, std::to_string(50 + i));
    }
    // A run without a stop comes first. It gives the full length of the LP listing to compare
    // with, and it fills the pages, so finding them empty after the next run shows that they were
    // cleared.
    ASSERT_TRUE(Solve(n, m).Results);
    const std::size_t lines = host.Page(TextPage::Memo3).size();
    ASSERT_FALSE(host.Page(TextPage::Memo41).empty());

    // The first pump comes while the 2.400 cells of A are read.
    host.Pumps = 0;
    // The pump count was reset above so that this number counts from the start of the coming
    // solve. A count of exactly 1 afterwards shows that nothing pumped again after the stop.
    host.StopAtPump = 1;
    SolveOutcome out = Solve(n, m);
    EXPECT_TRUE(out.Skipped);
    EXPECT_FALSE(out.Results);
    EXPECT_EQ(host.Pumps, 1);
    for (TextPage p : {TextPage::Memo2, TextPage::Memo3, TextPage::Memo41, TextPage::Memo43})
        EXPECT_TRUE(host.Page(p).empty()) << TextPageName(p);

    // The first pump that finds the LP listing begun.
    host.Pumps = 0;
    host.StopAtPump = 0;
    // The number of the pump that falls into the listing is not known beforehand, so the callback
    // chooses it while the solve runs. The test for 0 makes it choose once; later pumps leave the
    // number alone.
    host.OnPump = [&] {
        if (host.StopAtPump == 0 && !host.Page(TextPage::Memo3).empty()) host.StopAtPump = host.Pumps;
    };
    out = Solve(n, m);
    host.OnPump = nullptr;
    // The model was read past the first pump this time, so the stop falls later than in the case
    // above.
    EXPECT_GT(host.StopAtPump, 1);
    EXPECT_TRUE(out.Skipped);
    EXPECT_FALSE(out.Results);
    const auto& lp = host.Page(TextPage::Memo3);
    EXPECT_FALSE(lp.empty());
    // Fewer lines than the full run, and no " ENDATA" among them, show that the listing broke off
    // and was not closed.
    EXPECT_LT(lp.size(), lines);
    EXPECT_EQ(std::find(lp.begin(), lp.end(), " ENDATA"), lp.end());
    EXPECT_TRUE(host.Page(TextPage::Memo2).empty());
    // The reports of the unsolved model are written.
    EXPECT_FALSE(host.Page(TextPage::Memo41).empty());
}

// The numbers the engine writes into the grids (the integer rule's limit,
// the results, a read model) are in the host's format, whatever the
// program's settings.
TEST_F(WindowModelTest, GridNumbersAreWrittenInTheHostsFormat)
{
    // The default model shows a decimal comma ("-2,5"). A point with two fixed digits cannot be
    // mistaken for it, so a number written with other settings would show up.
    host.GridFormat = PointFixedFormat(2);
    ASSERT_TRUE(Solve().Results);
    EXPECT_EQ(Cell(G::X, 1, 7), "2181.00");
    EXPECT_EQ(Cell(G::Slack, 1, 2), "2009.00");

    host.SetPage(TextPage::Memo9, {"MAX: 3x + 2y;", "c1: x + y < 4;", ":ENDE", "ENDATA"});
    WindowSolve w(host);
    ASSERT_TRUE(w.ReadModelText(2, true, "lp.txt"));
    EXPECT_EQ(Cell(G::FO, 1, 1), "3.00");
    EXPECT_EQ(Cell(G::B, 1, 1), "4.00");

    Set(G::FO, 1, 4, "-7");
    IntegerLimitRule(host, 1);
    EXPECT_EQ(Cell(G::FO, 1, 4), "7.00");
}

// ---------------------------------------------------------------- the file road

const std::vector<std::string> kLpText = {"MAX: 3x + 2y;", "c1: x + y < 4;", "x - y > -1;", ":ENDE", "ENDATA"};

TEST_F(WindowModelTest, LpTextReadShownAndSolved)
{
    host.SetPage(TextPage::Memo9, kLpText);
    WindowSolve w(host);
    ASSERT_TRUE(w.ReadModelText(2, true, "lp3.txt"));
    // The title is the file name without its extension, and it also becomes the NAME line of the
    // MPSX listing.
    EXPECT_EQ(host.TitleField, "lp3");
    EXPECT_EQ(host.VariablesField, 2);
    EXPECT_EQ(host.RowsField, 2);
    EXPECT_EQ(Cell(G::FO, 1, 0), "x");
    EXPECT_EQ(Cell(G::FO, 2, 0), "y");
    EXPECT_EQ(Cell(G::FO, 1, 1), "3");
    EXPECT_EQ(Cell(G::FO, 2, 1), "2");
    EXPECT_EQ(Cell(G::FO, 1, 2), "Real");
    EXPECT_EQ(Cell(G::FO, 1, 3), "");
    EXPECT_EQ(Cell(G::FO, 1, 4), "");
    EXPECT_EQ(Cell(G::Nome, 1, 0), "MAX");
    // The second row of the text has no name and gets " R2" from its position. Rows are shown
    // sorted by name, so it stands at grid row 1 and c1, which the text gives first, at row 2.
    EXPECT_EQ(Cell(G::Nome, 1, 1), " R2");  // the blank sorts before the letters
    EXPECT_EQ(Cell(G::Nome, 1, 2), "c1");
    EXPECT_EQ(Cell(G::S, 1, 1), kSignGreater);
    EXPECT_EQ(Cell(G::S, 1, 2), kSignLess);
    EXPECT_EQ(Cell(G::B, 1, 1), "-1");
    EXPECT_EQ(Cell(G::A, 2, 1), "-1");
    EXPECT_EQ(Cell(G::A, 1, 2), "1");
    EXPECT_EQ(Cell(G::Slack, 0, 2), "c1");
    EXPECT_EQ(host.GridOf(G::Slack).Rows, 4);
    EXPECT_FALSE(host.Page(TextPage::Memo2).empty());
    EXPECT_FALSE(host.Page(TextPage::Memo3).empty());
    EXPECT_EQ(host.Page(TextPage::Memo2)[0], "NAME          lp3");
    // Reading shows the model but keeps no engine.
    EXPECT_EQ(w.Engine(), nullptr);

    // The 6 and 5 passed here do not fit the text. On the file road the counts come from the
    // model, so the outcome reports 2 and 2.
    SolveOutcome out = Solve(6, 5, true, 2);
    ASSERT_TRUE(out.Results);
    EXPECT_EQ(out.Variables, 2);
    EXPECT_EQ(out.Rows, 2);
    // The optimum of 3x + 2y under x + y <= 4 and x - y >= -1 is x = 4, y = 0 with value 12. That
    // leaves 4 - 0 + 1 = 5 in the unnamed row and 4 - 4 = 0 in c1.
    EXPECT_NEAR(Num(G::X, 1, 1), 4, 1e-9);
    EXPECT_NEAR(Num(G::X, 1, 2), 0, 1e-9);
    EXPECT_EQ(Cell(G::X, 0, 3), "MAX");
    EXPECT_NEAR(Num(G::X, 1, 3), 12, 1e-9);
    // The result grid shows the name without the leading blank that Nome keeps.
    EXPECT_EQ(Cell(G::Slack, 0, 1), "R2");
    EXPECT_NEAR(Num(G::Slack, 1, 1), 5, 1e-9);
    EXPECT_NEAR(Num(G::Slack, 1, 2), 0, 1e-9);
    EXPECT_EQ(Count(TextPage::Memo1, "Tempo de Carga"), 1);
}

TEST_F(WindowModelTest, ModelShownSortedWithItsBoundClasses)
{
    host.SetPage(TextPage::Memo9,
                 {"MIN: y + 2x + z + s + f + w;", "B: y + x + z + s + f + w > 1;", "A: x - y < 3;",
                  "F: x + y + z;", ":ENDE", "BOUNDS", " UI BND       z 10", " LO BND       w 3",
                  " UI BND       w 10", " UP BND       s 5", " SC BND       s", " FX BND       f 2", "ENDATA"});
    WindowSolve w(host);
    ASSERT_TRUE(w.ReadModelText(2, false, ""));
    EXPECT_EQ(host.TitleField, "PLI");
    ASSERT_EQ(host.VariablesField, 6);
    ASSERT_EQ(host.RowsField, 3);
    // The objective names the variables as y, x, z, s, f, w; the grids show them by name, and FO,
    // A and X must agree on the column of each.
    const char* order[] = {"f", "s", "w", "x", "y", "z"};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Cell(G::FO, k, 0), order[k - 1]) << k;
        EXPECT_EQ(Cell(G::A, k, 0), order[k - 1]) << k;
        EXPECT_EQ(Cell(G::X, 0, k), order[k - 1]) << k;
    }
    EXPECT_EQ(Cell(G::FO, 4, 1), "2");
    // For w the later UI line wins over LO 3: the type is "Inteira" and the lower limit 0. FX 2 on
    // f fills both limits with 2, s with UP 5 and SC shows 1 to 5, and x without a bound line
    // leaves both cells blank.
    struct {
        int k;
        const char *type, *lower, *upper;
    } bounds[] = {{1, "Real", "2", "2"},    {2, "Real", "1", "5"},   {3, "Inteira", "0", "10"},
                  {4, "Real", "", ""},      {6, "Inteira", "0", "10"}};
    for (auto& b : bounds) {
        EXPECT_EQ(Cell(G::FO, b.k, 2), b.type) << b.k;
        EXPECT_EQ(Cell(G::FO, b.k, 3), b.lower) << b.k;
        EXPECT_EQ(Cell(G::FO, b.k, 4), b.upper) << b.k;
    }
    const char* rows[] = {"A", "B", "F"};
    // Row F has no relation in the text, so its sign cell stays blank, but it still counts as a
    // row.
    const char* signs[] = {"\xA3", "\xB3", ""};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Cell(G::Nome, 1, r), rows[r - 1]);
        EXPECT_EQ(Cell(G::Nome, 0, r), " Linha - " + std::to_string(r));
        EXPECT_EQ(Cell(G::S, 1, r), signs[r - 1]);
        EXPECT_EQ(Cell(G::S, 0, r), " " + std::to_string(r) + " )");
    }
    EXPECT_EQ(Cell(G::B, 1, 1), "3");
    EXPECT_EQ(Cell(G::B, 1, 2), "1");
    EXPECT_EQ(Cell(G::A, 4, 1), "1");   // x in A
    EXPECT_EQ(Cell(G::A, 5, 1), "-1");  // y in A
    EXPECT_EQ(Cell(G::A, 1, 1), "0");   // f not in A
    EXPECT_EQ(Cell(G::A, 6, 3), "1");   // z in F
    EXPECT_EQ(Cell(G::Nome, 1, 0), "MIN");
}

TEST_F(WindowModelTest, BadModelTextLeavesTheGridsAndGivesNoResults)
{
    host.SetPage(TextPage::Memo9, {"MAXI: 3x;", ":ENDE", "ENDATA"});
    WindowSolve w(host);
    // True is returned although the text is bad; the failure shows in the messages and in the
    // fields that stay 0.
    ASSERT_TRUE(w.ReadModelText(2, true, "bad.lp"));
    EXPECT_FALSE(host.Messages.empty());
    EXPECT_EQ(Cell(G::FO, 3, 1), "-2,5");  // the grids as they were
    EXPECT_EQ(host.VariablesField, 0);
    SolveOutcome out = Solve(6, 5, true, 2);
    EXPECT_FALSE(out.Results);
}

// The cap holds for a single grid, not for their sum. 4000 by 4000 fails on A with 4001 x 4001
// cells, and 2,000,000 variables fail on FO with 5 x 2,000,001 = 10,000,005. Slack passes with 3 x
// 3,333,333 = 9,999,999 cells and fails with one row more, at 10,000,002.
TEST(WindowModel, GridCap)
{
    EXPECT_FALSE(GridsTooLarge(3000, 3000));
    EXPECT_TRUE(GridsTooLarge(4000, 4000));
    EXPECT_TRUE(GridsTooLarge(2'000'000, 0));
    EXPECT_FALSE(GridsTooLarge(1, 3'333'331));  // Slack: 3 x (m + 2)
    EXPECT_TRUE(GridsTooLarge(1, 3'333'332));
}

// Everything up to the last slash, backslash or drive colon is dropped, then blanks and hyphens;
// the underscore and the extension stay.
TEST(WindowModel, TitlesOfFileNames)
{
    EXPECT_EQ(TitleOfFileName("C:\\dados\\teste-1.lp"), "teste1.lp");
    EXPECT_EQ(TitleOfFileName("lp3.txt"), "lp3.txt");
    EXPECT_EQ(TitleOfFileName("/home/u/modelos/a b_c.mps"), "ab_c.mps");
    EXPECT_EQ(TitleOfFileName("D:x.mat"), "x.mat");
}

TEST(WindowModel, ParameterText)
{
    EXPECT_EQ(ParameterText({}), DefaultParameterText());
    // Fields that are not set keep their defaults, so just the lines of the four set here differ
    // from the default text. The line positions are tested along with the values.
    ParameterFields f;
    f.IntegerCrit = 0.00017L;
    f.UpLimit = 5000;
    f.Crash = true;
    f.Such = 20.5L;  // halves to even
    std::vector<std::string> t = ParameterText(f);
    EXPECT_EQ(t[3], "1 SUCH-TIEFE=20 1 30000");
    EXPECT_EQ(t[4], "0 INTEGER-CRIT=2E-4 0 1");
    EXPECT_EQ(t[6], "0 UP-LIMIT=5E3 -1E30 1E30");
    EXPECT_EQ(t[10], "2 CRASH=Y");
    // The mantissa is rounded to one digit, so 123456 becomes 1E5. The flag asks for a plus sign
    // before an exponent that is not negative: 1 gives 1E+0 with it, and 0 gives 0E0 without.
    struct {
        Extended x;
        bool sign;
        const char* text;
    } cases[] = {{1e-6L, true, "1E-6"},   {0.5L, true, "5E-1"},  {1, true, "1E+0"},      {0, true, "0E+0"},
                 {-1e30L, false, "-1E30"}, {1e30L, false, "1E30"}, {123456, false, "1E5"}, {0, false, "0E0"}};
    for (auto& c : cases) EXPECT_EQ(OneDigitExponent(c.x, c.sign), c.text) << c.text;
}

TEST(WindowModel, CrashParameterReachesTheSolve)
{
    MemoryHost host;
    ParameterFields f;
    f.Crash = true;
    // The parameter text has to be in Memo6 before the solve, since that page is how the Crash
    // setting gets from the fields to the engine.
    host.SetPage(TextPage::Memo6, ParameterText(f));
    LayOutGrids(host, 6, 5);
    WriteDefaultModel(host);
    SolveChoices c;
    c.Variables = 6;
    c.Rows = 5;
    WindowSolve w(host);
    ASSERT_TRUE(w.Solve(c).Results);
    int found = 0;
    // Whole lines are compared, trailing blank included, unlike the part search in Count.
    for (const std::string& l : host.Page(TextPage::Memo1))
        if (l == EngineText("Base com ruído ")) ++found;
    EXPECT_EQ(found, 1);
}

}  // namespace
