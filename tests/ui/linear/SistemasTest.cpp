// The direct linear-systems window from the menu: a Gauss run step by step
// with its table, empty grids, the order field, "&Reinicia", the grid caps,
// stopping a long run, and the LU, conditioning and refinement pages.
#include "../GridTyping.h"
#include "../OutsideClick.h"
#include "LinearWindowFixture.h"
#include "methods/linear/USistemas.h"
#include "numeric/NumberFormat.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "../GridTyping.h"
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace lineartest;

// Drives one TfrmSistemas window per test through its fields, grids and buttons, then compares the
// texts it shows. SetUp opens the window, tests fill A and B and press a button, and the results
// are read back from X, q, the LU grids or the captions. Grid cells are addressed column first,
// then row, with row 0 and column 0 holding headings, so A(1, 2) is row 2, column 1. The order has
// to be set before the cells are filled, since it decides the size of the grids.
class SistemasTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<TfrmSistemas>(kSistemas);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use w without
        // checking it.
        ASSERT_NE(w, nullptr);
    }
    void SetOrder(int n)
    {
        // Setting the value moves no focus, so the exit handler is called by hand; it is what
        // checks the order and resizes the grids.
        w->SEn->SetValue(n);
        w->SEnExit();
    }
    std::string A(int c, int r) const { return w->A->CellUtf8(c, r); }
    std::string Q(int c, int r) const { return w->q->CellUtf8(c, r); }
    // Without SkipEmptyParts an empty memo would split into one empty string and look like a line
    // of output.
    QStringList Memo() const { return w->ListBox1->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // A QPointer turns null once the window is deleted, which is how the closing test sees that it
    // has gone.
    QPointer<TfrmSistemas> w;
};

TEST_F(SistemasTest, OpensWithItsDefaults)
{
    EXPECT_EQ(w->objectName(), QStringLiteral("frmSistemas"));
    EXPECT_EQ(w->windowTitle(), U("1)Método Direto para Resolução de Sistemas Lineares"));
    EXPECT_EQ(w->SEn->Value(), 3);
    EXPECT_EQ(w->RG1->ItemIndex(), 1);
    EXPECT_TRUE(w->CBQ->Checked());
    EXPECT_FALSE(w->cBPasso->Checked());
    EXPECT_FALSE(w->BBOrigem->isEnabled());
    // One heading column plus the three of the order.
    EXPECT_EQ(w->A->ColCount(), 4);
    EXPECT_EQ(A(2, 0), "Coluna:2");
    EXPECT_EQ(A(0, 3), "Linha:3");
    EXPECT_EQ(w->X->CellUtf8(0, 2), "X2 :");
    // Order + 4 columns: row label, multiplier, the three coefficients, the B value and the text
    // of the transformation. At order 2 the last two therefore move to columns 4 and 5.
    EXPECT_EQ(w->q->ColCount(), 7);
    EXPECT_EQ(Q(6, 0), "Transformação");
    EXPECT_EQ(Q(0, 2), "L2 :");
    EXPECT_EQ(w->mL->CellUtf8(0, 0), "Matriz L");
    EXPECT_EQ(w->SGX->CellUtf8(1, 0), "Iteração:0");
    EXPECT_EQ(w->SGX->CellUtf8(0, 4), "Soma:");
    EXPECT_EQ(w->PageControl1->PageCount(), 5);
}

