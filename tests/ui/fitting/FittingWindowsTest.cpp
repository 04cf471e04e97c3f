// The least-squares windows (9.1 to 9.3) opened from the menu, filled and
// calculated as a user would.
#include "ShellFixture.h"
#include "methods/fitting/UAjusteMulI.h"
#include "methods/fitting/UAjusteMulS.h"
#include "methods/fitting/UAjustePoli.h"
#include "numeric/Settings.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/Workspace.h"
#include <QPointer>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string S = "\u00E5";  // the summation sign in the Symbol font
const std::string P = "\u00AD";  // the power arrow

// Fixture for one window class W. A derived fixture names a menu item through Item(), SetUp opens
// it and keeps the window in form, and the tests then use the window's public fields and handlers.
// SetUp calls Item() virtually, which works because the derived object is fully built by then.
template <class W>
class FittingTest : public ShellTest {
protected:
    virtual const char* Item() const = 0;
    void SetUp() override
    {
        ShellTest::SetUp();
        // FAIL() returns from SetUp, so the lookup below is not reached. GoogleTest then skips the
        // test body but still runs TearDown.
        if (!mainWindow->FireItem(QString::fromLatin1(Item()))) FAIL() << "menu item " << Item();
        // Lets queued events run before the active subwindow is asked for.
        QCoreApplication::processEvents();
        // qobject_cast gives null when the active window is of another class, so a menu item that
        // opens the wrong window stops at the assertion below.
        form = qobject_cast<W*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        // Drops the reference before the base class tears down. Assigning to a QPointer does not
        // delete the window.
        form = nullptr;
        ShellTest::TearDown();
    }
    static std::string CellString(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
    // Reads a cell as a number in the program's own notation, such as "4,5". An unreadable cell is
    // recorded as a failure with its column, row and text, but the test goes on, since EXPECT_TRUE
    // does not return.
    static double Num(const TStringGrid* g, int c, int r)
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(g->CellUtf8(c, r), v)) << c << "," << r << ": " << g->CellUtf8(c, r);
        return static_cast<double>(v);
    }
    // The counts, then the table entered and typed point by point (one
    // vector per input row).
    void Table(int n, int p, const std::vector<std::vector<const char*>>& rows)
    {
        form->n->SetValue(n);
        form->p->SetValue(p);
        // Entering the table gives it its size for n and p, so this has to come before the cells
        // are written.
        form->dEnter();
        // Points run across and variables run down, and column 0 and row 0 hold headings, hence
        // the two +1. With kPoints, rows[2][1] is "4,5" and lands in column 2, row 3.
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (std::size_t j = 0; j < rows[k].size(); ++j)
                form->d->SetCells(static_cast<int>(j) + 1, static_cast<int>(k) + 1, rows[k][j]);
    }
    void Calcula() { form->calcula->Click(); }

    // Records the dialogs a test causes. Empty Records after a calculation mean that no message
    // was shown.
    TDialogRecorderScope dialogs;
    // Becomes null by itself if the window is destroyed; it does not own the window.
    QPointer<W> form;
};

// Rows X1, X2 and Y of four points lying exactly on Y = 1 + 2*X1 - 0.5*X2. The second point gives
// 1 + 4 - 0.5 = 4.5.
const std::vector<std::vector<const char*>> kPoints = {{"1", "2", "3", "4"}, {"0", "1", "0", "1"},
                                                      {"3", "4,5", "7", "8,5"}};

class MulITest : public FittingTest<TfrmAjusteMulI> {
protected:
    const char* Item() const override { return "AjusteLinearMltiplocomTermoIndependente2"; }
};

