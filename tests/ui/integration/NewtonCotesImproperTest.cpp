// The Newton-Cotes window (5.12) and the improper integral window (5.11).
#include "IntegrationFixture.h"
#include "methods/integration/UIntegralFunCotes.h"
#include "methods/integration/UIntegralImp.h"
#include <QTest>
#include <map>
#include "platform/Exceptions.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"

namespace {

class CotesTest : public IntegrationTest<TfrmIntegralFunCotes> {
protected:
    const char* Item() const override { return "FrmuladeNewtonCotesAbertaeFechada1"; }
    std::string C(int c, int r) { return Cel(janela->d, c, r); }
    std::string Co(int c, int r) { return Cel(janela->co, c, r); }
    void SetKind(int formula, int coeficientes)
    {
        janela->RG1->SetItemIndex(formula);
        janela->RG2->SetItemIndex(coeficientes);
        janela->SEChange();
    }
};

TEST_F(CotesTest, DefaultsGiveTheMidpointFormula)
{
    EXPECT_EQ(janela->SE->Value(), 2);
    ASSERT_EQ(janela->co->RowCount(), 4);
    EXPECT_EQ(Co(0, 1), "Numerador:");
    EXPECT_EQ(Co(1, 1), "2");
    EXPECT_EQ(Co(0, 2), "Denominador:");
    EXPECT_EQ(Co(1, 2), "1");
    EXPECT_EQ(Co(0, 3), "Coef.:1 = ");
    EXPECT_EQ(Co(1, 3), "1");
    janela->Calcula->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    ASSERT_EQ(janela->d->RowCount(), 3);
    EXPECT_EQ(C(1, 1), "0,5");
    EXPECT_EQ(C(1, 2), "1,5");
    EXPECT_EQ(C(3, 1), "1");
    EXPECT_EQ(C(0, 2), "  2 - ");
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = 6,5"));
    EXPECT_TRUE(janela->Grafico->isEnabled());
}

TEST_F(CotesTest, ClosedFormulasExactAndReal)
{
    SetKind(1, 0);
    janela->SE->SetValue(1);
    janela->Calcula->Click();
    ASSERT_EQ(janela->d->RowCount(), 4);
    EXPECT_EQ(C(1, 1), "0");
    EXPECT_EQ(C(1, 2), "1");
    EXPECT_EQ(C(1, 3), "2");
    EXPECT_EQ(C(3, 2), "2");
    EXPECT_EQ(C(4, 2), "1/2");
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = 7"));

    janela->SE->SetValue(2);
    janela->n->SetValue(1);
    janela->Calcula->Click();
    const QString integers = janela->Integral->Caption();
    EXPECT_TRUE(integers.startsWith(U("Valor da Integral = 6,66666666666666")));
    SetKind(1, 1);
    janela->Calcula->Click();
    EXPECT_TRUE(janela->Integral->Caption().startsWith(U("Valor da Integral = 6,66666666666666")));

    // N panels list N s + 1 rows with xi and xf at the ends exactly.
    janela->xi->SetValue(0.1L);
    janela->xf->SetValue(0.7L);
    janela->n->SetValue(3);
    janela->SE->SetValue(4);
    janela->Calcula->Click();
    ASSERT_EQ(janela->d->RowCount(), 3 * 4 + 2);
    EXPECT_EQ(C(1, 1), F(0.1L));
    EXPECT_EQ(C(1, 13), F(0.7L));
}

TEST_F(CotesTest, FormulaSizeBoundsFollowTheKinds)
{
    SetKind(0, 1);
    janela->SE->SetValue(60);
    janela->SEChange();
    EXPECT_EQ(janela->SE->Value(), 60);
    EXPECT_EQ(janela->co->RowCount(), 60);
    SetKind(0, 0);
    EXPECT_EQ(janela->SE->Value(), 30);
    SetKind(1, 0);
    janela->SE->SetValue(1);
    janela->SEChange();
    EXPECT_EQ(janela->SE->Value(), 1);
    EXPECT_EQ(janela->co->RowCount(), 1 + 4);
    SetKind(0, 0);
    EXPECT_EQ(janela->SE->Value(), 2);
}

TEST_F(CotesTest, MessagesKeepTheGrid)
{
    janela->Calcula->Click();
    const std::string antes = C(1, 1);
    janela->n->SetValue(0);
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Messages(), std::vector<QString>{U("Número de Fórmulas deve ser maior que zero.")});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->n));
    dialogos->Clear();
    janela->n->SetValue(2);
    janela->xf->SetValue(0);
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Messages(), std::vector<QString>{U("Xi deve ser menor que Xf.")});
    EXPECT_EQ(C(1, 1), antes);
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral:"));
}

