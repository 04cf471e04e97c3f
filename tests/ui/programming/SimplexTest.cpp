// The tableau simplex window from the menu: the default model in one click
// and step by step, the tableau page, the dual page, the entry grids' rules,
// stops during a run and a workspace round trip.
#include "ProgWindowFixture.h"
#include "methods/programming/USimplex.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/Workspace.h"
#include <QMdiSubWindow>
#include <QPointer>

namespace {

using namespace progtest;

// Exercises a run that can stop between steps and go on with the next click, which is why locking
// matters so much here. While a run is open or ended the grids refuse new sizes, and BBOrigemClick
// is what frees them. Type enters a whole small model, and ExpectDefaultResults holds the end
// state of the default model, reached in one click, step by step or after an interruption. The
// remaining tests cover the entry rules, the sign editor, the dual page and the workspace.
class SimplexTest : public ProgWindowTest<TfrmSimplex> {
protected:
    SimplexTest() : ProgWindowTest("ProgramaoLinearMtodoSimplex1") {}
    // A model typed into the grids (numbers with "," as the separator).
    void Type(int sense, const std::vector<const char*>& c, const std::vector<std::vector<const char*>>& a,
              const std::vector<QString>& s, const std::vector<const char*>& b)
    {
        // Sizes comes first so that the cells exist. After an ended run it changes nothing until
        // BBOrigemClick, which the caller must therefore call beforehand.
        Sizes(static_cast<int>(c.size()), static_cast<int>(b.size()));
        w->RG1->SetItemIndex(sense);
        for (size_t j = 0; j < c.size(); ++j) w->FO->SetCells(int(j) + 1, 1, c[j]);
        for (size_t i = 0; i < b.size(); ++i) {
            for (size_t j = 0; j < c.size(); ++j) w->A->SetCells(int(j) + 1, int(i) + 1, a[i][j]);
            w->S->SetCells(1, int(i) + 1, s[i]);
            w->B->SetCells(1, int(i) + 1, b[i]);
        }
    }
    // Checks the end state whichever way it was reached, so the iteration count must be 6 after an
    // interrupted run too. Row 1 of Slack is the objective and restriction i is in row i + 1;
    // column 1 is the slack and column 2 the dual value.
    void ExpectDefaultResults()
    {
        EXPECT_EQ(w->lResultado->Caption(), U("Resultado: Solução finita foi encontrada."));
        EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
        EXPECT_EQ(w->lIteracao->Caption(), U("Iteração:6"));
        const double x[] = {0, 3.325, 4.725, 0.95};
        for (int j = 1; j <= 4; ++j) EXPECT_NEAR(Num(w->X, 1, j), x[j - 1], 1e-15) << j;
        EXPECT_NEAR(Num(w->X, 2, 1), 0.95, 1e-15);
        EXPECT_NEAR(Num(w->X, 1, 5), 17.025, 1e-14);
        EXPECT_EQ(w->X->CellUtf8(2, 5), "");
        EXPECT_NEAR(Num(w->Slack, 1, 1), 17.025, 1e-14);
        EXPECT_EQ(w->Slack->CellUtf8(2, 1), "1");
        // Right side 740 less twice x3: 740 - 2 x 4.725 = 730.55. A row with slack left has the
        // dual value 0, as the next check expects.
        EXPECT_NEAR(Num(w->Slack, 1, 2), 730.55, 1e-12);
        EXPECT_EQ(w->Slack->CellUtf8(2, 2), "0");
        const double dual[] = {0.05, -1.05, 1.95};
        for (int i = 3; i <= 5; ++i) {
            EXPECT_NEAR(Num(w->Slack, 1, i), 0, 1e-15) << i;
            EXPECT_NEAR(Num(w->Slack, 2, i), dual[i - 3], 1e-15) << i;
        }
    }
};

TEST_F(SimplexTest, DefaultModelInOneClick)
{
    EXPECT_EQ(w->windowTitle(), U("1)Programação Linear - Método Simplex"));
    EXPECT_EQ(w->A->CellUtf8(4, 2), "-7");
    EXPECT_EQ(w->B->CellUtf8(1, 3), "0,5");
    EXPECT_EQ(w->S->Cells(1, 3), kGe);
    EXPECT_FALSE(w->BBOrigem->isEnabled());
    w->BBCalcula->Click();
    ExpectDefaultResults();
    EXPECT_FALSE(w->BBCalcula->isEnabled()) << "an ended run only goes on after \"&Reinicia\"";
    EXPECT_TRUE(w->BBOrigem->isEnabled());
    EXPECT_TRUE(w->FO->HasOption(goEditing));
    EXPECT_TRUE(w->SEn->isEnabled());
    // The final tableau: rows in entry order, each named by its basic variable.
    EXPECT_EQ(w->q->RowCount(), 7);
    EXPECT_EQ(w->q->ColCount(), 6);
    EXPECT_EQ(w->q->Cells(0, 2), U(" Y1"));
    EXPECT_NEAR(Num(w->q, 1, 1), 17.025, 1e-14);
    EXPECT_EQ(w->q->Cells(0, 6), U("Função Objetiva Auxiliar:"));
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(SimplexTest, StepByStepShowsEveryTableau)
{
    w->cBPasso->SetChecked(true);
    w->BBCalcula->Click();
    EXPECT_EQ(w->lIteracao->Caption(), U("Iteração:1"));
    EXPECT_EQ(w->LStatus->Caption(), U("Em Processamento."));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(w->q->Cells(0, i + 1), QStringLiteral(" Y%1").arg(i));
        EXPECT_EQ(w->q->Cells(i + 1, 0), QStringLiteral(" X%1").arg(i));
    }
    EXPECT_EQ(w->q->CellUtf8(1, 2), "740");
    // Column 4 is X3, since column 1 holds the values. Its coefficient 2 appears with the opposite
    // sign, as the row reads Y1 = 740 - 2 X3 and so on.
    EXPECT_EQ(w->q->CellUtf8(4, 2), "-2");
    // At the start all X are 0, so the rows that need 0,5 and 9 are unmet; the auxiliary objective
    // is minus their sum.
    EXPECT_EQ(w->q->CellUtf8(1, 6), "-9,5");
    EXPECT_FALSE(w->SEn->isEnabled());
    EXPECT_FALSE(w->FO->HasOption(goEditing));
    // Between clicks the sizes cannot change the grids.
    w->SEn->SetValue(2);
    w->SEnExit();
    EXPECT_EQ(w->FO->ColCount(), 5);
    // Put back so that the size box agrees with the grids again before the run goes on.
    w->SEn->SetValue(4);
    // The first click showed iteration 1, so five more reach 6, where the button goes dead.
    for (int click = 2; click <= 6; ++click) {
        ASSERT_TRUE(w->BBCalcula->isEnabled()) << click;
        w->BBCalcula->Click();
        EXPECT_EQ(w->lIteracao->Caption(), U("Iteração:") + QString::number(click));
    }
    EXPECT_FALSE(w->BBCalcula->isEnabled());
    ExpectDefaultResults();
}

TEST_F(SimplexTest, SmallModelsShowTheirVerdicts)
{
    Type(1, {"1", "1"}, {{"1", "1"}}, {kGe}, {"2"});
    w->BBCalcula->Click();
    EXPECT_EQ(w->X->CellUtf8(1, 3), "2");
    EXPECT_EQ(w->Slack->CellUtf8(1, 1), "2");
    // The objective's own entry is -1 when minimising; the default model, which maximises, has 1
    // there.
    EXPECT_EQ(w->Slack->CellUtf8(2, 1), "-1");

    // In the first model x1 - x2 <= 1 lets both variables grow together without end. In the second
    // x1 + x2 cannot be at most 1 and at least 3.
    struct {
        std::vector<std::vector<const char*>> a;
        std::vector<QString> signs;
        std::vector<const char*> b;
        const char* verdict;
    } cases[] = {
        {{{"1", "-1"}}, {kLe}, {"1"}, "Resultado: Função Objetivo é ilimitada."},
        {{{"1", "1"}, {"1", "1"}}, {kLe, kGe}, {"1", "3"},
         "Resultado: Nenhuma Solução atende as restrições (SEM SOLUÇAO)."},
    };
    for (auto& c : cases) {
        // Without this the sizes typed next would be ignored, because the run before has ended.
        w->BBOrigemClick();
        Type(0, {"1", "1"}, c.a, c.signs, c.b);
        w->BBCalcula->Click();
        EXPECT_EQ(w->lResultado->Caption(), U(c.verdict));
        EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
        // The basic solution where the run stopped is shown.
        EXPECT_FALSE(w->X->CellUtf8(1, 1).empty());
        EXPECT_FALSE(w->Slack->CellUtf8(1, 2).empty());
    }
    // A cell that holds no number becomes "0".
    w->BBOrigemClick();
    Type(0, {"1", "x"}, {{"1", ""}}, {kLe}, {"3"});
    w->BBCalcula->Click();
    EXPECT_EQ(w->FO->CellUtf8(2, 1), "0");
    EXPECT_EQ(w->A->CellUtf8(2, 1), "0");
    // With both bad cells read as 0 the model is to maximise x1 with x1 <= 3, so the objective is
    // 3.
    EXPECT_EQ(w->X->CellUtf8(1, 3), "3");
}

TEST_F(SimplexTest, EntryGridsKeepTheirTextsAndRefuseBadSizes)
{
    w->SEn->SetValue(0);
    w->SEnExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número de Variáveis deve ser maior ou igual a 1."));
    EXPECT_EQ(w->FO->ColCount(), 5);
    // The refused 0 stays in the box, so it is corrected first; otherwise the next message would
    // be about the variables again.
    w->SEn->SetValue(4);
    w->SEm->SetValue(-1);
    w->SEnExit();
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages()[1], U("Número de Restrições deve ser maior ou igual a 0."));
    // Shrinking hides columns 3 and 4, and growing back must bring their texts with it.
    Sizes(2, 4);
    EXPECT_EQ(w->FO->ColCount(), 3);
    Sizes(4, 4);
    EXPECT_EQ(w->FO->CellUtf8(4, 1), "-0,5");
    EXPECT_EQ(w->A->CellUtf8(4, 2), "-7");
    Sizes(4, 6);
    EXPECT_EQ(w->S->Cells(1, 4), kEq);
    EXPECT_EQ(w->S->Cells(1, 5), kEq);
    EXPECT_EQ(w->S->Cells(1, 6), kLe);
    EXPECT_EQ(w->A->Cells(0, 6), U(" Linha - 6"));
    EXPECT_EQ(w->B->Cells(0, 6), U(" 6 )"));
    // A sign typed in an added row must survive being hidden and shown, and must not fall back to
    // the <= it opened with.
    w->S->SetCells(1, 6, kGe);
    Sizes(4, 3);
    Sizes(4, 6);
    EXPECT_EQ(w->S->Cells(1, 6), kGe);
    EXPECT_EQ(w->S->Cells(1, 3), kGe);
    // Slack has a heading and the objective besides the 6 restrictions; q has the auxiliary
    // objective as well, which makes 9.
    EXPECT_EQ(w->Slack->RowCount(), 8);
    EXPECT_EQ(w->q->RowCount(), 9);
    // The dual problem has one variable for each restriction, so its size follows SEm.
    EXPECT_EQ(w->SEnDual->Value(), 6);
    // No restriction: A, S and B keep their heading row, disabled.
    Sizes(4, 0);
    for (TStringGrid* g : {w->A, w->S, w->B}) {
        EXPECT_EQ(g->RowCount(), 1) << g->objectName().toStdString();
        EXPECT_FALSE(g->isEnabled());
    }
    EXPECT_EQ(w->Slack->RowCount(), 2);
    // Keys and the cell check.
    auto key = [](auto filter, QChar k) {
        // The handler changes the key through its reference. A null character on return means that
        // the key was swallowed.
        filter(k);
        return k;
    };
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QLatin1Char('>')), QChar(0xB3));
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QLatin1Char('<')), QChar(0xA3));
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QLatin1Char('a')), QChar());
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QChar(8)), QChar());
    EXPECT_EQ(key([this](QChar& k) { w->AKeyPress(k); }, QLatin1Char('.')), QLatin1Char(','));
    EXPECT_EQ(key([this](QChar& k) { w->AKeyPress(k); }, QLatin1Char('e')), QLatin1Char('E'));
    EXPECT_EQ(key([this](QChar& k) { w->AKeyPress(k); }, QLatin1Char('x')), QChar());
    // Drops the two size messages above, so that the count of 1 below belongs to this cell alone.
    dialogs->Clear();
    w->ASetEditText(w->FO, 1, 1, U("1,2,3"));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número inválido. Digite novamente."));
}

