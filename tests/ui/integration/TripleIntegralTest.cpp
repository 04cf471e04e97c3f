// The triple integrals: the layer grids (made at run time, asked for by the
// workspace reader), the table window (5.7) and the function window (5.8).
#include "IntegrationFixture.h"
#include "methods/integration/UTripla.h"
#include "methods/integration/UTriplaFun.h"
#include "numeric/FourValueRule.h"
#include "shell/Workspace.h"
#include "platform/ui/Controls.h"

namespace {

// Drives the two triple-integral windows through their own fields and buttons, then compares
// captions, grid cells and page counts with values worked out by hand. Each test types three axes,
// runs the calculation or enters the layer tabs, and reads back one page and one grid for each Z
// value. A grid's body starts at column 2 and row 2, after the point and coefficient headers. The
// round-trip tests also save and reopen the window, so they fetch the form pointer again before
// reading anything more.
template <class W>
class LayersTest : public IntegrationTest<W> {
protected:
    using IntegrationTest<W>::form;
    // Picks the edits by axis (k is 0 for X, 1 for Y, 2 for Z) and fills start, end, point count
    // and step. A 0 for the count or the step leaves that value for the window to complete from
    // the other three, so 2 to 3 with 3 points gives a step of 0,5.
    void SetAxis(int k, Extended a, Extended b, Extended n, Extended h)
    {
        TRxCalcEdit* f[3][4] = {{form->xi, form->xf, form->nx, form->hx},
                                {form->yi, form->yf, form->ny, form->hy},
                                {form->zi, form->zf, form->nz, form->hz}};
        f[k][0]->SetValue(a);
        f[k][1]->SetValue(b);
        f[k][2]->SetValue(n);
        f[k][3]->SetValue(h);
    }
    QString LayerCaption(int k) { return form->PageControl1->Pages(k)->Caption(); }
    std::string C(int k, int c, int r) { return CellString(form->Grades[static_cast<size_t>(k)], c, r); }
};

class TriplaTest : public LayersTest<TfrmTripla> {
protected:
    const char* Item() const override { return "ripladada1"; }
    // The steps are left at 0 and complete to 0,5, 2 and 1. The 3 by 4 by 2 points match the grids
    // of a fresh window, so cells can be filled before any rebuild.
    void FillExample()
    {
        SetAxis(0, 2, 3, 3, 0);
        SetAxis(1, 4, 10, 4, 0);
        SetAxis(2, 0, 1, 2, 0);
    }
    // Fills the layers that exist at the time of the call, so the grids must already have their
    // final size. Starting at 2 in both directions spares the headers.
    void Ones()
    {
        for (TStringGrid* g : form->Grades)
            for (int c = 2; c < g->ColCount(); ++c)
                for (int r = 2; r < g->RowCount(); ++r) g->SetCells(c, r, "1");
    }
};

// The two layers are there while the axis fields still read 0. Their size is the example's: 2
// header columns plus 3 X points make 5, and 2 header rows plus 4 Y points make 6.
TEST_F(TriplaTest, FreshWindowHasTheTwoExampleLayers)
{
    ASSERT_EQ(form->PageControl1->PageCount(), 2);
    ASSERT_EQ(form->Grades.size(), 2u);
    EXPECT_EQ(LayerCaption(0), U(" Z = 0 | Cz(1) = 1 "));
    EXPECT_EQ(LayerCaption(1), U(" Z = 1 | Cz(2) = 1 "));
    EXPECT_EQ(form->Grades[1]->objectName(), QStringLiteral("TriplaGrade_1"));
    EXPECT_EQ(form->Grades[0]->ColCount(), 5);
    EXPECT_EQ(form->Grades[0]->RowCount(), 6);
    EXPECT_EQ(C(0, 3, 1), " Cx(2) =  4");
    EXPECT_EQ(C(0, 1, 3), " Cy(2) =  3");
    EXPECT_EQ(form->xi->Value(), 0);
    EXPECT_EQ(form->metodo->Caption(), U("Método Usando:"));
    EXPECT_EQ(form->metodo2->Caption(), QString());
}

// The rule follows the point count of the axis: 3 points give weights 1, 4, 1, 4 points give 1, 3,
// 3, 1 and 2 points give 1, 1. The weights add up to 6 * 8 * 2 = 96. The sum shown already carries
// the X and Y factors, 96 * (0,5 / 3) * (3 * 2 / 8) = 12, and the Z factor 1 / 2 then gives 6, the
// volume of the box.
TEST_F(TriplaTest, ExampleWithEveryValueOneAndTheTrapezoids)
{
    FillExample();
    Ones();
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 12"));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 6"));
    EXPECT_EQ(form->metodo->Caption(), U("Primeira de Simpson(X) x "));
    EXPECT_EQ(form->metodo1->Caption(), U("Segunda de Simpson(Y) x "));
    EXPECT_EQ(form->metodo2->Caption(), U("Regra dos Trapézios(Z)."));
    // Column 3 is the second X point with weight 4 and row 3 the second Y point with weight 3,
    // hence 12 before the bar and the typed value after it.
    EXPECT_EQ(C(0, 3, 3), "12| 1");
    EXPECT_TRUE(form->Grades[0]->isEnabled());

    // The cells now hold texts such as "12| 1". Getting 6 again shows that a second calculation
    // takes the value after the bar and replaces the old weight.
    form->CBTrapezios->SetChecked(true);
    form->Calcula->Click();
    EXPECT_EQ(form->metodo->Caption(), U("Regra dos Trapézios(X) x "));
    EXPECT_EQ(form->metodo1->Caption(), U("Regra dos Trapézios(Y) x "));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 6"));

    // An empty cell counts 0 and shows a weighted 0.
    form->Grades[1]->SetCells(3, 3, "");
    form->Calcula->Click();
    // Under the trapezoids both middle weights are 2, and their product 4 is written with two
    // digits.
    EXPECT_EQ(C(1, 3, 3), "04| 0");
}

