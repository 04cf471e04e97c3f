// The complex matrix-operations window with its scratch sheet and the
// complex characteristic-polynomial window, from the menu.
#include "../OutsideClick.h"
#include "LinearWindowFixture.h"
#include "methods/linear/UCarMatrizCompl.h"
#include "methods/linear/UOperMatrizCompl.h"
#include "shell/Workspace.h"
#include "platform/NumberText.h"
#include <QImage>
#include <cmath>
#include <QPainter>

using namespace lineartest;

// These tests exercise the two windows for complex matrices, where each complex entry takes two
// neighbouring grid columns, real part then imaginary part, below two title rows. The operations
// tests inherit opening, sizing and choosing from MatrixOpsTest, then fill A and B, click Btn1 and
// compare the result grid, the determinant captions and the recorded dialogs. The scratch sheet is
// tested through its copy and clear handlers and through a saved workspace. The
// characteristic-polynomial tests further down have their own fixture but use the same cell
// layout.
class OperMatrizComplTest : public MatrixOpsTest<TfrmOperMatrizCompl, lineartest::kOperMatrizCompl> {
protected:
    // Matrix A (or B) row after row as "re", "im" pairs.
    void SetMatrix(TStringGrid* g, int cols, std::vector<const char*> parts) { Fill(g, 1, 2, 2 * cols, parts); }
    // Starts below the two title rows and right of the label column, so real and imaginary parts
    // alternate: a 2 x 2 result gives eight texts.
    std::vector<std::string> C() const
    {
        std::vector<std::string> r;
        for (int i = 2; i < w->c->RowCount(); ++i)
            for (int j = 1; j < w->c->ColCount(); ++j) r.push_back(w->c->CellUtf8(j, i));
        return r;
    }
};

TEST_F(OperMatrizComplTest, LayoutPaintingAndTheNoOperationMessage)
{
    EXPECT_EQ(w->A->RowCount(), 4);
    // One label column and two columns for each of A's two: entry column k sits in grid columns
    // 2k-1 and 2k.
    EXPECT_EQ(w->A->ColCount(), 5);
    EXPECT_EQ(w->A->CellUtf8(0, 1), "Parte:");
    EXPECT_EQ(w->A->CellUtf8(2, 0), "Coluna:1");
    EXPECT_EQ(w->A->CellUtf8(2, 1), "Imag.:");
    EXPECT_EQ(w->c->RowCount(), 7);
    EXPECT_EQ(w->c->CellUtf8(6, 0), "Coluna:3");
    // The sheet opens at 70 x 70 complex entries: 70+2 rows and 2*70+1 columns.
    EXPECT_EQ(w->d->RowCount(), 72);
    EXPECT_EQ(w->d->ColCount(), 141);
    w->Btn1->Click();
    EXPECT_EQ(Messages(), std::vector<QString>{U("Escolha uma operação a ser executada na matriz A e B.")});
    // The imaginary-part column 2 is money green, the real part not.
    QImage img(40, 20, QImage::Format_RGB32);
    // The draw handler is called directly on an image. Each pass starts from black, so a green
    // pixel can only come from the handler.
    for (int col : {1, 2}) {
        img.fill(Qt::black);
        QPainter p(&img);
        w->ADrawCell(w->A, col, 2, QRect(0, 0, 40, 20), 0, &p);
        // The painter must be finished with the image before its pixels are read.
        p.end();
        EXPECT_EQ(QColor(img.pixel(2, 10)) == QColor(192, 220, 192), col == 2) << col;
    }
    // An operation the new dimensions no longer allow.
    dialogs->Clear();
    Choose(O14);
    // A becomes 2 x 3 while B keeps 2 rows, so the product A*B is no longer defined. No exit
    // handler runs here, so the click itself has to notice the new size.
    w->Ca->SetValue(3);
    w->Btn1->Click();
    EXPECT_FALSE(w->Opt[O14]->Checked());
    EXPECT_EQ(Messages(), std::vector<QString>{U("Escolha uma operação a ser executada na matriz A e B.")});
}

