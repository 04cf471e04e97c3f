// The inverse window and the iterative-methods window from the menu: worked
// runs, refusals, the order field during a run, restarting, stopping a long
// run and the iteration table's cap.
#include "../GridTyping.h"
#include "../OutsideClick.h"
#include "LinearWindowFixture.h"
#include "methods/linear/UInversa.h"
#include "methods/linear/UIterativo.h"
#include "numeric/NumberFormat.h"
#include "platform/NumberText.h"

using namespace lineartest;

// These tests cover Jordan inversion and the iterative solvers, two windows whose runs can advance
// click by click. With cBPasso ticked a click does one step; without it a click runs on until the
// end, a press on Sair or an error. The run's state lives in the window between clicks, so the
// order field is locked once a run has begun, and the restart handlers bring back the starting
// grids. Most tests write fields and cells directly and call the exit handlers themselves, while
// two type as a user would.
class InversaTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<TfrmInversa>(kInversa);
        ASSERT_NE(w, nullptr);
    }
    // The exit handler lays out both grids for n and must run before the cells are filled.
    void SetOrder(int n)
    {
        w->SpinEdit1->SetValue(n);
        w->SpinEdit1Exit();
    }
    QStringList Memo() const { return w->Memo1->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QPointer<TfrmInversa> w;
};

TEST_F(InversaTest, TwoByTwoStepByStep)
{
    // A1 starts as the identity; the row operations done on A are repeated on it until it holds
    // the inverse.
    EXPECT_EQ(w->A1->CellUtf8(2, 2), "1");
    SetOrder(2);
    Fill(w->A, 1, 1, 2, {"2", "1", "4", "3"});
    w->cBPasso->SetChecked(true);
    w->Btn1->Click();
    // The multiplier 4/2 clears the 4 under the pivot: row 2 becomes (0, 1) in A and (-2, 1) in
    // A1. A is now triangular with diagonal 2 and 1, which gives the determinant 2.
    EXPECT_EQ(Memo(), QStringList{U("1) L2 = L1 * (-1) * (4/2) + L2")});
    EXPECT_EQ(w->LDet->Caption(), U("Valor do Determinante de A = 2"));
    EXPECT_FALSE(w->SpinEdit1->isEnabled());  // between the clicks of a run
    EXPECT_TRUE(w->Btn1->isEnabled());
    for (int k = 0; k < 3; ++k) w->Btn1->Click();
    // Four clicks in all but three log lines, so one of the clicks writes none.
    EXPECT_EQ(Memo().size(), 3);
    EXPECT_EQ(Memo().back(), U("3) L1 = L1 / (2)"));
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado."));
    EXPECT_EQ(w->Label3->Caption(), U("Matriz Inversa de A:"));
    EXPECT_EQ((std::vector<std::string>{w->A1->CellUtf8(1, 1), w->A1->CellUtf8(2, 1), w->A1->CellUtf8(1, 2),
                                        w->A1->CellUtf8(2, 2)}),
              (std::vector<std::string>{"1,5", "-0,5", "-2", "1"}));
    // A itself is reduced to the identity in place, so the matrix typed in is no longer in the
    // grid.
    EXPECT_EQ(w->A->CellUtf8(1, 1), "1");
    EXPECT_FALSE(w->Btn1->isEnabled());
    EXPECT_FALSE(w->SpinEdit1->isEnabled());
    EXPECT_TRUE(dialogs->Records.empty());
}

