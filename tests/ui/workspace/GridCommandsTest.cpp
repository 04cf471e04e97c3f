// Clipboard, grid text files and the font, width and value keys.
#include "../Fifo.h"
#include "../PeakMemory.h"
#include "WorkspaceFixture.h"
#include "platform/ui/Fonts.h"
#include "shell/GridCommands.h"
#include <QClipboard>
#include <QGuiApplication>

namespace {

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }
void SetClipboard(const QString& t) { QGuiApplication::clipboard()->setText(t); }

// Reads the row across the grid's current width, so comparing a whole row with a literal list also
// checks the column count; tests that mean just a part cut it with mid().
QStringList GridRow(const TStringGrid* g, int r)
{
    QStringList l;
    for (int c = 0; c < g->ColCount(); ++c) l << g->Cells(c, r);
    return l;
}

// Starts each test from one window whose grid is 5 columns by 4 rows with no fixed cells, so
// column and row numbers in the tests count from 0 at the top left corner. Cells are addressed as
// column, then row.
class GridCommandsTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        window = OpenWindow("Bisseo1");
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // window and g without checking them.
        ASSERT_TRUE(window);
        g = window->d;
        g->SetSize(5, 4);
        g->SetFixedCols(0);
        g->SetFixedRows(0);
        // The clipboard belongs to the whole application and outlives a test. A known text put
        // there lets a test tell "nothing was copied" from "an empty text was copied".
        SetClipboard(QStringLiteral("antes"));
    }
    // Both pointers are borrowed: the fixture takes them from the opened window and deletes
    // neither.
    FullWindow* window = nullptr;
    TStringGrid* g = nullptr;
};

} // namespace

TEST_F(GridCommandsTest, CopyingGridAreas)
{
    g->SetCurrent(1, 1);
    CopyFromControl(g, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("antes")) << "one empty cell leaves the clipboard";

    // The selection is given as left, top, right, bottom. In a copied area an empty cell becomes
    // one blank, a tab parts the cells and a lone CR parts the rows, with none after the last:
    // four empty cells give " \t \r \t ".
    g->SetSelection({1, 1, 2, 2});
    CopyFromControl(g, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral(" \t \r \t "));

    g->SetCells(0, 0, QStringLiteral("a"));
    g->SetCells(1, 0, QStringLiteral("b"));
    g->SetCells(2, 1, QStringLiteral("c"));
    g->SetSelection({0, 0, 2, 1});
    CopyFromControl(g, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("a\tb\t \r \t \tc"));

    // Making a cell current drops the 3 by 2 selection, so the copy takes "c" alone, with no
    // separators.
    g->SetCurrent(2, 1);
    CopyFromControl(g, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("c"));
}

TEST_F(GridCommandsTest, CutEmptiesTheCellsItRead)
{
    g->SetCells(1, 1, QStringLiteral("x"));
    g->SetCells(2, 2, QStringLiteral("y"));
    g->SetCells(3, 3, QStringLiteral("fica"));
    g->SetSelection({1, 1, 2, 2});
    CopyFromControl(g, true);
    EXPECT_EQ(ClipboardText(), QStringLiteral("x\t \r \ty"));
    EXPECT_EQ(g->Cells(1, 1), QString());
    EXPECT_EQ(g->Cells(2, 2), QString());
    EXPECT_EQ(g->Cells(3, 3), QStringLiteral("fica"));

    // The current cell is empty, so the cut has nothing to copy and the clipboard must still hold
    // the text of the cut before it.
    g->SetCurrent(0, 0);
    CopyFromControl(g, true);
    EXPECT_EQ(ClipboardText(), QStringLiteral("x\t \r \ty")) << "an empty cell puts nothing on the clipboard";
}

