// The chart page of the root windows: the presets of the abscissa, the
// sampling and the curves of Newton and the fixed-point window.
#include "RootWindowFixture.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include <QChart>
#include <QLegend>
#include <cmath>

using namespace roottest;

namespace {

TEST_F(RootWindowTest, GraficoPlotsTheFormulaOverTheStartRange)
{
    struct Case {
        const char* item;
        Extended inf, sup;
    } cases[] = {{kBissecao, -30, 30}, {kSecantes, -30, 30}, {kMuller, -30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OpenWindow(c.item);
        window->Grafico->Click();
        EXPECT_EQ(window->PageControl1->ActivePage(), window->ChartTab);
        EXPECT_EQ(window->AInf->Value(), c.inf);
        EXPECT_EQ(window->ASup->Value(), c.sup);
        EXPECT_EQ(window->n->Value(), 6001);
        EXPECT_NEAR(static_cast<double>(window->h->Value()), 0.01, 1e-15);
        ASSERT_EQ(window->Chart1->SeriesCount(), 1);
        TChartSeries* s = window->Chart1->Series(0);
        EXPECT_EQ(s->Title(), QStringLiteral("Y"));
        ASSERT_EQ(s->Count(), 6001);
        EXPECT_DOUBLE_EQ(s->XValue(0), -30);
        EXPECT_NEAR(s->XValue(6000), 30, 1e-9);
        EXPECT_TRUE(dialogs->Records.empty());
    }
    // Müller reads X2 as the upper end.
    OpenWindow(kMuller);
    window->xc->SetValue(10);
    window->Grafico->Click();
    EXPECT_EQ(window->ASup->Value(), 10);
    EXPECT_EQ(window->n->Value(), 4001);
}

TEST_F(RootWindowTest, TracaPresetsAndPointsLeftOut)
{
    OpenWindow(kBissecao);
    // Everything 0: -30 to 30 by 0.01.
    window->xa->SetValue(0);
    window->xb->SetValue(0);
    window->funcao->SetText(QStringLiteral("SQRT( X )"));
    window->BBTraca->Click();
    EXPECT_EQ(window->AInf->Value(), -30);
    EXPECT_EQ(window->ASup->Value(), 30);
    EXPECT_EQ(window->n->Value(), 6001);
    // Negative abscissae fail and are left out; 0 to 30 stay.
    const int points = window->Chart1->Series(0)->Count();
    EXPECT_GE(points, 3000);
    EXPECT_LE(points, 3001);
    EXPECT_TRUE(dialogs->Records.empty());

    // A lower limit with no step and no count: nothing new is drawn, focus on AInf.
    window->AInf->SetValue(5);
    window->ASup->SetValue(0);
    window->h->SetValue(0);
    window->n->SetValue(0);
    window->funcao->SetText(QStringLiteral("X"));
    window->BBTraca->Click();
    EXPECT_EQ(window->Chart1->Series(0)->Count(), points);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->AInf));

    // Limits and a count: the step follows.
    window->AInf->SetValue(0);
    window->ASup->SetValue(10);
    window->n->SetValue(11);
    window->BBTraca->Click();
    EXPECT_EQ(window->h->Value(), 1);
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 11);

    // A formula that does not compile reaches the exception dialog.
    window->funcao->SetText(QStringLiteral("X +"));
    window->BBTraca->Click();
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
}

TEST_F(RootWindowTest, NewtonAndFixedPointDrawTheirCurves)
{
    OpenWindow(kNewton);
    window->CY1->SetChecked(true);
    window->AInf->SetValue(-2);
    window->ASup->SetValue(5);
    window->h->SetValue(0.5L);
    window->Grafico->Click();
    ASSERT_EQ(window->Chart1->SeriesCount(), 2);
    EXPECT_EQ(window->Chart1->Series(0)->Title(), QStringLiteral("Y"));
    EXPECT_EQ(window->Chart1->Series(1)->Title(), U("Y´"));
    EXPECT_EQ(window->Chart1->Series(1)->Count(), 15);
    // f´ at x = 0 is 1.
    EXPECT_DOUBLE_EQ(window->Chart1->Series(1)->YValue(4), 1);
    // An empty f draws nothing, even with Y´ ticked.
    window->funcao->SetText(QStringLiteral("  "));
    window->BBTraca->Click();
    EXPECT_EQ(window->Chart1->SeriesCount(), 0);

    OpenWindow(kIterativo);
    EXPECT_TRUE(window->Chart1->chart()->legend()->isVisible());
    window->CY1->SetChecked(true);
    window->findChild<TCheckBox*>(QStringLiteral("cX"))->SetChecked(true);
    window->AInf->SetValue(0);
    window->ASup->SetValue(2);
    window->n->SetValue(3);
    window->Grafico->Click();
    ASSERT_EQ(window->Chart1->SeriesCount(), 3);
    const char* titles[] = {"Y: f(x)=0", "Y: x=F(x)", "X: Y=x"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window->Chart1->Series(i)->Title(), U(titles[i]));
    // At x = 1: x - F(x), F(x) and x.
    const double F1 = std::log(3 - std::cos(1.0));
    EXPECT_NEAR(window->Chart1->Series(0)->YValue(1), 1 - F1, 1e-12);
    EXPECT_NEAR(window->Chart1->Series(1)->YValue(1), F1, 1e-12);
    EXPECT_DOUBLE_EQ(window->Chart1->Series(2)->YValue(1), 1);
}

} // namespace

