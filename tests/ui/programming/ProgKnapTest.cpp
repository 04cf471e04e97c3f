// The knapsack window from the menu: the default problem by the heuristic
// and the two dynamic programmings, the reading rules seen in the grids,
// the size rules of the window, faults, a stopped run and a workspace round
// trip.
#include "ProgWindowFixture.h"
#include "methods/programming/UProgKnap.h"
#include "../GridTyping.h"
#include <QTest>

namespace {

using namespace progtest;

class ProgKnapTest : public ProgWindowTest<TfrmProgKnap> {
protected:
    ProgKnapTest() : ProgWindowTest("ProgramaoDinmicaProblemadeKnapsack1") {}
};

TEST_F(ProgKnapTest, DefaultProblemByTheHeuristicAndBothDynamicProgrammings)
{
    EXPECT_EQ(w->RGMD->ItemIndex(), 2);
    EXPECT_EQ(w->RG1->ItemIndex(), 0);
    EXPECT_EQ(w->S->Cells(1, 0), kLe + "   " + kGe + "  ");
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet2);
    EXPECT_EQ(Values(), (QStringList{"0", "0", "0", "1", "1", "0", "1", "217"}));
    EXPECT_EQ(w->X->Cells(0, 8), U("Valor Objetivo:"));
    EXPECT_TRUE(MemoHas(U(" Número de Iterações:=  3")));
    const QStringList lines = w->Memo1->Lines();
    const int chosen = static_cast<int>(lines.indexOf(U(" A melhor solução heurística é :")));
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(lines.mid(chosen + 1, 3), (QStringList{U(" Variável 7 é 1"), U(" Variável 5 é 1"), U(" Variável 4 é 1")}));

    w->PageControl1->SetActivePage(w->TabSheet1);
    w->RGMD->SetItemIndex(3);
    w->BBCalcula->Click();
    EXPECT_EQ(Values(), (QStringList{"0", "0", "0", "1", "1", "0", "1", "217"}));
    EXPECT_TRUE(MemoHas(U(" A posição ótima do custo = 217")));
    EXPECT_TRUE(MemoHas(U(" O valor inicial de D, Nó e estágio = 1 , 1 , 1")));
    EXPECT_TRUE(MemoHas(U(" Estado(6)= 29")));
    w->RGMD->SetItemIndex(4);
    w->BBCalcula->Click();
    EXPECT_EQ(Values(), (QStringList{"0", "0", "0", "1", "0", "0", "2", "239"}));
    EXPECT_TRUE(MemoHas(U(" Variável X(2)= 9")));
}

TEST_F(ProgKnapTest, CellsAsTheMethodsReadThem)
{
    // A fraction in ASG: 0 for a heuristic, rounded for dynamic programming.
    w->A->SetCells(1, 1, "2,5");
    w->A->SetCells(2, 1, "3,5");
    w->FO->SetCells(3, 1, "abc");
    w->RGMD->SetItemIndex(1);
    w->BBCalcula->Click();
    EXPECT_EQ(w->A->CellUtf8(1, 1), "0");
    EXPECT_EQ(w->A->CellUtf8(2, 1), "0");
    EXPECT_EQ(w->FO->CellUtf8(3, 1), "0");
    w->A->SetCells(1, 1, "2,5");
    w->A->SetCells(2, 1, "3,5");
    w->B->SetCells(1, 1, "35,2");
    w->RGMD->SetItemIndex(3);
    w->BBCalcula->Click();
    EXPECT_EQ(w->A->CellUtf8(1, 1), "2");
    EXPECT_EQ(w->A->CellUtf8(2, 1), "4");
    EXPECT_EQ(w->B->CellUtf8(1, 1), "35");
    // "Minimizar": the values enter negated, nothing is taken.
    w->RG1->SetItemIndex(1);
    w->BBCalcula->Click();
    EXPECT_EQ(Values().last(), "0");
    EXPECT_EQ(Values().count("0"), 8);
    // No method chosen: nothing computed, the result grid as the frame
    // left it.
    w->RGMD->SetItemIndex(-1);
    w->BBCalcula->Click();
    EXPECT_EQ(w->X->RowCount(), 2);
    EXPECT_TRUE(w->Memo1->Lines().join("").isEmpty());
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
}