TEST_F(GridCommandsTest, PasteTokens)
{
    // Each case pairs a pasted text with its tokens. A token is a run of accepted characters, and
    // a run of separators makes no empty token, so "\r\n" parts two tokens just as one tab does.
    // The blank, ";" and "," belong to tokens, while "?", accented letters and the characters of
    // the last case part them. A token may consist of blanks alone.
    const struct { const char* pasted; QStringList tokens; } cases[] = {
        {"1\t2\r\n3\t4", {"1", "2", "3", "4"}},
        {"1,5", {"1,5"}},
        {"a?b", {"a", "b"}},
        {"x\xC3\xA9y", {"x", "y"}},
        {"  \t\t", {"  "}},
        {"!%'()*+,-./09:;<=>AZaz\\^_", {"!%'()*+,-./09:;<=>AZaz\\^_"}},
        {"\"#$&@[]`{|}~\x7F", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteTokens(QString::fromUtf8(c.pasted)), c.tokens) << c.pasted;
}

TEST_F(GridCommandsTest, PasteFlowsRowByRowFromTheCurrentCell)
{
    // The line break in the pasted text does not start a new grid row: it parts tokens as a tab
    // does, so 1 to 4 run through columns 1 to 4 of row 1.
    g->SetCurrent(1, 1);
    SetClipboard(QStringLiteral("1\t2\r\n3\t4"));
    PasteIntoControl(g);
    EXPECT_EQ(GridRow(g, 1), QStringList({"", "1", "2", "3", "4"}));

    // More tokens than the row holds go on in the next row, from the current
    // column; the cells after the last token keep their text.
    g->SetCells(4, 3, QStringLiteral("fica"));
    // The blank and ";" stay inside the first token and "?" ends it, which leaves two tokens for
    // columns 3 and 4 of row 2. None is left for row 3.
    g->SetCurrent(3, 2);
    SetClipboard(QStringLiteral("a b;c?d"));
    PasteIntoControl(g);
    EXPECT_EQ(g->Cells(3, 2), QStringLiteral("a b;c"));
    EXPECT_EQ(g->Cells(4, 2), QStringLiteral("d"));
    EXPECT_EQ(g->Cells(4, 3), QStringLiteral("fica"));

    // A larger selection takes the tokens only inside it.
    g->SetSelection({0, 0, 2, 2});
    // Ten tokens meet a 3 by 3 area: nine are placed three to a row, and "10" is dropped. Column 3
    // lies outside, so row 2 keeps the "a b;c" of the paste before.
    SetClipboard(QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\t9\t10"));
    PasteIntoControl(g);
    EXPECT_EQ(GridRow(g, 0).mid(0, 4), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(GridRow(g, 2).mid(0, 4), QStringList({"7", "8", "9", "a b;c"}));
}

TEST_F(GridCommandsTest, EditsMemosAndComboBoxes)
{
    TEdit* e = window->funcao;
    e->SetText(QStringLiteral("abcdef"));
    // QLineEdit takes a start and a length here: 1 and 3 select "bcd".
    e->setSelection(1, 3);
    CopyFromControl(e, true);
    EXPECT_EQ(ClipboardText(), QStringLiteral("bcd"));
    EXPECT_EQ(e->Text(), QStringLiteral("aef"));
    e->setCursorPosition(1);
    PasteIntoControl(e);
    EXPECT_EQ(e->Text(), QStringLiteral("abcdef"));

    e->deselect();
    SetClipboard(QStringLiteral("antes"));
    CopyFromControl(e, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("antes")) << "no selection, nothing copied";

    TMemo* m = window->memo;
    m->SetText(QStringLiteral("linha\noutra"));
    CopyFromControl(m, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("antes"));
    // textCursor() returns a copy, so the selection from 0 to 5 takes effect in the memo when
    // setTextCursor hands it back. The line break at position 5 stays outside the selection and
    // survives the cut.
    QTextCursor c = m->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
    CopyFromControl(m, true);
    EXPECT_EQ(ClipboardText(), QStringLiteral("linha"));
    EXPECT_EQ(m->Text(), QStringLiteral("\noutra"));
    PasteIntoControl(m);
    EXPECT_EQ(m->Text(), QStringLiteral("linha\noutra"));

    TComboBox* cb = window->combo;
    cb->SetText(QStringLiteral("xyz"));
    cb->lineEdit()->setSelection(0, 2);
    CopyFromControl(cb, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("xy"));
    // This selects the "z", which the paste replaces with the "xy" just copied: "xy" and "xy" make
    // "xyxy".
    cb->lineEdit()->setSelection(2, 1);
    PasteIntoControl(cb);
    EXPECT_EQ(cb->Text(), QStringLiteral("xyxy"));

    // An empty clipboard pastes nothing.
    QGuiApplication::clipboard()->clear();
    PasteIntoControl(e);
    EXPECT_EQ(e->Text(), QStringLiteral("abcdef"));
}

// --- grid text files -------------------------------------------------------------

TEST_F(GridCommandsTest, ExportWritesEveryRowAndColumn)
{
    // Row 0 is a fixed row here and must be written like the other one. Cells are parted by ";"
    // without quoting, rows end in CR LF, and the text is in Windows-1252, where "ção" is E7 E3
    // 6F.
    g->SetSize(3, 2);
    g->SetFixedRows(1);
    g->SetCells(0, 0, QStringLiteral("x"));
    g->SetCells(2, 0, QStringLiteral("ção"));
    g->SetCells(1, 1, QStringLiteral("1;2"));
    const QString path = PathIn(QStringLiteral("g.txt"));
    SaveGridText(g, path);
    EXPECT_EQ(FileBytes(path), std::string("x;;\xE7\xE3o\r\n;1;2;\r\n"));

    // Read back into a grid of the same shape: the ";" cell comes back split.
    g->SetSize(3, 2);
    // The filler shows which cells the import really writes: the empty cells of the file must
    // replace "?" too.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) g->SetCells(c, r, QStringLiteral("?"));
    // The second line, ";1;2;", reads as an empty cell, "1" and "2". Nothing follows its last ";",
    // so no fourth cell is made and the grid stays 3 columns wide.
    LoadGridText(g, path);
    EXPECT_EQ(GridRow(g, 0), QStringList({"x", "", "ção"}));
    EXPECT_EQ(GridRow(g, 1), QStringList({"", "1", "2"}));
}

TEST_F(GridCommandsTest, ImportCases)
{
    g->SetSize(4, 6);
    // With "v" everywhere, a cell the import leaves alone differs from one it empties.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 6; ++r) g->SetCells(c, r, QStringLiteral("v"));
    const QString path = PathIn(QStringLiteral("i.txt"));
    // An empty field between two ";" empties its cell, but the end of a line after ";" adds none:
    // "c;" leaves column 1 as it was. Lines of blanks store nothing yet use up a row, so "fim",
    // the eighth line, lands in row 7. The line of six values widens the grid from 4 to 6 columns,
    // which gives the other rows two empty cells at the end.
    WriteFileBytes(path, "a;;b\r\nc;\r\n   \r\n;\r\n d \r\n1;2;3;4;5;6\r\n\r\nfim");
    LoadGridText(g, path);
    EXPECT_EQ(GridRow(g, 0), QStringList({"a", "", "b", "v", "", ""}));
    EXPECT_EQ(GridRow(g, 1), QStringList({"c", "v", "v", "v", "", ""}));
    EXPECT_EQ(GridRow(g, 2), QStringList({"v", "v", "v", "v", "", ""})) << "a blank line changes nothing";
    EXPECT_EQ(GridRow(g, 3), QStringList({"", "v", "v", "v", "", ""}));
    EXPECT_EQ(GridRow(g, 4), QStringList({" d ", "v", "v", "v", "", ""}));
    EXPECT_EQ(GridRow(g, 5), QStringList({"1", "2", "3", "4", "5", "6"}));
    ASSERT_EQ(g->RowCount(), 8);
    EXPECT_EQ(g->Cells(0, 7), QStringLiteral("fim"));
    EXPECT_EQ(g->Cells(0, 6), QString());

    // A smaller file never shrinks the grid.
    WriteFileBytes(path, "z");
    LoadGridText(g, path);
    EXPECT_EQ(g->ColCount(), 6);
    EXPECT_EQ(g->RowCount(), 8);
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("z"));
    EXPECT_EQ(g->Cells(2, 0), QStringLiteral("b"));
}

TEST_F(GridCommandsTest, ImportThatOutgrowsTheGridStopsWithAnErrorKeepingWhatWasRead)
{
    g->SetSize(1, 1);
    std::string pasted = "primeira\r\n";
    // The second line asks for 20,000,001 columns in a grid that by then needs two rows. The first
    // line is already stored when this one fails, and it must stay.
    pasted.append(20'000'000, ';');
    pasted += "x\r\n";
    const QString path = PathIn(QStringLiteral("grande.txt"));
    WriteFileBytes(path, pasted);
    EXPECT_THROW(LoadGridText(g, path), Exception);
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("primeira"));
    EXPECT_LE(static_cast<long long>(g->ColCount()) * g->RowCount(), kMaxGridCells);
}

// A file of one line of 64 MB of ";" asks for 64 million cells: the cells are
// counted before any is stored, only the import stops at the grid's limit
// holding no more than the grid and the line.
TEST_F(GridCommandsTest, HugeImportIsCheckedBeforeItsCellsAreStored)
{
    const QString path = PathIn(QStringLiteral("pontos.txt"));
    // The 64 MB string is a temporary, gone at the end of this statement, before the import runs.
    WriteFileBytes(path, std::string(64u << 20, ';'));
    g->SetSize(1, 1);
    PeakMemory peak;
    EXPECT_THROW(LoadGridText(g, path), Exception);
    EXPECT_LE(static_cast<long long>(g->ColCount()) * g->RowCount(), kMaxGridCells);
    // The figure is compared only where memory figures can be relied on and can be read; the limit
    // on the cells is checked everywhere.
    if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
        EXPECT_LT(peak.GrowthBytes(), 400ll << 20);
    }
}

