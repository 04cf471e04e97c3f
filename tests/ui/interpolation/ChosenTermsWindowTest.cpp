// The window of two-dimensional interpolation with chosen terms (3.10).
#include "InterpolationFixture.h"
#include "methods/interpolation/ULagrangeBiMul.h"
#include "platform/ui/CellCheckBoxes.h"
#include "platform/ui/Controls.h"

namespace {

// Tests the window that fits a polynomial in X and Y from terms the user ticks. A test types the
// table into y, enters z so that the term columns and their check boxes are laid out, changes the
// ticks and then calculates or leaves the grid. The number of ticks has to match the number of
// filled table values, which is why entering z adjusts the ticks and leaving it reports a
// mismatch.
class ChosenTermsTest : public InterpolationTest<TfrmLagrangeBiMul> {
protected:
    const char* Item() const override { return "LagrangeBidimensionalDiretaMultivariada1"; }
    // z = 1 + 2x + 3y + 4xy on {0, 1}².
    void Plane()
    {
        form->nx->SetValue(2);
        form->ny->SetValue(2);
        form->yEnter();
        form->y->SetCells(1, 0, "0");
        form->y->SetCells(2, 0, "1");
        form->y->SetCells(0, 1, "0");
        form->y->SetCells(0, 2, "1");
        form->y->SetCells(1, 1, "1");
        form->y->SetCells(1, 2, "4");
        form->y->SetCells(2, 1, "3");
        form->y->SetCells(2, 2, "10");
        form->zEnter();
    }
    // Entering the term grid leaves ticks of its own, so they are cleared before the wanted ones
    // are set.
    void Mark(std::initializer_list<int> cols)
    {
        for (int c = 1; c < form->z->ColCount(); ++c) form->Boxes()->SetChecked(c, 1, false);
        for (int c : cols) form->Boxes()->SetChecked(c, 1, true);
    }
};

// The columns hold the complete polynomial of the lowest degree with enough terms. Twelve values
// need degree 4 with 15 terms, since degree 3 has 10; four values need degree 2 with 6, since
// degree 1 has 3.
TEST_F(ChosenTermsTest, TermColumnsByDegree)
{
    EXPECT_EQ(form->z->ColCount(), 16);  // 4 by 3: 15 terms
    form->nx->SetValue(2);
    form->ny->SetValue(2);
    form->zEnter();
    ASSERT_EQ(form->z->ColCount(), 7);
    const char* headers[] = {"1) Indep.", "2) X ", "3) Y ", "4) X^2 ", "5) X*Y ", "6) Y^2 "};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(CellString(form->z, c, 0), headers[c - 1]);
    EXPECT_EQ(CellString(form->z, 0, 0), "Termos:");
    EXPECT_EQ(form->Boxes()->Box(5, 1)->objectName(), QStringLiteral("LagCheckBoxGrade_5_1"));
}

TEST_F(ChosenTermsTest, BilinearPolynomial)
{
    Plane();
    // Columns 1, 2, 3 and 5 are the constant, X, Y and X*Y. At (0,5, 0,5) the result is 1 + 1 +
    // 1,5 + 1 = 4,5.
    Mark({1, 2, 3, 5});
    form->ux->SetValue(0.5L);
    form->uy->SetValue(0.5L);
    form->Calculo->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Memo1->Text(), U("O polinômio interpolador é : 1  +2 * X  +3 * Y  +4 * X * Y"));
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 4,5"));
    EXPECT_TRUE(form->l->Text().endsWith(U(" : Usando o Método Direto Multivariado.")));

    // X^2 equals X at both 0 and 1, so two columns of the system are the same and it has no single
    // solution, although the number of ticks is right.
    Mark({1, 2, 3, 4});
    form->zExit();
    form->Calculo->Click();
    EXPECT_EQ(form->Memo1->Text(), U("Não foi possível calcular o polinômio interpolador."));
}

TEST_F(ChosenTermsTest, TicksMatchTheFilledValues)
{
    // Six of the twelve values of a 4 by 3 table filled: 15 term columns.
    form->nx->SetValue(4);
    form->ny->SetValue(3);
    form->yEnter();
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) form->y->SetCells(c, r, "1");
    form->zEnter();
    ASSERT_EQ(form->z->ColCount(), 16);
    EXPECT_EQ(form->Boxes()->CountTicked(15, 1), 6);
    // Eight ticks for six values are two too many. Entering the grid again drops the surplus from
    // the front, so terms 1 and 2 lose their ticks and term 3 keeps its own.
    for (int c = 1; c <= 8; ++c) form->Boxes()->SetChecked(c, 1, true);
    form->zEnter();
    EXPECT_FALSE(form->Boxes()->Checked(1, 1));
    EXPECT_FALSE(form->Boxes()->Checked(2, 1));
    EXPECT_TRUE(form->Boxes()->Checked(3, 1));
    EXPECT_EQ(form->Boxes()->CountTicked(form->z->ColCount() - 1, 1), 6);

    Plane();
    Mark({1, 2, 3});
    // Leaving the grid corrects nothing; it reports that four values need four terms and three are
    // ticked.
    form->zExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Deve-se ter (4) termos marcadas, mas tem (3)."));
}

// The boxes of the term grid are the grid's own children, which the scaling
// of a window leaves to the grid: they take the template's size, scaled with
// the window, whenever they are placed.
TEST_F(ChosenTermsTest, CellBoxesFollowTheTemplateWhenTheWindowIsScaled)
{
    const QSize antes = form->CheckBox1->size();
    mainWindow->resize(mainWindow->width() * 2, mainWindow->height() * 2);
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    const QSize after = form->CheckBox1->size();
    // Makes sure the template really grew, or the equal sizes below would prove nothing. The limit
    // is 1,5 times and not 2, which leaves room for rounding.
    ASSERT_GT(after.width(), antes.width() * 3 / 2);
    form->z->repaint();
    QCoreApplication::processEvents();
    // Boxes that are not visible are skipped, so the count guards against a loop that compared
    // nothing.
    int vistas = 0;
    for (int c = 1; c < form->z->ColCount(); ++c) {
        TCheckBox* box = form->Boxes()->Box(c, 1);
        if (!box || !box->isVisible()) continue;
        ++vistas;
        EXPECT_EQ(box->size(), after) << c;
    }
    EXPECT_GT(vistas, 0);
}

}  // namespace
