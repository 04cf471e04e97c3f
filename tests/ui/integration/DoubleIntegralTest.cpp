// The double integrals over a node grid: of a function (5.4) and of a typed
// table (5.3), with the weighted value texts and the workspace round trip.
#include "IntegrationFixture.h"
#include "methods/integration/UDupla.h"
#include "methods/integration/UDuplaFun.h"
#include "numeric/FourValueRule.h"
#include "shell/Workspace.h"
#include "platform/ui/Controls.h"
#include <QFontMetrics>
#include <QImage>

namespace {

// Shared by the function window and the table window, whose axis fields have the same names. The
// using line is needed because form comes from a base that depends on W, where an unqualified name
// is not looked up. Cells are addressed column first, then row.
template <class W>
class NodeGridWindowTest : public IntegrationTest<W> {
protected:
    using IntegrationTest<W>::form;
    // A step of 0 asks the window to work it out from the count: 0 to 1 with 3 points gives the
    // nodes 0, 0,5 and 1.
    void SetAxes(Extended xi, Extended xf, Extended nx, Extended hx, Extended yi, Extended yf, Extended ny, Extended hy)
    {
        form->xi->SetValue(xi);
        form->xf->SetValue(xf);
        form->nx->SetValue(nx);
        form->hx->SetValue(hx);
        form->yi->SetValue(yi);
        form->yf->SetValue(yf);
        form->ny->SetValue(ny);
        form->hy->SetValue(hy);
    }
    std::string C(int c, int r) { return CellString(form->d, c, r); }
};

class DuplaFunTest : public NodeGridWindowTest<TfrmDuplaFun> {
protected:
    const char* Item() const override { return "DuplaDadaaFuno1"; }
};

// A weighted value is right-aligned a blank short of the cell's edge: drawn
// flush, "0,25" ran straight into the next cell's "01|".
TEST_F(DuplaFunTest, WeightedValuesEndABlankBeforeTheNextCell)
{
    SetAxes(0, 1, 3, 0, 0, 1, 3, 0);
    form->Calcula->Click();
    ASSERT_EQ(C(3, 2), "04| 0,25");
    // The cursor moves to another cell, so that its marking does not colour the one being
    // measured.
    form->d->SetCurrent(4, 4);
    form->d->Flush();
    const QImage image = form->d->grab().toImage();
    const QRect cell = form->d->CellRect(3, 2);
    ASSERT_FALSE(cell.isEmpty());
    const QColor background = form->d->palette().color(QPalette::Base);
    // The strip is one blank wide less a pixel. The loops also leave out the cell's top and bottom
    // rows and its last column, so pixels on those borders are not counted as text.
    const int margin = QFontMetrics(form->d->font()).horizontalAdvance(QLatin1Char(' ')) - 1;
    ASSERT_GT(margin, 0);
    int ink = 0;
    for (int x = cell.right() - margin; x < cell.right(); ++x)
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            if (image.pixelColor(x, y) != background) ++ink;
    EXPECT_EQ(ink, 0);
    // The value itself is drawn.
    int text = 0;
    for (int x = cell.left(); x < cell.right() - margin; ++x)
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            if (image.pixelColor(x, y) != background) ++text;
    EXPECT_GT(text, 0);
}

TEST_F(DuplaFunTest, WorkedExampleWithItsRulesAndTheTrapezoids)
{
    EXPECT_EQ(C(2, 0), "X(1)= ");
    EXPECT_EQ(C(1, 1), "Cy \\ Cx");
    EXPECT_EQ(form->xi->Text(), QStringLiteral("0"));
    // The node values are x^2 + 2y. With weights 1, 4, 1 on both axes the weighted sum is 48, and
    // 48 * 0,25 / 9 gives 1,333; the trapezoid weights 1, 2, 1 give 22, and 22 * 0,25 / 4 gives
    // 1,375.
    SetAxes(0, 1, 3, 0, 0, 1, 3, 0);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    // Two leading columns hold the y nodes and their weights, then comes one column per x node;
    // the rows are laid out the same way. A cell reads product of weights, bar, value: 4 * 4 = 16
    // in front of 1,25.
    ASSERT_EQ(form->d->ColCount(), 5);
    EXPECT_EQ(C(3, 0), "0,5");
    EXPECT_EQ(C(3, 1), " Cx(2) =  4");
    EXPECT_EQ(C(1, 4), " Cy(3) =  1");
    EXPECT_EQ(C(3, 3), "16| 1,25");  // x 0,5, y 0,5: 0,25 + 1
    EXPECT_EQ(C(2, 2), "01| 0");
    EXPECT_EQ(form->metodo->Caption(), U("Primeira de Simpson(X) x "));
    EXPECT_EQ(form->metodo1->Caption(), U("Primeira de Simpson(Y)."));
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 48"));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,333333333333333")));
    EXPECT_TRUE(form->Parado);

    form->CBTrapezios->SetChecked(true);
    form->Calcula->Click();
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 22"));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 1,375"));
    EXPECT_EQ(form->metodo->Caption(), U("Regra dos Trapézios(X) x "));
    EXPECT_EQ(form->metodo1->Caption(), U("Regra dos Trapézios(Y)."));

    form->CBTrapezios->SetChecked(false);
    // 7 points make 6 intervals, a multiple of both 2 and 3, and the window takes the second
    // Simpson rule. Further down, the constant 1 over 2 by 3 must give the area 6 whatever rules
    // are chosen.
    SetAxes(0, 1, 4, 0, 0, 1, 7, 0);
    form->Calcula->Click();
    EXPECT_EQ(form->metodo1->Caption(), U("Segunda de Simpson(Y)."));
    form->funcao->SetText(QStringLiteral("1"));
    SetAxes(0, 2, 5, 0, 0, 3, 4, 0);
    form->Calcula->Click();
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 6"));
}