// A zero pivot: the rows of A (as typed) and of the extension are
// exchanged; the next step ends with the inverse, which is A itself.
TEST_F(InversaTest, AnExchangeMovesTheRowsOfBothGrids)
{
    using namespace gridtyping;
    TypeIntoField(w->SpinEdit1, QStringLiteral("2"));
    // Pairs are column, row, so the typed matrix is 0 1 over 1,0 0. The odd spelling 1,0 shows
    // below that an exchange moves the text itself, not a reformatted number.
    const std::pair<int, int> cells[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    const char* const typed[] = {"0", "1", "1,0", "0"};
    for (int k = 0; k < 4; ++k) TypeIntoCell(w->A, cells[k].first, cells[k].second, QString::fromUtf8(typed[k]));
    w->cBPasso->SetChecked(true);
    w->Btn1->Click();
    EXPECT_EQ(Memo(), QStringList{U("1) Troca L1 por  L2")});
    auto cellsOf = [](TStringGrid* g) {
        return std::vector<std::string>{g->CellUtf8(1, 1), g->CellUtf8(2, 1), g->CellUtf8(1, 2), g->CellUtf8(2, 2)};
    };
    EXPECT_EQ(cellsOf(w->A), (std::vector<std::string>{"1,0", "0", "0", "1"}));
    EXPECT_EQ(cellsOf(w->A1), (std::vector<std::string>{"0", "1", "1", "0"}));
    w->Btn1->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado."));
    // After the exchange the diagonal is 1 and 1, and the single exchange turns the sign.
    EXPECT_EQ(w->LDet->Caption(), U("Valor do Determinante de A = -1"));
    EXPECT_EQ(cellsOf(w->A1), (std::vector<std::string>{"0", "1", "1", "0"}));
}

TEST_F(InversaTest, SingularMatricesAndOrderOne)
{
    SetOrder(2);
    Fill(w->A, 1, 1, 2, {"1", "2", "2", "4"});
    w->Btn1->Click();
    // Row 2 is twice row 1, so elimination leaves a zero row. The run ends here and the extension
    // is emptied rather than left half reduced.
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado. Sem Inversa."));
    EXPECT_EQ(w->LDet->Caption(), U("Valor do Determinante de A = 0"));
    EXPECT_EQ(w->A1->CellUtf8(1, 1), "");
    w->ReiniciaClick();
    // Restarting brings back the matrix as it was before the run and puts the identity in A1
    // again.
    EXPECT_EQ(w->A->CellUtf8(2, 2), "4");
    EXPECT_EQ(w->A1->CellUtf8(1, 1), "1");
    SetOrder(1);
    w->A->SetCells(1, 1, "0");
    w->Btn1->Click();
    // Order 1 has its own closing text and writes no step to the memo.
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado. Não Existe Matriz Inversa."));
    EXPECT_EQ(w->LDet->Caption(), U("Valor do Determinante de A = 0"));
    EXPECT_EQ(w->A1->CellUtf8(1, 1), "");
    EXPECT_TRUE(w->Memo1->Text().isEmpty());
    // "&Reinicia" acts after a run of order 1.
    w->ReiniciaClick();
    EXPECT_TRUE(w->Btn1->isEnabled());
    EXPECT_TRUE(w->SpinEdit1->isEnabled());
    w->A->SetCells(1, 1, "5,000");
    w->Btn1->Click();
    EXPECT_EQ(w->A1->CellUtf8(1, 1), "0,2");
    w->ReiniciaClick();
    // The restored cell shows the number, 5, not the typed text 5,000.
    EXPECT_EQ(w->A->CellUtf8(1, 1), "5");
    w->SpinEdit1->SetValue(0);
    w->SpinEdit1Exit();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Ordem da Matriz deve ser maior que 01.")});
}

TEST_F(InversaTest, SairStopsALongRunAndASecondPressCloses)
{
    SetOrder(300);
    for (int i = 1; i <= 300; ++i)
        for (int j = 1; j <= 300; ++j) w->A->SetCells(j, i, i == j ? "10" : "1");
    OutsideClick stopClick(w->Sair, 300);
    w->OnStep = [&](int step) { stopClick.Progress(step); };
    w->Btn1->Click();
    ASSERT_TRUE(stopClick.Stop());
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    w->OnStep = nullptr;
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->Run().Concluido());
    // A stopped run is not a finished one: Btn1 stays enabled. Sair, pressed again with nothing
    // running, closes the window.
    EXPECT_TRUE(w->Btn1->isEnabled());
    w->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
}

class IterativoTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<TfrmIterativo>(kIterativo);
        ASSERT_NE(w, nullptr);
    }
    // The order is taken from the length of b; a holds the coefficients row after row.
    void SetSystem(std::vector<const char*> a, std::vector<const char*> b)
    {
        w->SpinEdit1->SetValue(static_cast<Extended>(b.size()));
        w->SpinEdit1Exit();
        Fill(w->A, 1, 1, static_cast<int>(b.size()), a);
        Fill(w->B, 1, 1, 1, b);
    }
    // Column 1 of the table holds the initial X and column k+1 iteration k. The rows are the
    // title, the unknowns and last the figure for the stopping criterion.
    std::string It(int c, int r) const { return w->It->CellUtf8(c, r); }
    QPointer<TfrmIterativo> w;
};

