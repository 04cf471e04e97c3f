// The Gregory-Newton and Stirling derivative windows from the menu: the
// series chosen at each point of a table of cubes, the difference table
// shown, the completions of the table input, refusals and faults, the power
// field's ranges, and a workspace round trip.
#include "TableWindowFixture.h"
#include "methods/differentiation/UDerivada.h"
#include "numeric/FourValueRule.h"
#include "platform/ui/Controls.h"
#include "shell/Workspace.h"
#include <QLineEdit>

namespace {

// Shared start of the first-order line; the tests append the expected value, so the blanks on both
// sides of the equals sign are compared too.
const char* const kDerivative1 = "     Derivada 1.a  =  ";

// Runs the window that picks its own series. Table sets xi, xf, n and h in that order, EnterTable
// also types the ordinates, Point chooses an item of the abscissa list, and D reads the difference
// grid as column, then row.
class DerivadaTest : public TableWindowTest<TfrmDerivada> {
protected:
    QStringList MemoLines() const { return form->l->Lines(); }
    const char* Item() const override { return "DerivaoNumrica1"; }
    // Five points of x³ with step 1. The third differences are constant at 6 and the fourth is 0,
    // so a series that reaches the third difference gives exact derivatives and the expected
    // values can be checked by hand.
    void Cubes()
    {
        EnterTable(0, 4, 5, 1, {"0", "1", "8", "27", "64"});
        form->nTer->SetValue(4);
    }
};

TEST_F(DerivadaTest, OpensWithTheTableInputAndItsHeadings)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmDerivada"));
    EXPECT_TRUE(form->windowTitle().endsWith(
        U("Derivação Numérica usando Gregory-Newton e Stirling - Passo(h) Constante")));
    EXPECT_EQ(form->HelpContext(), 140);
    EXPECT_EQ(form->PageControl1->Pages(0)->Caption(), U("P&rincipal"));
    EXPECT_EQ(form->PageControl1->Pages(1)->Caption(), U("Tabela de &Diferenças Finitas"));
    EXPECT_EQ(form->NCoeficientes(), 1001);
    EXPECT_EQ(form->NCalculos(), 0);
    EXPECT_EQ(form->nDer->Value(), 3);
    EXPECT_EQ(form->RG1->ItemIndex(), 0);
    EXPECT_EQ(form->Metodo->Caption(), U("Método:"));
    // Two heading lines are present before any calculation, so the first result starts at index 2
    // in the tests below.
    ASSERT_EQ(MemoLines().size(), 2);
    EXPECT_EQ(MemoLines()[1], QString(132, QLatin1Char('-')));
    // One label column plus the five points of a new window.
    EXPECT_EQ(form->y->ColCount(), 6);
    EXPECT_EQ(CellString(form->y, 0, 0), "Funcao:");
    EXPECT_EQ(CellString(form->y, 3, 1), " X3 = ");
    // The cursor waits on the first ordinate: row 1 holds the abscissa labels and row 2 the Y
    // values.
    EXPECT_EQ(form->y->Row(), 2);
    EXPECT_EQ(form->y->Col(), 1);
    EXPECT_EQ(D(0, 0), "Tabela:");
    EXPECT_EQ(D(1, 0), "        D");
    EXPECT_EQ(D(3, 0), "        D3");
    EXPECT_EQ(D(0, 5), " Y5");
    EXPECT_EQ(form->u->count(), 0);
}

