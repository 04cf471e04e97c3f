// Cell checks that show their box while the cell editor is still handling
// the key that made the text wrong: the box is a real modal one that takes
// the focus, as for a user. The box comes once per wrong text, the text
// stays in the cell and in the editor, the editor stays open with the focus
// only that the user corrects it, and nothing crashes, whichever key made the
// text wrong.
#include "../GridTyping.h"
#include "GridCaseFixture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"

namespace {

struct CheckCase {
    const char* item;  // menu item
    const char* grid;
    int col, row;
    const char* typed;    // the last key makes the text wrong
    const char* message;  // the check's box
    // After a Backspace: the text left, and whether it is wrong too.
    const char* afterBackspace;
    bool backspaceWrong;
};

const CheckCase kCases[] = {
    // Difference equation: a name that begins with a digit, then no name.
    {"EquaesDiferenasporRecursividade1", "Va", 1, 1, "1", "Nome da Variável inválido. Digite novamente.", "", true},
    // Direct linear systems, eigenvalues, polynomial fit: 1, minus, 2.
    {"SistemasLinearesMtodosDiretos1", "A", 1, 1, "1-2", "Número inválido. Digite novamente.", "1-", false},
    {"AutoValoreseAutoVetoresdeumaMatriz1", "AA", 2, 1, "1-2", "Número inválido. Digite novamente.", "1-", false},
    {"AjustePolinmial2", "d", 1, 1, "3-4", "Número inválido. Digite novamente.", "3-", false},
    // A Backspace that makes the text wrong: 1-23 is wrong, only is 1-2.
    {"SistemasLinearesMtodosDiretos1", "A", 2, 2, "1-23", "Número inválido. Digite novamente.", "1-2", true},
};

void PrintTo(const CheckCase& k, std::ostream* os) { *os << k.item << " " << k.grid << " " << k.typed; }

class CellCheckTypingTest : public GridCaseTest<CheckCase> {};

TEST_P(CellCheckTypingTest, TheBoxComesAndTheEditorStaysWithTheText)
{
    const CheckCase& k = GetParam();
    TStringGrid* g = OpenCaseGrid();
    ASSERT_NE(g, nullptr);

    TModalBoxScope dialogs;
    gridtyping::ClickCell(g, k.col, k.row);
    const QString typed = U(k.typed);
    gridtyping::Type(typed);
    // Texts on the way that are wrong already bring boxes of their own.
    ASSERT_FALSE(dialogs->Messages().empty()) << "no box for " << k.typed;
    EXPECT_EQ(dialogs->Messages().back(), U(k.message));
    const size_t boxes = dialogs->Messages().size();
    EXPECT_EQ(g->Cells(k.col, k.row), typed);
    QLineEdit* editor = gridtyping::Editor(g);
    ASSERT_NE(editor, nullptr) << "the check closed the editor";
    EXPECT_EQ(editor->text(), typed);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(g->Col(), k.col);
    EXPECT_EQ(g->Row(), k.row);

    gridtyping::Key(Qt::Key_Backspace);
    EXPECT_EQ(g->Cells(k.col, k.row), U(k.afterBackspace));
    EXPECT_EQ(dialogs->Messages().size(), boxes + (k.backspaceWrong ? 1 : 0));
    editor = gridtyping::Editor(g);
    ASSERT_NE(editor, nullptr) << "the check closed the editor";
    EXPECT_TRUE(editor->hasFocus());

    // Enter takes the text as it stands and closes the editor.
    gridtyping::Key(Qt::Key_Return);
    EXPECT_EQ(gridtyping::Editor(g), nullptr);
    EXPECT_EQ(g->Cells(k.col, k.row), U(k.afterBackspace));
    EXPECT_TRUE(g->hasFocus());
}

// Checks that correct the cell being typed into: the correction shows in the
// editor at once and is what the cell keeps when the editor closes.
struct CorrectionCase {
    const char* item;
    const char* grid;
    int col, row;
    const char* typed;
    const char* kept;
};

void PrintTo(const CorrectionCase& k, std::ostream* os) { *os << k.item << " " << k.grid << " " << k.typed; }

const CorrectionCase kCorrections[] = {
    // The lower limit of an integer variable is always 0 (10.17, 10.15).
    {"ProgramaoInteiraBranchandBound1", "FO", 1, 3, "5", "0"},
    {"ProgramaoLinearInteiraAlgoritmodeBranchandbound1", "FO", 1, 3, "5", "0"},
    // A minus sign alone as the upper limit of an integer variable gives 1.
    {"ProgramaoInteiraBranchandBound1", "FO", 2, 4, "-", "1"},
};

class CellCorrectionTypingTest : public GridCaseTest<CorrectionCase> {};

TEST_P(CellCorrectionTypingTest, TheCorrectionIsWhatTheCellKeeps)
{
    const CorrectionCase& k = GetParam();
    TStringGrid* g = OpenCaseGrid();
    ASSERT_NE(g, nullptr);
    TDialogRecorderScope dialogs;
    gridtyping::TypeIntoCell(g, k.col, k.row, U(k.typed), Qt::Key_unknown);
    QLineEdit* editor = gridtyping::Editor(g);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), U(k.kept));
    gridtyping::Key(Qt::Key_Return);
    EXPECT_EQ(g->Cells(k.col, k.row), U(k.kept));
    EXPECT_TRUE(dialogs->Records.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, CellCorrectionTypingTest, ::testing::ValuesIn(kCorrections),
                         GridCaseName<CorrectionCase>);

