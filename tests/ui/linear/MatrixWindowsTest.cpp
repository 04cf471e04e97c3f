// The real matrix-operations window with its scratch sheet and the real
// characteristic-polynomial window, from the menu.
#include "../OutsideClick.h"
#include "LinearWindowFixture.h"
#include "methods/linear/UCarMatriz.h"
#include "methods/linear/UOperMatriz.h"
#include "shell/Workspace.h"

using namespace lineartest;

// These tests cover the real matrix-operations window, its scratch sheet and the real
// characteristic-polynomial window. An operation is tested by setting the sizes, filling A and B,
// choosing an option and clicking Btn1, after which the result grid, the determinant captions and
// the recorded dialogs are compared. Real grids have one title row and one label column, so data
// begins at cell (1, 1). The same window often serves several operations in a row, which also
// shows that a refusal or an overflow leaves it usable.
class OperMatrizTest : public MatrixOpsTest<TfrmOperMatriz, lineartest::kOperMatriz> {
protected:
    // Flattens the result row after row without its titles, so its length depends on the current
    // size of c.
    std::vector<std::string> C() const
    {
        std::vector<std::string> r;
        for (int i = 1; i < w->c->RowCount(); ++i)
            for (int j = 1; j < w->c->ColCount(); ++j) r.push_back(w->c->CellUtf8(j, i));
        return r;
    }
};