// A paste of millions of tokens into a small area takes only the tokens it
// puts into cells.
TEST_F(GridCommandsTest, HugePasteTakesOnlyTheTokensItPlaces)
{
    QString pasted;
    for (int i = 0; i < 8'000'000; ++i) pasted += QStringLiteral("7\t");
    // From column 3, row 2 of a 5 by 4 grid, four cells are left to the right and below, so four
    // of the eight million tokens find a place.
    g->SetCurrent(3, 2);
    PeakMemory peak;
    PasteIntoGrid(g, pasted);
    EXPECT_EQ(GridRow(g, 2).mid(3), QStringList({"7", "7"}));
    EXPECT_EQ(GridRow(g, 3).mid(3), QStringList({"7", "7"}));
    if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
        // The pasted text exists before the measuring begins. A list of eight million strings
        // would exceed this limit by its entries alone.
        EXPECT_LT(peak.GrowthBytes(), 50ll << 20);
    }
}

TEST_F(GridCommandsTest, GridFileCommandsUseTheDialogsAndReportErrors)
{
    // The menu commands act on the control that has the focus, so the grid must hold it before any
    // of them is fired.
    g->setFocus();
    ASSERT_EQ(ActiveControlOf(*mainWindow), g);
    g->SetCells(0, 0, QStringLiteral("menu"));
    // The name is answered without an extension, and the command adds ".txt" to it.
    answer = PathIn(QStringLiteral("sem_ponto"));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("SalvaaCorrenteGradeemumArquivoTexto1")));
    EXPECT_TRUE(QFileInfo(PathIn(QStringLiteral("sem_ponto.txt"))).isFile());

    g->SetCells(0, 0, QString());
    answer = PathIn(QStringLiteral("sem_ponto.txt"));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("CarregaaCorrenteGradecomumArquivoTexto1")));
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("menu"));

    // The folder does not exist, so the read fails. The command still counts as fired, and the
    // error arrives as one recorded box instead of leaving FireItem.
    answer = PathIn(QStringLiteral("nao/existe.txt"));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("CarregaaCorrenteGradecomumArquivoTexto1")));
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_NE(dialogs->Exceptions()[0].indexOf(QStringLiteral("Não foi possível ler")), -1);
}