TEST_F(SimplexTest, TheSignEditor)
{
    w->S->SetCells(1, 2, "");
    w->S->SetCurrent(1, 2);
    w->SSelectCell(1, 2);
    // Selecting an empty sign cell fills in <= at once, so the row has a sign even if nothing is
    // chosen.
    EXPECT_EQ(w->S->Cells(1, 2), kLe);
    EXPECT_TRUE(w->ComboBox1->isVisible());
    EXPECT_EQ(w->ComboBox1->ItemIndex(), 0);
    w->ComboBox1->SetItemIndex(2);
    w->ComboBox1Change();
    EXPECT_EQ(w->S->Cells(1, 2), kEq);
    EXPECT_FALSE(w->ComboBox1->isVisible());
    // The editor's focus loss after the choice writes nothing more.
    w->ComboBox1->SetItemIndex(1);
    w->ComboBox1Exit();
    EXPECT_EQ(w->S->Cells(1, 2), kEq);
}

TEST_F(SimplexTest, DualPageOfTheDefaultModel)
{
    w->BBDualClick();
    EXPECT_EQ(w->RG1Dual->ItemIndex(), 1);
    EXPECT_EQ(w->SEnDual->Value(), 4);
    // The fourth restriction is an equality, so its dual variable may have either sign.
    EXPECT_EQ(w->FODual->Cells(4, 0), U(" U4 (Qualquer)"));
    EXPECT_EQ(w->FODual->Cells(1, 0), U(" U1 (Não Negativo)"));
    // Restriction 3 is a >= row in a maximisation, so it enters the dual with its sign turned and
    // 0,5 becomes -0,5.
    EXPECT_EQ(w->FODual->CellUtf8(3, 1), "-0,5");
    EXPECT_EQ(w->FODual->CellUtf8(1, 1), "740");
    EXPECT_EQ(w->ADual->CellUtf8(3, 3), "1");
    // The matrix is transposed: this is the -7 found at column 4, row 2 of A.
    EXPECT_EQ(w->ADual->CellUtf8(2, 4), "-7");
    EXPECT_EQ(w->BDual->CellUtf8(1, 4), "-0,5");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(w->SDual->Cells(1, i), kGe) << i;
    EXPECT_TRUE(w->BBDual->isEnabled());
}