TEST_F(DuplaFunTest, BlankFormulaUnknownNameAndRefusedAxes)
{
    SetAxes(0, 1, 3, 0, 0, 1, 3, 0);
    // A blank formula ends the click quietly: the grid keeps its six columns and its placeholder
    // heading.
    form->funcao->SetText(QStringLiteral("   "));
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->d->ColCount(), 6);
    EXPECT_EQ(C(2, 0), "X(1)= ");

    form->funcao->SetText(QStringLiteral("X + W"));
    form->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].endsWith(U("Valor não numérico")));
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));

    dialogs->Clear();
    SetAxes(0, 1, 3, 0, 0, 0, 3, 0);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U(FourValueMessage(FourValueAxis::AxisY))});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->yi));
    EXPECT_EQ(form->hx->Value(), 0) << "x is not completed when y is refused";

    dialogs->Clear();
    // 4000 by 4000 nodes are 16,000,000 cells, over the grid's limit.
    SetAxes(0, 1, 4000, 0, 0, 1, 4000, 0);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
}

TEST_F(DuplaFunTest, StopOfA200By200Run)
{
    // 199 intervals are neither even nor a multiple of 3, hence the trapezoid names below.
    // OnCadence comes at row 128 of each column here, so the stop lands in column 4: columns 2 and
    // 3 are filled and column 5 is still empty.
    SetAxes(0, 1, 200, 0, 0, 1, 200, 0);
    std::vector<std::pair<int, int>> points;
    form->OnCadence = [&](int c, int r) {
        points.emplace_back(c, r);
        // A click on Sair during a run stops it and leaves the form open. The same click at rest,
        // at the end of the test, closes the window, so the count is compared for equality to
        // click just once.
        if (points.size() == 3) form->Sair->Click();
    };
    form->Calcula->Click();
    ASSERT_GE(points.size(), 3u);
    // Row 128 of columns 2 and 3, then row 128 of column 4, where the stop came.
    EXPECT_EQ(points[0], (std::pair<int, int>{2, 128}));
    EXPECT_EQ(points[1], (std::pair<int, int>{3, 128}));
    EXPECT_EQ(points.size(), 3u);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(C(3, 100).substr(2, 1), "|");   // values kept
    EXPECT_EQ(C(5, 100), "");
    EXPECT_EQ(form->metodo->Caption(), U("Regra dos Trapézios(X) x "));
    EXPECT_EQ(form->metodo1->Caption(), U("Regra dos Trapézios(Y)."));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
    form->Sair->Click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

class DuplaTest : public NodeGridWindowTest<TfrmDupla> {
protected:
    const char* Item() const override { return "DuplaDadaaTabela1"; }
    // x^2 + 2y at the nodes of [0, 1] x [0, 1] with 3 points each.
    void TypeInto()
    {
        // The frame must already be built for 3 by 3 points, as node (i, j) is written at column i
        // + 2, row j + 2.
        const Extended v[] = {0, 0.5L, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) form->d->SetCells(i + 2, j + 2, F(v[i] * v[i] + 2 * v[j]));
    }
};

TEST_F(DuplaTest, EnteringBuildsTheFrameAndTypedValuesIntegrate)
{
    // With the axes not filled in yet, entering the grid sends the focus to xi without a message.
    form->d->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));

    SetAxes(0, 1, 3, 0, 0, 1, 3, 0);
    form->dEnter();
    ASSERT_EQ(form->d->ColCount(), 5);
    ASSERT_EQ(form->d->RowCount(), 5);
    EXPECT_EQ(C(2, 0), "0");
    EXPECT_EQ(C(3, 0), "0,5");
    EXPECT_EQ(C(4, 0), "1");
    EXPECT_EQ(C(0, 3), "0,5");
    EXPECT_EQ(C(3, 1), " Cx(2) =  4");
    EXPECT_EQ(C(1, 2), " Cy(1) =  1");
    TypeInto();
    form->Calcula->Click();
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 48"));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,333333333333333")));
    EXPECT_EQ(form->metodo->Caption(), U("Primeira de Simpson(X) x "));
    EXPECT_EQ(C(3, 3), "16| 1,25");
    // Repeatable from its own weighted texts, also after an edit in place.
    form->Calcula->Click();
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 48"));
    // One unit more in a cell of weight 16 lifts the sum from 48 to 64; the text before the bar is
    // not part of the value.
    form->d->SetCells(3, 3, "16| 2,25");
    form->Calcula->Click();
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 64"));
    // The trapezoid box rewrites the weights in front of the same values.
    form->d->SetCells(3, 3, "16| 1,25");
    form->CBTrapezios->SetChecked(true);
    form->Calcula->Click();
    EXPECT_EQ(C(3, 3), "04| 1,25");
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 22"));
}