TEST_F(TriplaTest, CompletionAndRefusals)
{
    FillExample();
    // The count is the missing value here: (1 - 0) / 0,5 + 1 = 3 points, so a third layer has to
    // appear.
    SetAxis(2, 0, 1, 0, 0.5L);
    form->Calcula->Click();
    EXPECT_EQ(form->nz->Value(), 3);
    EXPECT_EQ(form->zi->Value(), 0);
    EXPECT_EQ(form->PageControl1->PageCount(), 3);
    // With nothing to complete from, the X axis is reported first, and the focus goes to its start
    // field so the user can correct it.
    for (int k = 0; k < 3; ++k) SetAxis(k, 0, 0, 0, 0);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U(FourValueMessage(FourValueAxis::AxisX))});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));
    dialogs->Clear();
    // Entering the tabs with the same unusable axes must stay silent and leave the layers as they
    // are; the message belongs to the calculation.
    form->PageControl1Enter();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->PageControl1->PageCount(), 3);
    // Axes beyond what the layers hold.
    SetAxis(0, 0, 1, 100, 0);
    SetAxis(1, 0, 1, 100, 0);
    // 100 * 100 * 1001 is 10.010.000 points. The refusal has to come before any page is added or
    // removed, hence the unchanged count of 3.
    SetAxis(2, 0, 1, 1001, 0);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U(kLayersFull)});
    EXPECT_EQ(form->PageControl1->PageCount(), 3);
}