TEST_F(MulITest, CreationState)
{
    EXPECT_EQ(form->n->Value(), 4);
    EXPECT_EQ(form->p->Value(), 2);
    // Heading row, X1, X2 and Y make p + 2 = 4 rows; the heading column and four points make n + 1
    // = 5 columns.
    EXPECT_EQ(form->d->RowCount(), 4);
    EXPECT_EQ(form->d->ColCount(), 5);
    EXPECT_EQ(CellString(form->d, 0, 1), " X1 = ");
    EXPECT_EQ(CellString(form->d, 0, 3), " Y  = ");
    EXPECT_EQ(CellString(form->d, 4, 0), "Ponto: 4 = ");
    // A heading column and the three unknowns b0, b1 and b2. The constant takes row 1 of X, which
    // puts b2 in row 3.
    EXPECT_EQ(form->A->ColCount(), 4);
    EXPECT_EQ(CellString(form->X, 0, 3), "b2 :");
    EXPECT_EQ(form->erro->Caption(), U("Erro Total:"));
    EXPECT_EQ(form->HelpContext(), 4130);
}

TEST_F(MulITest, NormalEquationsCoefficientsAndResiduals)
{
    Table(4, 2, kPoints);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    // Each cell joins the name of a sum and its value with a bar. From kPoints: N = 4, sum of X1 =
    // 10, of X2 = 2, of X1 squared = 30, of X1*X2 = 2 + 4 = 6, of X2 squared = 2. The values are
    // symmetric, but the labels C1C2 and C2C1 keep their own order.
    const char* a[3][3] = {{"  N  |4", "\u00E5C1  |10", "\u00E5C2  |2"},
                           {"\u00E5C1  |10", "\u00E5C1\u00AD2|30", "\u00E5C1C2|6"},
                           {"\u00E5C2  |2", "\u00E5C2C1|6", "\u00E5C2\u00AD2|2"}};
    // The expected array is indexed row first, while CellString takes the column first, so s and t
    // change places.
    for (int s = 1; s <= 3; ++s)
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(CellString(form->A, t, s), a[s - 1][t - 1]) << s << "," << t;
    // Right-hand sides: 3 + 4.5 + 7 + 8.5 = 23, then 3 + 9 + 21 + 34 = 67 with X1 and 4.5 + 8.5 =
    // 13 with X2.
    EXPECT_EQ(CellString(form->B, 1, 1), S + "U   |23");
    EXPECT_EQ(CellString(form->B, 1, 2), S + "U C1|67");
    EXPECT_EQ(CellString(form->B, 1, 3), S + "U C2|13");
    EXPECT_NEAR(Num(form->X, 1, 1), 1, 1e-15);
    EXPECT_NEAR(Num(form->X, 1, 2), 2, 1e-15);
    EXPECT_NEAR(Num(form->X, 1, 3), -0.5, 1e-15);
    // The line is checked in pieces, leaving out the digits of the coefficients, which may differ
    // in the last place. The middle piece shows that a negative b2 is joined with a minus sign.
    EXPECT_TRUE(form->Memo1->Text().startsWith(U("A função linear é : ")));
    EXPECT_TRUE(form->Memo1->Text().contains(U("*X1  -")));
    EXPECT_TRUE(form->Memo1->Text().endsWith(U("*X2")));
    // The calculated Y and the residual were added as rows 4 and 5 below the four input rows.
    EXPECT_EQ(form->d->RowCount(), 6);
    EXPECT_EQ(CellString(form->d, 0, 4), "Y calculado=");
    EXPECT_EQ(CellString(form->d, 0, 5), "d Resíduo=");
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(Num(form->d, j, 5), 0, 1e-15);
    EXPECT_EQ(form->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));
    EXPECT_EQ(form->d->Col(), 1);
    EXPECT_EQ(form->d->Row(), 5);

    // A second calculation removes the result rows first, then rebuilds them.
    form->d->SetCells(1, 3, "4");
    // Y of point 1 went from 3 to 4, so the fit is no longer exact: the residual there becomes
    // 0.25. Result rows left in place would have made the count 8.
    Calcula();
    EXPECT_EQ(form->d->RowCount(), 6);
    EXPECT_NE(CellString(form->d, 1, 5), "0");
}