TEST_F(DuplaTest, CalculatingWithoutEnteringAndGrowingAnAxis)
{
    SetAxes(0, 1, 3, 0, 0, 1, 3, 0);
    form->Calcula->Click();
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 0"));
    EXPECT_EQ(C(3, 3), "16| 0");
    EXPECT_EQ(C(4, 4), "01| 0");
    form->d->SetCells(3, 3, "5");
    form->nx->SetValue(5);
    // The first run filled in the step for 3 points; back at 0, it is worked out again for 5. Cell
    // (3, 3) then has weight 4 * 4, and 16 * 5 is the whole sum of 80.
    form->hx->SetValue(0);
    form->Calcula->Click();
    EXPECT_EQ(form->d->ColCount(), 7);
    EXPECT_EQ(C(3, 3), "16| 5");    // the typed value keeps its cell, now x = 0,25
    EXPECT_EQ(C(6, 3), "04| 0");    // a new cell counts 0
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 80"));
}

TEST_F(DuplaTest, ValidatorOfWeightedCells)
{
    // The part after the bar is what counts: "1E-" and "-" are the start of a number and pass,
    // while two commas are refused and the cursor goes to that cell.
    ValidateWeightedCell(form->d, 3, 3, U("16| 1E-"));
    ValidateWeightedCell(form->d, 3, 3, U("16| -"));
    EXPECT_TRUE(dialogs->Records.empty());
    ValidateWeightedCell(form->d, 3, 3, U("16| 1,2,3"));
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Número inválido. Digite novamente.")});
    EXPECT_EQ(form->d->Col(), 3);
    EXPECT_EQ(form->d->Row(), 3);
}

TEST_F(DuplaTest, WorkspaceRoundTripGivesTheSameIntegral)
{
    SetAxes(0, 1, 3, 0, 0, 1, 3, 0);
    form->dEnter();
    TypeInto();
    form->Calcula->Click();
    const QString integral = form->Integral->Caption();
    std::vector<std::string> texts;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) texts.push_back(C(c, r));
    const std::string bytes = WorkspaceBytes(*mainWindow);
    OpenWorkspaceBytes(*mainWindow, bytes);
    QCoreApplication::processEvents();
    DeletePending();
    // The workspace brings its own windows, so form is pointed at the reopened one before it is
    // used again.
    form = qobject_cast<TfrmDupla*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    size_t k = 0;
    // The file keeps no blanks around a stored text; the headers' digits and
    // the weighted texts come back whole.
    auto trim = [](std::string t) { return QString::fromStdString(t).trimmed().toStdString(); };
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_EQ(C(c, r), trim(texts[k++])) << c << "," << r;
    form->Calcula->Click();
    EXPECT_EQ(form->Integral->Caption(), integral);
}

}  // namespace
