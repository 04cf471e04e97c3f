// The complete-sensitivity simplex window from the menu: the default model's
// report in the four grids and on the text page, the end states, the font
// rule, the relayout, a stop during a long run and a workspace round trip.
#include "ProgWindowFixture.h"
#include "TextFits.h"
#include "methods/programming/USimplexAnal.h"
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

// Runs the window on its default minimisation and on altered models, then compares grids, status,
// page and trace with known numbers. ExpectDefaultReport is the common yardstick: it is called
// after a good run, and again after failed runs to prove that they left the last report alone. The
// order of steps inside a test therefore matters, since a check for kept or emptied cells means
// something only after a run has filled them. Stops are made from OnStep, which the window calls
// while a run is under way.
class SimplexAnalTest : public ProgWindowTest<TfrmSimplexAnal> {
protected:
    SimplexAnalTest() : ProgWindowTest("ProgramaoLinearMtodoSimplexcomAnalisedeSensitividade1") {}
    // Spells out the default report with its ranges. In SGRHS and SGCR, columns 1 to 3 are the
    // lower end, the present value and the upper end; columns 4 and 5 give the number of the
    // variable that sets each end. An end without limit reads "Sem Limite" and its variable
    // "Nada".
    void ExpectDefaultReport()
    {
        EXPECT_NEAR(Num(w->X, 1, 5), 335.234375, 1e-12);
        const double x[] = {0, 1.5, 1325.0 / 192, 715.0 / 1152};
        for (int j = 1; j <= 4; ++j) EXPECT_NEAR(Num(w->X, 1, j), x[j - 1], 1e-15) << j;
        // The same number links two grids: the cost 50 of variable 1 less 4.296875 gives
        // 45.703125, the lower end expected in SGCR below.
        EXPECT_NEAR(Num(w->X, 2, 1), -4.296875, 1e-15);
        const double shadow[] = {0, -0.46875, -0.0625, 0, -1.796875};
        for (int i = 1; i <= 5; ++i) EXPECT_NEAR(Num(w->Slack, 3, i), shadow[i - 1], 1e-15) << i;
        EXPECT_EQ(w->Slack->CellUtf8(1, 2), "1,5");
        EXPECT_NEAR(Num(w->Slack, 2, 4), 3265.0 / 96, 1e-13);
        EXPECT_NEAR(Num(w->SGRHS, 1, 3), 1606.25, 1e-12);
        EXPECT_EQ(w->SGRHS->CellUtf8(2, 3), "2500");
        EXPECT_NEAR(Num(w->SGRHS, 3, 3), 3316.25, 1e-12);
        EXPECT_EQ(w->SGRHS->CellUtf8(4, 3), "4");
        // Numbers above 4 are the rows' own variables, so 8 = 4 + 4 belongs to row 4: it runs out
        // when the right side of row 3 reaches 3316.25.
        EXPECT_EQ(w->SGRHS->CellUtf8(5, 3), "8");
        EXPECT_EQ(w->SGRHS->Cells(1, 4), U("Sem Limite"));
        // Row 4 exceeds its right side of 200 by 3265/96, about 34.01, so the right side may rise
        // by just that much; lowering it never matters.
        EXPECT_NEAR(Num(w->SGRHS, 3, 4), 200 + 3265.0 / 96, 1e-12);
        EXPECT_EQ(w->SGRHS->Cells(4, 4), U("Nada"));
        EXPECT_EQ(w->SGRHS->CellUtf8(5, 4), "8");
        EXPECT_NEAR(Num(w->SGCR, 1, 1), 45.703125, 1e-13);
        EXPECT_EQ(w->SGCR->CellUtf8(2, 1), "50");
        EXPECT_EQ(w->SGCR->Cells(3, 1), U("Sem Limite"));
        EXPECT_EQ(w->SGCR->CellUtf8(4, 1), "1");
        EXPECT_EQ(w->SGCR->Cells(5, 1), U("Nada"));
        EXPECT_NEAR(Num(w->SGCR, 3, 4), 202, 1e-12);
        EXPECT_EQ(w->SGCR->CellUtf8(5, 4), "1");
    }
};

