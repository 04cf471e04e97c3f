// The difference-table windows from the menu: of a typed table (2.1) and of
// a function (2.2).
#include "InterpolationFixture.h"
#include "methods/interpolation/UOperadores.h"
#include "methods/interpolation/UOperadoresFun.h"
#include "numeric/FourValueRule.h"
#include "platform/ui/Controls.h"

namespace {

using S = std::vector<std::string>;

// Runs the two difference-table windows, one on typed values and one on a formula, and checks the
// resulting grid d column by column. The tests fill the four range fields and the input, choose
// the kind of table and click the button; its handler runs within the click, so results can be
// read at once. In d, column 0 holds the row labels and column k the differences of order k. The
// remaining tests cover the completion of the range fields, refused sizes and a formula that fails
// partway.
class OperadoresTest : public InterpolationTest<TfrmOperadores> {
protected:
    const char* Item() const override { return "DiferenasFinitas1"; }
    // The kind is 0 for forward, 1 for backward and 2 for central differences.
    void Calcula(int kind)
    {
        form->RG1->SetItemIndex(kind);
        form->Calcula->Click();
    }
};

TEST_F(OperadoresTest, OpensWithTheForwardHeaders)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmOperadores"));
    EXPECT_EQ(form->HelpContext(), 120);
    EXPECT_EQ(CellString(form->y, 0, 0), "Funcao:");
    EXPECT_EQ(CellString(form->y, 3, 1), " X3 = ");
    EXPECT_EQ(CellString(form->d, 0, 0), "Tabela:");
    EXPECT_EQ(CellString(form->d, 2, 0), "        D2");
    EXPECT_EQ(CellString(form->d, 0, 4), " Y4");
    // The headers of the difference columns use the symbol font; the corner and the body cells do
    // not.
    EXPECT_TRUE(form->d->IsSymbolCell(2, 0));
    EXPECT_FALSE(form->d->IsSymbolCell(0, 0));
    EXPECT_FALSE(form->d->IsSymbolCell(2, 1));
}

TEST_F(OperadoresTest, SquaresInTheThreeTables)
{
    Table(1, 5, 5, 0);
    Ys({"1", "4", "9", "16", "25"});
    Calcula(0);
    ASSERT_TRUE(dialogs->Records.empty());
    // A forward difference stands in the row of its first point: 4 - 1 = 3 in row 1. Each order is
    // one row shorter, so the second ends at row 3 and leaves row 4 empty.
    EXPECT_EQ(ResultColumn(1, 1, 4), (S{"3", "5", "7", "9"}));
    EXPECT_EQ(ResultColumn(2, 1, 3), (S{"2", "2", "2"}));
    EXPECT_EQ(CellString(form->d, 2, 4), "");
    // The calculation writes the headers again with trailing blanks, which the layout on opening
    // does not have.
    EXPECT_EQ(CellString(form->d, 3, 0), "        D3    ");
    EXPECT_EQ(form->d->ColCount(), 5);

    Calcula(1);
    // Backward differences stand in the row of their last point, so the first row is empty and the
    // single fourth difference is in row 5.
    EXPECT_EQ(ResultColumn(1, 1, 5), (S{"", "3", "5", "7", "9"}));
    EXPECT_EQ(CellString(form->d, 4, 5), "0");
    EXPECT_EQ(CellString(form->d, 1, 0), "        \xC3\x91    ");

    Calcula(2);
    EXPECT_EQ(form->d->ColCount(), 5);
    // Odd central orders are means around the point: (9 - 1) / 2 = 4 in row 2. The end rows lack a
    // neighbour and stay empty.
    EXPECT_EQ(ResultColumn(1, 1, 5), (S{"", "4", "6", "8", ""}));
    EXPECT_EQ(ResultColumn(2, 2, 4), (S{"2", "2", "2"}));
    EXPECT_EQ(ResultColumn(3, 2, 4), (S{"", "0", ""}));
    EXPECT_EQ(CellString(form->d, 1, 0), "       md    ");
}

TEST_F(OperadoresTest, CentralColumnCountsAndBadCells)
{
    Table(1, 6, 6, 0);
    Ys({"1", "x", "", "4", "5", "6"});
    Calcula(2);
    // Six points allow orders up to 5, but the central table stops at the even order 4, which with
    // the label column makes 5 columns.
    EXPECT_EQ(form->d->ColCount(), 5);
    // Text that is no number and an empty cell are both turned into 0 in the input grid, and the
    // calculation goes on.
    EXPECT_EQ(CellString(form->y, 2, 2), "0");
    EXPECT_EQ(CellString(form->y, 3, 2), "0");
    // The third central order needs two points on either side, so row 3 is the first that can have
    // a value.
    EXPECT_EQ(CellString(form->d, 3, 2), "");
    EXPECT_NE(CellString(form->d, 3, 3), "");
    EXPECT_NE(CellString(form->d, 4, 4), "");

    Table(1, 2, 2, 0);
    Calcula(2);
    // Two points have no central difference, yet this window keeps an empty first-order column;
    // the formula window below shows just the label column.
    EXPECT_EQ(form->d->ColCount(), 2);
    EXPECT_EQ(ResultColumn(1, 1, 2), (S{"", ""}));
}