TEST_F(MulITest, RefusalsAndTableEntry)
{
    // Leaving the counts below their minimum.
    form->n->SetValue(1);
    form->nExit();
    form->n->SetValue(4);  // the focus, back on n, leaves it again below
    form->p->SetValue(0);
    form->pExit();
    // ASSERT rather than EXPECT, because the next lines index the list.
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valor do Número de Pontos (n) inválido digite novamente."));
    EXPECT_EQ(dialogs->Messages()[1], U("Valor do Número de Variáveis inválido digite novamente."));
    // Emptied so that the check after the next calculation sees just what that calculation shows.
    dialogs->Records.clear();

    // An empty cell: no message, the last bad cell current, nothing written.
    Table(4, 2, kPoints);
    form->d->SetCells(2, 1, "");
    form->d->SetCells(3, 2, "x");
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    // Two bad cells, (2,1) and (3,2), are needed to tell the last one from the first.
    EXPECT_EQ(form->d->Col(), 3);
    EXPECT_EQ(form->d->Row(), 2);
    EXPECT_TRUE(form->Memo1->Text().isEmpty());

    // n changed without entering the table: nothing; then the fifth point.
    form->d->SetCells(2, 1, "2");
    form->d->SetCells(3, 2, "0");
    form->n->SetValue(5);
    Calcula();
    EXPECT_TRUE(form->Memo1->Text().isEmpty());
    // Entering the table is what adds the column for the fifth point.
    form->dEnter();
    EXPECT_EQ(CellString(form->d, 5, 0), "Ponto: 5 = ");
    EXPECT_EQ(CellString(form->d, 1, 3), "3");  // a filled first value keeps the table

    // Changing p resizes the rows at once.
    form->p->SetValue(3);
    // Three X rows, the heading row and Y make five; the Y heading moves down from row 3 to row 4.
    EXPECT_EQ(form->d->RowCount(), 5);
    EXPECT_EQ(CellString(form->d, 0, 3), " X3 = ");
    EXPECT_EQ(CellString(form->d, 0, 4), " Y  = ");
    // A table whose first value is empty is cleared on entry.
    form->d->SetCells(1, 1, " ");
    // The single space in the first cell counts as empty, so the "1" typed earlier in column 2,
    // row 2 goes as well.
    form->dEnter();
    EXPECT_EQ(CellString(form->d, 2, 2), "");
}

TEST_F(MulITest, TablesBeyondTheGridCapAreRefused)
{
    form->n->SetValue(5000000);
    // Five million points by four rows is about 20 million cells. The handler is called directly,
    // so the exception reaches the test, and the grid must still have its old size afterwards.
    EXPECT_THROW(form->dEnter(), Exception);
    EXPECT_EQ(form->d->ColCount(), 5);
    form->n->SetValue(4);
    form->dEnter();
    // Three million variables by five columns is about 15 million cells, this time asked for by
    // the change of p itself.
    form->p->SetValue(3000000);
    EXPECT_EQ(form->d->RowCount(), 4);  // refused through the change handler's dialog
    ASSERT_FALSE(dialogs->Records.empty());
    // Counts at the end of the int range and past it: the calculation finds
    // no table of that size, computes nothing and leaves the grid as it was.
    for (Extended count : {2147483647.0L, 1e12L}) {
        for (TRxCalcEdit* field : {form->n, form->p}) {
            // Both counts go back to the size of the table first, so that a single field is out of
            // range in each pass. Setting the large value may itself show a dialog, and this loop
            // does not check for that.
            dialogs->Clear();
            form->n->SetValue(4);
            form->p->SetValue(2);
            field->SetValue(count);
            Calcula();
            EXPECT_EQ(form->d->ColCount(), 5) << static_cast<double>(count);
            EXPECT_EQ(form->d->RowCount(), 4) << static_cast<double>(count);
            // No calculation has succeeded in this test, so an empty first cell shows that nothing
            // was written to A.
            EXPECT_EQ(CellString(form->A, 1, 1), "") << static_cast<double>(count);
        }
    }
}

