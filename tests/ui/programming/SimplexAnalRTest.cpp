// The revised simplex window from the menu: the default model's optimum and
// ranges in the grids, the run without the complete text, failures shown in
// the status, the relayout that keeps the last values, a stop during the
// search of alternative optima and a workspace round trip.
#include "ProgWindowFixture.h"
#include "TextFits.h"
#include "methods/programming/USimplexAnalR.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "shell/Workspace.h"
#include <QMdiSubWindow>
#include <QPointer>

namespace {

using namespace progtest;

// Drives the window as a user would: a test fills the grids, presses the button and reads numbers,
// captions and enabled states back. The fixture opens a new window with its default model for
// every test, so the tests share only the expected numbers in ExpectDefaultOptimum. Within one
// test the window keeps its state, and several tests rely on that: an earlier run leaves values
// that a later run must clear or a relayout must keep.
class SimplexAnalRTest : public ProgWindowTest<TfrmSimplexAnalR> {
protected:
    SimplexAnalRTest() : ProgWindowTest("ProgramaoLinearAnlisedeSensitividadeRevisado1") {}
    // Checks only what a run writes with or without the complete text; the range grids are left to
    // the caller, since a run with CBMostra off empties them. Row j of XSG is variable j, so with
    // four variables the objective is in row 5.
    void ExpectDefaultOptimum()
    {
        const double x[] = {10, 0, 0, 5};
        for (int j = 1; j <= 4; ++j) EXPECT_NEAR(Num(w->XSG, 1, j), x[j - 1], 1e-15) << j;
        EXPECT_NEAR(Num(w->XSG, 1, 5), 950, 1e-13);
        EXPECT_EQ(w->Slack->CellUtf8(1, 2), "105");
        EXPECT_NEAR(Num(w->Slack, 2, 3), 40, 1e-14);
        EXPECT_EQ(w->Slack->CellUtf8(2, 1), "0");
        EXPECT_NEAR(Num(w->Slack, 3, 1), 22.5, 1e-15);
        EXPECT_NEAR(Num(w->Slack, 3, 2), 35.0 / 6, 1e-15);
    }
};

TEST_F(SimplexAnalRTest, DefaultModelOptimumAndRanges)
{
    EXPECT_EQ(w->windowTitle(), U("1)Programação Linear - Método Simplex - Revisado"));
    EXPECT_EQ(w->RG1->ItemIndex(), 0);
    EXPECT_TRUE(w->CBMostra->Checked());
    EXPECT_EQ(w->ASG->objectName(), QStringLiteral("ASG"));
    EXPECT_EQ(w->ASG->CellUtf8(4, 2), "15");
    EXPECT_EQ(w->SenAMin->Cells(0, 3), U(" Linha - 3"));
    EXPECT_EQ(w->SenAMax->Cells(4, 0), U("VAR#4"));
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), TfrmSimplexAnalR::kResultPage);
    ExpectDefaultOptimum();
    EXPECT_NEAR(Num(w->SGCR, 1, 1), 38, 1e-13);
    EXPECT_EQ(w->SGCR->CellUtf8(2, 1), "40");
    EXPECT_NEAR(Num(w->SGCR, 3, 1), 110, 1e-13);
    EXPECT_NEAR(Num(w->SGCR, 3, 2), 155.0 / 3, 1e-13);
    // Row 3 has a slack of 40, so its right side of 120 may fall to 120 - 40 = 80, or rise without
    // end, before the basis changes.
    EXPECT_NEAR(Num(w->SGRHS, 1, 3), 80, 1e-13);
    EXPECT_EQ(w->SGRHS->CellUtf8(2, 3), "120");
    EXPECT_GT(Num(w->SGRHS, 3, 3), 1e300) << "an unbounded end is the huge number";
    EXPECT_NEAR(Num(w->SenAMin, 1, 1), 37.0 / 53, 1e-15);
    EXPECT_NEAR(Num(w->SenAMax, 1, 1), 1.1, 1e-15);
    // Cells are (variable, restriction) as in ASG. The coefficient 15 of variable 4 in row 2 lies
    // inside its range, 33/4 = 8.25 to 61/4 = 15.25.
    EXPECT_NEAR(Num(w->SenAMin, 4, 2), 33.0 / 4, 1e-14);
    EXPECT_NEAR(Num(w->SenAMax, 4, 2), 61.0 / 4, 1e-14);
    // Variable 2 is 0 at the optimum and row 3 has slack left, so this coefficient may take any
    // value and both ends are huge.
    EXPECT_LT(Num(w->SenAMin, 2, 3), -1e300);
    EXPECT_GT(Num(w->SenAMax, 2, 3), 1e300);
    EXPECT_EQ(w->Memo1->Lines()[1], U(" *** Programação Linear - Algoritmo Simplex  ***"));
    EXPECT_TRUE(MemoHas(U(" Não há solução ótima alteranativa.")));
    EXPECT_TRUE(w->FO->HasOption(goEditing));
    EXPECT_TRUE(w->SEn->isEnabled());
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(SimplexAnalRTest, WithoutTheCompleteTextOnlyTheOptimum)
{
    // The full run comes first so that the range grids hold numbers, which the short run must then
    // erase.
    w->BBCalcula->Click();
    const int detailed = WidgetFontHeight(w->Memo1);
    w->CBMostra->SetChecked(false);
    w->BBCalcula->Click();
    // Font heights are negative here, so the signs are turned to make the larger font the larger
    // number.
    EXPECT_LT(-detailed, -WidgetFontHeight(w->Memo1)) << "one point larger without the complete text";
    ExpectDefaultOptimum();
    for (TStringGrid* g : {w->SGRHS, w->SGCR, w->SenAMin, w->SenAMax}) {
        SCOPED_TRACE(g->objectName().toStdString());
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 1; c < g->ColCount(); ++c) EXPECT_EQ(g->CellUtf8(c, r), "");
        EXPECT_FALSE(g->Cells(0, 1).isEmpty()) << "the captions stay";
    }
    EXPECT_TRUE(MemoHas(U("    IT    JP          CMIN  NB[JI]         RMIN            ZB")));
}