TEST_F(CotesTest, AListingBeyondTheGridIsRefusedBeforeAnyEvaluation)
{
    janela->funcao->SetText(QStringLiteral("1/(X-X)"));  // would fault at the first point
    janela->n->SetValue(3'000'000);  // open formulas of 2 sub-intervals: a row for each
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral:"));
}

class ImpTest : public IntegrationTest<TfrmIntegralImp> {
protected:
    const char* Item() const override { return "ImprpriaDadaaFuno1"; }
    void Limits(bool minusInf, Extended a, bool plusInf, Extended b)
    {
        (minusInf ? janela->RadioButton2 : janela->RadioButton1)->SetChecked(true);
        (plusInf ? janela->RadioButton4 : janela->RadioButton3)->SetChecked(true);
        janela->xi->SetValue(a);
        janela->xf->SetValue(b);
    }
    int ChartPoints() const { return janela->Chart1->Series(0)->Count(); }
};

TEST_F(ImpTest, NormalDensityOverTheWholeLine)
{
    Limits(true, 0, true, 0);
    janela->n->SetValue(30);
    janela->Calcula->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->metodo->Caption(), U("Método:(6 Sub-Int.)(6 Sub-Int.)(6 Sub-Int.)"));
    EXPECT_TRUE(janela->Integral->Caption().startsWith(U("Valor da Integral = 1,000")))
        << janela->Integral->Caption().toStdString();
    ASSERT_EQ(janela->d->RowCount(), 31);
    EXPECT_EQ(Cel(janela->d, 4, 1), "(EXP(-(1/x)^2/2)/SQRT(2*PI))/(x*x)");
    EXPECT_EQ(Cel(janela->d, 4, 11), "EXP(-X^2/2)/SQRT(2*PI)");
    EXPECT_EQ(Cel(janela->d, 5, 11), "-1");
    EXPECT_NE(Cel(janela->d, 8, 1), "*");
    janela->n->SetValue(300);
    janela->Calcula->Click();
    EXPECT_TRUE(janela->Integral->Caption().startsWith(U("Valor da Integral = 0,999999999"))
                || janela->Integral->Caption().startsWith(U("Valor da Integral = 1,000000000")))
        << janela->Integral->Caption().toStdString();
}

TEST_F(ImpTest, FiniteAndHalfInfiniteCases)
{
    janela->funcao->SetText(QStringLiteral("1 / X ^ 2"));
    Limits(false, 1, true, 0);
    for (int n : {2, 5, 13}) {
        janela->n->SetValue(n);
        janela->Calcula->Click();
        EXPECT_TRUE(janela->Integral->Caption().startsWith(U("Valor da Integral = 1"))) << n;
        EXPECT_FALSE(janela->Integral->Caption().startsWith(U("Valor da Integral = 1,1"))) << n;
    }
    janela->funcao->SetText(QStringLiteral("X"));
    Limits(false, 0, false, 1);
    janela->n->SetValue(2);
    janela->Calcula->Click();
    EXPECT_EQ(janela->Integral->Caption(), U("Valor da Integral = 0,5"));
    EXPECT_EQ(Cel(janela->d, 5, 1), "0");
    EXPECT_EQ(Cel(janela->d, 6, 2), "1");
    EXPECT_EQ(janela->metodo->Caption(), U("Método:(3 Sub-Int.)"));
}

TEST_F(ImpTest, PiecesFailuresAndRefusals)
{
    Limits(false, 0, true, 0);
    janela->n->SetValue(7);
    for (TCheckBox* c : {janela->cb2, janela->cb4, janela->cb5, janela->cb6}) c->SetChecked(false);
    janela->Calcula->Click();
    EXPECT_EQ(janela->Integral->Caption(), U("Aumente o número de pontos."));
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cel(janela->d, 1, 1), "");
    // n of 1, an empty formula, Xinti or Xints of 0: only the focus moves.
    janela->n->SetValue(1);
    janela->funcao->setFocus();
    janela->Calcula->Click();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->n));
    janela->n->SetValue(5);
    janela->Xinti->SetValue(0);
    janela->funcao->setFocus();
    janela->Calcula->Click();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->n));
    EXPECT_TRUE(dialogos->Records.empty());
    // Xinti of 5 becomes -0,00001 when left.
    janela->Xinti->SetValue(5);
    janela->XintiExit();
    EXPECT_EQ(janela->Xinti->Value(), -0.00001L);
    // The field states of the cases.
    Limits(true, 0, false, 2);
    janela->xiExit();
    EXPECT_FALSE(janela->xi->isEnabled());
    EXPECT_TRUE(janela->xf->isEnabled());
    EXPECT_TRUE(janela->Xinti->isEnabled());
    EXPECT_FALSE(janela->Xints->isEnabled());
}

