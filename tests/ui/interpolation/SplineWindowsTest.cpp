// The spline window from the menu (3.3) and its grid of check boxes.
#include "InterpolationFixture.h"
#include "methods/interpolation/USplines.h"
#include "methods/interpolation/USplinesBi.h"
#include "platform/NumberText.h"
#include "platform/ui/CellCheckBoxes.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// A left click on a widget, pressed and released at its centre.
void ClickOn(QWidget* w)
{
    // The events are sent straight to the widget, so the click is handled before the function
    // returns. The release names the left button as its cause but reports no button still held, as
    // Qt does for a real click.
    const QPointF p = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

class SplinesTest : public InterpolationTest<TfrmSplines> {
protected:
    const char* Item() const override { return "InterpolaoporSplines1"; }
    // The count must be set and yEnter run before the cells are filled. X goes into row 1 and Y
    // into row 2, from column 1 on.
    void Table(const std::vector<const char*>& x, const std::vector<const char*>& y)
    {
        form->SpinEdit1->SetValue(static_cast<Extended>(x.size()));
        form->yEnter();
        for (std::size_t i = 0; i < x.size(); ++i) {
            form->y->SetCells(static_cast<int>(i) + 1, 1, x[i]);
            form->y->SetCells(static_cast<int>(i) + 1, 2, y[i]);
        }
    }
    // Setting the value does not stand for leaving the field, so the exit handler, which checks
    // the degree and rebuilds the condition grid, is called by hand.
    void Grau(int d)
    {
        form->SpinEdit2->SetValue(d);
        form->SpinEdit2Exit(form->SpinEdit2);
    }
    QString Calcula(Extended x)
    {
        SetField(form->u, x);
        form->Calculo->Click();
        return form->interpolado->Caption();
    }
    QStringList Lines(const TMemo* m) { return m->Text().split(QLatin1Char('\n')); }
    CellCheckBoxes* Boxes() { return form->Boxes(); }
};

TEST_F(SplinesTest, LinearPiecesThroughThreePoints)
{
    Table({"0", "1", "2"}, {"0", "1", "0"});
    Grau(1);
    // The second piece is 2 - x, which gives 0,5 at 1,5.
    EXPECT_EQ(Calcula(1.5L), U("Valor interpolado: 0,5"));
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(Lines(form->Memo1),
              (QStringList{U("Os Splines são : "), U("  Se X<1 então P(X)=X"), U("  Se X>1 então P(X)=2  -1*X")}));
    // The abscissa 1 is the knot, which neither printed inequality covers; both pieces give 1
    // there.
    EXPECT_EQ(Calcula(1), U("Valor interpolado: 1"));
    // At degree 1 the value is the last line of the list. From degree 2 on, lines with derivatives
    // follow it.
    EXPECT_EQ(Lines(form->l).back(), U("2)  X = 1              Valor Interpolado Y = 1"));
    EXPECT_TRUE(form->Grafico->isEnabled());
}

TEST_F(SplinesTest, QuadraticWithTheDefaultCondition)
{
    Table({"0", "1", "2"}, {"0", "1", "0"});
    Grau(2);
    // A spline of degree d needs d - 1 extra conditions, here one. The column is the order of the
    // derivative set to zero and row 1 is the first point, so this tick means P'(0) = 0.
    EXPECT_TRUE(Boxes()->Checked(1, 1));
    EXPECT_EQ(Boxes()->CountTicked(2, 2), 1);
    Calcula(1.5L);
    ASSERT_TRUE(dialogs->Records.empty());
    // The first piece is x², with slope 2 at the knot. The second is 1 + 2t - 3t² with t = x - 1,
    // which gives 1,25 at t = 0,5 and the slope 2 - 3 = -1. Only the leading digits are compared,
    // so a rounding error in the last ones does no harm.
    EXPECT_TRUE(form->interpolado->Caption().startsWith(U("Valor interpolado: 1,2")));
    const QString derivada = Lines(form->l).back();
    ASSERT_TRUE(derivada.startsWith(U("   Derivada de Ordem - 1 é igual a: ")));
    Extended v = 0;
    // 36 is the length of the prefix checked above, counted in characters of the QString, where
    // the accented letter is one.
    ASSERT_TRUE(TryStrToFloat(derivada.mid(36).toStdString(), v));
    EXPECT_NEAR(static_cast<double>(v), -1, 1e-12);

    // A second tick makes two conditions where degree 2 takes exactly one. The calculation is
    // refused and the chart button is left disabled.
    Boxes()->SetChecked(1, 2, true);
    Calcula(1.5L);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Deve-se ter d-1 (1) condições naturais marcadas com X."));
    EXPECT_FALSE(form->Grafico->isEnabled());
}

TEST_F(SplinesTest, AbscissasMustIncrease)
{
    Table({"1", "3", "2"}, {"0", "1", "0"});
    Calcula(1);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valores de X com erro. X[2] deve ser menor que X[3], troque um dos valores."));
    // A refused table still counts as a calculation.
    EXPECT_EQ(form->NumeroCalculo, 1);
}

TEST_F(SplinesTest, NewDegreeForgetsTheTicks)
{
    // The window opens with both boxes of order 2 ticked, the two conditions of a cubic spline.
    EXPECT_TRUE(Boxes()->Checked(2, 1));
    EXPECT_TRUE(Boxes()->Checked(2, 2));
    Boxes()->SetChecked(1, 1, true);
    Grau(4);
    // One column for each order from 1 to 4, plus the row titles.
    EXPECT_EQ(form->z->ColCount(), 5);
    EXPECT_TRUE(Boxes()->Checked(3, 1));
    EXPECT_TRUE(Boxes()->Checked(3, 2));
    EXPECT_TRUE(Boxes()->Checked(2, 1));
    // Degree 4 needs three conditions, and the three checked above account for all of them, so the
    // tick placed by hand at (1, 1) is gone.
    EXPECT_EQ(Boxes()->CountTicked(4, 2), 3);
    EXPECT_EQ(CellString(form->z, 4, 0), U(" 4ª").toStdString());
    form->SpinEdit2->SetValue(0);
    form->SpinEdit2Exit(form->SpinEdit2);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Grau do Polinômio (d) inválido digite novamente."));
}

TEST_F(SplinesTest, ChartDrawsThePieces)
{
    Table({"0", "1", "2"}, {"0", "1", "0"});
    Grau(1);
    Calcula(0.5L);
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    // Makes sure the comparison below has a real curve to run over.
    ASSERT_GT(form->Series2->Count(), 100);
    for (int i = 0; i < form->Series2->Count(); ++i) {
        const double x = form->Series2->XValue(i);
        // The drawn pieces are x up to the knot and 2 - x after it; they meet at 1, so it does not
        // matter which side the knot is counted on.
        EXPECT_NEAR(form->Series2->YValue(i), x <= 1 ? x : 2 - x, 1e-12);
    }
}

TEST_F(SplinesTest, CheckBoxGridKeysClicksAndNames)
{
    TStringGrid* z = form->z;
    CellCheckBoxes* c = Boxes();
    TCheckBox* b = c->Box(3, 2);
    ASSERT_NE(b, nullptr);
    // The name carries column and row in the order of the arguments of Box. EnsureBox relies on it
    // at the end of this test.
    EXPECT_EQ(b->objectName(), QStringLiteral("SplineCheckBoxGrade_3_2"));
    EXPECT_EQ(b->parentWidget(), z);
    // Keys invert the current cell's box once; other keys do nothing; no text.
    z->SetCurrent(1, 2);
    for (const char* k : {" ", "X", "x", "a"}) {
        QChar key = QLatin1Char(k[0]);
        c->KeyPress(key);
        // The key is cleared even when it inverts nothing, otherwise the grid would take it as
        // text for the cell.
        EXPECT_TRUE(key.isNull());
    }
    EXPECT_TRUE(c->Checked(1, 2));  // inverted three times
    EXPECT_EQ(CellString(z, 1, 2), "");
    // A release on the cell area inverts; one in the fixed column does not.
    const QRect cell = z->CellRect(1, 2);
    c->MouseUp(cell.center());
    EXPECT_FALSE(c->Checked(1, 2));
    // Two pixels from the left edge lies in the column of titles, at the same height as the cell.
    c->MouseUp(QPoint(2, cell.center().y()));
    EXPECT_FALSE(c->Checked(1, 2));
    // A click on the box itself inverts it exactly once and keeps the focus on the grid.
    form->show();
    // The grid has to be laid out and painted before its boxes have a place to be clicked.
    QCoreApplication::processEvents();
    TCheckBox* box = c->Box(1, 1);
    const bool before = box->Checked();
    ClickOn(box);
    // If both the box and the grid answered the same click, the two inversions would cancel and
    // the state would equal the earlier one.
    EXPECT_NE(box->Checked(), before);
    EXPECT_EQ(z->Col(), 1);
    EXPECT_EQ(z->Row(), 1);
    // The box is centred in its cell.
    const QRect r = z->CellRect(2, 1);
    // Halving the centres lets neighbouring pixels such as 40 and 41 count as equal, since the
    // sizes of cell and box may differ in parity.
    EXPECT_EQ(c->Box(2, 1)->geometry().center().x() / 2, r.center().x() / 2);
    // Detached, the same box is attached again by its name.
    z->SetObjects(3, 2, nullptr);
    // Getting the same pointer shows that no second box was created for the cell.
    EXPECT_EQ(c->EnsureBox(3, 2), b);
}

TEST_F(SplinesTest, BoxesOutOfSightAreHidden)
{
    // Degree 60 gives far more columns than the window can show, so column 59 starts out of sight.
    form->SpinEdit2->SetValue(60);
    form->SpinEdit2Exit(form->SpinEdit2);
    form->show();
    QCoreApplication::processEvents();
    TStringGrid* z = form->z;
    CellCheckBoxes* c = Boxes();
    TCheckBox* far = c->Box(59, 1);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->isVisible());
    // A box out of sight is disabled as well as hidden.
    EXPECT_FALSE(far->isEnabled());
    // Columns widen as they are first painted, only scrolling to the end may
    // take more than one step before the last columns come into view.
    for (int k = 0; k < 4 && z->LeftCol() + z->VisibleColCount() < 59; ++k) {
        z->SetLeftCol(z->ColCount() - 1);
        QCoreApplication::processEvents();
    }
    ASSERT_GE(z->LeftCol() + z->VisibleColCount(), 59);
    // Called directly so that the boxes are placed for the final scroll position whatever the last
    // repaint did.
    c->TopLeftChanged();
    EXPECT_TRUE(far->isVisible());
    EXPECT_TRUE(far->isEnabled());
    EXPECT_FALSE(c->Box(1, 1)->isVisible());
    const QRect r = z->CellRect(59, 1);
    // One pixel is allowed for the rounding of the two centres.
    EXPECT_LE(std::abs(far->geometry().center().x() - r.center().x()), 1);
}

