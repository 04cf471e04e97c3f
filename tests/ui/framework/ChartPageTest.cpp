// The chart page of the function-table window: which curves are drawn from
// which columns, the limits, the colours and the defaults.
#include "../utilities/TabelaFunFixture.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QImage>
#include <cstdlib>

namespace {

class ChartPageTest : public TabelaFunTest {
protected:
    void SetUp() override
    {
        TabelaFunTest::SetUp();
        Values(0, 1, 0, 0.25L);
        Calcula();
        anterior = SetColorChooser([this](QColor& c) {
            if (!escolha.isValid()) return false;
            c = escolha;
            return true;
        });
    }
    void TearDown() override
    {
        SetColorChooser(anterior);
        TabelaFunTest::TearDown();
    }
    std::vector<QPointF> Pontos(const char* title) const
    {
        TChartSeries* s = janela->Chart1->FindSeries(QString::fromLatin1(title));
        return s ? s->Points() : std::vector<QPointF>{};
    }
    QColor escolha;
    TColorChooser anterior;
};

TEST_F(ChartPageTest, DrawsTheTickedCurvesFromTheChosenColumns)
{
    struct Case {
        bool y, x;
        int abscissa;
        std::vector<QPointF> curvaY, curvaX;
    } casos[] = {
        {true, false, 0, {{0, 2}, {0.25, 2.0625}, {0.5, 2.25}, {0.75, 2.5625}, {1, 3}}, {}},
        {true, true, 0, {{0, 2}, {0.25, 2.0625}, {0.5, 2.25}, {0.75, 2.5625}, {1, 3}},
         {{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}, {1, 1}}},
        {false, true, 1, {}, {{2, 0}, {2.0625, 0.25}, {2.25, 0.5}, {2.5625, 0.75}, {3, 1}}},
        {false, false, 0, {}, {}},
    };
    for (const Case& c : casos) {
        janela->PageControl1->SetActivePageIndex(0);
        janela->CY->SetChecked(c.y);
        janela->CX->SetChecked(c.x);
        janela->CB->SetItemIndex(c.abscissa);
        janela->Grafico->Click();
        EXPECT_EQ(janela->PageControl1->ActivePage(), janela->ChartTab);
        EXPECT_EQ(janela->Chart1->SeriesCount(), int(c.y) + int(c.x));
        EXPECT_EQ(Pontos("Y"), c.curvaY);
        EXPECT_EQ(Pontos("X"), c.curvaX);
    }
    EXPECT_TRUE(dialogos->Records.empty());
}

TEST_F(ChartPageTest, LimitsFixTheAxesAndZeroLimitsLeaveThemAutomatic)
{
    janela->OInf->SetValue(5);
    janela->OSup->SetValue(-1);
    janela->BBTraca->Click();
    EXPECT_FALSE(janela->Chart1->LeftAxis().Automatic);
    EXPECT_EQ(janela->Chart1->LeftMin(), -1);
    EXPECT_EQ(janela->Chart1->LeftMax(), 5);
    EXPECT_TRUE(janela->Chart1->BottomAxis().Automatic);
    EXPECT_EQ(janela->Chart1->BottomMin(), 0);
    EXPECT_EQ(janela->Chart1->BottomMax(), 1);

    janela->OInf->SetValue(0);
    janela->OSup->SetValue(0);
    janela->AInf->SetValue(-2);
    janela->BBTraca->Click();
    EXPECT_TRUE(janela->Chart1->LeftAxis().Automatic);
    EXPECT_EQ(janela->Chart1->LeftMin(), 2);
    EXPECT_EQ(janela->Chart1->LeftMax(), 3);
    EXPECT_EQ(janela->Chart1->BottomMin(), -2);
    EXPECT_EQ(janela->Chart1->BottomMax(), 0);
}

TEST_F(ChartPageTest, RowsThatAreNoNumbersOrTooLargeAreLeftOut)
{
    janela->d->SetCells(2, 2, "1E350");
    janela->d->SetCells(1, 3, "abc");
    janela->d->SetCells(2, 4, "-1E300");
    janela->GraficoClick();
    EXPECT_EQ(Pontos("Y"), (std::vector<QPointF>{{0, 2}, {1, 3}}));
}

TEST_F(ChartPageTest, ColourButtonsRecolourTheirBoxAndSeries)
{
    janela->GraficoClick();
    escolha = QColor(0, 0, 255);
    janela->CBY->Click();
    EXPECT_EQ(janela->CBY->FontColor(), escolha);
    EXPECT_EQ(janela->CY->property("FontColor").value<QColor>(), escolha);
    EXPECT_EQ(janela->Chart1->FindSeries(QStringLiteral("Y"))->SeriesColor(), escolha);

    escolha = QColor(255, 255, 0);
    janela->CBFundo->Click();
    EXPECT_EQ(janela->Chart1->Color(), escolha);

    // Only "X" drawn: the "Y" button has no series to recolour.
    janela->CY->SetChecked(false);
    janela->CX->SetChecked(true);
    janela->GraficoClick();
    escolha = QColor(10, 20, 30);
    janela->CBY->Click();
    EXPECT_EQ(janela->CBY->FontColor(), escolha);
    EXPECT_NE(janela->Chart1->FindSeries(QStringLiteral("X"))->SeriesColor(), escolha);

    // A cancelled dialog changes nothing.
    escolha = QColor();
    janela->CBX->setEnabled(true);
    QColor antes = janela->CBX->FontColor();
    janela->CBX->Click();
    EXPECT_EQ(janela->CBX->FontColor(), antes);
}

TEST_F(ChartPageTest, BoxesEnableTheirColourButtonsAndDefaultsComeBack)
{
    EXPECT_FALSE(janela->CBX->isEnabled());
    janela->CX->click();
    EXPECT_TRUE(janela->CBX->isEnabled());
    janela->CY->click();
    EXPECT_FALSE(janela->CBY->isEnabled());

    janela->CB->SetItemIndex(1);
    janela->ASup->SetValue(3);
    escolha = QColor(1, 2, 3);
    janela->CBFundo->Click();
    janela->BBPadrao->Click();
    EXPECT_EQ(janela->CB->ItemIndex(), 0);
    EXPECT_TRUE(janela->CY->Checked());
    EXPECT_FALSE(janela->CX->Checked());
    EXPECT_TRUE(janela->CBY->isEnabled());
    EXPECT_FALSE(janela->CBX->isEnabled());
    EXPECT_EQ(janela->ASup->Value(), 0);
    EXPECT_EQ(janela->CBFundo->FontColor(), QColor(192, 192, 192));
    EXPECT_EQ(janela->CBY->FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(janela->CBX->FontColor(), QColor(0, 128, 0));

    janela->BBVolta->Click();
    EXPECT_EQ(janela->PageControl1->ActivePageIndex(), 0);
}

// The drawn page shows the red curve on the silver background. With
// QZ_SCREENSHOT_DIR set the picture is saved there to be looked at.
TEST_F(ChartPageTest, DrawnPageShowsTheCurve)
{
    janela->GraficoClick();
    QCoreApplication::processEvents();
    QImage img = janela->grab().toImage();
    if (const char* dir = std::getenv("QZ_SCREENSHOT_DIR"))
    {
        img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/tabelafun-grafico.png"));
        janela->BBVolta->Click();
        QCoreApplication::processEvents();
        janela->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/tabelafun-principal.png"));
        janela->GraficoClick();
    }
    int vermelhos = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++vermelhos;
        }
    EXPECT_GT(vermelhos, 100);
}

} // namespace

