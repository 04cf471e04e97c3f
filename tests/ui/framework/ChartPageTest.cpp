// The chart page of the function-table window: which curves are drawn from
// which columns, the limits, the colours and the defaults.
#include "../utilities/TabelaFunFixture.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QImage>
#include <cstdlib>

namespace {

// Runs the table window through its chart page and reads back what the chart holds: points, axis
// limits and colours. Each test starts from a table already calculated for x from 0 to 1 in steps
// of 0.25, so the expected points can be written out by hand. The colour dialog is replaced by a
// function that answers with the fixture's current choice, which a test sets before it clicks a
// colour button. The last tests look at the painted pixels and at the geometry of the control
// groups.
class ChartPageTest : public TabelaFunTest {
protected:
    void SetUp() override
    {
        TabelaFunTest::SetUp();
        Values(0, 1, 0, 0.25L);
        Calcula();
        // The chooser is global and this lambda holds the fixture's address, so the previous one
        // is kept and put back in TearDown; otherwise a later test would call into a destroyed
        // fixture.
        previous = SetColorChooser([this](QColor& c) {
            // A default QColor is invalid, so a test that sets no choice gets the answer of a
            // cancelled dialog.
            if (!choice.isValid()) return false;
            c = choice;
            return true;
        });
    }
    void TearDown() override
    {
        SetColorChooser(previous);
        TabelaFunTest::TearDown();
    }
    // A missing series and a series without points both give an empty list; the table test tells
    // them apart by also checking SeriesCount.
    std::vector<QPointF> SeriesPoints(const char* title) const
    {
        TChartSeries* s = form->Chart1->FindSeries(QString::fromLatin1(title));
        return s ? s->Points() : std::vector<QPointF>{};
    }
    QColor choice;
    TColorChooser previous;
};

TEST_F(ChartPageTest, DrawsTheTickedCurvesFromTheChosenColumns)
{
    // The steps are quarters and the ordinates multiples of 1/16, all exact in binary, so the
    // points can be compared without a tolerance. With abscissa 1 the pairs turn round: the row
    // with 0.25 and 2.0625 becomes the point (2.0625, 0.25).
    struct Case {
        bool y, x;
        int abscissa;
        std::vector<QPointF> curveY, curveX;
    } cases[] = {
        {true, false, 0, {{0, 2}, {0.25, 2.0625}, {0.5, 2.25}, {0.75, 2.5625}, {1, 3}}, {}},
        {true, true, 0, {{0, 2}, {0.25, 2.0625}, {0.5, 2.25}, {0.75, 2.5625}, {1, 3}},
         {{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}, {1, 1}}},
        {false, true, 1, {}, {{2, 0}, {2.0625, 0.25}, {2.25, 0.5}, {2.5625, 0.75}, {3, 1}}},
        {false, false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // Going back to the first page makes every case prove that the click itself opens the
        // chart page.
        form->PageControl1->SetActivePageIndex(0);
        form->CY->SetChecked(c.y);
        form->CX->SetChecked(c.x);
        form->CB->SetItemIndex(c.abscissa);
        form->Grafico->Click();
        EXPECT_EQ(form->PageControl1->ActivePage(), form->ChartTab);
        EXPECT_EQ(form->Chart1->SeriesCount(), int(c.y) + int(c.x));
        EXPECT_EQ(SeriesPoints("Y"), c.curveY);
        EXPECT_EQ(SeriesPoints("X"), c.curveX);
    }
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(ChartPageTest, LimitsFixTheAxesAndZeroLimitsLeaveThemAutomatic)
{
    // The limits are given the wrong way round on purpose: 5 and -1 must still come out as an axis
    // from -1 to 5.
    form->OInf->SetValue(5);
    form->OSup->SetValue(-1);
    form->BBTraca->Click();
    EXPECT_FALSE(form->Chart1->LeftAxis().Automatic);
    EXPECT_EQ(form->Chart1->LeftMin(), -1);
    EXPECT_EQ(form->Chart1->LeftMax(), 5);
    EXPECT_TRUE(form->Chart1->BottomAxis().Automatic);
    EXPECT_EQ(form->Chart1->BottomMin(), 0);
    EXPECT_EQ(form->Chart1->BottomMax(), 1);

    form->OInf->SetValue(0);
    form->OSup->SetValue(0);
    // Only the lower limit is set and the upper one stays 0. The axis then runs from -2 to 0, so a
    // single zero counts as a real limit and just the pair of zeros means automatic.
    form->AInf->SetValue(-2);
    form->BBTraca->Click();
    EXPECT_TRUE(form->Chart1->LeftAxis().Automatic);
    EXPECT_EQ(form->Chart1->LeftMin(), 2);
    EXPECT_EQ(form->Chart1->LeftMax(), 3);
    EXPECT_EQ(form->Chart1->BottomMin(), -2);
    EXPECT_EQ(form->Chart1->BottomMax(), 0);
}

TEST_F(ChartPageTest, RowsThatAreNoNumbersOrTooLargeAreLeftOut)
{
    form->d->SetCells(2, 2, "1E350");
    form->d->SetCells(1, 3, "abc");
    // This value would still fit a double, whose range ends near 1.8E308, yet its row is dropped
    // too: the chart's own bound is tighter and applies to negative values as well. Rows 2 to 4
    // go, leaving the first and the last point.
    form->d->SetCells(2, 4, "-1E300");
    form->GraficoClick();
    EXPECT_EQ(SeriesPoints("Y"), (std::vector<QPointF>{{0, 2}, {1, 3}}));
}

TEST_F(ChartPageTest, ColourButtonsRecolourTheirBoxAndSeries)
{
    // The curves must be drawn first, since the series looked up below does not exist before that.
    form->GraficoClick();
    choice = QColor(0, 0, 255);
    form->CBY->Click();
    EXPECT_EQ(form->CBY->FontColor(), choice);
    EXPECT_EQ(form->CY->property("FontColor").value<QColor>(), choice);
    EXPECT_EQ(form->Chart1->FindSeries(QStringLiteral("Y"))->SeriesColor(), choice);

    choice = QColor(255, 255, 0);
    form->CBFundo->Click();
    EXPECT_EQ(form->Chart1->Color(), choice);

    // Only "X" drawn: the "Y" button has no series to recolour.
    form->CY->SetChecked(false);
    form->CX->SetChecked(true);
    form->GraficoClick();
    choice = QColor(10, 20, 30);
    form->CBY->Click();
    EXPECT_EQ(form->CBY->FontColor(), choice);
    EXPECT_NE(form->Chart1->FindSeries(QStringLiteral("X"))->SeriesColor(), choice);

    // A cancelled dialog changes nothing.
    choice = QColor();
    // The button is enabled by hand so that the unchanged colour is due to the cancelled choice
    // and not to a click that a disabled button ignored.
    form->CBX->setEnabled(true);
    QColor before = form->CBX->FontColor();
    form->CBX->Click();
    EXPECT_EQ(form->CBX->FontColor(), before);
}

TEST_F(ChartPageTest, BoxesEnableTheirColourButtonsAndDefaultsComeBack)
{
    EXPECT_FALSE(form->CBX->isEnabled());
    form->CX->click();
    EXPECT_TRUE(form->CBX->isEnabled());
    form->CY->click();
    EXPECT_FALSE(form->CBY->isEnabled());

    // An abscissa, a limit and the background colour are moved away from their defaults, as the
    // two boxes were above, so that the reset has something to undo.
    form->CB->SetItemIndex(1);
    form->ASup->SetValue(3);
    choice = QColor(1, 2, 3);
    form->CBFundo->Click();
    form->BBPadrao->Click();
    EXPECT_EQ(form->CB->ItemIndex(), 0);
    EXPECT_TRUE(form->CY->Checked());
    EXPECT_FALSE(form->CX->Checked());
    EXPECT_TRUE(form->CBY->isEnabled());
    EXPECT_FALSE(form->CBX->isEnabled());
    EXPECT_EQ(form->ASup->Value(), 0);
    EXPECT_EQ(form->CBFundo->FontColor(), QColor(192, 192, 192));
    EXPECT_EQ(form->CBY->FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(form->CBX->FontColor(), QColor(0, 128, 0));

    form->BBVolta->Click();
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 0);
}

// The drawn page shows the red curve on the silver background. With
// QZ_SCREENSHOT_DIR set the picture is saved there to be looked at.
TEST_F(ChartPageTest, DrawnPageShowsTheCurve)
{
    form->GraficoClick();
    QCoreApplication::processEvents();
    // The picture is taken before the optional saving, which switches pages, so the pixel count
    // below is the same with and without the variable.
    QImage img = form->grab().toImage();
    if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR"))
    {
        img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/tabelafun-grafico.png"));
        form->BBVolta->Click();
        QCoreApplication::processEvents();
        form->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tabelafun-principal.png"));
        form->GraficoClick();
    }
    int reds = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor c = img.pixelColor(x, y);
            // Pure red (255, 0, 0) passes, as do slightly blended edge pixels. Silver fails on its
            // red part of 192, and white on its green and blue.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++reds;
        }
    EXPECT_GT(reds, 100);
}

} // namespace

namespace {

TEST_F(ChartPageTest, StandardPageLaysOutItsGroupsWithoutOverlaps)
{
    QStringList abscissa;
    for (TLabel* l : form->AInf->parentWidget()->findChildren<TLabel*>()) abscissa << l->Caption();
    EXPECT_TRUE(abscissa.contains(QStringLiteral("Infer.:")));
    EXPECT_TRUE(abscissa.contains(QStringLiteral("Sup.:")));
    EXPECT_NE(form->CB, nullptr);
    EXPECT_TRUE(ControlHint(form->Chart1).isEmpty());
    for (QWidget* group : {form->AInf->parentWidget(), form->OInf->parentWidget()}) {
        // Only direct children are compared, because geometry() is relative to the parent and
        // rectangles of nested widgets would lie in different coordinates.
        const QList<QWidget*> children = group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < children.size(); ++i)
            for (int j = i + 1; j < children.size(); ++j)
                EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                    << children[i]->objectName().toStdString() << " / " << children[j]->objectName().toStdString();
    }
    // The groups and the buttons stand side by side.
    EXPECT_LE(form->AInf->parentWidget()->geometry().right(), form->OInf->parentWidget()->x());
    // QRect::right() is x + width - 1: a group at 10 with width 100 ends at 109, and a neighbour
    // that starts at 110 touches it without overlapping.
    EXPECT_LE(form->OInf->parentWidget()->geometry().right(), form->BBTraca->x());
}

} // namespace