namespace {

TEST_F(RootWindowTest, NumberOfPointsTakesOnlyDigits)
{
    OpenWindow(kBissecao);
    for (char c : {'5', ',', '.', '-', 'a', '\b'}) {
        QChar k = QLatin1Char(c);
        window->n->OnKeyPress(window->n, k);
        if (c == '5') {
            EXPECT_EQ(k, QLatin1Char('5'));
        } else {
            EXPECT_TRUE(k.isNull()) << c;
        }
    }
}

} // namespace

namespace {

// The texts of the labels inside a group box.
QStringList Labels(QWidget* group)
{
    QStringList r;
    for (TLabel* l : group->findChildren<TLabel*>()) r << l->Caption();
    return r;
}

TEST_F(RootWindowTest, ChartPageCarriesItsCaptionsAndTheZoomHint)
{
    for (const char* item : {kBissecao, kSecantes, kMuller, kNewton, kIterativo}) {
        SCOPED_TRACE(item);
        OpenWindow(item);
        const QStringList abscissa = Labels(window->AInf->parentWidget());
        EXPECT_TRUE(abscissa.contains(U("Inferior:")));
        EXPECT_TRUE(abscissa.contains(U("Superior:")));
        EXPECT_TRUE(abscissa.contains(U("Passo:")));
        EXPECT_TRUE(abscissa.contains(U("N.o Pontos:")));
        const QStringList ordinates = Labels(window->OInf->parentWidget());
        EXPECT_TRUE(ordinates.contains(U("Infer.:")));
        EXPECT_TRUE(ordinates.contains(U("Sup.:")));
        EXPECT_EQ(ControlHint(window->Chart1), U("Selecione uma área do gráfico com o mouse para um Zoom."));
        EXPECT_EQ(window->CB, nullptr) << "the abscissa is always x";
        // No control of the page lies over another one of its group.
        for (QWidget* group : {window->AInf->parentWidget(), window->OInf->parentWidget()}) {
            const QList<QWidget*> children = group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            for (int i = 0; i < children.size(); ++i)
                for (int j = i + 1; j < children.size(); ++j)
                    EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                        << children[i]->objectName().toStdString() << " / " << children[j]->objectName().toStdString();
        }
    }
}

} // namespace

TEST_F(RootWindowTest, AutomaticAxesEndOnRoundValuesAndTypedLimitsStayAsTyped)
{
    // Newton's default curve from -30 to 30 spans -31527 .. 22533: its
    // automatic ordinate axis put ticks on values such as -18012 and 9018.
    OpenWindow(kNewton);
    window->Grafico->Click();
    TChart* c = window->Chart1;
    ASSERT_EQ(c->SeriesCount(), 1);
    c->Refresh();
    EXPECT_DOUBLE_EQ(c->LeftMin(), -40000);
    EXPECT_DOUBLE_EQ(c->LeftMax(), 30000);
    EXPECT_EQ(c->LeftTicks(), 8);
    // The abscissa limits are the window's preset (-30 .. 30), set as typed.
    EXPECT_DOUBLE_EQ(c->BottomMin(), -30);
    EXPECT_DOUBLE_EQ(c->BottomMax(), 30);
    // Limits the user types are kept as they are.
    window->OInf->SetValue(-1234.5L);
    window->OSup->SetValue(987.25L);
    window->Grafico->Click();
    c->Refresh();
    EXPECT_DOUBLE_EQ(c->LeftMin(), -1234.5);
    EXPECT_DOUBLE_EQ(c->LeftMax(), 987.25);
}
