// The random-search window (menu 10.8): integer and real draws, the joined
// constraints, the error count, the progress, stopping and the workspace.
#include "../RunClock.h"
#include "../CheckedBuild.h"
#include "OptimWindowFixture.h"
#include "methods/optimization/UOtimRandom.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <QTimer>
#include <set>

using namespace optimtest;

namespace {

// Drives the random-search window: the helpers fill in the counts and the variable rows, a click
// on Passo runs the search, and the tests read the best points from IMax and IMin along with the
// captions, the progress bar and the recorded dialogs. The run happens inside that click, so
// whatever must act during it is hooked in beforehand through OnPump or a timer. SetCounts comes
// before SetVariable where a test uses both. Some tests call the window's event handlers directly
// instead of sending keys or moving the focus.
class RandomTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        OptimWindowTest::SetUp();
        window = OpenWindow<TfrmOtimRandom>(kRandom);
        ASSERT_NE(window, nullptr);
        // A fixed seed repeats the same draws, so results do not vary between runs.
        window->Seed = 2024;
    }
    void SetCounts(int n, int m, long long points)
    {
        window->nVar->SetValue(n);
        window->nRes->SetValue(m);
        window->nN->SetValue(points);
        // Setting a value from code does not leave the field, so the exit handler is called by
        // hand.
        window->nVarExit();
    }
    void SetVariable(int k, const char* name, const char* a, const char* b, const char* kind)
    {
        // Row k describes variable k: name, initial value, final value and type in columns 1 to 4.
        // The numbers are text with a decimal comma.
        window->Va->SetCells(1, k, name);
        window->Va->SetCells(2, k, a);
        window->Va->SetCells(3, k, b);
        window->Va->SetCells(4, k, kind);
    }
    void Calcula() { window->Passo->Click(); }
    // The values of variable column c over the rows of a result grid.
    static std::set<std::string> ValuesIn(const TStringGrid* g, int c)
    {
        std::set<std::string> r;
        // Starts below the title row. The set drops repeats and order, so tests need not know how
        // often or when a value was drawn.
        for (int row = 1; row < g->RowCount(); ++row) r.insert(g->CellUtf8(c, row));
        return r;
    }
    QPointer<TfrmOtimRandom> window;
};

TEST_F(RandomTest, CreationDefaults)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmOtimRandom"));
    EXPECT_EQ(window->nN->Value(), 10'000'000);
    EXPECT_EQ(window->Va->CellUtf8(4, 0), "Tipo:");
    EXPECT_EQ(window->Va->CellUtf8(4, 2), "Inteira");
    EXPECT_EQ(window->Res->CellUtf8(2, 0), "Operador:");
    EXPECT_EQ(window->Res->CellUtf8(2, 1), "AND");
    // The last row has no constraint after it to be joined to, so its operator stays empty.
    EXPECT_EQ(window->Res->CellUtf8(2, 4), "");
    EXPECT_TRUE(window->CBErro->Checked());
    EXPECT_EQ(window->LErro->Caption(), U("Erros:"));
    EXPECT_FALSE(window->ComboBox1->isVisible());
    EXPECT_FALSE(window->ComboBox2->isVisible());
    // Creation selects no cell: every grid keeps its first cell as current
    // (the exhaustive window moves `Res` to its last row).
    for (TStringGrid* g : {window->Va, window->Res, window->IMax, window->IMin}) {
        EXPECT_EQ(g->Col(), 1) << g->objectName().toStdString();
        EXPECT_EQ(g->Row(), 1) << g->objectName().toStdString();
    }
}

TEST_F(RandomTest, IntegerBoundsRoundToEvenAndOnlyTheirValuesAreDrawn)
{
    // With 3000 draws over three possible values, missing one of them is practically impossible.
    SetCounts(2, 0, 3000);
    // Halves go to the even neighbour: 2,5 becomes 2 and 4,5 becomes 4, leaving 2, 3 and 4. For y,
    // 0,5 becomes 0 at both ends, so 0 is its only value.
    SetVariable(1, "x", "2,5", "4,5", "Inteira");
    SetVariable(2, "y", "0,5", "0,5", "Inteira");
    window->funcao->SetText(QStringLiteral("1"));   // every point ties
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:3000"));
    // Tied points are all listed, which makes the grid show the values that were drawn.
    EXPECT_EQ(ValuesIn(window->IMax, 1), (std::set<std::string>{"2", "3", "4"}));
    EXPECT_EQ(ValuesIn(window->IMin, 2), (std::set<std::string>{"0"}));
    EXPECT_EQ(window->ProgressBar1->Progress(), 100);
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: FIM <Terminado ok>."));
}