TEST_F(IterativoTest, JacobiRunsToTheCriterion)
{
    SetSystem({"4", "1", "1", "3"}, {"1", "2"});
    w->cBPasso->SetChecked(true);
    w->Passo->Click();
    EXPECT_EQ(w->It->ColCount(), 3);
    EXPECT_EQ(It(2, 0), " 1 - ");
    // From X = (0, 0) Jacobi gives 1/4 and 2/3. The last row shows 0,667, equal to the larger of
    // the two changes.
    EXPECT_EQ(It(2, 1), "0,25");
    EXPECT_EQ(It(2, 2), "0,666666666666666667");
    EXPECT_EQ(It(2, 3), "0,666666666666666667");
    EXPECT_EQ(It(1, 1), "0");
    EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Iteração=1"));
    EXPECT_FALSE(w->SpinEdit1->isEnabled());
    EXPECT_TRUE(w->Reiniciar->isEnabled());
    w->Passo->Click();
    EXPECT_EQ(w->It->ColCount(), 4);  // one column per click in step mode
    // Leaving step mode in the middle of a run lets the next click carry on from iteration 2 to
    // the end.
    w->cBPasso->SetChecked(false);
    w->Passo->Click();
    EXPECT_TRUE(w->Run().Concluido());
    const int k = w->Run().Iteracao();
    EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Iteração=") + QString::number(k) + U(" <<FIM.>> "));
    EXPECT_FALSE(w->Passo->isEnabled());
    // The exact solution is 1/11 and 7/11. Only the leading digits are compared, since the run
    // stops at its criterion and not at the exact value.
    EXPECT_TRUE(It(k + 1, 1).starts_with("0,0909"));
    EXPECT_TRUE(It(k + 1, 2).starts_with("0,6363"));
    w->ReiniciarClick();
    EXPECT_EQ(w->It->ColCount(), 2);
    EXPECT_TRUE(w->Passo->isEnabled());
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(IterativoTest, GaussSeidelLeavesTheFirstInitialValueEmpty)
{
    // The method is chosen before the system is laid out. Gauss-Seidel computes the first unknown
    // from the others, so its initial value is never needed.
    w->RG1->SetItemIndex(1);
    SetSystem({"4", "1", "1", "3"}, {"1", "2"});
    EXPECT_EQ(w->X->CellUtf8(1, 1), "");
    EXPECT_EQ(w->X->CellUtf8(1, 2), "0");
    w->cBPasso->SetChecked(true);
    w->Passo->Click();
    EXPECT_EQ(It(1, 1), "");
    // The new first value, 0,25, is used at once: (2 - 0,25)/3. Jacobi would still use the old 0
    // and give 2/3.
    EXPECT_EQ(It(2, 2), FormataNumero(1.75L / 3));
}

TEST_F(IterativoTest, RefusalsAndTheRelaxationFactor)
{
    SetSystem({"1", "2", "3", "4"}, {"1", "1"});
    w->Passo->Click();
    // In row 1 the diagonal 1 is smaller than the 2 beside it, and Jacobi's error would grow by
    // 6/4 every two iterations. The system is turned away before the first iteration.
    EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Teste de Convergencia Falhou. Troque as Linhas."));
    EXPECT_EQ(w->Run().Iteracao(), 0);
    EXPECT_TRUE(w->Passo->isEnabled());
    // The factor must lie strictly between 0 and 2, so the end values are replaced by the nearest
    // ones allowed.
    for (auto [typed, kept] : {std::pair<Extended, Extended>{0, 1E-10L}, {2, 1.9999999999L}}) {
        w->Constante->SetValue(typed);
        w->ConstanteExit();
        EXPECT_EQ(w->Constante->Value(), kept);
    }
    w->SpinEdit1->SetValue(0);
    w->SpinEdit1Exit();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Ordem do Sistema deve ser maior que 01.")});
}

TEST_F(IterativoTest, ARunThatNeverConvergesStopsOnSairAndAtTheCap)
{
    // The two equations contradict each other. From (0, 0) the iterates go (1, 2), (-1, 1), (0,
    // 3), (-2, 2), moving by (-1, 1) every second step, so the criterion is never met and the
    // values grow too slowly to overflow here.
    SetSystem({"1", "1", "1", "1"}, {"1", "2"});
    OutsideClick stopClick(w->Sair, 2000);
    w->OnStep = [&](int k) { stopClick.Progress(k); };
    w->Passo->Click();
    ASSERT_TRUE(stopClick.Stop());
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    w->OnStep = nullptr;
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->Run().Concluido());
    // Restarting drops the columns of the stopped run, so the cap below is counted from two
    // columns.
    w->ReiniciarClick();
    EXPECT_EQ(w->It->ColCount(), 2);
    // A small cap: 4 rows, only 10 columns fit in 40 cells and no more.
    w->MaxTableCells = 40;
    w->Passo->Click();
    EXPECT_EQ(Exceptions(), std::vector<QString>{U("A tabela de iterações chegou ao limite de 10.000.000 de células. "
                                              "Dê um clique em Reiniciar para começar de novo.")});
    // The table stays as it was at the cap: labels, initial X and eight iterations. The message
    // names the full limit although the test lowered it.
    EXPECT_EQ(w->It->ColCount(), 10);
    w->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
}