TEST_F(OperMatrizComplTest, InversesDeterminantsAndPowers)
{
    Choose(O25);
    w->Btn1->Click();
    // The click writes 0 into the cells left empty, which makes A the zero matrix and leads to the
    // refusal below.
    EXPECT_EQ(w->A->CellUtf8(1, 2), "0");
    EXPECT_EQ(w->A->CellUtf8(4, 3), "0");
    EXPECT_EQ(Exceptions(), std::vector<QString>{U("Não existe a matriz inversa de (A).")});
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de (A):0"));
    EXPECT_EQ(w->lDetC->Caption(), U("Determinante de (C):"));
    EXPECT_EQ(w->c->CellUtf8(1, 2), "");
    dialogs->Clear();
    SetMatrix(w->A, 2, {"1", "0", "2", "0", "2", "0", "4", "0"});
    w->Btn1->Click();
    EXPECT_TRUE(Exceptions().empty());
    Extended big = 0;
    // Only the magnitude matters, so the text is parsed back to a number. The determinant, 1*4 -
    // 2*2, still shows as 0.
    ASSERT_TRUE(TryStrToFloat(w->c->CellUtf8(1, 2), big));
    EXPECT_GT(std::fabs(static_cast<double>(big)), 1e18);
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de (A):0"));
    SetMatrix(w->A, 2, {"0", "1", "0", "0", "0", "0", "0", "1"});
    w->Btn1->Click();
    // A is i times the identity, so the determinant is i*i = -1.
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de (A):-1"));
    const std::vector<std::string> inverse = C();
    Choose(O23);
    w->n->SetValue(-1);
    w->Btn1->Click();
    // Raising A to the power -1 must give the same texts as the inverse operation did.
    EXPECT_EQ(C(), inverse);
    w->n->SetValue(0);
    w->Btn1->Click();
    EXPECT_EQ(C(), (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "1", "0"}));
    SetMatrix(w->A, 2, {"3", "0", "0", "0", "0", "0", "1", "-2"});
    w->Btn1->Click();
    // The diagonal is 3 and 1-2i, whose product is 3-6i. The exponent is still 0, which affects C
    // but not the determinant of A.
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de (A):3  -6 i"));
    SetMatrix(w->A, 2, {"0", "2", "0", "0", "0", "0", "1", "0"});
    w->Btn1->Click();
    // A zero real part is left out, so only the signed imaginary part follows the colon.
    EXPECT_EQ(w->lDetA->Caption(), U("Determinante de (A): +2 i"));
}

TEST_F(OperMatrizComplTest, TransposeScalarAndTheReciprocalOfK)
{
    SetSizes(1, 1, 1, 1);
    SetMatrix(w->A, 1, {"1", "2"});
    Choose(O21);
    w->Btn1->Click();
    // The transpose is a plain one: a conjugate transpose would have turned the 2 into -2.
    EXPECT_EQ(C(), (std::vector<std::string>{"1", "2"}));
    w->k->SetValue(0);
    w->ki->SetValue(1);
    Choose(O16);
    w->Btn1->Click();
    // The factor is i, and i*(1+2i) = -2 + i.
    EXPECT_EQ(C(), (std::vector<std::string>{"-2", "1"}));
    EXPECT_EQ(w->lDetC->Caption(), U("Determinante de (C):"));  // 1 x 1: no determinant
    w->k->SetValue(0);
    w->ki->SetValue(2);
    w->binver->Click();
    EXPECT_EQ(w->k->Value(), 0);
    // The button replaces k + ki*i by its reciprocal: 1/(2i) = -0,5i.
    EXPECT_EQ(w->ki->Value(), -0.5L);
    w->k->SetValue(2);
    w->ki->SetValue(0);
    w->binver->Click();
    EXPECT_EQ(w->k->Value(), 0.5L);
    EXPECT_EQ(w->ki->Value(), 0);
    // ki is still 0 from the previous reciprocal, so the number is now zero; it is refused and
    // both fields keep their values.
    w->k->SetValue(0);
    w->binver->Click();
    EXPECT_EQ(Exceptions(), std::vector<QString>{U("Divisão por Zero.")});
    EXPECT_EQ(w->k->Value(), 0);
    EXPECT_EQ(w->ki->Value(), 0);
}

TEST_F(OperMatrizComplTest, ScratchCopies)
{
    w->d->SetCurrent(1, 2);
    w->BBCopiaClick();
    // Each block is a title, a line of part names, the data one column further right, and an empty
    // row. With two data rows that puts the titles on rows 2, 7 and 12.
    EXPECT_EQ(w->d->CellUtf8(1, 2), "Matriz A:");
    EXPECT_EQ(w->d->CellUtf8(2, 3), "Real:");
    EXPECT_EQ(w->d->CellUtf8(5, 3), "Imag.:");
    EXPECT_EQ(w->d->CellUtf8(1, 7), "Matriz B:");
    EXPECT_EQ(w->d->CellUtf8(1, 12), "Matriz C:");
    EXPECT_EQ(w->d->CellUtf8(7, 13), "Imag.:");
    EXPECT_EQ(w->Ld->Value(), 71);
    // The size fields and the grid move together: rows are Ld+2, so 71 gives 73, and columns are
    // 2*Cd+1, so 4 gives 9 further down.
    EXPECT_EQ(w->d->RowCount(), 73);
    EXPECT_EQ(w->d->ColCount(), 141);
    w->Ld->SetValue(1);
    w->Cd->SetValue(1);
    // Clearing applies the new size: 1+2 rows and 2*1+1 columns. The next copy therefore has to
    // enlarge the sheet.
    w->BBLimpaClick();
    EXPECT_EQ(w->d->RowCount(), 3);
    EXPECT_EQ(w->d->ColCount(), 3);
    w->d->SetCurrent(1, 2);
    w->BBCopiaClick();
    EXPECT_EQ(w->Ld->Value(), 20);
    EXPECT_EQ(w->Cd->Value(), 4);
    EXPECT_EQ(w->d->ColCount(), 9);
    EXPECT_EQ(w->d->RowCount(), 22);
    EXPECT_EQ(w->d->CellUtf8(7, 13), "Imag.:");  // the copied eighth column kept
}