// At x = 2 the first derivative is μδ - μδ3/6 = 13 - 6/6 = 12, the second is δ2 - δ4/12 = 12 - 0,
// and the third is μδ3 = 6.
TEST_F(DerivadaTest, StirlingAtTheMiddleOfATableOfCubes)
{
    Cubes();
    EXPECT_EQ(CellString(form->y, 5, 1), " X5 = 4");
    Point(2);
    Calcula();
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    const QStringList l = MemoLines();
    // Two heading lines, one line naming the point and the method, and three derivatives.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2], U("1)  X = 2  Usando o método de Stirling com potência até 4 dos operadores. "));
    EXPECT_EQ(l[3], U(std::string(kDerivative1) + "12"));
    EXPECT_EQ(l[4], U("     Derivada 2.a  =  12"));
    EXPECT_EQ(l[5], U("     Derivada 3.a  =  6"));
    EXPECT_EQ(form->Metodo->Caption(), U("Stirling."));
    EXPECT_EQ(Shown(), U("2"));
    // μδ, δ2, μδ3, δ4: four data columns centred on the point.
    ASSERT_EQ(form->d->ColCount(), 5);
    EXPECT_EQ(D(1, 0), "       md    ");
    EXPECT_EQ(D(2, 0), "        d2    ");
    EXPECT_EQ(D(3, 0), "       md3    ");
    // Means of neighbouring first differences 1, 7, 19, 37: (1 + 7)/2 = 4, then 13 and 28. The end
    // points have a neighbour on one side only and stay blank.
    const char* md[] = {"", "4", "13", "28", ""};
    // Second differences centred on their point: 7 - 1 = 6, 19 - 7 = 12, 37 - 19 = 18.
    const char* d2[] = {"", "6", "12", "18", ""};
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(D(1, p), md[p - 1]) << p;
        EXPECT_EQ(D(2, p), d2[p - 1]) << p;
    }
    // Only the middle point has a third difference on both sides to average, so rows next to it
    // are blank in this column.
    EXPECT_EQ(D(3, 3), "6");
    EXPECT_EQ(D(4, 3), "0");
    EXPECT_EQ(D(3, 2), "");
}

// The span counts the steps a series can use. At x = 1 forward has 3 and central 2, so forward
// wins; x = 3 mirrors this with backward.
TEST_F(DerivadaTest, EachPointTakesTheSeriesOfItsLargestSpan)
{
    struct Case {
        int item;
        const char* method;
        const char* heading;
        std::vector<const char*> values;
    };
    // Worked for x = 1, where the forward differences are 7, 12, 6: the first derivative is 7 -
    // 12/2 + 6/3 = 3 and the second 12 - 6 = 6. For x = 3 the backward ones are 19, 12, 6: 19 +
    // 12/2 + 6/3 = 27 and 12 + 6 = 18. The backward headings end in two blanks, the forward ones
    // in one.
    const Case cases[] = {
        {0, "Ascendente.", "X = 0  Usando o método de Derivada-Newton Ascendente com potência até 4 dos operadores. ",
         {"0", "0", "6"}},
        {4, "Descendente.",
         "X = 4  Usando o método de Derivada-Newton Descendente com potência até 4 dos operadores.  ",
         {"48", "24", "6"}},
        {1, "Ascendente.", "X = 1  Usando o método de Derivada-Newton Ascendente com potência até 4 dos operadores. ",
         {"3", "6", "6"}},
        {3, "Descendente.",
         "X = 3  Usando o método de Derivada-Newton Descendente com potência até 4 dos operadores.  ",
         {"27", "18", "6"}},
    };
    Cubes();
    int number = 0;
    for (const Case& c : cases) {
        Point(c.item);
        Calcula();
        // The memo grows from one calculation to the next and the window numbers them in order, so
        // the expected number follows the loop.
        ++number;
        ASSERT_TRUE(dialogs->Records.empty());
        const QStringList l = MemoLines();
        // Guards the indexes counted back from the end of the list below.
        ASSERT_GE(l.size(), 4);
        // The last four lines belong to this point: its heading, then three derivatives.
        EXPECT_EQ(l[l.size() - 4], U(std::to_string(number) + ")  " + c.heading)) << c.item;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(l[l.size() - 3 + k],
                      U("     Derivada " + std::to_string(k + 1) + ".a  =  " + c.values[static_cast<size_t>(k)]))
                << c.item;
        EXPECT_EQ(form->Metodo->Caption(), U(c.method));
    }
    // The last calculation (backward at x = 3) shows the ∇ table aligned at the bottom.
    EXPECT_EQ(D(1, 0), "        \xC3\x91    ");
    // A backward difference stands in the row of its later point: the first row has no earlier
    // point, row 2 holds 1 - 0 and row 5 holds 64 - 27 = 37.
    EXPECT_EQ(D(1, 1), "");
    EXPECT_EQ(D(1, 2), "1");
    EXPECT_EQ(D(1, 5), "37");
    EXPECT_EQ(D(4, 5), "0");
    // x = 0 forward: Δ 1, 7, 19, 37 from the top.
    Point(0);
    Calcula();
    // A forward difference stands in the row of its earlier point, so here it is the last row that
    // is blank.
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(D(1, p), (std::vector<std::string>{"1", "7", "19", "37"})[p - 1]);
    EXPECT_EQ(D(1, 5), "");
    EXPECT_EQ(D(3, 2), "6");
}