TEST_F(SimplexTest, SairDuringARunStopsItAndTheRunGoesOn)
{
    int steps = 0;
    // OnStep passes a number in this window, so the fixture's PressSairAtStep, whose lambda takes
    // no argument, does not fit and the steps are counted here.
    w->OnStep = [&](int) {
        if (++steps == 2) w->BBSair->Click();
    };
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_FALSE(w->SEn->isEnabled()) << "the grids stay locked until the run ends";
    // "&Reinicia" pressed inside a click's loop leaves the run alone.
    steps = 0;
    w->OnStep = [&](int) {
        if (++steps == 1) w->BBOrigemClick();
    };
    // Continues the stopped run. If the reset pressed inside it took effect, the results and the
    // count of 6 could not be there at the end.
    w->BBCalcula->Click();
    ExpectDefaultResults();
    w->BBSair->Click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(SimplexTest, ReiniciaAppliesNewSizesAndKeepsTheNumbers)
{
    w->BBCalcula->Click();
    // The new size is only noted while the run is ended; BBOrigemClick below applies it and the
    // fifth variable appears.
    Sizes(5, 4);
    EXPECT_EQ(w->FO->ColCount(), 5) << "an ended run keeps the grids";
    w->BBOrigemClick();
    EXPECT_EQ(w->FO->ColCount(), 6);
    // The reset clears the results but not the model, so the typed numbers are still in place.
    EXPECT_EQ(w->FO->CellUtf8(4, 1), "-0,5");
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_FALSE(w->BBOrigem->isEnabled());
    EXPECT_EQ(w->LStatus->Caption(), U("Inicio"));
    EXPECT_EQ(w->X->CellUtf8(1, 1), "");
    w->SEn->SetValue(0);
    // The reset checks the sizes as well, so it cannot be used to get round the rule for SEn.
    w->BBOrigemClick();
    EXPECT_EQ(dialogs->Messages().back(), U("Número de Variáveis deve ser maior ou igual a 1."));
}

TEST_F(SimplexTest, AWorkspaceKeepsTheSignsAndTheSense)
{
    Sizes(4, 5);
    w->S->SetCells(1, 5, kGe);
    w->S->SetCells(1, 1, kEq);
    w->RG1->SetItemIndex(1);
    // Reopened closes the first window, so from here on only r may be read.
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RG1->ItemIndex(), 1);
    EXPECT_EQ(r->SEm->Value(), 5);
    EXPECT_EQ(r->S->RowCount(), 6);
    EXPECT_EQ(r->S->Cells(1, 1), kEq);
    // Signs and numbers not edited above must come back too, next to the three changes made by the
    // test.
    EXPECT_EQ(r->S->Cells(1, 3), kGe);
    EXPECT_EQ(r->S->Cells(1, 5), kGe);
    EXPECT_EQ(r->B->CellUtf8(1, 3), "0,5");
}

}  // namespace