TEST_F(GridCommandsTest, ClipboardCommandsActOnTheFocusedControl)
{
    g->setFocus();
    // The text holds a blank on purpose: if a blank parted tokens, the paste below would spread
    // "pelo" and "menu" over two cells.
    g->SetCells(2, 2, QStringLiteral("pelo menu"));
    g->SetCurrent(2, 2);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("EditarCopiar1")));
    EXPECT_EQ(ClipboardText(), QStringLiteral("pelo menu"));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("EditarRecortar1")));
    EXPECT_EQ(g->Cells(2, 2), QString());
    g->SetCurrent(0, 3);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("EditarColar1")));
    EXPECT_EQ(g->Cells(0, 3), QStringLiteral("pelo menu")) << "a blank is a cell character";
}

// --- font, width, value ------------------------------------------------------------

TEST_F(GridCommandsTest, FontKeysChangeTheControlAndTheResultLabels)
{
    TEdit* e = window->funcao;
    e->setFocus();
    SetWidgetFontHeight(e, -11);
    // The label has a visible hint and follows the font change of the edit, from -10 to -11. The
    // mask, given no hint here, keeps its height.
    window->label->SetHint(QStringLiteral("Clique para copiar"));
    window->label->SetShowHint(true);
    SetWidgetFontHeight(window->label, -10);
    SetWidgetFontHeight(window->mask, -10);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("AumentaTamanhodoFonte1")));
    EXPECT_EQ(WidgetFontHeight(e), -12);
    EXPECT_EQ(WidgetFontHeight(window->label), -11);
    EXPECT_EQ(WidgetFontHeight(window->mask), -10);
    EXPECT_EQ(ActiveControlOf(*mainWindow), e);

    // A height may have either sign, and a step changes its size, not its signed value: +1 takes
    // 12 to 13 but -5 to -6. Height 0 stays 0 in both directions, and shrinking -1 ends there.
    const struct { int before, d, after; } cases[] = {{-1, -1, 0}, {0, -1, 0}, {0, +1, 0}, {12, +1, 13}, {-5, +1, -6}};
    for (const auto& c : cases) {
        SetWidgetFontHeight(g, c.before);
        ChangeFontSize(window, g, c.d);
        EXPECT_EQ(WidgetFontHeight(g), c.after) << c.before << " " << c.d;
    }
}