// At x = 1 of 0 to 3, forward and central both span two steps, and the tie goes to Stirling. The
// slope is the mean (1 + 3)/2 = 2 and the second difference is 2.
TEST_F(DerivadaTest, FourPointsChooseStirlingWithTwoDataColumns)
{
    EnterTable(0, 3, 4, 1, {"0", "1", "4", "9"});
    Point(1);
    Calcula();
    const QStringList l = MemoLines();
    EXPECT_EQ(l[2], U("1)  X = 1  Usando o método de Stirling com potência até 3 dos operadores. "));
    EXPECT_EQ(l[3], U(std::string(kDerivative1) + "2"));
    EXPECT_EQ(l[4], U("     Derivada 2.a  =  2"));
    // One label column plus μδ and δ2: the point has a single neighbour on its left, so no higher
    // central difference exists, although the heading still names power 3.
    EXPECT_EQ(form->d->ColCount(), 3);
}

TEST_F(DerivadaTest, RefusedValuesAndATableOfNoPointChangeNothing)
{
    // A window just opened has no valid table yet, so the calculation is refused with the message
    // for the four values.
    Calcula();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U(FourValueMessage(FourValueAxis::Points)));
    EXPECT_TRUE(dialogs->Messages()[0].contains(U("Dos quatro valores:\n\rXinicial(Xi)")));
    EXPECT_EQ(form->NCalculos(), 0);
    EXPECT_EQ(MemoLines().size(), 2);
    // The button must be usable again after a refusal, or the user could not correct the values
    // and retry.
    EXPECT_TRUE(form->Calcula->isEnabled());
    // n cleared while h is given passes the check but has no point.
    dialogs->Clear();
    // Table only fills the four fields. The grid is not entered, so n stays 0 instead of being
    // completed.
    Table(0, 4, 0, 1);
    Calcula();
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(form->NCalculos(), 0);
    EXPECT_EQ(MemoLines().size(), 2);
    // Entering the grid with values that fail only puts the focus back.
    dialogs->Clear();
    Table(0, 0, 0, 0);
    form->yEnter();
    EXPECT_TRUE(dialogs->Records.empty());
    // A failed check leaves the grid at its earlier size of five points.
    EXPECT_EQ(form->y->ColCount(), 6);
}

TEST_F(DerivadaTest, ZeroStepAndEmptyCellsAtTheCalculation)
{
    // Two equal abscissas complete to h = 0, which the check then refuses.
    EnterTable(2, 2, 0, 1, {"1", "3"});
    // With xf equal to xi the requested step of 1 cannot hold, so the completion settles on two
    // points with step 0.
    EXPECT_EQ(form->n->Value(), 2);
    EXPECT_EQ(form->h->Value(), 0);
    Calcula();
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(form->NCalculos(), 0);
    // A step cleared without entering the grid reaches the series, which
    // divides by it; the heading stays.
    dialogs->Clear();
    Table(0, 1, 2, 0);
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Divisão por Zero."));
    // The heading is written before the division fails, so it adds one line to the two opening
    // ones.
    EXPECT_EQ(MemoLines().size(), 3);
    // The count rises before the series runs: a calculation that faults uses a number, a refused
    // one does not.
    EXPECT_EQ(form->NCalculos(), 1);
    EXPECT_TRUE(form->Calcula->isEnabled());
    // An empty Y cell becomes "0".
    dialogs->Clear();
    // The ordinates become 1, 0, 0. At x = 0 the differences are -1 and 1, so the slope is -1 -
    // 1/2 = -1,5, shown with a decimal comma.
    EnterTable(0, 2, 3, 1, {"1", "", "abc"});
    Point(0);
    Calcula();
    EXPECT_EQ(CellString(form->y, 2, 2), "0");
    EXPECT_EQ(CellString(form->y, 3, 2), "0");
    EXPECT_EQ(MemoLines()[MemoLines().size() - 3], U(std::string(kDerivative1) + "-1,5"));
}