class MulSTest : public FittingTest<TfrmAjusteMulS> {
protected:
    const char* Item() const override { return "AjusteLinearMtiplosemTermoIndependente2"; }
};

TEST_F(MulSTest, ThroughTheOrigin)
{
    // Without a constant there are two unknowns, so A has a heading column and two more, and X
    // starts at b1.
    EXPECT_EQ(form->A->ColCount(), 3);
    EXPECT_EQ(CellString(form->X, 0, 1), "b1 :");
    Table(4, 2, kPoints);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(CellString(form->A, 1, 1), S + "C1" + P + "2|30");
    EXPECT_EQ(CellString(form->A, 2, 1), S + "C1C2|6");
    EXPECT_EQ(CellString(form->A, 1, 2), S + "C2C1|6");
    EXPECT_EQ(CellString(form->A, 2, 2), S + "C2" + P + "2|2");
    EXPECT_EQ(CellString(form->B, 1, 1), S + "U C1|67");
    EXPECT_EQ(CellString(form->B, 1, 2), S + "U C2|13");
    // From 30*b1 + 6*b2 = 67 and 6*b1 + 2*b2 = 13: three times the second, taken from the first,
    // leaves 12*b1 = 28, so b1 = 7/3 and b2 = -1/2.
    EXPECT_NEAR(Num(form->X, 1, 1), 7.0 / 3, 1e-15);
    EXPECT_NEAR(Num(form->X, 1, 2), -0.5, 1e-15);
    // A residual is Y minus the calculated Y. Point 1 gives 3 - 7/3 = 2/3 and point 4 gives 8.5 -
    // 53/6 = -1/3.
    const double res[4] = {2.0 / 3, 1.0 / 3, 0, -1.0 / 3};
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(Num(form->d, j, 5), res[j - 1], 1e-15);
    const QString r2 = form->Coeficiente->Caption();
    ASSERT_TRUE(r2.startsWith(U("Coeficiente de Determinação:")));
    Extended v = 0;
    // The label checked above is 28 characters long, so the number starts at index 28.
    ASSERT_TRUE(TryStrToFloat(r2.mid(28).toStdString(), v));
    // Without a constant the squares of Y are taken about 0, not about the mean: they add up to
    // 150.5, the squared residuals to 2/3, and 1 - (2/3)/150.5 = 899/903.
    EXPECT_NEAR(static_cast<double>(v), 899.0 / 903, 1e-15);
}

TEST_F(MulSTest, ZeroOrdinatesAndSingularTables)
{
    Table(4, 2, {{"1", "2", "3", "4"}, {"0", "1", "0", "1"}, {"0", "0", "0", "0"}});
    Calcula();
    // Every coefficient is 0 and its term is left out, so the line ends after its opening words.
    // The coefficient of determination is shown as 1 although the sum of squares of Y is 0.
    EXPECT_EQ(form->Memo1->Text(), U("A função linear é : "));
    EXPECT_EQ(form->erro->Caption(), U("Erro Total:0"));
    EXPECT_EQ(form->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));

    // A zero X row, then X1 equal to X2.
    const std::vector<std::vector<std::vector<const char*>>> singular = {
        {{"0", "0", "0", "0"}, {"0", "1", "0", "1"}, {"1", "2", "3", "4"}},
        {{"1", "2", "3", "4"}, {"1", "2", "3", "4"}, {"1", "2", "3", "5"}}};
    // The first table gives the matrix a row and a column of zeros. In the second all four entries
    // are 30, so the determinant is 30*30 - 30*30 = 0.
    for (const auto& t : singular) {
        Table(4, 2, t);
        Calcula();
        EXPECT_EQ(form->erro->Caption(), U("Não foi possível resolver o sistema."));
        EXPECT_EQ(form->Coeficiente->Caption(), QString());
        EXPECT_EQ(form->Memo1->Text(), U("Não foi possível resolvel o sistema."));
        EXPECT_EQ(CellString(form->X, 1, 1), "");
        EXPECT_EQ(CellString(form->X, 1, 2), "");
        // The result rows of the earlier successful calculation are gone too.
        EXPECT_EQ(form->d->RowCount(), 4);
    }
    // A system without a solution is reported in the window itself, not in a dialog.
    EXPECT_TRUE(dialogs->Records.empty());
}