TEST_F(ProgKnapTest, SizesSignsAndTheRowOfDynamicProgramming)
{
    // Dynamic programming: leaving a size field sets m to 1 and locks SEm,
    // and rows 2 and 3 typed before stay unread.
    Sizes(7, 3);
    w->A->SetCells(1, 3, "x");
    w->RGMD->SetItemIndex(4);
    w->BBCalcula->Click();
    EXPECT_EQ(w->A->CellUtf8(1, 3), "x");
    EXPECT_EQ(Values().last(), "239");
    w->SEnExit();
    EXPECT_EQ(w->SEm->Value(), 1);
    EXPECT_FALSE(w->SEm->isEnabled());
    EXPECT_EQ(w->S->RowCount(), 2);
    w->BBCalcula->Click();
    EXPECT_TRUE(w->SEm->isEnabled()) << "a run enables it until the next exit";
    w->RGMD->SetItemIndex(0);
    w->SEnExit();
    EXPECT_TRUE(w->SEm->isEnabled());
    // Sizes below 1 and 0 are refused with their messages.
    w->SEm->SetValue(-1);
    w->SEnExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages().back(), U("Número de Restrições deve ser maior ou igual a 0."));
    w->SEm->SetValue(1);
    w->SEn->SetValue(0.6L);
    w->SEnExit();
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages().back(), U("Número de Variáveis deve ser maior ou igual a 1."));
    EXPECT_EQ(w->FO->ColCount(), 8);
    // Two signs: new rows alternate "£" and "³"; "=" cannot be typed.
    Sizes(7, 1);
    Sizes(7, 4);
    EXPECT_EQ(w->S->Cells(1, 2), kLe);
    EXPECT_EQ(w->S->Cells(1, 3), kGe);
    EXPECT_EQ(w->S->Cells(1, 4), kLe);
    EXPECT_EQ(w->ComboBox1->Items().size(), 2);
    w->S->SetCells(1, 2, "=");
    w->S->SetCurrent(1, 2);
    w->SSelectCell(1, 2);
    EXPECT_EQ(w->S->Cells(1, 2), kLe) << "no equality rows here";
    QChar k('=');
    w->SKeyPress(k);
    EXPECT_EQ(k, QChar());
    // Real numbers in the number grids.
    QChar dot('.'), e('e');
    w->AKeyPress(dot);
    w->AKeyPress(e);
    EXPECT_EQ(dot, QChar(','));
    EXPECT_EQ(e, QChar('E'));
}

TEST_F(ProgKnapTest, FaultsEndTheRunWithTheirTexts)
{
    w->B->SetCells(1, 1, "0");
    w->RGMD->SetItemIndex(1);
    try {
        w->BBCalculaClick();
        ADD_FAILURE() << "a zero right side under Toyoda";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.Message, "Divisão por Zero.");
    }
    EXPECT_EQ(w->LStatus->Caption(), U("Divisão por Zero."));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    EXPECT_TRUE(w->Memo1->Lines().join("").isEmpty()) << "no report";
    w->B->SetCells(1, 1, "35");
    w->A->SetCells(2, 1, "0");
    w->RGMD->SetItemIndex(4);
    EXPECT_THROW(w->BBCalculaClick(), EZeroDivide);
    w->A->SetCells(2, 1, "-4");
    w->RGMD->SetItemIndex(3);
    EXPECT_THROW(w->BBCalculaClick(), Exception);
    EXPECT_EQ(w->LStatus->Caption(), U("A programação dinâmica exige pesos maiores ou iguais a zero."));
}

// A row of zeros with a right side of 0 is 0/0 under Toyoda: the text of the
// invalid operation, the fault that happened.
TEST_F(ProgKnapTest, AZeroRowWithAZeroRightSideIsAnInvalidOperation)
{
    mainWindow->activateWindow();
    for (int j = 1; j < w->A->ColCount(); ++j) gridtyping::TypeIntoCell(w->A, j, 1, QStringLiteral("0"));
    gridtyping::TypeIntoCell(w->B, 1, 1, QStringLiteral("0"));
    QTest::mouseClick(w->RGMD->Button(1), Qt::LeftButton, {}, QPoint(6, w->RGMD->Button(1)->height() / 2));
    ASSERT_EQ(w->RGMD->ItemIndex(), 1);
    QTest::mouseClick(w->BBCalcula, Qt::LeftButton, {}, w->BBCalcula->rect().center());
    const QString invalid = U("Operação Inválida. Tipo raiz quadrada de números negativos.");
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{invalid});
    EXPECT_EQ(w->LStatus->Caption(), invalid);
}