TEST_F(RandomTest, ConstraintsJoinWithoutPrecedenceAndAnInnerEmptyOperatorIsAnd)
{
    struct Case {
        const char* op1;
        const char* op2;
        bool accepts;
    } cases[] = {
        {"AND", "OR", true},   // (x < 0 and x > 100) or x >= 0
        {"OR", "AND", false},  // (x < 0 or x > 100) and x >= 0
        {"", "OR", true},      // empty acts as AND
        {"XOR", "AND", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op1) + " " + c.op2);
        SetCounts(1, 3, 50);
        // Over 0 to 10 the three constraints are false, false and true at every point, so the
        // operators alone decide and all 50 draws agree. For XOR then AND: (false xor false) and
        // true is false.
        SetVariable(1, "x", "0", "10", "Real");
        window->funcao->SetText(QStringLiteral("x"));
        window->Res->SetCells(1, 1, "x < 0");
        window->Res->SetCells(1, 2, "x > 100");
        window->Res->SetCells(1, 3, "x >= 0");
        window->Res->SetCells(2, 1, c.op1);
        window->Res->SetCells(2, 2, c.op2);
        Calcula();
        EXPECT_TRUE(dialogs->Records.empty());
        // An empty first cell means that no point was accepted.
        EXPECT_EQ(window->IMax->CellUtf8(1, 1) != "", c.accepts);
    }
}

TEST_F(RandomTest, ObjectiveFailuresAreCountedOrEndTheRun)
{
    SetCounts(1, 0, 500);
    // y can be 0, 1 or 2. Zero fails in 1/y, 1 gives the maximum 1 and 2 gives the minimum 0,5, so
    // each grid must hold just one value of y.
    SetVariable(1, "y", "0", "2", "Inteira");
    window->funcao->SetText(QStringLiteral("1/y"));
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(window->LErro->Caption().startsWith(U("Erros: "))) << window->LErro->Caption().toStdString();
    EXPECT_NE(window->LErro->Caption(), U("Erros: 0"));
    EXPECT_EQ(ValuesIn(window->IMax, 1), (std::set<std::string>{"1"}));
    EXPECT_EQ(ValuesIn(window->IMin, 1), (std::set<std::string>{"2"}));
    // Failed points count as iterations too, so the total still reaches 500.
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:500"));

    // With the box unticked the first failure is no longer counted but ends the run with its
    // message.
    window->CBErro->SetChecked(false);
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::ZeroDivide));
    // The error leaves the run before the closing caption is written, yet the bar is filled and
    // the check box enabled again.
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Em Processamento"));
    EXPECT_EQ(window->ProgressBar1->Progress(), 100);
    EXPECT_TRUE(window->CBErro->isEnabled());
}

TEST_F(RandomTest, BoundChecksComeFirst)
{
    // Each pair trips one check: a start that is no number, an empty end, and an end below its
    // start.
    struct Case {
        const char* a;
        const char* b;
        const char* message;
    } cases[] = {
        {"abc", "5", "Valor Inicial da variável inválidos.(x)"},
        {"0", "", "Valor Final da variável inválidos.(x)"},
        {"6", "5", "Valor Final menor que Valor Inicial. (x)"},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        // Both cells are rewritten on each pass, so the bad value of one case does not spill into
        // the next.
        window->Va->SetCells(2, 1, c.a);
        window->Va->SetCells(3, 1, c.b);
        Calcula();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u);
        EXPECT_EQ(dialogs->Exceptions()[0], U(c.message));
        // The status has not moved on to processing, which shows that the bounds are refused
        // before any point is drawn.
        EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Inicio"));
        EXPECT_EQ(window->ProgressBar1->Progress(), 100);
        EXPECT_EQ(window->IMax->CellUtf8(1, 1), "");
    }
}

TEST_F(RandomTest, DefaultRunShowsItsProgressAndEndsAtTheCount)
{
    QString firstOne;
    window->OnPump = [&](long long n) {
        // The caption has to be caught during the run, as the final one carries no percentage.
        // 1048576 of 10000000 points is 10,48576%.
        if (n == 1'048'576 && firstOne.isEmpty()) firstOne = window->lIter->Caption();
    };
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(firstOne, U("Número de Iterações:1048576  [10,48576%]"));
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:10000000"));
    EXPECT_EQ(window->ProgressBar1->Progress(), 100);
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: FIM <Terminado ok>."));
    // One best point below the title row, without ties.
    EXPECT_EQ(window->IMax->RowCount(), 2);
    EXPECT_NE(window->IMax->CellUtf8(4, 1), "");
}

