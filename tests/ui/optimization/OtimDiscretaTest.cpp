// The exhaustive-search window (menu 10.7) and the frame it shares with the
// random search: the default example, the counts, the input checks, the
// tie lists, stopping and restarting.
#include "../RunClock.h"
#include "../CheckedBuild.h"
#include "OptimWindowFixture.h"
#include "methods/optimization/UOtimDiscreta.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace optimtest;

namespace {

// Exercises the exhaustive search through its window: the variables with their ranges go into Va,
// the constraints into Res, and the tied best points come out in IMax and IMin. The fixture's
// helpers write those grids and press Passo, which starts the search and returns when it ends.
// Counts typed into nVar and nRes reach the grids when the field is left, so SetCounts has to come
// before SetVariable. Tests that must stop a search act through OnPump or a timer, because the
// test itself is blocked in the call.
class DiscretaTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        OptimWindowTest::SetUp();
        window = OpenWindow<TfrmOtimDiscreta>(kDiscreta);
        ASSERT_NE(window, nullptr);
    }
    // New counts as the user leaves the fields.
    void SetCounts(int n, int m)
    {
        window->nVar->SetValue(n);
        window->nRes->SetValue(m);
        // Setting a value does not resize the grids by itself, so the exit handler is called as if
        // the focus had left the field. It reads both counts, which is why both are set first.
        window->nVarExit();
    }
    // Row k belongs to variable k, since row 0 holds the headings. The limits and the step are
    // text and may be expressions in an earlier variable, such as "3 - x".
    void SetVariable(int k, const char* name, const char* a, const char* b, const char* h)
    {
        window->Va->SetCells(1, k, name);
        window->Va->SetCells(2, k, a);
        window->Va->SetCells(3, k, b);
        window->Va->SetCells(4, k, h);
    }
    void Calcula() { window->Passo->Click(); }
    std::string Max(int c, int r) const { return window->IMax->CellUtf8(c, r); }
    std::string Min(int c, int r) const { return window->IMin->CellUtf8(c, r); }
    QPointer<TfrmOtimDiscreta> window;
};

TEST_F(DiscretaTest, DefaultExampleTests270PointsAndListsOneMaximumAndOneMinimum)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmOtimDiscreta"));
    EXPECT_EQ(window->Va->CellUtf8(0, 0), "Variável:");
    EXPECT_EQ(window->Va->CellUtf8(4, 0), "Passo:");
    EXPECT_EQ(window->Va->CellUtf8(0, 1), " 1 )");
    EXPECT_EQ(window->Va->CellUtf8(4, 2), "0,5");
    EXPECT_EQ(window->Res->CellUtf8(1, 0), "Expressão da função de Restrição:");
    // The heading and four constraints.
    EXPECT_EQ(window->Res->RowCount(), 5);
    EXPECT_EQ(Max(0, 0), "Máximos:");
    EXPECT_EQ(Max(1, 0), " Variável: x ");
    EXPECT_EQ(Min(4, 0), "Função Objetivo");
    // The label with a leading blank marks an empty result list; a search that finds a point
    // writes "1 )" instead.
    EXPECT_EQ(Max(0, 1), " 1 )");
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Inicio"));
    EXPECT_TRUE(window->BBParar->isEnabled());
    EXPECT_FALSE(window->Reiniciar->isEnabled());
    // Creation selects the first cells, and the last constraint row of `Res`.
    EXPECT_EQ(window->Res->Row(), 4);
    for (TStringGrid* g : {window->Va, window->Res, window->IMax, window->IMin}) EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(window->Va->Row(), 1);

    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:270"));
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: FIM <Terminado ok>."));
    ASSERT_EQ(window->IMax->RowCount(), 2);
    EXPECT_EQ(Max(0, 1), "1 )");
    EXPECT_EQ(Max(1, 1), "1");
    EXPECT_EQ(Max(2, 1), "4");
    EXPECT_EQ(Max(3, 1), "1");
    // Columns 1 to 3 hold the variables and column 4 the objective. A prefix is compared so that
    // the last digits do not matter.
    EXPECT_EQ(Max(4, 1).substr(0, 15), "36,158529015192");
    ASSERT_EQ(window->IMin->RowCount(), 2);
    EXPECT_EQ(Min(1, 1), "1");
    EXPECT_EQ(Min(2, 1), "2");
    EXPECT_EQ(Min(3, 1), "2,2");
    EXPECT_EQ(Min(4, 1).substr(0, 14), "12,19150359618");
    EXPECT_FALSE(window->BBParar->isEnabled());
    EXPECT_TRUE(window->Reiniciar->isEnabled());
    EXPECT_TRUE(window->Passo->isEnabled());
    EXPECT_TRUE(window->nVar->isEnabled());
    EXPECT_TRUE(window->Va->HasOption(goEditing));

    window->Reiniciar->Click();
    EXPECT_EQ(window->IMax->RowCount(), 2);
    EXPECT_EQ(Max(1, 1), "");
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:"));
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Inicio"));
    // Unlike in a window just opened, the button stays enabled after it has been used.
    EXPECT_TRUE(window->Reiniciar->isEnabled());
}