TEST_F(OperMatrizComplTest, SairStopsALongPower)
{
    SetSizes(50, 50, 1, 1);
    // Powers of the identity stay the identity, so no overflow can end this run before the press
    // on Sair. Only the real-part columns 2j-1 are written.
    for (int i = 1; i <= 50; ++i)
        for (int j = 1; j <= 50; ++j) w->A->SetCells(2 * j - 1, i + 1, i == j ? "1" : "0");
    Choose(O23);
    w->n->SetValue(100000000);
    OutsideClick stopClick(w->Sair, 100);
    w->OnStep = [&](int pumps) { stopClick.Progress(pumps); };
    w->Btn1->Click();
    ASSERT_TRUE(stopClick.Stop());
    EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    w->OnStep = nullptr;
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->c->CellUtf8(1, 2), "");
    // Being stopped is not an error: the result stays empty and no exception is reported.
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(OperMatrizComplTest, AWorkspaceKeepsTheComplexGridsAndTheSheet)
{
    SetMatrix(w->A, 2, {"1", "2", "3", "4", "5", "6", "7", "8"});
    SetMatrix(w->B, 2, {"9", "8", "7", "6", "5", "4", "3", "2"});
    w->d->SetCurrent(1, 2);
    w->BBCopiaClick();
    Choose(O12);
    const std::string bytes = WorkspaceBytes(*mainWindow);
    // The original window goes away first, so the one found below can only have come from the
    // saved bytes.
    mainWindow->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    DeletePending();
    OpenWorkspaceBytes(*mainWindow, bytes);
    QCoreApplication::processEvents();
    QList<QMdiSubWindow*> f = ChildWindows();
    ASSERT_EQ(f.size(), 1);
    auto* r = qobject_cast<TfrmOperMatrizCompl*>(f.last()->widget());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->A->CellUtf8(4, 3), "8");
    EXPECT_EQ(r->B->CellUtf8(1, 2), "9");
    // The block of A begins at column 2, row 4 of the sheet, so this cell is the imaginary part of
    // A's first entry.
    EXPECT_EQ(r->d->CellUtf8(3, 4), "2");
    EXPECT_EQ(r->d->CellUtf8(1, 7), "Matriz B:");
    EXPECT_EQ(r->d->RowCount(), 73);
    EXPECT_TRUE(r->Opt[O12]->Checked());
}

class CarMatrizComplTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<TfrmCarMatrizCompl>(kCarMatrizCompl);
        ASSERT_NE(w, nullptr);
    }
    // Empty lines are dropped, so the size counts the polynomials written so far.
    QStringList Memo() const { return w->Memo1->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QPointer<TfrmCarMatrizCompl> w;
};

TEST_F(CarMatrizComplTest, PolynomialsOfComplexAndRealMatrices)
{
    EXPECT_EQ(w->A->ColCount(), 7);
    EXPECT_EQ(w->y->RowCount(), 3);
    EXPECT_EQ(w->y->CellUtf8(0, 2), "Coeficientes: Parte Imag.:");
    w->SpinEdit1->SetValue(1);
    // AEnter lays the grid out for the order just set, so it comes before Fill.
    w->AEnter();
    Fill(w->A, 1, 2, 2, {"2", "3"});
    w->Btn1->Click();
    // The polynomial is det(A - X*I), so for order 1 it is 2+3i - X, and the leading coefficient
    // is -1 for odd orders.
    EXPECT_EQ(Memo().back(), U("O polinômio característico é : (2 +3 i)*X^0  +(-1)*X"));
    EXPECT_EQ((std::vector<std::string>{w->y->CellUtf8(1, 1), w->y->CellUtf8(1, 2), w->y->CellUtf8(2, 1)}),
              (std::vector<std::string>{"2", "3", "-1"}));
    w->SpinEdit1->SetValue(2);
    w->AEnter();
    Fill(w->A, 1, 2, 4, {"1", "", "2", "0", "3", "0", "4", "0"});
    w->Btn1->Click();
    EXPECT_EQ(w->A->CellUtf8(2, 2), "0");
    // The constant term is 1*4 - 2*3 = -2 and the X term is minus the trace, -5.
    EXPECT_EQ(Memo().back(), U("O polinômio característico é : (-2)*X^0  +(-5)*X  +(1)*X^2"));
    Fill(w->A, 1, 2, 4, {"0", "0", "0", "0", "0", "0", "0", "0"});
    w->Btn1->Click();
    // Terms whose coefficient is zero are left out.
    EXPECT_EQ(Memo().back(), U("O polinômio característico é : (1)*X^2"));
    EXPECT_EQ(Memo().size(), 3);
    EXPECT_EQ(w->Lstatus->Caption(), U("Terminado."));
}