TEST_F(DerivadaTest, CompletionsOfTheTableInputAndThePowerRanges)
{
    // Both arrays hold xi, xf, n and h in that order.
    struct Case {
        Extended in[4];
        Extended out[4];
    };
    // Row by row: h = (1 - 0)/4 = 0.25; xf = 2 + 4 * 0.5 = 4; a single point grows to three,
    // ending at 1 + 2 * 0.5 = 2; equal ends give two points and step 0.
    const Case cases[] = {
        {{0, 1, 5, 0}, {0, 1, 5, 0.25L}},
        {{2, 0, 5, 0.5L}, {2, 4, 5, 0.5L}},
        {{1, 0, 1, 0.5L}, {1, 2, 3, 0.5L}},
        {{1, 1, 5, 0.5L}, {1, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        Table(c.in[0], c.in[1], c.in[2], c.in[3]);
        form->yEnter();
        // Exact comparison is sound here because the expected values, such as 0.25, have an exact
        // binary form.
        EXPECT_EQ(form->xi->Value(), c.out[0]);
        EXPECT_EQ(form->xf->Value(), c.out[1]);
        EXPECT_EQ(form->n->Value(), c.out[2]);
        EXPECT_EQ(form->h->Value(), c.out[3]);
        // Both grids keep one extra column or row for labels, so they must follow the completed n
        // and not the one typed.
        EXPECT_EQ(form->y->ColCount(), static_cast<int>(c.out[2]) + 1);
        EXPECT_EQ(form->d->RowCount(), static_cast<int>(c.out[2]) + 1);
    }
    // The power field: N - 1 on entering the grid, then kept by its range.
    Table(0, 4, 5, 1);
    form->yEnter();
    EXPECT_EQ(form->nTer->Value(), 4);
    // A power typed before the grid is entered does not last: entering puts N - 1 back.
    form->nTer->SetValue(2);
    form->yEnter();
    EXPECT_EQ(form->nTer->Value(), 4);
    Table(0, 0, 8, 1);
    form->yEnter();
    // Going from five to eight points widens the range to 7, but the value stays at 4.
    EXPECT_EQ(form->nTer->Value(), 4);
    EXPECT_EQ(form->nTer->MaxValue(), 7);
    Table(0, 0, 3, 1);
    form->yEnter();
    // With three points the highest difference is the second, so the power comes down from 4 to 2.
    EXPECT_EQ(form->nTer->Value(), 2);
    EXPECT_EQ(form->nTer->MinValue(), 1);
}

TEST_F(DerivadaTest, PointListKeepsItsOtherItemsAndMovesThePointOntoTheTable)
{
    // Nine points on 0 to 1 give h = 1/8, so item 5 is 0,625. That lies exactly between 0,5 and
    // 0,75 of the five-point table entered next.
    EnterTable(0, 1, 9, 0, {});
    Point(5);
    EXPECT_EQ(Shown(), U("0,625"));
    Table(0, 1, 5, 0);
    form->yEnter();
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    // Items 0 to 4 are the new table's x values; the chosen x moved onto
    // the lower of the two equally near ones.
    ASSERT_GE(form->u->count(), 5);
    // The new step is 0.25, so item 2 is 0,5 and item 4 is the end of the table.
    EXPECT_EQ(form->u->itemText(2), U("0,5"));
    EXPECT_EQ(form->u->itemText(4), U("1"));
    EXPECT_EQ(Shown(), U("0,5"));
    EXPECT_TRUE(MemoLines()[2].startsWith(U("1)  X = 0,5  ")));
}

TEST_F(DerivadaTest, TwoWindowsHoldEqualSeparateTables)
{
    // A second window made directly, without the menu, alive at the same time as the one under
    // test.
    TfrmDerivada other;
    EXPECT_EQ(other.CoeficientesCentrais(), form->CoeficientesCentrais());
    // Compares addresses: equal contents must not mean one shared table.
    EXPECT_NE(&other.CoeficientesCentrais(), &form->CoeficientesCentrais());
    other.GravaCoeficiente(0, 2, 7);
    // -1/6 is the factor of μδ3 in the first derivative of Stirling's series; the 7 written
    // through the other window must not show up here.
    EXPECT_EQ(form->LeCoeficiente(0, 2), -1.0L / 6);
}

TEST_F(DerivadaTest, WorkspaceRoundTripAfterACalculation)
{
    Cubes();
    // A choice other than the opening 0, so the check after loading cannot pass on a default.
    form->RG1->SetItemIndex(3);
    Point(2);
    Calcula();
    // A copy taken before loading, because the window it came from is replaced.
    const QStringList rows = MemoLines();
    const QStringList items = [&] {
        QStringList r;
        for (int i = 0; i < form->u->count(); ++i) r << form->u->itemText(i);
        return r;
    }();
    const QString shown = Shown();
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    // Pending events and deletions are carried out first, so that the lookup below finds the
    // loaded window and not the old one.
    QCoreApplication::processEvents();
    DeletePending();
    // The old pointer no longer serves after loading. The cast gives null if the active window is
    // of another type, which the next line checks.
    form = qobject_cast<TfrmDerivada*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xf->Value(), 4);
    EXPECT_EQ(form->n->Value(), 5);
    EXPECT_EQ(form->h->Value(), 1);
    EXPECT_EQ(form->nTer->Value(), 4);
    EXPECT_EQ(form->RG1->ItemIndex(), 3);
    EXPECT_EQ(CellString(form->y, 5, 2), "64");
    // The label read " X5 = 4" before saving; its leading blank is gone after loading.
    EXPECT_EQ(CellString(form->y, 5, 1), "X5 = 4");
    // The file keeps no blanks around a stored text.
    ASSERT_EQ(MemoLines().size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(MemoLines()[i].trimmed(), rows[i].trimmed()) << i;
    ASSERT_EQ(form->u->count(), items.size());
    for (int i = 0; i < items.size(); ++i) EXPECT_EQ(form->u->itemText(i), items[i]);
    EXPECT_EQ(Shown(), shown);
    // Calculating again without touching a field shows that the loaded table, point and power are
    // enough to work from.
    Calcula();
    // The count of calculations belongs to the window, not to the file.
    EXPECT_TRUE(MemoLines()[MemoLines().size() - 4].startsWith(U("1)  X = 2  Usando o método de Stirling")));
    EXPECT_EQ(MemoLines().last(), U("     Derivada 3.a  =  6"));
}

// The window that uses the forward series alone. It shares the table helpers, but its power field
// is nter and its headings name Gregory-Newton.
class DerivAscendenteTest : public TableWindowTest<TfrmDerivAscendente> {
protected:
    QStringList MemoLines() const { return form->l->Lines(); }
    const char* Item() const override { return "DerivaoNumricoporGreogoryNewtonAscendente1"; }
};

TEST_F(DerivAscendenteTest, PowerOneAtTheFirstPointGivesTheFirstDifference)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmDerivAscendente"));
    EXPECT_EQ(form->Calcula->objectName(), QStringLiteral("Calculo"));
    EXPECT_EQ(form->Calcula->Caption(), U("&Calcula "));
    EnterTable(0, 4, 5, 1, {"0", "1", "8", "27", "64"});
    EXPECT_EQ(form->nter->Value(), 4);
    // Set after the table, because entering the grid can rewrite the power.
    form->nter->SetValue(1);
    Point(0);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty());
    const QStringList l = MemoLines();
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2], U("1)  X = 0  Usando o método de Gregory-Newton Ascendente com potência até 1 dos operadores. "));
    EXPECT_EQ(l[3], U(std::string(kDerivative1) + "1"));
    // Power 1 keeps only the first difference, which adds nothing to the second and third
    // derivatives. They come out as 0 even though the third derivative of x³ is 6.
    EXPECT_EQ(l[4], U("     Derivada 2.a  =  0"));
    EXPECT_EQ(l[5], U("     Derivada 3.a  =  0"));
    // Every difference column is still shown.
    EXPECT_EQ(D(1, 0), "        D    ");
    // Row 1 holds the fourth difference and row 2 the third one from x = 1: the power limits the
    // series, not the table shown.
    EXPECT_EQ(D(4, 1), "0");
    EXPECT_EQ(D(3, 2), "6");
    EXPECT_EQ(form->d->ColCount(), 5);
    // A second calculation is numbered 2).
    Calcula();
    // Index 6 follows the two opening lines and the four of the first calculation.
    EXPECT_TRUE(MemoLines()[6].startsWith(U("2)  X = 0")));
}