TEST_F(DiscretaTest, CountsResizeTheGridsOrAreRefused)
{
    window->nVar->SetValue(0);
    window->nVarExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número de Variáveis deve ser maior ou igual a 1."));
    // The refused count leaves the heading and the three variables in place.
    EXPECT_EQ(window->Va->RowCount(), 4);
    // The variable count is made valid again so that the message can come from the constraint
    // count alone.
    window->nVar->SetValue(3);
    window->nRes->SetValue(-1);
    window->nVarExit();
    EXPECT_EQ(dialogs->Messages().back(), U("Número de Restrições deve ser maior ou iqual a 0 (Zero)."));
    EXPECT_EQ(window->Res->RowCount(), 5);

    SetCounts(2, 0);   // 2,5 would give 2 as well
    window->nVar->SetValue(2.5L);
    window->nVarExit();
    EXPECT_EQ(window->Va->RowCount(), 3);
    EXPECT_EQ(window->Va->CellUtf8(1, 2), "y");   // kept
    // One label column, two variables and the objective.
    EXPECT_EQ(window->IMax->ColCount(), 4);
    EXPECT_EQ(window->Res->RowCount(), 1);
    // With no constraint there is no row to type into, so editing is switched off.
    EXPECT_FALSE(window->Res->HasOption(goEditing));
    window->nVar->SetValue(4);
    window->nVarExit();
    EXPECT_EQ(window->Va->RowCount(), 5);
    EXPECT_EQ(window->Va->CellUtf8(0, 4), " 4 )");
}

// A count typed and not left that lies past the int range used to wrap
// round into the largest int, and the run then wrote its result headers for
// two thousand million columns. A count below 1 gets the refusal leaving the
// field gives, a huge one the grid's refusal, and the window runs its
// example again afterwards.
TEST_F(DiscretaTest, ACountPastTheIntRangeDoesNotWrapRound)
{
    // One below the smallest 32-bit int, which cut to 32 bits would become 2147483647, and 2^32 +
    // 1, which would become a harmless-looking 1.
    for (const char* text : {"-2147483649", "4294967297"}) {
        SCOPED_TRACE(text);
        dialogs->Clear();
        // The exit handler is left out on purpose: the run itself has to check a count that has
        // not yet been applied to the grids.
        window->nVar->SetText(QString::fromLatin1(text));
        RunClock clock;
        clock.start();
        Calcula();
        EXPECT_LT(clock.elapsed(), checkedbuild::Ms(5000));
        ASSERT_EQ(dialogs->Records.size(), 1u);
        EXPECT_EQ(dialogs->Records[0].text, U(text[0] == '-' ? "Número de Variáveis deve ser maior ou igual a 1."
                                                                 : "A grade não comporta mais de 10.000.000 de células."));
        EXPECT_TRUE(window->Passo->isEnabled());
    }
    dialogs->Clear();
    window->nVar->SetText(QStringLiteral("3"));
    window->Passo->setFocus();  // as the mouse does, leaving the count first
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    // The full 270 points show that neither refused count damaged the example's variables or
    // constraints.
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:270"));
}