class PoliTest : public FittingTest<TfrmAjustePoli> {
protected:
    const char* Item() const override { return "AjustePolinmial2"; }
};

TEST_F(PoliTest, LinesAndFailures)
{
    // There is no fit to draw until a calculation succeeds.
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_FALSE(form->BBTraca->isEnabled());
    EXPECT_EQ(form->d->RowCount(), 3);
    EXPECT_EQ(CellString(form->d, 0, 1), " X  = ");

    Table(3, 1, {{"1", "2", "3"}, {"2", "3", "4"}});
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    // The points lie on Y = 1 + X. A coefficient of 1 is not written in front of X.
    EXPECT_EQ(form->Memo1->Text(), U("A função polinômial é : 1  +X"));
    EXPECT_EQ(form->erro->Caption(), U("Erro Total:0"));
    EXPECT_EQ(form->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));
    EXPECT_EQ(form->FormulaAjuste(), " 1  +X");
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
    EXPECT_EQ(CellString(form->A, 1, 1), "  N  |3");
    // 1 + 4 + 9 = 14 for the squares of X, and 2 + 6 + 12 = 20 for X times Y below.
    EXPECT_EQ(CellString(form->A, 2, 2), S + "C" + P + "2 |14");
    EXPECT_EQ(CellString(form->B, 1, 2), S + "UC  |20");

    // An unreadable cell leaves the chart buttons as they were.
    form->d->SetCells(2, 2, "");
    Calcula();
    EXPECT_TRUE(form->Grafico->isEnabled());

    Table(3, 1, {{"1", "2", "3"}, {"1", "1", "1"}});
    Calcula();
    // The slope is 0 and its term disappears. A constant Y has no spread about its mean, yet the
    // coefficient of determination is 1.
    EXPECT_EQ(form->Memo1->Text(), U("A função polinômial é : 1"));
    EXPECT_EQ(form->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));

    // With every X equal to 1 the four matrix entries are 3, so the determinant is 3*3 - 3*3 = 0.
    Table(3, 1, {{"1", "1", "1"}, {"1", "1", "1"}});
    Calcula();
    EXPECT_EQ(form->Memo1->Text(), U("Não foi possível resolvel o sistema."));
    EXPECT_EQ(form->erro->Caption(), U("Não foi possível resolver o sistema."));
    // Unlike an unreadable cell, a failed solution disables the chart buttons.
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_FALSE(form->BBTraca->isEnabled());
    EXPECT_EQ(form->FormulaAjuste(), " 1");  // kept from the last fit

    form->p->SetValue(0);
    form->pExit();
    // One message in the whole test: the failed calculations above added none.
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Valor do Grau (p) inválido digite novamente."));
}

TEST_F(PoliTest, TheChartFormulaKeepsEveryDigit)
{
    // Short display numbers change no curve.
    ProgramFormatSettings().Np = 3;
    // The sums are N = 3, X = 4, X squared = 10, Y = 2 and XY = 4, with determinant 14, so b0 =
    // (20 - 16)/14 and b1 = (12 - 8)/14.
    Table(3, 1, {{"0", "1", "3"}, {"0", "1", "1"}});
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    const QString shown = form->Memo1->Text();
    EXPECT_EQ(shown, U("A função polinômial é : 0,286  +0,286*X"));  // b0 = b1 = 2/7
    // The chart formula is longer than a three-digit one could be. Drawn from 0,286, the curve
    // would miss 2/7 by about 0.0003.
    EXPECT_GT(form->FormulaAjuste().size(), 20u);
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    int atZero = 0;
    for (int i = 0; i < form->Series2->Count(); ++i) {
        // At x = 0 the curve is b0 alone, so its digits can be compared directly.
        if (form->Series2->XValue(i) != 0) continue;
        ++atZero;
        EXPECT_NEAR(form->Series2->YValue(i), 2.0 / 7, 1e-15);
    }
    // Without this the loop would pass even if no curve point fell on 0.
    EXPECT_GT(atZero, 0);
    // The number format is shared by the whole program, so it is put back for the tests that
    // follow.
    RestoreDefaultFormat();
}