// "Minimizar" with positive costs under "Knapsack 0-1(Dinâmica)" with the
// detail (on in a new window): every value is negative, only no state takes a decision, and the
// node table shows 0 for the first stage's state (the last stage numbers
// its alternatives).
TEST_F(ProgKnapTest, AStateWithoutADecisionHasTheNodeZero)
{
    using namespace gridtyping;
    mainWindow->activateWindow();
    auto click = [](QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QCoreApplication::processEvents();
    };
    click(w->RGMD->Button(3));
    ASSERT_EQ(w->RGMD->ItemIndex(), 3);
    TypeIntoField(w->SEn, QStringLiteral("2"));
    ClickCell(w->FO, 1, 1);  // leaving the size lays the grids out for 2 variables
    ASSERT_EQ(w->FO->ColCount(), 3);
    TypeIntoCell(w->FO, 1, 1, QStringLiteral("4"));
    TypeIntoCell(w->FO, 2, 1, QStringLiteral("5"));
    TypeIntoCell(w->A, 1, 1, QStringLiteral("1"));
    TypeIntoCell(w->A, 2, 1, QStringLiteral("2"));
    TypeIntoCell(w->B, 1, 1, QStringLiteral("5"));
    click(w->RG1->Button(1));
    ASSERT_EQ(w->RG1->ItemIndex(), 1);
    ASSERT_TRUE(w->CBDetalha->Checked()) << "the detail is on in a new window";
    QTest::mouseClick(w->BBCalcula, Qt::LeftButton, {}, w->BBCalcula->rect().center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    EXPECT_TRUE(MemoHas(U(" Valor(1,2)= -4")));
    EXPECT_TRUE(MemoHas(U(" Nó(1,1)= 0")));
    EXPECT_TRUE(MemoHas(U(" Nó(2,1)= 1")));
    EXPECT_TRUE(MemoHas(U(" Nó(2,2)= 2")));
    EXPECT_TRUE(MemoHas(U(" A posição ótima do custo = 0")));
    EXPECT_EQ(Values(), (QStringList{"0", "0", "0"}));
}

TEST_F(ProgKnapTest, SairStopsALongBranchingRun)
{
    Sizes(400, 200);
    for (int j = 1; j <= 400; ++j) {
        w->FO->SetCells(j, 1, QString::number(1 + j % 17));
        for (int i = 1; i <= 200; ++i) w->A->SetCells(j, i, QString::number((i * 7 + j * 3) % 10));
    }
    for (int i = 1; i <= 200; ++i) {
        w->S->SetCells(1, i, kLe);
        w->B->SetCells(1, i, "400");
    }
    w->RGMD->SetItemIndex(0);
    PressSairAtStep(5);
    w->BBCalcula->Click();
    EXPECT_EQ(Steps(), 5);
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_EQ(w->X->RowCount(), 2);
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    SairCloses();
}

TEST_F(ProgKnapTest, AWorkspaceKeepsTheMethodAndItsParameters)
{
    w->RGMD->SetItemIndex(0);
    w->CEAlpa->SetValue(0.25L);
    w->CEBeta->SetValue(1);
    w->CEOM->SetValue(0.5L);
    w->SEISW->SetValue(1);
    w->S->SetCells(1, 1, kGe);
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RGMD->ItemIndex(), 0);
    EXPECT_EQ(r->CEAlpa->Value(), 0.25L);
    EXPECT_EQ(r->CEBeta->Value(), 1);
    EXPECT_EQ(r->CEOM->Value(), 0.5L);
    EXPECT_EQ(r->SEISW->Value(), 1);
    EXPECT_EQ(r->S->Cells(1, 1), kGe);
    EXPECT_EQ(r->A->CellUtf8(7, 1), "16");
}

}  // namespace