TEST_F(TriplaTest, RebuildRemovesFromTheTopAndKeepsBodyTexts)
{
    FillExample();
    // Four Z points have a step of 1/3 and the weights 1, 3, 3, 1, which the caption of the second
    // layer shows.
    SetAxis(2, 0, 1, 4, 0);
    form->PageControl1Enter();
    ASSERT_EQ(form->PageControl1->PageCount(), 4);
    EXPECT_EQ(LayerCaption(1), U(" Z = " + F(1.0L / 3) + " | Cz(2) = 3 "));
    EXPECT_EQ(form->metodo2->Caption(), U("Segunda de Simpson(Z)."));
    form->Grades[0]->SetCells(4, 5, "7");
    // The active page is one of those about to be removed. After the cut to two layers the
    // selection must land on the last one left, index 1.
    form->PageControl1->SetActivePageIndex(3);
    SetAxis(2, 0, 1, 2, 0);
    // Widening X from 3 to 5 points adds columns on the right, so the 7 typed at column 4, row 5
    // stays where it was.
    SetAxis(0, 2, 3, 5, 0);
    form->PageControl1Enter();
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(form->Grades.size(), 2u);
    EXPECT_EQ(form->Grades[0]->ColCount(), 7);
    EXPECT_EQ(C(0, 4, 5), "7");
    // Five points have a step of 0,25 and the weights 1, 4, 2, 4, 1.
    SetAxis(2, 0, 1, 5, 0);
    form->PageControl1Enter();
    EXPECT_EQ(LayerCaption(1), U(" Z = 0,25 | Cz(2) = 4 "));
    EXPECT_EQ(form->metodo2->Caption(), U("Primeira de Simpson(Z)."));
    // Ticking the box changes the weights to 1, 2, 2, 2, 1 as soon as the tabs are entered,
    // without a calculation.
    form->CBTrapezios->SetChecked(true);
    form->PageControl1Enter();
    EXPECT_EQ(LayerCaption(2), U(" Z = 0,5 | Cz(3) = 2 "));
    EXPECT_EQ(LayerCaption(4), U(" Z = 1 | Cz(5) = 1 "));
    EXPECT_EQ(form->metodo2->Caption(), U("Regra dos Trapézios(Z)."));
}

// Asking for layer 5 of a window with two layers must also create 2, 3 and 4, so that page index
// and grid index stay equal. The new pages have no caption yet, and asking for an existing layer
// returns the same grid and adds nothing.
TEST_F(TriplaTest, ObtemGradeCreatesTheMissingLayers)
{
    TStringGrid* g5 = form->ObtemGrade(5);
    ASSERT_NE(g5, nullptr);
    EXPECT_EQ(form->PageControl1->PageCount(), 6);
    EXPECT_EQ(g5->objectName(), QStringLiteral("TriplaGrade_5"));
    EXPECT_EQ(form->Grades[3]->objectName(), QStringLiteral("TriplaGrade_3"));
    EXPECT_EQ(LayerCaption(4), QString());
    EXPECT_EQ(form->Grades[5]->parentWidget(), form->PageControl1->Pages(5));
    TStringGrid* g1 = form->Grades[1];
    EXPECT_EQ(form->ObtemGrade(1), g1);
    EXPECT_EQ(form->PageControl1->PageCount(), 6);
}