TEST_F(SimplexAnalRTest, FailuresShowTheirTextAndFreeTheInputs)
{
    // The changes add up: no case restores the model, so the second still has the -1 column of the
    // first. That column lets x1 grow without limit in the first case; the second asks for 1000
    // from a row where x1 only takes away.
    struct {
        const char* name;
        std::function<void()> change;
        const char* message;
        const char* line;
    } cases[] = {
        {"unbounded", [this] { w->ASG->SetCells(1, 1, "-1"); w->ASG->SetCells(1, 2, "-1"); w->ASG->SetCells(1, 3, "-1"); },
         "O problema é ilimitado.", " O problema é ilimitado. O eixo é x = 1"},
        {"no feasible point", [this] { w->S->SetCells(1, 1, kGe); w->BSG->SetCells(1, 1, "1000"); },
         "O problema é indeterminado.", " O problema é indeterminado."},
        {"a row without a sign", [this] { w->S->SetCells(1, 2, "x"); }, "Problema com dimensões erradas.",
         "*** Programação Linear - Algoritmo Simplex  ***"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The handler is called directly so that its exception arrives here, where its text can be
        // compared with the status caption.
        try {
            w->BBCalculaClick();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), U(c.message));
        }
        EXPECT_EQ(w->LStatus->Caption(), U(c.message));
        EXPECT_EQ(w->PageControl1->ActivePageIndex(), TfrmSimplexAnalR::kTextPage);
        EXPECT_TRUE(w->SEn->isEnabled());
        EXPECT_TRUE(w->FO->HasOption(goEditing));
        EXPECT_TRUE(w->BBCalcula->isEnabled());
        // Holds only because no run in this test reaches an optimum; values of an earlier report
        // would not be cleared by a relayout.
        EXPECT_EQ(w->XSG->CellUtf8(1, 1), "") << "no report";
        EXPECT_TRUE(w->Memo1->Lines().join('\n').contains(U(c.line)));
    }
}