TEST_F(SistemasTest, GaussStepByStepWithTheTable)
{
    SetOrder(2);
    Fill(w->A, 1, 1, 2, {"2", "1", "4", "3"});
    Fill(w->B, 1, 1, 1, {"3", "7"});
    // With cBPasso ticked each press does one step, so the state between the elimination and the
    // solution can be checked.
    w->cBPasso->SetChecked(true);
    w->BBCalcula->Click();
    EXPECT_EQ(Memo(), QStringList{U("1) L2 = L1 * (-1) * (4 / 2) + L2")});
    // The multiplier is -(4 / 2) = -2, so row 2 becomes 4 - 2*2 = 0, 3 - 2*1 = 1 and, in B, 7 -
    // 2*3 = 1. The determinant is the product of the diagonal, 2 * 1 = 2.
    EXPECT_EQ(A(1, 2), "0");
    EXPECT_EQ(A(2, 2), "1");
    EXPECT_EQ(w->B->CellUtf8(1, 2), "1");
    EXPECT_EQ(w->LStatus->Caption(), U("Passo:1"));
    EXPECT_EQ(w->LDet->Caption(), U("Valor do Determinante = 2"));
    // Between two steps the run is still open, so the order, the method and the cells are locked
    // while the button for the next step stays enabled.
    EXPECT_FALSE(w->SEn->isEnabled());
    EXPECT_FALSE(w->RG1->isEnabled());
    EXPECT_FALSE(w->A->HasOption(goEditing));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    // Order 2 needs a single elimination, so this press solves backwards: x2 = 1 / 1 = 1, then x1
    // = (3 - 1*1) / 2 = 1.
    w->BBCalcula->Click();
    EXPECT_EQ(w->X->CellUtf8(1, 1), "1");
    EXPECT_EQ(w->X->CellUtf8(1, 2), "1");
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado."));
    EXPECT_FALSE(w->BBCalcula->isEnabled());
    EXPECT_TRUE(w->Parado);
    // The table: two equations read, the eliminated one.
    ASSERT_EQ(w->q->RowCount(), 4);
    EXPECT_EQ((std::vector<std::string>{Q(2, 1), Q(3, 1), Q(4, 1), Q(1, 1)}),
              (std::vector<std::string>{"2", "1", "3", ""}));
    // The multiplier stands beside the row it eliminates; the pivot row above keeps that cell
    // empty.
    EXPECT_EQ((std::vector<std::string>{Q(2, 2), Q(3, 2), Q(4, 2), Q(1, 2)}),
              (std::vector<std::string>{"4", "3", "7", "-2"}));
    EXPECT_EQ((std::vector<std::string>{Q(0, 3), Q(2, 3), Q(3, 3), Q(4, 3), Q(5, 3)}),
              (std::vector<std::string>{"L3 :", "0", "1", "1", "L2 + (-2) * L1"}));
    // CBQ ticked: the end of the run computed the LU and conditioning pages.
    EXPECT_EQ(w->LMetodoLU->Caption(), U("Método de Gauss.  <FIM>."));
    EXPECT_EQ(w->lConclusao->Caption(), U("Conclusão: Sistema não é mal condicionado. Sistema Ok."));
    EXPECT_TRUE(dialogs->Records.empty());
}

// A zero pivot: Gauss exchanges the rows. A and B show the texts the user
// typed in their new rows, the Gauss table's rows go with them, and the
// same step solves the system.
TEST_F(SistemasTest, AnExchangeMovesTheTypedRowsAndTheirTableRows)
{
    using namespace gridtyping;
    TypeIntoField(w->SEn, QStringLiteral("2"));
    const std::pair<int, int> cells[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    // "1,0" here and "2,0" in B differ from the way the window writes these numbers, so finding
    // them unchanged in their new rows shows that the texts were moved and not written anew from
    // the values.
    const char* const typed[] = {"0", "1", "1,0", "1"};
    for (int k = 0; k < 4; ++k) TypeIntoCell(w->A, cells[k].first, cells[k].second, QString::fromUtf8(typed[k]));
    TypeIntoCell(w->B, 1, 1, QStringLiteral("1"));
    TypeIntoCell(w->B, 1, 2, QStringLiteral("2,0"));
    w->cBPasso->SetChecked(true);
    w->BBCalcula->Click();
    EXPECT_EQ(Memo().front(), U("1) Troca L1 por  L2"));
    EXPECT_EQ((std::vector<std::string>{A(1, 1), A(2, 1), A(1, 2), A(2, 2)}),
              (std::vector<std::string>{"1,0", "1", "0", "1"}));
    EXPECT_EQ(w->B->CellUtf8(1, 1), "2,0");
    EXPECT_EQ(w->B->CellUtf8(1, 2), "1");
    // The table holds formatted numbers, so the same row reads 1, 1, 2 here.
    EXPECT_EQ((std::vector<std::string>{Q(2, 1), Q(3, 1), Q(4, 1), Q(5, 1)}),
              (std::vector<std::string>{"1", "1", "2", "Troca de L1 por  L2"}));
    EXPECT_EQ((std::vector<std::string>{Q(2, 2), Q(3, 2), Q(4, 2), Q(5, 2)}),
              (std::vector<std::string>{"0", "1", "1", "Troca de L2 por  L1"}));
    // After the exchange row 2 already starts with 0, so nothing is left to eliminate and the same
    // press ends the run: x2 = 1, x1 = 2 - 1 = 1.
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado."));
    // The diagonal gives 1 * 1, and the one exchange of rows turns the sign.
    EXPECT_EQ(w->LDet->Caption(), U("Valor do Determinante = -1"));
    EXPECT_EQ(w->X->CellUtf8(1, 1), "1");
    EXPECT_EQ(w->X->CellUtf8(1, 2), "1");
}

TEST_F(SistemasTest, EmptyGridsEndAtOnceWithoutSolution)
{
    // Blank cells count as zero and the run writes those zeros into the grids. A matrix of zeros
    // offers no pivot, so the run ends without a solution.
    w->BBCalcula->Click();
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(A(j, i), "0");
        EXPECT_EQ(w->B->CellUtf8(1, i), "0");
    }
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado. Sem Solução."));
    EXPECT_FALSE(w->BBCalcula->isEnabled());
    EXPECT_EQ(w->LMetodoLU->Caption(), U("Método:"));  // no solution: the other pages stay
}