TEST_F(RandomTest, PararAndSairStopTheRunWithin100Milliseconds)
{
    for (bool sair : {false, true}) {
        RunClock clock;
        // The run blocks the next call to Calcula, so this timer can only fire when the run itself
        // handles events.
        QTimer::singleShot(50, window, [&] {
            // The clock starts at the click, so it measures the time taken to stop and not the 50
            // ms before it.
            clock.start();
            (sair ? window->Sair : window->BBParar)->Click();
        });
        Calcula();
        // Sair pressed during a run must stop it without destroying the window; the second pass
        // depends on the same window after the first one has stopped.
        ASSERT_FALSE(window.isNull());
        EXPECT_LT(clock.elapsed(), checkedbuild::Ms(100));
        EXPECT_LT(clock.wallElapsed(), checkedbuild::Ms(1000));
        EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Interrompido."));
        EXPECT_TRUE(window->lIter->Caption().startsWith(U("Número de Iterações:")));
        // A bar short of the end shows that the run was cut off and did not simply finish.
        EXPECT_LT(window->ProgressBar1->Progress(), 100);
        EXPECT_FALSE(window->BBParar->isEnabled());
    }
    EXPECT_EQ(ChildWindows().size(), 1);
}

TEST_F(RandomTest, TypeAndOperatorCellsTakeOnlyTheirWords)
{
    window->Va->SetCurrent(4, 1);
    QChar k(u'i');
    window->VaKeyPress(k);
    // The handler writes the whole word itself and clears the key, so the letter is not typed into
    // the cell as well.
    EXPECT_TRUE(k.isNull());
    EXPECT_EQ(window->Va->CellUtf8(4, 1), "Inteira");
    window->VaSetEditText(window->Va, 4, 1, QStringLiteral("Qualquer"));
    // Messages pile up through this test, so the last one is the one just caused.
    EXPECT_EQ(dialogs->Messages().back(),
              U("Tipo da variável esta inválida. Digite novamente. Deve ser Inteira ou Real."));
    EXPECT_EQ(window->Va->CellUtf8(4, 1), "Inteira");

    window->Res->SetCurrent(2, 2);
    QChar o(u'u');
    // The letter u, as in "ou", selects OR.
    window->ResKeyPress(o);
    EXPECT_EQ(window->Res->CellUtf8(2, 2), "OR");
    window->Res->SetCurrent(2, 4);   // the last row takes no operator
    QChar x(u'x');
    window->ResKeyPress(x);
    EXPECT_EQ(window->Res->CellUtf8(2, 4), "");
    window->ResSetEditText(window->Res, 2, 1, QStringLiteral("NAND"));
    EXPECT_EQ(dialogs->Messages().back(),
              U("Operador esta inválido. Digite novamente. Deve ser AND(e), OR(ou) ou XOR."));
    EXPECT_EQ(window->Res->CellUtf8(2, 1), "AND");
    // A name may not begin with a digit.
    window->NomeSetEditText(window->Va, 1, 1, QStringLiteral("1x"));
    EXPECT_EQ(dialogs->Messages().back(), U("Nome da Variável inválido. Digite novamente."));

    // The combo box over a type cell writes its choice.
    bool may = false;
    // The flag starts as false, so finding it true proves that the handler set it.
    window->VaSelectCell(window->Va, 4, 3, may);
    EXPECT_TRUE(may);
    window->Va->SetCurrent(4, 3);
    EXPECT_TRUE(window->ComboBox2->isVisible());
    window->ComboBox2->SetItemIndex(0);
    // Called by hand after the index is set from code; it copies the choice into the current cell
    // and hides the box.
    window->ComboBox2Change();
    EXPECT_EQ(window->Va->CellUtf8(4, 3), "Inteira");
    EXPECT_FALSE(window->ComboBox2->isVisible());
}

TEST_F(RandomTest, AWorkspaceKeepsTypesOperatorsAndCounts)
{
    // The type, the first operator, the count and the check box all get values other than their
    // creation defaults, so a reload that restored nothing would be noticed.
    window->Va->SetCells(4, 2, "Real");
    window->Res->SetCells(2, 1, "XOR");
    window->Res->SetCells(2, 2, "OR");
    window->nN->SetValue(12345);
    window->CBErro->SetChecked(false);
    const std::string bytes = WorkspaceBytes(*mainWindow);
    mainWindow->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    // The old window has to be gone before the bytes are opened, so that the single child found
    // below can only come from the workspace.
    DeletePending();
    OpenWorkspaceBytes(*mainWindow, bytes);
    QCoreApplication::processEvents();
    QList<QMdiSubWindow*> f = ChildWindows();
    ASSERT_EQ(f.size(), 1);
    // The fixture's own pointer belonged to the closed window, so the checks go through the
    // reopened one.
    auto* r = qobject_cast<TfrmOtimRandom*>(f.last()->widget());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Va->CellUtf8(4, 2), "Real");
    EXPECT_EQ(r->Res->CellUtf8(2, 1), "XOR");
    EXPECT_EQ(r->Res->CellUtf8(2, 2), "OR");
    EXPECT_EQ(r->nN->Value(), 12345);
    EXPECT_FALSE(r->CBErro->Checked());
    // The formula was not edited, and it must come back unchanged.
    EXPECT_EQ(r->funcao->Text(), QStringLiteral("5 * x + 2 * y^2  - sin(z)"));
}

} // namespace