TEST_F(OperadoresTest, FourValueCompletionAndRefusal)
{
    struct Case {
        Extended a, b, points, step;
        Extended ea, eb, en, eh;
    };
    // In order: the missing count becomes 10 / 2 + 1 = 6; a count of 4 that contradicts the step
    // becomes 5; a start of 0 counts as the missing value and becomes 3 - 3 * 0,5 = 1,5; and a
    // step of 0,4 that does not fit gives 3 points, with the end pulled back to 1,8.
    const Case cases[] = {
        {0, 10, 0, 2, 0, 10, 6, 2},
        {1, 3, 4, 0.5L, 1, 3, 5, 0.5L},
        {0, 3, 4, 0.5L, 1.5L, 3, 4, 0.5L},
        {1, 2, 0, 0.4L, 1, 1.8L, 3, 0.4L},
    };
    for (const Case& c : cases) {
        Table(c.a, c.b, c.points, c.step);
        Calcula(0);
        EXPECT_EQ(form->xi->Value(), c.ea);
        EXPECT_NEAR((double)form->xf->Value(), (double)c.eb, 1e-15);
        EXPECT_EQ(form->n->Value(), c.en);
        EXPECT_NEAR((double)form->h->Value(), (double)c.eh, 1e-15);
    }
    ASSERT_TRUE(dialogs->Records.empty());
    // With both count and step missing there is nothing to compute either from, so the refusal
    // names the points.
    Table(0, 5, 0, 0);
    Calcula(0);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U(FourValueMessage(FourValueAxis::Points)));
}

TEST_F(OperadoresTest, EnteringTheTableLaysItOut)
{
    Table(0, 2, 0, 0.5L);
    // Entering the grid is enough to complete the count to 2 / 0,5 + 1 = 5 and write the labels.
    // The cursor lands on row 2, where the Y values are typed.
    form->yEnter();
    EXPECT_EQ(form->n->Value(), 5);
    EXPECT_EQ(form->y->ColCount(), 6);
    EXPECT_EQ(CellString(form->y, 1, 1), " X1 = 0");
    EXPECT_EQ(CellString(form->y, 2, 1), " X2 = 0,5");
    EXPECT_EQ(CellString(form->y, 5, 1), " X5 = 2");
    EXPECT_EQ(CellString(form->d, 4, 0), "        D4");
    EXPECT_EQ(form->y->Row(), 2);
}

TEST_F(OperadoresTest, TablesBeyondTheGridCapAreRefusedFirst)
{
    // A difference table for 5000 points would need about 25 million cells. The refusal must come
    // before either grid is resized, so both keep their opening size.
    Table(0, 0, 5000, 1);
    Ys({"7"});
    Calcula(0);
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("A grade não comporta mais de 10.000.000 de células."));
    EXPECT_EQ(form->y->ColCount(), 6);
    EXPECT_EQ(form->d->RowCount(), 6);
}

class OperadoresFunTest : public InterpolationTest<TfrmOperadoresFun> {
protected:
    const char* Item() const override { return "DiferenasFinitasDadaaFuno1"; }
};

TEST_F(OperadoresFunTest, DefaultFormulaOnFivePoints)
{
    EXPECT_EQ(form->funcao->Text(), QStringLiteral("X * X + 2"));
    EXPECT_EQ(CellString(form->y, 0, 0), "Funcao: X -");
    Table(0, 4, 5, 0);
    form->Calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    // Here the points are in row 0 and the computed values in row 1, unlike the typed table, which
    // has them in rows 1 and 2.
    const S ys{"2", "3", "6", "11", "18"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(CellString(form->y, i, 1), ys[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(CellString(form->y, 5, 0), " X5 = 4");
    EXPECT_EQ(ResultColumn(2, 1, 3), (S{"2", "2", "2"}));
    EXPECT_EQ(CellString(form->d, 2, 0), "        D2");  // no trailing blanks here
    EXPECT_EQ(form->d->ColCount(), 5);

    Table(0, 1, 2, 0);
    form->RG1->SetItemIndex(2);
    form->Calcula->Click();
    EXPECT_EQ(form->d->ColCount(), 1);
}

TEST_F(OperadoresFunTest, FaultAtAPointKeepsTheCellsBefore)
{
    // The points are 0 to 4, so the third divides by zero. The values -0,5 and -1 written before
    // it stay, and the button has to be usable again after the fault.
    form->funcao->SetText(QStringLiteral("1/(x-2)"));
    Table(0, 4, 5, 0);
    form->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Divisão por Zero."));
    EXPECT_EQ(CellString(form->y, 1, 1), "-0,5");
    EXPECT_EQ(CellString(form->y, 2, 1), "-1");
    EXPECT_EQ(CellString(form->y, 3, 1), "");
    EXPECT_TRUE(form->Calcula->isEnabled());
}

}  // namespace