TEST_F(PoliTest, AReopenedWindowDrawsTheFitOfItsMemoLine)
{
    Table(4, 2, {{"1", "2", "3", "4"}, {"1", "4", "9", "16"}});
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    // Copied now, because the window it comes from is replaced below.
    const QString memo = form->Memo1->Text();
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    // The workspace brings a new window, so form has to be fetched again after the pending events
    // and deletions have run.
    form = qobject_cast<TfrmAjustePoli*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Memo1->Text(), memo);
    ASSERT_TRUE(form->Grafico->isEnabled());
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    // Ensures that the loop, in steps of 100, compares at least two points.
    ASSERT_GT(form->Series2->Count(), 100);
    for (int i = 0; i < form->Series2->Count(); i += 100) {
        const double x = form->Series2->XValue(i);
        EXPECT_NEAR(form->Series2->YValue(i), x * x, 1e-9) << x;
    }
}

TEST_F(PoliTest, ChartRangeAndAxes)
{
    Table(4, 2, {{"1", "2", "3", "4"}, {"1", "4", "9", "16"}});
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 1);
    // The range comes from the data, 1 to 4, and the step from the count: (4 - 1)/(1001 - 1) =
    // 0.003.
    EXPECT_EQ(form->AInf->Value(), 1);
    EXPECT_EQ(form->ASup->Value(), 4);
    EXPECT_EQ(form->ngraf->Value(), 1001);
    EXPECT_EQ(form->hgraf->Value(), 3.0L / 1000);
    EXPECT_EQ(form->Series1->Count(), 4);
    int atData = 0;
    for (int i = 0; i < form->Series2->Count(); ++i) {
        const double x = form->Series2->XValue(i);
        // Exact comparison is intended: the curve has to pass through the data abscissas
        // themselves. Steps of 0.003 from 1 do not reach 2, which falls between steps 333 and 334,
        // so even steps alone would not be enough.
        if (x == 1 || x == 2 || x == 3 || x == 4) {
            ++atData;
            EXPECT_NEAR(form->Series2->YValue(i), x * x, 1e-12);
        }
    }
    EXPECT_GE(atData, 4);

    form->AInf->SetValue(0);
    form->ASup->SetValue(4);
    form->hgraf->SetValue(0.5L);
    form->ngraf->SetValue(1);
    form->OInf->SetValue(10);
    form->OSup->SetValue(-10);
    // With a count of 1 the step decides: (4 - 0)/0.5 + 1 = 9 points. The ordinate limits were
    // entered in reverse, and the axis takes them in ascending order.
    form->BBTraca->Click();
    EXPECT_EQ(form->ngraf->Value(), 9);
    EXPECT_EQ(form->hgraf->Value(), 0.5L);
    EXPECT_FALSE(form->Chart1->LeftAxis().Automatic);
    EXPECT_EQ(form->Chart1->LeftAxis().Minimum, -10);
    EXPECT_EQ(form->Chart1->LeftAxis().Maximum, 10);

    // No points: nothing drawn, the focus rule of an empty range.
    form->BBPadraoClick();
    form->n->SetValue(0);
    form->GraficoClick();
    // The curve drawn before must be gone, not merely left unrefreshed.
    EXPECT_EQ(form->Series2->Count(), 0);
    EXPECT_TRUE(dialogs->Records.empty());
}

}  // namespace