TEST_F(GridCommandsTest, WidthKeysChangeTheCurrentColumnWithoutLimit)
{
    g->setFocus();
    g->SetCurrent(2, 1);
    // Starting at 2, one step up gives 3 and five steps down give -2: the width is not held at
    // zero.
    g->SetColWidths(2, 2);
    const int another = g->ColWidths(1);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("AumentaLarguradasColunasdosGrids1")));
    EXPECT_EQ(g->ColWidths(2), 3);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("DiminuiLarguradasColunasdosGrids1")));
    EXPECT_EQ(g->ColWidths(2), -2);
    EXPECT_EQ(g->ColWidths(1), another);
}

TEST_F(GridCommandsTest, ValueKeysAddOrSubtractOneWithinTheRange)
{
    TRxCalcEdit* x = window->xi;
    x->setFocus();
    x->SetValue(2.5L);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("AumentaoValorumaUnidade1")));
    EXPECT_EQ(x->Value(), 3.5L);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("DiminuiValorumaUnidade1")));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("DiminuiValorumaUnidade1")));
    EXPECT_EQ(x->Value(), 1.5L);
    // From 1.5 a step down would give 0.5, below the minimum, so the value stops at 1.
    x->SetMinValue(1);
    x->SetMaxValue(2);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("DiminuiValorumaUnidade1")));
    EXPECT_EQ(x->Value(), 1.0L);
}

// A line holding a cell longer than a cell may hold (100 MB) is refused
// before anything of the file is stored: the grid keeps its shape and
// texts, and the import holds no line. A cell of exactly the bound comes in.
TEST_F(GridCommandsTest, AFileWithALongerCellIsRefusedBeforeTheGridChanges)
{
    g->SetCells(0, 0, QStringLiteral("antes"));
    const QString path = PathIn(QStringLiteral("longa.txt"));
    {
        // The block closes the file, and so flushes it, before the import opens it. Writing one 1
        // MB piece a hundred times keeps the test from holding the long cell itself.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a;b\r\nc;");
        const std::string digits(1 << 20, '7');
        for (int i = 0; i < 100; ++i) f.write(digits.data(), qint64(digits.size()));
        f.write(";d\r\n");
    }
    PeakMemory peak;
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it must
    // name the line, counted from 1, and the limit.
    try {
        LoadGridText(g, path);
        ADD_FAILURE() << "imported";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("A linha 2 do arquivo"), std::string::npos) << e.Message;
        EXPECT_NE(e.Message.find("tem uma célula de mais de 65.536 caracteres"), std::string::npos) << e.Message;
    }
    if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
        // The refused line is 100 MB long, so growth under 32 MB shows it was not read into memory
        // whole.
        EXPECT_LT(peak.GrowthBytes(), 32ll << 20);
    }
    EXPECT_EQ(g->ColCount(), 5);
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("antes"));
    // Column 0 of row 1 would hold "c" if the start of the refused line had been stored.
    EXPECT_EQ(g->Cells(0, 1), QString());

    const std::string full(size_t(kMaxCellText), '5');
    WriteFileBytes(path, "x;" + full + "\r\n");
    LoadGridText(g, path);
    EXPECT_EQ(g->CellView(1, 0), full);
    // One character over the bound is enough for a refusal.
    WriteFileBytes(path, "x;" + full + "6\r\n");
    EXPECT_THROW(LoadGridText(g, path), Exception);
}

// A named pipe is not a grid file: the import refuses it at once, without
// waiting for something to write into it.
TEST_F(GridCommandsTest, ANamedPipeIsRefusedWithoutWaiting)
{
    const QString path = PathIn(QStringLiteral("pipe.txt"));
    TestFifo pipe(path);
    ASSERT_TRUE(pipe.Made());
    g->SetCells(0, 0, QStringLiteral("antes"));
    // Opening a pipe for reading normally blocks until a writer opens it, so an import that did
    // not look at the kind of file first would hang here.
    EXPECT_THROW(LoadGridText(g, path), Exception);
    pipe.Finished();
    EXPECT_FALSE(pipe.Opened()) << "the import waited for a writer";
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("antes"));
}