TEST_F(SimplexAnalTest, DefaultModelReportInTheGridsAndOnTheTextPage)
{
    EXPECT_EQ(w->windowTitle(), U("1)Programação Linear - Método Simplex"));
    EXPECT_EQ(w->RG1->ItemIndex(), 1) << "\"Minimizar\"";
    EXPECT_EQ(w->FO->Cells(3, 0), U("VAR#3"));
    EXPECT_EQ(w->A->CellUtf8(2, 3), "1000");
    EXPECT_EQ(w->B->CellUtf8(1, 2), "1,5");
    EXPECT_EQ(w->S->Cells(1, 3), kGe);
    EXPECT_EQ(w->X->Cells(0, 5), U("Valor Objetivo:"));
    EXPECT_EQ(w->SGCR->Cells(5, 0), U("InUp:"));
    EXPECT_EQ(w->SGRHS->Cells(0, 5), U(" 5 )"));
    EXPECT_EQ(w->LStatus->Caption(), U("Inicio"));
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Solução Encontrada. Tudo ok. Terminado (FIM)."));
    ExpectDefaultReport();
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), TfrmSimplexAnal::kResultPage);
    EXPECT_TRUE(w->FO->HasOption(goEditing));
    EXPECT_TRUE(w->SEn->isEnabled());
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_FALSE(w->X->HasOption(goEditing));
    const QStringList lines = w->Memo1->Lines();
    ASSERT_GT(lines.size(), 40);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], U(" *** Programação Linear - Algoritmo Simplex  ***"));
    EXPECT_EQ(lines[3], U(" Minimizar:"));
    // Four variables and one more for each of the five rows take the numbers 1 to 9, so the
    // artificial ones start at 10.
    EXPECT_TRUE(MemoHas(U("  * Variáveis Artificiais :  10 até  12")));
    EXPECT_FALSE(lines.join('\n').contains(U("Matriz Simplex"))) << "no dumps without CBMostra";
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(SimplexAnalTest, EndStatesKeepTheGridsAndThePage)
{
    w->BBCalcula->Click();
    // A good run ends on the result page; going back to page 0 makes it visible if a failed run
    // changes the page.
    w->PageControl1->SetActivePageIndex(0);
    // Each case starts from the model the one before left, so the second first restores
    // "Minimizar" and the third replaces the "x" sign. Their order cannot be changed freely.
    struct {
        const char* name;
        std::function<void()> change;
        const char* text;
        const char* status;
    } cases[] = {
        {"Maximizar", [this] { w->RG1->SetItemIndex(0); }, "-- A Função Objetivo é ilimitada --",
         "A Função Objetivo é ilimitada."},
        {"no sign in row 2",
         [this] {
             w->RG1->SetItemIndex(1);
             w->S->SetCells(1, 2, "x");
         },
         "-- Dados Inconsistentes - Não houve execução --", "Dados Inconsistentes - Não houve execução."},
        {"infeasible: x2 <= -1",
         [this] {
             w->S->SetCells(1, 2, kLe);
             w->B->SetCells(1, 2, "-1");
         },
         "-- O Problema não tem solução --", "O Problema não tem solução."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        w->BBCalcula->Click();
        EXPECT_EQ(w->LStatus->Caption(), U(c.status));
        EXPECT_TRUE(MemoHas(QStringLiteral(" ") + U(c.text)));
        EXPECT_EQ(w->PageControl1->ActivePageIndex(), 0);
        ExpectDefaultReport();
        EXPECT_TRUE(w->SEn->isEnabled());
        EXPECT_TRUE(w->BBCalcula->isEnabled());
        // True in the second case only. The trace leaves out the row without a sign but still
        // prints the rows after it under their own numbers.
        if (w->S->Cells(1, 2) == "x") {
            EXPECT_FALSE(w->Memo1->Lines().join('\n').contains(U("Restrição #   2"))) << "the row without a sign";
            EXPECT_TRUE(w->Memo1->Lines().join('\n').contains(U("Restrição #   3")));
        }
    }
    // A cell that holds no number becomes "0"; a fault is raised with its
    // text and the window is usable again.
    w->FO->SetCells(1, 1, "abc");
    // The ratio of row 3 for the entering column overflows.
    for (int j = 1; j <= 4; ++j) w->A->SetCells(j, 3, "1E-7");
    // 1E4931 divided by 1E-7 is 1E4938, beyond the largest 80-bit value of about 1.19E4932.
    w->B->SetCells(1, 3, "1E4931");
    EXPECT_ANY_THROW(w->BBCalculaClick());
    // The bad cell was replaced although the run failed, so cells are corrected before the
    // calculation.
    EXPECT_EQ(w->FO->CellUtf8(1, 1), "0");
    EXPECT_TRUE(w->FO->HasOption(goEditing));
    EXPECT_TRUE(w->RG1->isEnabled());
}

TEST_F(SimplexAnalTest, DumpsAndTheFontRule)
{
    w->BBCalcula->Click();
    // Taken from a run without dumps, as the height to compare with; the second run must change
    // the font by itself.
    const int plain = WidgetFontHeight(w->Memo1);
    w->CBMostra->SetChecked(true);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Solução Encontrada. Tudo ok. Terminado (FIM)."));
    EXPECT_EQ(WidgetFontHeight(w->Memo1), WidgetFontHeight(w->FO));
    EXPECT_LT(-WidgetFontHeight(w->Memo1), -plain) << "one point smaller with the dumps";
    int dumps = 0;
    for (const QString& l : w->Memo1->Lines()) {
        if (!l.startsWith(U(" *** Matriz Simplex :  Iteração:"))) continue;
        // The counter is also the expected number, so the dumps must be numbered from 0 without a
        // gap: "  0", "  1" and on to "  7".
        EXPECT_EQ(l, U(" *** Matriz Simplex :  Iteração:") + QString::number(dumps++).rightJustified(3) + " ***");
    }
    EXPECT_EQ(dumps, 8);
    ExpectDefaultReport();
}

// Here a relayout clears the results, while the entry grids only hide what no longer fits. Both
// are tested by shrinking from four variables to three and growing back.
TEST_F(SimplexAnalTest, RelayoutEmptiesTheResultsAndRefusesBadSizes)
{
    w->BBCalcula->Click();
    Sizes(3, 5);
    EXPECT_EQ(w->X->RowCount(), 5);
    EXPECT_EQ(w->X->Cells(0, 3), U("VAR#3"));
    EXPECT_EQ(w->X->CellUtf8(1, 1), "");
    EXPECT_EQ(w->SGCR->RowCount(), 4);
    EXPECT_EQ(w->SGRHS->CellUtf8(4, 3), "");
    EXPECT_EQ(w->Slack->CellUtf8(3, 5), "");
    Sizes(4, 5);
    EXPECT_EQ(w->FO->CellUtf8(4, 1), "180") << "hidden cells come back";
    Sizes(4, 0);
    for (TStringGrid* g : {w->A, w->S, w->B}) EXPECT_FALSE(g->isEnabled());
    EXPECT_EQ(w->Slack->RowCount(), 1);
    EXPECT_EQ(w->SGRHS->RowCount(), 1);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Solução Encontrada. Tudo ok. Terminado (FIM)."));
    // With no rows, minimising leaves the variables at 0; the objective stays in row 5, after the
    // four variables.
    EXPECT_EQ(w->X->CellUtf8(1, 5), "0");
    w->SEn->SetValue(0);
    w->SEnExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número de Variáveis deve ser maior ou igual a 1."));
    // A size that was not left is checked by the run too.
    w->SEn->SetValue(4);
    // SEnExit is not called here, so the message can come only from the check made by the run.
    w->SEm->SetValue(-1);
    w->BBCalcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages()[1], U("Número de Restrições deve ser maior ou igual a 0."));
    // A alone would have 4 x 3000 = 12,000 cells, so the limit must count more than the typed
    // coefficients.
    w->SEm->SetValue(3000);
    w->BBCalcula->Click();
    EXPECT_EQ(dialogs->Messages().back(), U("O problema não comporta mais de 10.000.000 de coeficientes."));
}