// A system typed as a user types it whose Jacobi iterations overflow in their
// second component: each click counts its iteration, shows its status and
// its column with the first component, enables "&Reiniciar", reports the
// overflow, and the next click goes on with the next iteration from the
// last complete iterate (here the initial X).
TEST_F(IterativoTest, AnOverflowCountsItsIterationAndTheNextClickGoesOn)
{
    using namespace gridtyping;
    TypeIntoField(w->SpinEdit1, QStringLiteral("2"));
    TypeIntoCell(w->A, 1, 1, QStringLiteral("1"));  // leaving the order lays the grids out for 2
    // Checked before going on, because the next cell typed is in column 2, which exists only after
    // the new layout.
    ASSERT_EQ(w->A->ColCount(), 3);
    TypeIntoCell(w->A, 2, 1, QStringLiteral("0"));
    TypeIntoCell(w->A, 1, 2, QStringLiteral("0"));
    // The second component is 1E10/1E-4930 = 1E4940, beyond the largest Extended of about 1E4932,
    // while the first is simply 1/1.
    TypeIntoCell(w->A, 2, 2, QStringLiteral("1E-4930"));
    TypeIntoCell(w->B, 1, 1, QStringLiteral("1"));
    TypeIntoCell(w->B, 1, 2, QStringLiteral("1E10"));
    EXPECT_EQ(w->A->CellUtf8(2, 2), "1E-4930");
    ASSERT_TRUE(Messages().empty());
    ASSERT_EQ(w->Run().Iteracao(), 0);
    for (int k = 1; k <= 2; ++k) {
        // Step mode is off, yet each click performs just one iteration, because the overflow ends
        // the run there.
        QTest::mouseClick(w->Passo, Qt::LeftButton, {}, w->Passo->rect().center());
        QCoreApplication::processEvents();
        ASSERT_EQ(Exceptions().size(), size_t(k));
        EXPECT_EQ(Exceptions().back(), U("Erro de OverFlow, número muito grande."));
        EXPECT_EQ(w->Run().Iteracao(), k);
        EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Iteração=") + QString::number(k));
        ASSERT_EQ(w->It->ColCount(), k + 2);
        EXPECT_EQ(It(k + 1, 0), " " + std::to_string(k) + " - ");
        EXPECT_EQ(It(k + 1, 1), "1");
        // The component that overflowed has no value, so its cell stays empty and the criterion
        // row shows a dash.
        EXPECT_EQ(It(k + 1, 2), "");
        EXPECT_EQ(It(k + 1, 3), "-");
        EXPECT_TRUE(w->Reiniciar->isEnabled());
        EXPECT_TRUE(w->Passo->isEnabled());
        EXPECT_FALSE(w->Run().Concluido());
        // The half-finished iterate is not taken over, so the next iteration starts from zeros
        // again and overflows in the same place.
        EXPECT_EQ(w->Run().XAntigo(1), 0);
    }
    EXPECT_EQ(It(1, 1), "0");
    EXPECT_EQ(It(1, 2), "0");
    QTest::mouseClick(w->Reiniciar, Qt::LeftButton, {}, w->Reiniciar->rect().center());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Run().Iteracao(), 0);
    EXPECT_EQ(w->It->ColCount(), 2);
    EXPECT_EQ(w->LStatus->Caption(), U("Etapa: Inicio"));
}