TEST_F(SistemasTest, OrderFieldRefusals)
{
    w->SEn->SetValue(0);
    w->SEnExit();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Ordem da Matriz deve ser maior que 01.")});
    EXPECT_EQ(w->A->ColCount(), 4);
    dialogs->Clear();
    // With its headings the grid would have 3201 * 3201 = 10,246,401 cells, just over the cap. The
    // refusal leaves the grid at its former size.
    w->SEn->SetValue(3200);
    w->SEnExit();
    EXPECT_EQ(Messages(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(w->A->ColCount(), 4);
    // Jordan's table could pass the cap at the first click: refused before
    // anything changes.
    dialogs->Clear();
    // The grid of order 215 is itself far below the cap. Jordan eliminates above and below each
    // pivot, so with a table row for each elimination there would be 215 + 215*214 = 46,225 rows
    // of 219 columns, or 10,123,275 cells.
    SetOrder(215);
    w->RG1->SetItemIndex(0);
    w->BBCalcula->Click();
    EXPECT_EQ(Messages(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_FALSE(w->Run().Started());
    // A run that starts writes "0" into blank cells, so a cell still blank shows that the refusal
    // came first.
    EXPECT_EQ(A(1, 1), "");
}

TEST_F(SistemasTest, ReiniciaRestoresTheSameNumbersAlsoAfterOrderOne)
{
    SetOrder(1);
    // More digits than a double carries, so a restore through a shorter text or a narrower type
    // would break the equality below, given an Extended wider than a double.
    w->A->SetCells(1, 1, "0,1234567890123456789");
    w->B->SetCells(1, 1, "5,000");
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado."));
    w->BBOrigem->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Inicio"));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_TRUE(w->SEn->isEnabled());
    EXPECT_TRUE(w->A->HasOption(goEditing));
    Extended typed = 0, back = 0;
    // Both texts are parsed before comparing, because the restored cell is written from the saved
    // number and may be spelled differently, as "5,000" comes back as "5".
    ASSERT_TRUE(TryStrToFloat("0,1234567890123456789", typed));
    ASSERT_TRUE(TryStrToFloat(A(1, 1), back));
    EXPECT_EQ(back, typed);
    EXPECT_EQ(w->B->CellUtf8(1, 1), "5");
    EXPECT_EQ(w->X->CellUtf8(1, 1), "");
    EXPECT_TRUE(w->ListBox1->Text().isEmpty());
}

TEST_F(SistemasTest, SairStopsALongRunWithinAPumpAndASecondPressCloses)
{
    SetOrder(300);
    for (int i = 1; i <= 300; ++i) {
        // No coefficient is zero, so the eliminations have real work to do and the run lasts long
        // enough to be interrupted.
        for (int j = 1; j <= 300; ++j) w->A->SetCells(j, i, i == j ? "4" : (j == i + 1 ? "1" : "0,5"));
        w->B->SetCells(1, i, "1");
    }
    // Leaves out the LU and conditioning pages that the end of a run would otherwise compute, so
    // only the elimination is timed.
    w->CBQ->SetChecked(false);
    OutsideClick stopClick(w->BBSair, 200);
    w->OnStep = [&](int step) { stopClick.Progress(step); };
    w->BBCalcula->Click();
    ASSERT_TRUE(stopClick.Stop());
    // The work done after the click (its wait for the next pump included),
    // and with a margin for a loaded machine the time.
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    // The callback refers to the local stopClick, so it must not stay on the window after this
    // test.
    w->OnStep = nullptr;
    // The first press may only stop the run; had it closed the window, the lines below would use a
    // null pointer.
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->Run().Concluido());
    EXPECT_TRUE(w->Parado);
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    w->BBSair->Click();
    // The window is deleted later than the press, so pending events and deletions are carried out
    // before w is checked.
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
}

// The example of a system whose results are long numbers (A = [[1,2,3],
// [4,5,6],[7,8,10]], B = (6,15,25), "Pivotação Completa"), typed and computed
// as a user does: the result column widens to its longest number, and the
// narrow grid X reaches every part of it, so that the short numbers drawn at
// its right edge can be brought into view.
TEST_F(SistemasTest, TheResultsOfANarrowGridCanBeBroughtIntoView)
{
    const char* const a[] = {"1", "2", "3", "4", "5", "6", "7", "8", "10"};
    // k runs along the rows: k = 5 gives column 3, row 2, the cell of the "6".
    for (int k = 0; k < 9; ++k) gridtyping::TypeIntoCell(w->A, k % 3 + 1, k / 3 + 1, QString::fromLatin1(a[k]));
    const char* const b[] = {"6", "15", "25"};
    for (int i = 0; i < 3; ++i) gridtyping::TypeIntoCell(w->B, 1, i + 1, QString::fromLatin1(b[i]));
    QRadioButton* full = w->RG1->Button(3);
    QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, full->rect().center());
    ASSERT_EQ(w->RG1->ItemIndex(), 3);
    QTest::mouseClick(w->BBCalcula, Qt::LeftButton, Qt::NoModifier, w->BBCalcula->rect().center());
    gridtyping::Settle();
    ASSERT_EQ(w->LStatus->Caption(), U("Terminado."));
    // Each row of A adds up to its B value (1+2+3 = 6, 4+5+6 = 15, 7+8+10 = 25), so the solution
    // is 1, 1, 1 up to rounding.
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(Near(CellNumber(w->X, 1, r), 1, 1e-15L)) << r;
    const int room = w->X->viewport()->width();
    QScrollBar* bar = w->X->horizontalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    gridtyping::Settle();
    // right() is the last pixel inside the cell, and a view of width 100 shows pixels 0 to 99,
    // hence the strict comparison. If the bar's range ended too early, the right edge would stay
    // outside the view even at its maximum.
    EXPECT_LT(w->X->visualRect(w->X->model()->index(0, 0)).right(), room)
        << "column of " << w->X->ColWidths(1) << " pixels in a view of " << room;
}

TEST_F(SistemasTest, LuPageFactorsByTheChosenRule)
{
    SetOrder(2);
    // The zero pivot forces an exchange: P swaps the two rows, P * A is the identity, and so L is
    // the identity too.
    Fill(w->A, 1, 1, 2, {"0", "1", "1", "0"});
    w->BBLU->Click();
    EXPECT_EQ(w->mP->CellUtf8(1, 2), "1");
    EXPECT_EQ(w->mP->CellUtf8(2, 1), "1");
    EXPECT_EQ(w->mP->CellUtf8(1, 1), "0");
    EXPECT_EQ((std::vector<std::string>{w->mL->CellUtf8(1, 1), w->mL->CellUtf8(2, 1), w->mL->CellUtf8(1, 2),
                                        w->mL->CellUtf8(2, 2)}),
              (std::vector<std::string>{"1", "0", "0", "1"}));
    EXPECT_EQ(w->LMetodoLU->Caption(), U("Método de Gauss.  <FIM>."));
    // No run has begun, so the LU button reads the refilled grid. Partial pivoting brings the 3 to
    // the top: U starts with the row 3, 4 and the multiplier below the diagonal of L is 1/3.
    Fill(w->A, 1, 1, 2, {"1", "2", "3", "4"});
    w->RG1->SetItemIndex(2);
    w->BBLU->Click();
    EXPECT_EQ(w->mL->CellUtf8(1, 2), FormataNumero(1.0L / 3));
    EXPECT_EQ(w->mU->CellUtf8(1, 1), "3");
    EXPECT_EQ(w->mU->CellUtf8(2, 1), "4");
    EXPECT_EQ(w->mP->CellUtf8(1, 2), "1");
    EXPECT_EQ(w->LMetodoLU->Caption(), U("Método da Pivotação Parcial.  <FIM>."));
    // Singular: the failure, empty cells, "Método:".
    Fill(w->A, 1, 1, 2, {"1", "2", "1", "2"});
    w->BBLU->Click();
    EXPECT_EQ(Exceptions(), std::vector<QString>{U("Não foi possível fazer a decomposição LU do sistema.")});
    EXPECT_EQ(w->mU->CellUtf8(1, 1), "");
    EXPECT_EQ(w->LMetodoLU->Caption(), U("Método:"));
    EXPECT_TRUE(w->BBLU->isEnabled());
    EXPECT_FALSE(w->BBPare->isEnabled());
    // Once a run has begun, the saved A is used whatever the grid shows.
    dialogs->Clear();
    Fill(w->A, 1, 1, 2, {"5", "0", "0", "2"});
    Fill(w->B, 1, 1, 1, {"1", "1"});
    w->RG1->SetItemIndex(1);
    w->cBPasso->SetChecked(true);
    w->BBCalcula->Click();
    // Four nines make a singular matrix, so reading the grid would end in the failure above and
    // not in the 5 and 2 of the saved A.
    Fill(w->A, 1, 1, 2, {"9", "9", "9", "9"});
    w->BBLU->Click();
    EXPECT_EQ(w->mU->CellUtf8(1, 1), "5");
    EXPECT_EQ(w->mU->CellUtf8(2, 2), "2");
}

TEST_F(SistemasTest, ConditioningPageVerdicts)
{
    SetOrder(2);
    struct Case {
        std::vector<const char*> a;
        const char* conclusion;
    };
    // The determinants are -2, 0,0001, 0 and 0. The second matrix can be solved but its rows are
    // almost parallel, which gives the warning. The last has a row of zeros, whose length is 0,
    // and must still reach a verdict without an exception.
    for (const Case& c : {Case{{"1", "2", "3", "4"}, "Conclusão: Sistema não é mal condicionado. Sistema Ok."},
                          Case{{"1", "1", "1", "1,0001"},
                               "Conclusão: Cuidado - Sistema mal condicionado, tente o refinamento de soluções."},
                          Case{{"1", "2", "1", "2"}, "Conclusão: Sistema Impossível ou Indeterminado."},
                          Case{{"0", "0", "1", "2"}, "Conclusão: Sistema Impossível ou Indeterminado."}}) {
        Fill(w->A, 1, 1, 2, c.a);
        w->BBCondicionamento->Click();
        EXPECT_EQ(w->lConclusao->Caption(), U(c.conclusion));
    }
    // These captions belong to the last case of the loop.
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de A -> det(A):0"));
    EXPECT_EQ(w->LDetNA->Caption(), U("Determinante Normalizado de A -> det(Norm A):0"));
    EXPECT_TRUE(Exceptions().empty());
    Fill(w->A, 1, 1, 2, {"1", "2", "3", "4"});
    w->BBCondicionamento->Click();
    // The determinant divided by the lengths of the rows: -2 / (√5 * 5) = -0,178885438. Only the
    // leading digits are compared.
    EXPECT_TRUE(w->LDetNA->Caption().startsWith(U("Determinante Normalizado de A -> det(Norm A):-0,178885438")));
    // An order below 1 at a press: the refusal and nothing else.
    w->SEn->SetValue(0);
    w->BBCondicionamento->Click();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Ordem da Matriz deve ser maior que 01.")});
    EXPECT_TRUE(w->LDetNA->Caption().startsWith(U("Determinante Normalizado de A -> det(Norm A):-0,178885438")));
}

TEST_F(SistemasTest, RefinementPageIterations)
{
    SetOrder(2);
    Fill(w->A, 1, 1, 2, {"1", "2", "3", "4"});
    Fill(w->B, 1, 1, 1, {"5", "11"});
    w->BBRefinamento->Click();
    EXPECT_EQ(w->SEIter->Value(), 1);
    // x = 1, 2 solves the system exactly (1 + 2*2 = 5, 3 + 4*2 = 11), and row 3, order + 1, holds
    // the sum 3. Nothing remains to be refined, so the button goes off until the page is
    // restarted.
    EXPECT_EQ((std::vector<std::string>{w->SGX->CellUtf8(1, 1), w->SGX->CellUtf8(1, 2), w->SGX->CellUtf8(1, 3)}),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(w->SGD->CellUtf8(1, 3), "0");
    EXPECT_EQ(w->SGR->CellUtf8(1, 3), "0");
    EXPECT_FALSE(w->BBRefinamento->isEnabled());
    EXPECT_TRUE(w->BBReiniciaRef->isEnabled());
    w->BBReiniciaRefClick();
    EXPECT_EQ(w->SGX->ColCount(), 2);
    EXPECT_EQ(w->SGX->CellUtf8(1, 0), "Iteração:0");
    EXPECT_EQ(w->SGX->CellUtf8(1, 1), "");
    EXPECT_TRUE(w->BBRefinamento->isEnabled());
    // Singular: the failure at every press, one more empty column each time.
    Fill(w->A, 1, 1, 2, {"1", "2", "2", "4"});
    for (int press = 1; press <= 2; ++press) {
        w->BBRefinamento->Click();
        EXPECT_EQ(static_cast<int>(Exceptions().size()), press);
        // The first press reuses the column headed "Iteração:0", so the count is 2 after it and 3
        // after the second. Exceptions add up because the recorder is not cleared in between.
        EXPECT_EQ(w->SGX->ColCount(), press + 1);
        EXPECT_EQ(w->SGX->Cells(press, 0), U("Iteração:") + QString::number(press));
        EXPECT_EQ(w->SGX->CellUtf8(press, 1), "");
    }
    EXPECT_EQ(Exceptions().back(), U("Não foi possível fazer o refinamento do sistema."));
    // A new order starts again at iteration 1.
    SetOrder(3);
    Fill(w->A, 1, 1, 3, {"2", "0", "0", "0", "2", "0", "0", "0", "2"});
    Fill(w->B, 1, 1, 1, {"2", "4", "6"});
    w->BBRefinamento->Click();
    EXPECT_EQ(w->SEIter->Value(), 1);
    // A heading, three unknowns and the sum. With 2 on the diagonal, B = 2, 4, 6 gives x = 1, 2,
    // 3.
    EXPECT_EQ(w->SGX->RowCount(), 5);
    EXPECT_EQ(w->SGX->CellUtf8(1, 3), "3");
}

TEST_F(SistemasTest, PareStopsTheLuAtItsPumpAndTheConditioningSaysSo)
{
    // The order must exceed 1024 for the factorization to reach its second pump.
    const int n = 1100;
    SetOrder(n);
    for (int i = 1; i <= n; ++i) w->A->SetCells(i, i, "2");
    int pumps = 0;
    // The false clock advances by 1000 at each reading, so no pump is skipped for coming too soon,
    // whatever the speed of the machine. The variable pumps counts readings of the clock, not
    // pumps.
    Application::SetPumpClock([&] {
        // Every pump may run: the first reads the clock once (step 0), the
        // second twice (step 1024), and the click comes in at the second.
        if (++pumps == 2) QTimer::singleShot(0, w->BBPare, [this] { w->BBPare->Click(); });
        return static_cast<int64_t>(pumps) * 1000;
    });
    w->BBLU->Click();
    // The clock is shared by the whole application and its lambda refers to the local pumps, so it
    // is removed before anything else can read it.
    Application::SetPumpClock(nullptr);
    // One reading at the first pump and two at the second: the factorization stopped there and did
    // not go on to a third.
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(w->LMetodoLU->Caption(), U("Método:"));
    // A stopped factorization leaves no partial numbers, only the headings of the new order.
    EXPECT_EQ(w->mU->CellUtf8(1, 1), "");
    EXPECT_EQ(w->mU->CellUtf8(0, 1), "Linha:1");
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(w->BBLU->isEnabled());
    pumps = 0;
    Application::SetPumpClock([&] {
        if (++pumps == 1) QTimer::singleShot(0, w->BBPareCond, [this] { w->BBPareCond->Click(); });
        return static_cast<int64_t>(pumps) * 1000;
    });
    w->BBCondicionamento->Click();
    Application::SetPumpClock(nullptr);
    EXPECT_EQ(w->lConclusao->Caption(), U("Conclusão: Cálculo Interrompido no meio."));
    // The caption is back to its bare label, since no determinant was reached.
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de A -> det(A):"));
}