TEST_F(DerivAscendenteTest, FourValuesOfItsOwnRuleAndThePowerRanges)
{
    Table(0, 0, 0, -0.1L);
    Calcula();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U(FourValueMessage(FourValueAxis::Points)));
    EXPECT_EQ(form->NCalculos(), 0);
    Table(1, 2, 0, 0.25L);
    form->yEnter();
    // (2 - 1)/0.25 + 1 = 5 points.
    EXPECT_EQ(form->n->Value(), 5);
    EXPECT_EQ(form->nter->Value(), 4);
    Table(1, 2, 8, 0);
    form->yEnter();
    EXPECT_EQ(form->nter->Value(), 4);
    EXPECT_EQ(form->nter->MaxValue(), 7);
    Table(1, 2, 3, 0);
    form->yEnter();
    EXPECT_EQ(form->nter->Value(), 2);
    // Halves round to even: 2.5 steps give 3 points.
    Table(1, 3.5L, 0, 1);
    form->yEnter();
    EXPECT_EQ(form->n->Value(), 3);
    // The end moves from 3.5 onto the last point kept: 1 + 2 * 1 = 3.
    EXPECT_EQ(form->xf->Value(), 3);
}

TEST_F(DerivAscendenteTest, ZeroStepAndAFaultKeepTheLinesAlreadyWritten)
{
    // The same input is refused with a message in the window tested above. Here the zero step
    // reaches the series and raises the division fault after the heading.
    EnterTable(2, 2, 0, 1, {"1", "3"});
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Divisão por Zero."));
    EXPECT_EQ(MemoLines().size(), 3);
    // x³ with a step only small that the third order overflows.
    dialogs->Clear();
    // With h = 1e-2000 the second order is near 1e4000, which an 80-bit long double can hold. The
    // third is near 1e6000, beyond its limit of about 1.2e4932, so two derivative lines are
    // written before the fault.
    EnterTable(0, 0, 5, 1e-2000L, {"0", "1", "8", "27", "64"});
    Point(1);
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Erro de OverFlow, número muito grande."));
    const QStringList l = MemoLines();
    EXPECT_TRUE(l[l.size() - 3].startsWith(U("2)  X = ")));
    EXPECT_TRUE(l[l.size() - 2].startsWith(U(kDerivative1)));
    EXPECT_TRUE(l.last().startsWith(U("     Derivada 2.a  =  ")));
    // Both faulted calculations are counted, which is why the heading above starts with 2).
    EXPECT_EQ(form->NCalculos(), 2);
}

}  // namespace