TEST_F(ImpTest, GridAndPlotBeyondWhatTheyHoldAreRefused)
{
    janela->funcao->SetText(QStringLiteral("1/(X-X)"));  // would fault at the first point
    Limits(false, 0, false, 1);
    janela->n->SetValue(1'200'000);  // rows of 9 cells
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    dialogos->Clear();
    janela->AInf->SetValue(0);
    janela->ASup->SetValue(1);
    janela->h->SetValue(0);
    janela->cen->SetValue(20'000'000);
    try {
        janela->BBTracaClick();
        ADD_FAILURE() << "drawn";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "O gráfico não comporta mais de 10.000.000 de pontos.");
    }
    EXPECT_EQ(ChartPoints(), 0);
}

TEST_F(ImpTest, PlotsOfTheFormula)
{
    Limits(true, 0, true, 0);
    janela->GraficoClick();
    EXPECT_EQ(ChartPoints(), 2001);
    EXPECT_EQ(janela->AInf->Value(), -100);
    EXPECT_EQ(janela->ASup->Value(), 100);
    EXPECT_EQ(janela->h->Value(), 0.1L);
    EXPECT_EQ(janela->cen->Value(), 2001);

    Limits(false, 0, false, 0);
    for (TRxCalcEdit* f : {janela->AInf, janela->ASup, janela->h, janela->cen}) f->SetValue(0);
    janela->BBTracaClick();
    EXPECT_EQ(janela->cen->Value(), 2001);
    EXPECT_EQ(janela->h->Value(), 0);
    EXPECT_EQ(ChartPoints(), 2001);

    janela->ASup->SetValue(5);
    janela->h->SetValue(0);
    janela->cen->SetValue(0);
    janela->BBTracaClick();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));
    EXPECT_EQ(ChartPoints(), 0);
}

// A refused calculation leaves the chart buttons as they were: "G&ráfico "
// plots the formula alone, from the first moment on.
TEST_F(ImpTest, RefusedCalculationsKeepTheChartButtons)
{
    principal->activateWindow();
    auto clica = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    ASSERT_TRUE(janela->Grafico->isEnabled());
    clica(janela->Calcula);  // n is 0
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->n));
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->BBTraca->isEnabled());
    QTest::keyClicks(janela->n, "1200000");  // past what the grid holds
    clica(janela->Calcula);
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->BBTraca->isEnabled());
    EXPECT_TRUE(janela->Calcula->isEnabled());
    clica(janela->Grafico);
    EXPECT_EQ(janela->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(ChartPoints(), 2001);
}

// The fixed explanation, line by line as it shows, with its three rules.
TEST_F(ImpTest, TheExplanationHasItsThreeLines)
{
    std::map<int, std::map<int, QString>> linhas;
    for (TLabel* l : janela->MainTab->findChildren<TLabel*>()) {
        const QString nome = l->objectName();
        bool ok = false;
        const int k = nome.startsWith(QLatin1String("Label")) ? nome.mid(5).toInt(&ok) : 0;
        const QPoint onde = l->mapTo(janela->MainTab, QPoint(0, 0));
        if (ok && k >= 11) linhas[onde.y()][onde.x()] = l->text();
    }
    std::vector<QString> textos;
    for (const auto& [y, pieces] : linhas) {
        QString t;
        for (const auto& [x, p] : pieces) t += p;
        textos.push_back(t);
    }
    EXPECT_EQ(textos, (std::vector<QString>{U("Se a.b>0 então ∫[a,b] f(x) dx = ∫[1/a,1/b] f( 1/ t ) / t² dt"),
                                            U("senão ∫[-∞,b] f(x) dx = ∫[-∞,Xinti] + ∫[Xinti,b]"),
                                            U("Regra do Ponto Médio: ∫[xº,x¹] f(x) dx = (x¹ - xº) . f(x½)")}));
}

}  // namespace