TEST_F(OperMatrizTest, ProductsEnablingAndDeterminants)
{
    SetSizes(2, 3, 3, 2);
    Fill(w->A, 1, 1, 3, {"1", "2", "3", "4", "5", "6"});
    Fill(w->B, 1, 1, 2, {"1", "0", "0", "1", "1", "1"});
    Choose(O14);
    w->Btn1->Click();
    // Row 1 of A times B gives 1+3 = 4 and 2+3 = 5, row 2 gives 4+6 = 10 and 5+6 = 11; the
    // determinant is 4*11 - 5*10 = -6.
    EXPECT_EQ(C(), (std::vector<std::string>{"4", "5", "10", "11"}));
    EXPECT_EQ(w->lDetC->Caption(), U("Determinante de (C):-6"));
    // A is 2 x 3 and has no determinant, so the caption ends at the colon.
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de (A):"));
    // Operations whose shape conditions a 2 x 3 and a 3 x 2 matrix do not meet cannot be chosen.
    for (Op op : {O11, O12, O13, O18, O23, O25, O27}) EXPECT_FALSE(w->Opt[op]->isEnabled()) << op;
    Choose(O15);
    w->Btn1->Click();
    // The product in the other order, B*A, is 3 x 3, so the grid is laid out again with its
    // titles.
    EXPECT_EQ(w->c->RowCount(), 4);
    EXPECT_EQ(w->c->ColCount(), 4);
    EXPECT_EQ(w->c->CellUtf8(0, 3), "Linha:3");
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(OperMatrizTest, PowersInversesAndDivision)
{
    SetSizes(2, 2, 2, 3);
    Fill(w->A, 1, 1, 2, {"2", "0", "0", "4"});
    Fill(w->B, 1, 1, 3, {"2", "4", "6", "4", "8", "12"});
    Choose(O27);
    w->Btn1->Click();
    // Division here is the inverse of A times B: row 1 of B is halved and row 2 divided by 4,
    // which makes both 1, 2, 3. B need not be square.
    EXPECT_EQ(C(), (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
    Choose(O23);
    w->n->SetValue(0);
    w->Btn1->Click();
    // Exponent 0 gives the identity; a negative exponent goes through the inverse, so -1 gives 1/2
    // and 1/4 on the diagonal.
    EXPECT_EQ(C(), (std::vector<std::string>{"1", "0", "0", "1"}));
    w->n->SetValue(-1);
    w->Btn1->Click();
    EXPECT_EQ(C(), (std::vector<std::string>{"0,5", "0", "0", "0,25"}));
    w->n->SetValue(3);
    w->Btn1->Click();
    EXPECT_EQ(C(), (std::vector<std::string>{"8", "0", "0", "64"}));
    // A zero row: no inverse, c empty, A's determinant 0, C's bare.
    Fill(w->A, 1, 1, 2, {"1", "2", "0", ""});
    Choose(O25);
    w->Btn1->Click();
    EXPECT_EQ(Exceptions(), std::vector<QString>{U("Não existe a matriz inversa de (A).")});
    EXPECT_EQ(w->A->CellUtf8(2, 2), "0");
    // The cubes from the run before must be gone, so that a refused inverse is not shown beside an
    // old result.
    EXPECT_EQ(C(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de (A):0"));
    EXPECT_EQ(w->lDetC->Caption(), U("Determinante de (C):"));
    // An overflowing power, and the window usable again.
    dialogs->Clear();
    // 1E300 fits an Extended, but its hundredth power, 1E30000, does not.
    Fill(w->A, 1, 1, 2, {"1E300", "0", "0", "1"});
    Choose(O23);
    w->n->SetValue(100);
    w->Btn1->Click();
    EXPECT_EQ(Exceptions(), std::vector<QString>{U("Erro de OverFlow, número muito grande.")});
    // The error must not leave the window locked: the button, the size field, cell editing and the
    // normal cursor all have to be back.
    EXPECT_TRUE(w->Btn1->isEnabled());
    EXPECT_TRUE(w->La->isEnabled());
    EXPECT_TRUE(w->A->HasOption(goEditing));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OperMatrizTest, RefusalsOfTheDimensionsAndTheOperation)
{
    w->Btn1->Click();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Escolha uma operação a ser executada na matriz A e B.")});
    dialogs->Clear();
    w->La->SetValue(0);
    w->LaExit(w->La);
    EXPECT_EQ(Messages(), std::vector<QString>{U("Valor deve ser maior que 1.(um)")});
    // An operation the new dimensions no longer allow is dropped.
    dialogs->Clear();
    SetSizes(2, 2, 2, 2);
    Choose(O11);
    // A would be 3 x 2 against a 2 x 2 B. The field is changed without its exit handler, so the
    // click has to check the choice again.
    w->La->SetValue(3);
    w->Btn1->Click();
    EXPECT_FALSE(w->Opt[O11]->Checked());
    EXPECT_EQ(Messages(), std::vector<QString>{U("Escolha uma operação a ser executada na matriz A e B.")});
    dialogs->Clear();
    // 4000 x 4000 is 16.000.000 cells, above the limit, so the grid keeps its two rows and the
    // title row.
    SetSizes(4000, 4000, 2, 2);
    EXPECT_EQ(Messages(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(w->A->RowCount(), 3);
}

TEST_F(OperMatrizTest, SairStopsALongPower)
{
    SetSizes(50, 50, 2, 2);
    // The identity never grows under multiplication, so with this exponent the run is long and
    // cannot end in an overflow.
    for (int i = 1; i <= 50; ++i)
        for (int j = 1; j <= 50; ++j) w->A->SetCells(j, i, i == j ? "1" : "0");
    Choose(O23);
    w->n->SetValue(100000000);
    // The hook is set before the click, because the click does not return while the power is being
    // computed.
    OutsideClick stopClick(w->Sair, 200);
    w->OnStep = [&](int pumps) { stopClick.Progress(pumps); };
    w->Btn1->Click();
    ASSERT_TRUE(stopClick.Stop());
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    w->OnStep = nullptr;
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->c->CellUtf8(1, 1), "");
    EXPECT_EQ(w->lDetC->Caption(), U("Determinante de (C):"));
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(OperMatrizTest, ScratchSheetCopiesAandBandC)
{
    Fill(w->A, 1, 1, 2, {"1", "2", "3", "4"});
    Fill(w->B, 1, 1, 2, {"5", "6", "7", "8"});
    w->d->SetCurrent(1, 1);
    w->BBCopiaClick();
    EXPECT_EQ(w->d->CellUtf8(1, 1), "Matriz A:");
    EXPECT_EQ(w->d->CellUtf8(2, 2), "1");
    EXPECT_EQ(w->d->CellUtf8(3, 3), "4");
    EXPECT_EQ(w->d->CellUtf8(1, 4), "");
    // A fills rows 1 to 3, its title and two data rows; row 4 stays empty, so B starts on row 5
    // and C on row 9.
    EXPECT_EQ(w->d->CellUtf8(1, 5), "Matriz B:");
    EXPECT_EQ(w->d->CellUtf8(3, 7), "8");
    EXPECT_EQ(w->d->CellUtf8(1, 9), "Matriz C:");
    EXPECT_EQ(w->d->RowCount(), 71);
    EXPECT_EQ(w->Ld->Value(), 70);
    // From a sheet of 1 x 1 the copy grows it and shows its size.
    w->Ld->SetValue(1);
    w->Cd->SetValue(1);
    // Clearing applies the 1 x 1 size, so the copy that follows has to enlarge the sheet and write
    // the new size back to Ld and Cd.
    w->BBLimpaClick();
    EXPECT_EQ(w->d->RowCount(), 2);
    w->d->SetCurrent(1, 1);
    w->BBCopiaClick();
    EXPECT_EQ(w->Ld->Value(), 17);
    EXPECT_EQ(w->Cd->Value(), 7);
    EXPECT_EQ(w->d->CellUtf8(7, 15), "");
    EXPECT_EQ(w->d->CellUtf8(0, 17), "Linha:17");
}

TEST_F(OperMatrizTest, AWorkspaceKeepsTheSheetAndTheOperation)
{
    Fill(w->A, 1, 1, 2, {"1", "2", "3", "4"});
    w->d->SetCurrent(1, 1);
    w->BBCopiaClick();
    // A note outside the copied blocks shows that the sheet is saved cell by cell and not rebuilt
    // from A and B.
    w->d->SetCells(5, 20, "nota");
    Choose(O21);
    const std::string bytes = WorkspaceBytes(*mainWindow);
    // Closing the window before the bytes are opened means that what is found afterwards comes
    // from the file alone.
    mainWindow->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    DeletePending();
    OpenWorkspaceBytes(*mainWindow, bytes);
    QCoreApplication::processEvents();
    QList<QMdiSubWindow*> f = ChildWindows();
    ASSERT_EQ(f.size(), 1);
    auto* r = qobject_cast<TfrmOperMatriz*>(f.last()->widget());
    ASSERT_NE(r, nullptr);
    // The saved choice comes back alone: the first option must not be ticked beside it.
    EXPECT_TRUE(r->Opt[O21]->Checked());
    EXPECT_FALSE(r->Opt[O11]->Checked());
    EXPECT_EQ(r->d->CellUtf8(1, 1), "Matriz A:");
    EXPECT_EQ(r->d->CellUtf8(3, 3), "4");
    EXPECT_EQ(r->d->CellUtf8(5, 20), "nota");
    EXPECT_EQ(r->A->CellUtf8(2, 2), "4");
}

class CarMatrizTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<TfrmCarMatriz>(kCarMatriz);
        ASSERT_NE(w, nullptr);
    }
    // AEnter lays out the grid for the new order, so it has to run before the cells are written.
    void SetOrder(int n)
    {
        w->SpinEdit1->SetValue(n);
        w->AEnter();
    }
    QStringList Memo() const { return w->Memo1->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QPointer<TfrmCarMatriz> w;
};

TEST_F(CarMatrizTest, PolynomialsAndTheirLines)
{
    // Column k+1 of y holds the coefficient of X^k, so the constant term comes first.
    EXPECT_EQ(w->y->CellUtf8(1, 0), "Indep.-> C(0)= ");
    EXPECT_EQ(w->y->CellUtf8(3, 0), "X^2 -> C(2)=  ");
    SetOrder(2);
    Fill(w->A, 1, 1, 2, {"1", "2", "3", "4"});
    w->Btn1->Click();
    // For det(A - X*I) the constant is 1*4 - 2*3 = -2, the X term minus the trace, -5, and the
    // leading term 1.
    EXPECT_EQ((std::vector<std::string>{w->y->CellUtf8(1, 1), w->y->CellUtf8(2, 1), w->y->CellUtf8(3, 1)}),
              (std::vector<std::string>{"-2", "-5", "1"}));
    EXPECT_EQ(w->Lstatus->Caption(), U("Terminado."));
    SetOrder(1);
    w->A->SetCells(1, 1, "");
    w->Btn1->Click();
    EXPECT_EQ(w->A->CellUtf8(1, 1), "0");
    // Each run adds a line to the memo. A zero constant is left out, a coefficient 1 is not
    // written, but -1 is written in full.
    EXPECT_EQ(Memo(), (QStringList{U("O polinômio característico é : -2  -5*X  +X^2"),
                                   U("O polinômio característico é : -1*X")}));
    // Order 0: C(0) = 1; a negative order: refused, nothing computed.
    w->SpinEdit1->SetValue(0);
    w->Btn1->Click();
    // The determinant of an empty matrix is 1, so order 0 is a valid case with only a constant
    // term.
    EXPECT_EQ(Memo().back(), U("O polinômio característico é : 1"));
    w->SpinEdit1->SetValue(-2);
    w->Btn1->Click();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Valor deve ser maior que 1.(um)")});
    // The refused order adds no line, so the three earlier polynomials are the whole memo.
    EXPECT_EQ(Memo().size(), 3);
}

TEST_F(CarMatrizTest, AStoppedCalculationWritesNothing)
{
    // Order 120 with no zero entries keeps the calculation busy long enough for the press on Sair
    // to land inside it.
    const int n = 120;
    SetOrder(n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) w->A->SetCells(j, i, i == j ? "1" : "0,001");
    OutsideClick stopClick(w->Sair, 50);
    w->OnStep = [&](int pumps) { stopClick.Progress(pumps); };
    w->Btn1->Click();
    ASSERT_TRUE(stopClick.Stop());
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    w->OnStep = nullptr;
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->Lstatus->Caption(), U("Cálculo Interrompido no meio."));
    // The coefficients and the memo line appear only when a run completes, so a stopped one leaves
    // both empty.
    EXPECT_EQ(w->y->CellUtf8(1, 1), "");
    EXPECT_TRUE(Memo().isEmpty());
}
