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
    } casos[] = {{kBissecao, -30, 30}, {kSecantes, -30, 30}, {kMuller, -30, 30}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.item);
        OpenWindow(c.item);
        janela->Grafico->Click();
        EXPECT_EQ(janela->PageControl1->ActivePage(), janela->ChartTab);
        EXPECT_EQ(janela->AInf->Value(), c.inf);
        EXPECT_EQ(janela->ASup->Value(), c.sup);
        EXPECT_EQ(janela->n->Value(), 6001);
        EXPECT_NEAR(static_cast<double>(janela->h->Value()), 0.01, 1e-15);
        ASSERT_EQ(janela->Chart1->SeriesCount(), 1);
        TChartSeries* s = janela->Chart1->Series(0);
        EXPECT_EQ(s->Title(), QStringLiteral("Y"));
        ASSERT_EQ(s->Count(), 6001);
        EXPECT_DOUBLE_EQ(s->XValue(0), -30);
        EXPECT_NEAR(s->XValue(6000), 30, 1e-9);
        EXPECT_TRUE(dialogs->Records.empty());
    }
    // Müller reads X2 as the upper end.
    OpenWindow(kMuller);
    janela->xc->SetValue(10);
    janela->Grafico->Click();
    EXPECT_EQ(janela->ASup->Value(), 10);
    EXPECT_EQ(janela->n->Value(), 4001);
}

TEST_F(RootWindowTest, TracaPresetsAndPointsLeftOut)
{
    OpenWindow(kBissecao);
    // Everything 0: -30 to 30 by 0.01.
    janela->xa->SetValue(0);
    janela->xb->SetValue(0);
    janela->funcao->SetText(QStringLiteral("SQRT( X )"));
    janela->BBTraca->Click();
    EXPECT_EQ(janela->AInf->Value(), -30);
    EXPECT_EQ(janela->ASup->Value(), 30);
    EXPECT_EQ(janela->n->Value(), 6001);
    // Negative abscissae fail and are left out; 0 to 30 stay.
    const int pontos = janela->Chart1->Series(0)->Count();
    EXPECT_GE(pontos, 3000);
    EXPECT_LE(pontos, 3001);
    EXPECT_TRUE(dialogs->Records.empty());

    // A lower limit with no step and no count: nothing new is drawn, focus on AInf.
    janela->AInf->SetValue(5);
    janela->ASup->SetValue(0);
    janela->h->SetValue(0);
    janela->n->SetValue(0);
    janela->funcao->SetText(QStringLiteral("X"));
    janela->BBTraca->Click();
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), pontos);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));

    // Limits and a count: the step follows.
    janela->AInf->SetValue(0);
    janela->ASup->SetValue(10);
    janela->n->SetValue(11);
    janela->BBTraca->Click();
    EXPECT_EQ(janela->h->Value(), 1);
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 11);

    // A formula that does not compile reaches the exception dialog.
    janela->funcao->SetText(QStringLiteral("X +"));
    janela->BBTraca->Click();
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
}

TEST_F(RootWindowTest, NewtonAndFixedPointDrawTheirCurves)
{
    OpenWindow(kNewton);
    janela->CY1->SetChecked(true);
    janela->AInf->SetValue(-2);
    janela->ASup->SetValue(5);
    janela->h->SetValue(0.5L);
    janela->Grafico->Click();
    ASSERT_EQ(janela->Chart1->SeriesCount(), 2);
    EXPECT_EQ(janela->Chart1->Series(0)->Title(), QStringLiteral("Y"));
    EXPECT_EQ(janela->Chart1->Series(1)->Title(), U("Y´"));
    EXPECT_EQ(janela->Chart1->Series(1)->Count(), 15);
    // f´ at x = 0 is 1.
    EXPECT_DOUBLE_EQ(janela->Chart1->Series(1)->YValue(4), 1);
    // An empty f draws nothing, even with Y´ ticked.
    janela->funcao->SetText(QStringLiteral("  "));
    janela->BBTraca->Click();
    EXPECT_EQ(janela->Chart1->SeriesCount(), 0);

    OpenWindow(kIterativo);
    EXPECT_TRUE(janela->Chart1->chart()->legend()->isVisible());
    janela->CY1->SetChecked(true);
    janela->findChild<TCheckBox*>(QStringLiteral("cX"))->SetChecked(true);
    janela->AInf->SetValue(0);
    janela->ASup->SetValue(2);
    janela->n->SetValue(3);
    janela->Grafico->Click();
    ASSERT_EQ(janela->Chart1->SeriesCount(), 3);
    const char* titulos[] = {"Y: f(x)=0", "Y: x=F(x)", "X: Y=x"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(janela->Chart1->Series(i)->Title(), U(titulos[i]));
    // At x = 1: x - F(x), F(x) and x.
    const double F1 = std::log(3 - std::cos(1.0));
    EXPECT_NEAR(janela->Chart1->Series(0)->YValue(1), 1 - F1, 1e-12);
    EXPECT_NEAR(janela->Chart1->Series(1)->YValue(1), F1, 1e-12);
    EXPECT_DOUBLE_EQ(janela->Chart1->Series(2)->YValue(1), 1);
}

} // namespace