namespace {

TEST_F(ChartPageTest, StandardPageLaysOutItsGroupsWithoutOverlaps)
{
    QStringList abscissa;
    for (TLabel* l : janela->AInf->parentWidget()->findChildren<TLabel*>()) abscissa << l->Caption();
    EXPECT_TRUE(abscissa.contains(QStringLiteral("Infer.:")));
    EXPECT_TRUE(abscissa.contains(QStringLiteral("Sup.:")));
    EXPECT_NE(janela->CB, nullptr);
    EXPECT_TRUE(ControlHint(janela->Chart1).isEmpty());
    for (QWidget* grupo : {janela->AInf->parentWidget(), janela->OInf->parentWidget()}) {
        const QList<QWidget*> filhos = grupo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < filhos.size(); ++i)
            for (int j = i + 1; j < filhos.size(); ++j)
                EXPECT_FALSE(filhos[i]->geometry().intersects(filhos[j]->geometry()))
                    << filhos[i]->objectName().toStdString() << " / " << filhos[j]->objectName().toStdString();
    }
    // The groups and the buttons stand side by side.
    EXPECT_LE(janela->AInf->parentWidget()->geometry().right(), janela->OInf->parentWidget()->x());
    EXPECT_LE(janela->OInf->parentWidget()->geometry().right(), janela->BBTraca->x());
}

} // namespace