class SplinesBiTest : public InterpolationTest<TfrmSplinesBi> {
protected:
    const char* Item() const override { return "SplinesBidimensional1"; }
    // z = x + y on X = 0, 1, 2 and Y = 0, 1.
    // The abscissas are 0, x2, x3.
    void Plane(const char* x2 = "1", const char* x3 = "2")
    {
        form->nx->SetValue(3);
        form->ny->SetValue(2);
        form->yEnter();
        const char* xs[3] = {"0", x2, x3};
        for (int c = 1; c <= 3; ++c) form->y->SetCells(c, 0, xs[c - 1]);
        form->y->SetCells(0, 1, "0");
        form->y->SetCells(0, 2, "1");
        // The values come from the cell's position, not from the abscissas: column 3, row 2 holds
        // 2 + 1 = 3. They lie on x + y only with the default abscissas.
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 2; ++r) form->y->SetCells(c, r, std::to_string(c - 1 + r - 1));
    }
    void Grau(int d)
    {
        form->SpinEdit2->SetValue(d);
        form->SpinEdit2Exit(form->SpinEdit2);
    }
    QStringList Lines() { return form->l->Text().split(QLatin1Char('\n')); }
};

TEST_F(SplinesBiTest, PlaneByLinearAndCubicSplines)
{
    Plane();
    Grau(1);
    form->ux->SetValue(0.5L);
    form->uy->SetValue(0.5L);
    form->Calculo->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 1"));
    EXPECT_EQ(Lines().back(), U("1)  X=0,5  e  Y=0,5 : Valor Interpolado Z=1 : Usando o método de Splines."));
    // X = 0,5 and Y = 0,5 are each inserted, so the three by two table grows to four columns and
    // three rows besides the headings, with the result at (2, 2).
    EXPECT_EQ(form->y1->ColCount(), 5);
    EXPECT_EQ(form->y1->RowCount(), 4);
    EXPECT_EQ(CellString(form->y1, 2, 2), "1");

    Grau(3);
    form->Calculo->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    const QStringList ls = Lines();
    ASSERT_GE(ls.size(), 3);
    // Degree 3 adds the derivatives of order 1 and 2 as the last two lines. The plane has slope 1
    // and no curvature, so they must be 1 and 0.
    Extended d1 = 0, d2 = 0;
    ASSERT_TRUE(ls[ls.size() - 2].startsWith(U("   Derivada de Ordem - 1 é igual a: ")));
    ASSERT_TRUE(TryStrToFloat(ls[ls.size() - 2].mid(36).toStdString(), d1));
    // The prefix for order 2 differs only in its digit, so the number starts at the same position,
    // 36.
    ASSERT_TRUE(TryStrToFloat(ls.back().mid(36).toStdString(), d2));
    EXPECT_NEAR(static_cast<double>(d1), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(d2), 0, 1e-12);
}

TEST_F(SplinesBiTest, AbscissasOutOfOrder)
{
    // The abscissas become 0, 2, 1, and the first descent is between the second and the third.
    Plane("2", "1");
    form->Calculo->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0],
              U("Valores de X com erro. X[2] é maior ao X[3], troque um dos valores (X deve estar em ordem crescente)."));
    form->nx->SetValue(1);
    form->Calculo->Click();
    // With a single column the click adds no further dialog; the one record is the earlier
    // refusal.
    EXPECT_EQ(dialogs->Records.size(), 1u);
}

}  // namespace