namespace {

TEST_F(RootWindowTest, NumberOfPointsTakesOnlyDigits)
{
    OpenWindow(kBissecao);
    for (char c : {'5', ',', '.', '-', 'a', '\b'}) {
        QChar k = QLatin1Char(c);
        janela->n->OnKeyPress(janela->n, k);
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
QStringList Labels(QWidget* grupo)
{
    QStringList r;
    for (TLabel* l : grupo->findChildren<TLabel*>()) r << l->Caption();
    return r;
}

TEST_F(RootWindowTest, ChartPageCarriesItsCaptionsAndTheZoomHint)
{
    for (const char* item : {kBissecao, kSecantes, kMuller, kNewton, kIterativo}) {
        SCOPED_TRACE(item);
        OpenWindow(item);
        const QStringList abscissa = Labels(janela->AInf->parentWidget());
        EXPECT_TRUE(abscissa.contains(U("Inferior:")));
        EXPECT_TRUE(abscissa.contains(U("Superior:")));
        EXPECT_TRUE(abscissa.contains(U("Passo:")));
        EXPECT_TRUE(abscissa.contains(U("N.o Pontos:")));
        const QStringList ordenadas = Labels(janela->OInf->parentWidget());
        EXPECT_TRUE(ordenadas.contains(U("Infer.:")));
        EXPECT_TRUE(ordenadas.contains(U("Sup.:")));
        EXPECT_EQ(ControlHint(janela->Chart1), U("Selecione uma área do gráfico com o mouse para um Zoom."));
        EXPECT_EQ(janela->CB, nullptr) << "the abscissa is always x";
        // No control of the page lies over another one of its group.
        for (QWidget* grupo : {janela->AInf->parentWidget(), janela->OInf->parentWidget()}) {
            const QList<QWidget*> filhos = grupo->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            for (int i = 0; i < filhos.size(); ++i)
                for (int j = i + 1; j < filhos.size(); ++j)
                    EXPECT_FALSE(filhos[i]->geometry().intersects(filhos[j]->geometry()))
                        << filhos[i]->objectName().toStdString() << " / " << filhos[j]->objectName().toStdString();
        }
    }
}

} // namespace

TEST_F(RootWindowTest, AutomaticAxesEndOnRoundValuesAndTypedLimitsStayAsTyped)
{
    // Newton's default curve from -30 to 30 spans -31527 .. 22533: its
    // automatic ordinate axis put ticks on values such as -18012 and 9018.
    OpenWindow(kNewton);
    janela->Grafico->Click();
    TChart* c = janela->Chart1;
    ASSERT_EQ(c->SeriesCount(), 1);
    c->Refresh();
    EXPECT_DOUBLE_EQ(c->LeftMin(), -40000);
    EXPECT_DOUBLE_EQ(c->LeftMax(), 30000);
    EXPECT_EQ(c->LeftTicks(), 8);
    // The abscissa limits are the window's preset (-30 .. 30), set as typed.
    EXPECT_DOUBLE_EQ(c->BottomMin(), -30);
    EXPECT_DOUBLE_EQ(c->BottomMax(), 30);
    // Limits the user types are kept as they are.
    janela->OInf->SetValue(-1234.5L);
    janela->OSup->SetValue(987.25L);
    janela->Grafico->Click();
    c->Refresh();
    EXPECT_DOUBLE_EQ(c->LeftMin(), -1234.5);
    EXPECT_DOUBLE_EQ(c->LeftMax(), 987.25);
}