TEST_F(SimplexAnalRTest, RelayoutKeepsTheLastValues)
{
    w->BBCalcula->Click();
    Sizes(3, 3);
    // A heading, three variables and the objective make 5 rows.
    EXPECT_EQ(w->XSG->RowCount(), 5);
    EXPECT_EQ(w->XSG->Cells(0, 4), U("Valor Objetivo:"));
    EXPECT_NEAR(Num(w->XSG, 1, 1), 10, 1e-15) << "the value of the last run stays";
    EXPECT_EQ(w->SenAMin->ColCount(), 4);
    Sizes(3, 0);
    // Without rows, maximising 40 x1 has no bound, so the sense is changed before the run.
    // Minimising leaves the variables at 0, hence the objective "0" in row 4.
    w->RG1->SetItemIndex(1);
    for (TStringGrid* g : {w->SenAMin, w->SenAMax, w->Slack, w->SGRHS}) {
        EXPECT_EQ(g->RowCount(), 1) << g->objectName().toStdString();
        EXPECT_EQ(g->FixedRows(), 0);
    }
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
    EXPECT_EQ(w->XSG->CellUtf8(1, 4), "0");
}

TEST_F(SimplexAnalRTest, SairDuringTheSearchOfAlternativesStopsIt)
{
    // Maximise the sum of ten variables with their sum at most 1: every
    // variable gives an optimal basis.
    Sizes(10, 1);
    for (int j = 1; j <= 10; ++j) {
        w->FO->SetCells(j, 1, "1");
        w->ASG->SetCells(j, 1, "1");
    }
    w->S->SetCells(1, 1, kLe);
    w->BSG->SetCells(1, 1, "1");
    int steps = 0;
    // The fourth step falls inside the search, after the second alternative is written and before
    // the ninth. Ten optimal bases make nine alternatives to the first one.
    w->OnStep = [&] {
        if (++steps == 4) w->BBSair->Click();
    };
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(MemoHas(U(" ** 2.o Solução Ótima Alternativa.")));
    EXPECT_FALSE(MemoHas(U(" ** 9.o Solução Ótima Alternativa.")));
    EXPECT_NEAR(Num(w->XSG, 1, 11), 1, 1e-15) << "the last optimum reported";
    w->OnStep = nullptr;
    w->BBCalcula->Click();
    EXPECT_TRUE(MemoHas(U(" O número de soluções alternativas é: 9 .")));
    w->BBSair->Click();
    QCoreApplication::processEvents();
    // processEvents alone does not carry out a deferred delete, so the pointer would not be null
    // yet without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(SimplexAnalRTest, EveryPageShowsItsTextsWhole)
{
    w->BBCalcula->Click();
    for (int page = 0; page < 4; ++page) {
        w->PageControl1->SetActivePageIndex(page);
        QCoreApplication::processEvents();
        // Comparing with an empty list makes a failure print the texts that were cut.
        EXPECT_EQ(textfits::CutTexts(w), std::vector<std::string>{}) << "page " << page;
    }
}

TEST_F(SimplexAnalRTest, AWorkspaceKeepsTheModelAndTheChoices)
{
    Sizes(4, 4);
    w->S->SetCells(1, 4, kGe);
    w->BSG->SetCells(1, 4, "2,5");
    // Both choices are set against their defaults, so a window that merely opened anew would fail
    // the checks.
    w->CBMostra->SetChecked(false);
    w->RG1->SetItemIndex(1);
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RG1->ItemIndex(), 1);
    EXPECT_FALSE(r->CBMostra->Checked());
    EXPECT_EQ(r->S->RowCount(), 5);
    EXPECT_EQ(r->S->Cells(1, 4), kGe);
    EXPECT_EQ(r->BSG->CellUtf8(1, 4), "2,5");
    // A default cell that the test never touched, to show that the whole model travels and not
    // just the edits.
    EXPECT_EQ(r->ASG->CellUtf8(3, 2), "10");
}

}  // namespace