// The file keeps values to 15 digits; steps that are exact in it (here 0,5,
// 2 and 1) complete to the same axes when the window is read back.
TEST_F(TriplaTest, WorkspaceRoundTripOfFourLayers)
{
    FillExample();
    SetAxis(2, 0, 3, 4, 0);
    form->PageControl1Enter();
    // The running number gives the 3 * 4 * 4 = 48 cells different values, so a swapped cell or
    // layer would show up in the comparison.
    int k = 1;
    for (TStringGrid* g : form->Grades)
        for (int c = 2; c < g->ColCount(); ++c)
            for (int r = 2; r < g->RowCount(); ++r) g->SetCells(c, r, std::to_string(k++));
    form->Calcula->Click();
    form->Grades[2]->SetColWidths(3, 70);
    form->Grades[3]->SetRowHeights(4, 30);
    const QString integral = form->Integral->Caption();
    std::vector<QString> legends;
    std::vector<std::vector<std::string>> texts;
    for (int p = 0; p < 4; ++p) {
        legends.push_back(LayerCaption(p));
        std::vector<std::string> t;
        // The texts are kept without outer blanks, while the reopened cells are compared as they
        // stand, so blanks around a text are expected to be gone after the reload.
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 6; ++r) t.push_back(QString::fromStdString(C(p, c, r)).trimmed().toStdString());
        texts.push_back(t);
    }
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    // The rest of the test must read the reopened window, so the pointer is taken again from the
    // active subwindow.
    form = qobject_cast<TfrmTripla*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->PageControl1->PageCount(), 4);
    ASSERT_EQ(form->Grades.size(), 4u);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(LayerCaption(p).trimmed(), legends[static_cast<size_t>(p)].trimmed());
        EXPECT_EQ(form->Grades[static_cast<size_t>(p)]->objectName(), QStringLiteral("TriplaGrade_%1").arg(p));
        EXPECT_EQ(form->Grades[static_cast<size_t>(p)]->ColCount(), 5);
        EXPECT_EQ(form->Grades[static_cast<size_t>(p)]->RowCount(), 6);
        size_t i = 0;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 6; ++r) EXPECT_EQ(C(p, c, r), texts[static_cast<size_t>(p)][i++]) << p << c << r;
    }
    EXPECT_EQ(form->Grades[2]->ColWidths(3), 70);
    EXPECT_EQ(form->Grades[3]->RowHeights(4), 30);
    // Recalculating proves that the restored axes and cells are usable input and that the equal
    // caption is more than restored text.
    form->Calcula->Click();
    EXPECT_EQ(form->Integral->Caption(), integral);
}

class TriplaFunTest : public LayersTest<TfrmTriplaFun> {
protected:
    const char* Item() const override { return "riplaDadaaFuno1"; }
};

// With 3 points per axis the Z step is 0,5 and the Simpson factor 0,5 / 3 = 1/6, so the sum 11
// becomes 11 / 6 = 1,8333.
TEST_F(TriplaFunTest, DefaultFormulaOverTheUnitCube)
{
    for (int k = 0; k < 3; ++k) SetAxis(k, 0, 1, 3, 0);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 11"));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,833333333333333")));
    EXPECT_EQ(LayerCaption(2), U(" Z = 1 | Cz(3) = 1 "));
    form->CBTrapezios->SetChecked(true);
    form->Calcula->Click();
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 1,875"));
}

TEST_F(TriplaFunTest, EmptyFormulaAndTheExactEnds)
{
    SetAxis(0, 0.1L, 0.7L, 7, 0);
    SetAxis(1, 0.1L, 0.7L, 7, 0);
    SetAxis(2, 0.1L, 0.7L, 7, 0);
    // A formula made of blanks counts as empty. The calculation stops before the axes are
    // completed, so the step, the two layers and the caption stay as they were.
    form->funcao->SetText(QStringLiteral("  "));
    form->Calcula->Click();
    EXPECT_EQ(form->hx->Value(), 0) << "nothing completed";
    EXPECT_EQ(form->PageControl1->PageCount(), 2);
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    form->funcao->SetText(QStringLiteral("X + 10 * Y + 100 * Z"));
    form->Calcula->Click();
    // The last point must be the typed end itself. Adding the step 0,1 six times to 0,1 could
    // differ from 0,7 in the last digits, and both texts would then fail to match.
    EXPECT_EQ(LayerCaption(6), U(" Z = " + F(0.7L) + " | Cz(7) = 1 "));
    EXPECT_EQ(C(6, 8, 8), "01| " + F(0.7L + 10 * 0.7L + 100 * 0.7L));
}

TEST_F(TriplaFunTest, WorkspaceRoundTrip)
{
    for (int k = 0; k < 3; ++k) SetAxis(k, 0, 1, 3, 0);
    form->Calcula->Click();
    const QString integral = form->Integral->Caption();
    // The middle cell is compared before the second calculation, which would otherwise write it
    // anew and hide a loss in the file.
    const std::string cell = C(1, 3, 3);
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    form = qobject_cast<TfrmTriplaFun*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->PageControl1->PageCount(), 3);
    EXPECT_EQ(C(1, 3, 3), cell);
    form->Calcula->Click();
    EXPECT_EQ(form->Integral->Caption(), integral);
}

}  // namespace