INSTANTIATE_TEST_SUITE_P(Windows, CellCheckTypingTest, ::testing::ValuesIn(kCases), GridCaseName<CheckCase>);

// The same checks with the program's own message box, closed by the user's
// Enter. As under a window manager, the window gets its activation back
// only after the box has gone and the key that brought it has been handled;
// then the refused cell is the current one, its editor has the keyboard and
// the next keys correct the text.
struct RealBoxCase {
    const char* item;
    const char* grid;
    int col, row;
    const char* typed;  // the last key makes the text wrong
    const char* message;
    Qt::Key key;          // the correction: this key
    int times;            // only many times, then
    const char* retyped;  // these keys
    const char* kept;     // the cell after Enter
};

void PrintTo(const RealBoxCase& k, std::ostream* os) { *os << k.item << " " << k.grid << " " << k.typed; }

const char* const kNumber = "Número inválido. Digite novamente.";
const char* const kName = "Nome da Variável inválido. Digite novamente.";

const RealBoxCase kRealBoxes[] = {
    {"SistemasLinearesMtodosDiretos1", "A", 1, 1, "1-2", kNumber, Qt::Key_Backspace, 3, "-2,5", "-2,5"},
    {"AutoValoreseAutoVetoresdeumaMatriz1", "AA", 2, 1, "1-2", kNumber, Qt::Key_Backspace, 2, "5", "15"},
    {"AjustePolinmial2", "d", 1, 1, "3-4", kNumber, Qt::Key_Backspace, 3, "7", "7"},
    // The value row and the name row of the difference equation's variables.
    {"EquaesDiferenasporRecursividade1", "Va", 1, 2, "1-2", kNumber, Qt::Key_Backspace, 2, "4", "14"},
    {"EquaesDiferenasporRecursividade1", "Va", 1, 1, "1", kName, Qt::Key_Home, 1, "Y", "Y1"},
    // The name of a variable of the difference equations with several.
    {"EquaesDiferenasporRecursividadecomVriasVariveis1", "Va", 1, 1, "1", kName, Qt::Key_Home, 1, "Y", "Y1"},
    // Random search: a variable's name.
    {"OtimizaoporPesquisaAleatria1", "Va", 1, 1, "2", kName, Qt::Key_Home, 1, "z", "z2"},
    // The simplex window's constraint matrix.
    {"ProgramaoLinearMtodoSimplex1", "A", 1, 1, "1-2", kNumber, Qt::Key_Backspace, 2, "5", "15"},
};

class RealBoxTypingTest : public GridCaseTest<RealBoxCase> {};

TEST_P(RealBoxTypingTest, TheRefusedCellIsCorrectedFromTheKeyboard)
{
    const RealBoxCase& k = GetParam();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    TStringGrid* g = OpenCaseGrid();
    ASSERT_NE(g, nullptr);
    TRealBoxUser user;
    gridtyping::ClickCell(g, k.col, k.row);
    gridtyping::Type(U(k.typed));
    user.GiveActivationBack(mainWindow.get());
    ASSERT_EQ(user.Texts, std::vector<QString>{U(k.message)});
    EXPECT_EQ(g->Cells(k.col, k.row), U(k.typed));
    EXPECT_EQ(g->Col(), k.col);
    EXPECT_EQ(g->Row(), k.row);
    QLineEdit* editor = gridtyping::Editor(g);
    ASSERT_NE(editor, nullptr) << "no editor is open after the box";
    EXPECT_EQ(editor->text(), U(k.typed));
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(editor)) << "the keyboard is not in the cell";

    for (int i = 0; i < k.times; ++i) gridtyping::Key(k.key);
    gridtyping::Type(U(k.retyped));
    gridtyping::Key(Qt::Key_Return);
    EXPECT_EQ(g->Cells(k.col, k.row), U(k.kept));
    EXPECT_EQ(gridtyping::Editor(g), nullptr);
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(user.Texts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Windows, RealBoxTypingTest, ::testing::ValuesIn(kRealBoxes), GridCaseName<RealBoxCase>);

} // namespace