TEST_F(DiscretaTest, InputChecksEndTheRunBeforeAnyPoint)
{
    struct Case {
        std::function<void(TfrmOtimDiscreta*)> change;
        const char* message;
    } cases[] = {
        {[](TfrmOtimDiscreta* w) { w->Va->SetCells(1, 2, ""); }, "Valores da variável inválidos.()"},
        {[](TfrmOtimDiscreta* w) { w->Res->SetCells(1, 3, "   "); }, "Restrição inválida.(   )"},
        {[](TfrmOtimDiscreta* w) { w->Va->SetCells(1, 2, "1a"); }, "Nome da variável inválida.(1a)"},
        {[](TfrmOtimDiscreta* w) { w->Va->SetCells(1, 2, "_a"); }, "Nome da variável inválida.(_a)"},
        {[](TfrmOtimDiscreta* w) {
             // The names differ in case and in a leading blank, and still count as the same
             // variable.
             w->Va->SetCells(1, 1, "X");
             w->Va->SetCells(1, 3, " x");
         },
         "Nome da variável duplicada.(X)"},
        {[](TfrmOtimDiscreta* w) { w->Va->SetCells(4, 1, "0"); }, "Passo da variável não pode ser zero.(x)."},
        {[](TfrmOtimDiscreta* w) { w->Va->SetCells(4, 1, "-1"); }, "Limite final não pode ser atingido.(x)."},
        {[](TfrmOtimDiscreta* w) { w->funcao->SetText(QStringLiteral("x + w")); }, "Valor não numérico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case changes a newly opened default example, so an earlier case's bad input cannot
        // cause the error looked for here.
        window = OpenWindow<TfrmOtimDiscreta>(kDiscreta);
        dialogs->Clear();
        c.change(window);
        Calcula();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u);
        EXPECT_TRUE(dialogs->Exceptions()[0].contains(U(c.message))) << dialogs->Exceptions()[0].toStdString();
        // The caption has no number before a run, so the 0 shows that the run began and stopped
        // before its first point.
        EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:0"));
        EXPECT_EQ(Max(1, 1), "");
        EXPECT_TRUE(window->Passo->isEnabled());
        EXPECT_TRUE(window->funcao->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // An exception leaves the status text of the running search in place. This looks at the window
    // of the last case.
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Em Processamento"));
}

TEST_F(DiscretaTest, TiesOfAConstantObjectiveAndAMidSearchRangeError)
{
    SetCounts(1, 0);
    SetVariable(1, "x", "0", "2", "1");
    // With a constant objective the points 0, 1 and 2 are all both maximum and minimum, so each
    // list gets three rows below its heading.
    window->funcao->SetText(QStringLiteral("1"));
    Calcula();
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:3"));
    for (TStringGrid* g : {window->IMax, window->IMin}) {
        ASSERT_EQ(g->RowCount(), 4);
        EXPECT_EQ(g->CellUtf8(0, 1), "1 )");
        EXPECT_EQ(g->CellUtf8(0, 3), "3 )");
        EXPECT_EQ(g->CellUtf8(1, 3), "2");
    }

    // y from 0 to 3 - x: ten points, then the range of y fails for x = 4.
    SetCounts(2, 0);
    SetVariable(1, "x", "0", "5", "1");
    // The upper limit of y is worked out anew for each x: x = 0, 1, 2 and 3 give 4 + 3 + 2 + 1 =
    // 10 points. For x = 4 the limit is -1, which a step of 1 from 0 cannot reach.
    SetVariable(2, "y", "0", "3 - x", "1");
    window->funcao->SetText(QStringLiteral("x*y"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Limite final não pode ser atingido.(y)."));
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:10"));
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Em Processamento"));
    EXPECT_EQ(Max(3, 1), "2");   // x y = 2 at (1, 2) and (2, 1)
    // The heading and the two tied points: what was found before the error stays listed.
    EXPECT_EQ(window->IMax->RowCount(), 3);
}

TEST_F(DiscretaTest, NoFeasiblePointAndABlankObjective)
{
    // No point of the example satisfies this constraint. That is a normal end of the search and
    // not an error, and both lists stay empty.
    window->Res->SetCells(1, 1, "x < 0");
    Calcula();
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: FIM <Terminado ok>."));
    EXPECT_EQ(Max(0, 1), " 1 )");
    EXPECT_EQ(Max(1, 1), "");
    // A blank objective evaluates no point.
    window->funcao->SetText(QStringLiteral("  "));
    Calcula();
    EXPECT_TRUE(dialogs->Exceptions().empty());
    EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:0"));
    // Unlike an input error, a blank objective puts the status back to its initial text and sends
    // the focus to the field to fill in.
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Inicio"));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->funcao));
}

// The run disables the count and formula fields; the one that had the
// keyboard ("&Calcula" pressed by its key there) must not hand it on into a
// grid whose enter handler stops the run, and gets it back at the end.
TEST_F(DiscretaTest, ARunStartedFromAFieldWithTheKeyboardGoesThrough)
{
    mainWindow->activateWindow();
    // Keyboard focus is reported only while the application has an active window, so the checks
    // below would be meaningless without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    for (QWidget* field : {static_cast<QWidget*>(window->nVar), static_cast<QWidget*>(window->nRes),
                           static_cast<QWidget*>(window->funcao)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        QCoreApplication::processEvents();
        // Confirms the precondition, so that the same check after the run proves the focus was
        // given back.
        ASSERT_EQ(QApplication::focusWidget(), field);
        Calcula();   // as its key does: the keyboard stays in the field
        QCoreApplication::processEvents();
        EXPECT_EQ(window->LStatus->Caption(), U("Etapa: FIM <Terminado ok>."));
        EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:270"));
        EXPECT_EQ(Max(2, 1), "4");
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_TRUE(dialogs->Records.empty());
    }
}

TEST_F(DiscretaTest, PararSairAndEnteringResStopALongSearch)
{
    SetCounts(1, 0);
    // A trillion points cannot be finished within a test, so the search ends only if the stop
    // works.
    SetVariable(1, "x", "0", "1e12", "1");
    window->funcao->SetText(QStringLiteral("0*x"));   // a tie at every point
    struct Case {
        std::function<void(TfrmOtimDiscreta*)> para;
    } cases[] = {
        {[](TfrmOtimDiscreta* w) { w->BBParar->Click(); }},
        {[](TfrmOtimDiscreta* w) { w->Sair->Click(); }},
        {[](TfrmOtimDiscreta* w) { w->nVarExit(); }},   // the focus entering Res
    };
    for (const Case& c : cases) {
        // The hook gets the number of points tested so far and acts from inside the search, so the
        // stop falls at a known point and not at a moment that depends on the machine.
        window->OnPump = [&](long long n) {
            if (n == 2000) c.para(window);
        };
        Calcula();
        ASSERT_FALSE(window.isNull());
        // The count is 2000 for each way of stopping, so no point is tested after the stop. It
        // also shows that a stopped search begins again at the first point, for one that went on
        // would already be past 2000.
        EXPECT_EQ(window->lIter->Caption(), U("Número de Iterações:2000"));
        EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Interrompido."));
        EXPECT_TRUE(window->Passo->isEnabled());
        EXPECT_FALSE(window->Calculating());
    }
    // Sair while the search pumps only every 65,536 points: stopped within 100 ms.
    window->OnPump = nullptr;
    SetCounts(1, 1);
    // No x in the range is negative, so no tie is ever recorded and the search runs at its plain
    // pace.
    window->Res->SetCells(1, 1, "x < 0");
    RunClock clock;
    QTimer::singleShot(50, window, [&] {
        // The clock starts at the press and not at the start of the search, so it measures the
        // delay of the stop alone.
        clock.start();
        window->Sair->Click();
    });
    Calcula();
    EXPECT_LT(clock.elapsed(), checkedbuild::Ms(100));
    EXPECT_LT(clock.wallElapsed(), checkedbuild::Ms(1000));
    EXPECT_EQ(window->LStatus->Caption(), U("Etapa: Interrompido."));
    EXPECT_EQ(ChildWindows().size(), 1);
}

} // namespace