TEST_F(SimplexAnalTest, SairDuringARunStopsItWithoutAReport)
{
    // A model of 40 x 40 takes many pivots.
    const int n = 40, m = 40;
    Sizes(n, m);
    for (int j = 1; j <= n; ++j) w->FO->SetCells(j, 1, QString::number(j % 5 + 1));
    for (int i = 1; i <= m; ++i) {
        // The diagonal gets 20 more and no coefficient is negative, so each variable is at most
        // 140 / 20 = 7 and the model has an optimum. Example: i = j = 1 gives 10 + 20 = 30.
        for (int j = 1; j <= n; ++j) w->A->SetCells(j, i, QString::number((i * 7 + j * 3) % 11 + (i == j ? 20 : 0)));
        w->S->SetCells(1, i, kLe);
        w->B->SetCells(1, i, QString::number(100 + i));
    }
    w->RG1->SetItemIndex(0);
    int pivots = 0;
    w->OnStep = [&] {
        if (++pivots == 3) w->BBSair->Click();
    };
    w->BBCalcula->Click();
    // Still 3 after the click returned: the run made no further step once the button was pressed.
    EXPECT_EQ(pivots, 3);
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_EQ(w->X->CellUtf8(1, 1), "") << "no report";
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    w->OnStep = nullptr;
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Solução Encontrada. Tudo ok. Terminado (FIM)."));
    // With no run under way the same button closes the window instead of stopping.
    w->BBSair->Click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(SimplexAnalTest, EveryPageShowsItsTextsWhole)
{
    w->BBCalcula->Click();
    for (int page = 0; page < 3; ++page) {
        w->PageControl1->SetActivePageIndex(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(textfits::CutTexts(w), std::vector<std::string>{}) << "page " << page;
    }
}

TEST_F(SimplexAnalTest, AWorkspaceKeepsTheModelAndTheChoices)
{
    Sizes(4, 6);
    // Row 6 lies beyond the default five, so this also shows that the saved size is restored
    // before the cells are filled.
    w->S->SetCells(1, 6, kEq);
    w->B->SetCells(1, 6, "7,5");
    w->CBMostra->SetChecked(true);
    w->RG1->SetItemIndex(0);
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RG1->ItemIndex(), 0);
    EXPECT_TRUE(r->CBMostra->Checked());
    EXPECT_EQ(r->SEm->Value(), 6);
    EXPECT_EQ(r->S->RowCount(), 7);
    EXPECT_EQ(r->S->Cells(1, 6), kEq);
    EXPECT_EQ(r->S->Cells(1, 3), kGe);
    EXPECT_EQ(r->B->CellUtf8(1, 6), "7,5");
    // An untouched default coefficient, to show that the whole grid is saved.
    EXPECT_EQ(r->A->CellUtf8(4, 3), "1500");
}

}  // namespace
