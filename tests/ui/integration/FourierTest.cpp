// The Fourier series window (5.15) and its chart.
#include "../CheckedBuild.h"
#include "IntegrationFixture.h"
#include "methods/integration/UIntegralFourier.h"
#include "platform/NumberText.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "../GridTyping.h"
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace {

class FourierTest : public IntegrationTest<TfrmIntegralFourier> {
protected:
    const char* Item() const override { return "SriedeFourierporIntegraoNumrica1"; }
    Extended Coef(int c, int r)
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(Cel(janela->d, c, r), v)) << Cel(janela->d, c, r);
        return v;
    }
    TChartSeries* Series(const char* title) { return janela->Chart1->FindSeries(U(title)); }
};

TEST_F(FourierTest, DefaultTriangularPulse)
{
    EXPECT_EQ(Cel(janela->y, 1, 1), "-3");
    EXPECT_EQ(Cel(janela->y, 3, 2), "-x");
    EXPECT_EQ(Cel(janela->y, 2, 4), "3");
    EXPECT_EQ(janela->Calcula->Caption(), U("&Calcula"));
    janela->Calcula->Click();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Iteracao->Caption(), U("Iteração:4. Fim."));
    EXPECT_NEAR(static_cast<double>(Coef(1, 1)), 2.0 / 3, 1e-6);
    EXPECT_NEAR(static_cast<double>(Coef(1, 2)), 0.19077, 1e-5);
    EXPECT_NEAR(static_cast<double>(Coef(1, 3)), -0.77930, 1e-5);
    EXPECT_LT(std::fabs(static_cast<double>(Coef(1, 4))), 0.00001);
    for (int r = 1; r <= 4; ++r) EXPECT_LT(std::fabs(static_cast<double>(Coef(2, r))), 0.00001);
    const std::string s = janela->SerieFourier();
    EXPECT_EQ(s.find("sin("), std::string::npos);
    EXPECT_NE(s.find("cos(2 * "), std::string::npos);
    EXPECT_EQ(s.find("cos(3 * "), std::string::npos);
    EXPECT_EQ(s[0], ' ');
    EXPECT_TRUE(janela->Memo1->Text().startsWith(U("A função periódica é : 0,666666666666666")));
    EXPECT_TRUE(janela->Grafico->isEnabled());
}

TEST_F(FourierTest, EdgesOfTheInputAndItsMessages)
{
    janela->n->SetValue(0);
    janela->y->SetCells(3, 1, "");
    janela->y->SetCells(1, 3, "abc");
    janela->Calcula->Click();
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cel(janela->d, 2, 1), "0");
    EXPECT_EQ(Cel(janela->y, 1, 3), "0");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Iteração:1. Fim."));
    struct {
        TRxCalcEdit* campo;
        Extended valor;
        const char* texto;
    } casos[] = {{janela->Precisao, 0, "Precisão deve ser preenchido com valor diferente de zero(0)."},
                 {janela->m, 0, "Número de Sentenças deve ser maior ou igual a 1."},
                 {janela->n, -1, "Número de Harmonicas deve ser maior ou igual a 0."}};
    for (const auto& c : casos) {
        dialogos->Clear();
        const Extended antes = c.campo->Value();
        c.campo->SetValue(c.valor);
        janela->Calcula->Click();
        // Leaving the previous case's field may check the fields again.
        ASSERT_FALSE(dialogos->Messages().empty());
        EXPECT_EQ(dialogos->Messages().front(), U(c.texto));
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(c.campo));
        c.campo->SetValue(antes);
    }
}

TEST_F(FourierTest, NoCoefficientAboveThePrecision)
{
    for (int r = 1; r <= 4; ++r) janela->y->SetCells(3, r, "0");
    janela->Calcula->Click();
    EXPECT_EQ(janela->Memo1->Text(), U("A função periódica é : "));
    EXPECT_EQ(janela->SerieFourier(), " ");
    janela->GraficoClick();
    const TChartSeries* a = Series("Função Aproximada");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Count(), 1001);
}

TEST_F(FourierTest, PeriodRebuildAndTheSentenceCheck)
{
    janela->t->SetValue(8);
    janela->tExit();
    EXPECT_EQ(Cel(janela->y, 1, 1), "-4");
    EXPECT_EQ(Cel(janela->y, 2, 4), "4");
    EXPECT_EQ(Cel(janela->y, 3, 2), "-x");
    janela->yExit();
    EXPECT_TRUE(dialogos->Records.empty());
    janela->y->SetCells(1, 2, "-2,5");
    janela->yExit();
    EXPECT_EQ(dialogos->Messages(),
              std::vector<QString>{U("Limite Inferior da linha 2 deve ser igual ao limite superior da sentença anterior.")});
    dialogos->Clear();
    janela->t->SetValue(6);
    janela->tExit();
    janela->y->SetCells(1, 2, "-2");
    janela->y->SetCells(1, 1, "-4");
    janela->yExit();
    EXPECT_EQ(dialogos->Messages(),
              std::vector<QString>{U("Limite Inferior da linha primeira linha deve ser igual a menos a metade do período(T).")});
}

TEST_F(FourierTest, ExitDuringARefinementThatCannotConverge)
{
    janela->Precisao->SetValue(1e-30L);
    janela->y->SetCells(3, 3, "sqrt(x)");
    QElapsedTimer sinceClick;
    QTimer::singleShot(150, janela, [&] {
        sinceClick.start();
        janela->Sair->click();
    });
    janela->Calcula->Click();
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), checkedbuild::Ms(100));
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->Iteracao->Caption(), U("Processamento Interrompido."));
    EXPECT_EQ(Cel(janela->d, 1, 1), "");
    EXPECT_FALSE(janela->Grafico->isEnabled());
    janela->Sair->click();
    Apaga();
    EXPECT_TRUE(janela.isNull());
}

TEST_F(FourierTest, AStopBetweenHarmonicsShowsNoEnd)
{
    int cadencias = 0;
    janela->OnCadence = [&] {
        if (++cadencias == 3) janela->Sair->Click();
    };
    janela->Calcula->Click();
    EXPECT_EQ(janela->Iteracao->Caption(), U("Processamento Interrompido."));
    EXPECT_EQ(Cel(janela->d, 1, 1), "");
}

TEST_F(FourierTest, AFormatWithFewDigitsChangesNeitherTheCoefficientsNorTheChart)
{
    janela->Calcula->Click();
    const Extended a1 = Coef(1, 2);
    const std::string serie = janela->SerieFourier();
    principal->NFormato(2);
    principal->Nd(2);
    janela->Calcula->Click();
    EXPECT_EQ(Cel(janela->d, 1, 2), "0,19");
    EXPECT_EQ(janela->SerieFourier(), serie);
    principal->NFormato(0);
    principal->Nd(0);
    EXPECT_EQ(Coef(1, 2), 0.19L);
    janela->Calcula->Click();
    EXPECT_EQ(Coef(1, 2), a1);
    principal->NFormato(2);
    principal->Nd(2);
    janela->GraficoClick();
    EXPECT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(Series("Função Aproximada")->Count(), 1001);
}

TEST_F(FourierTest, GridsAndDrawingsBeyondWhatTheyHoldAreRefused)
{
    janela->Calcula->Click();
    janela->hgraf->SetValue(0);
    janela->ngraf->SetValue(20'000'000);
    janela->Grafico->Click();
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("O gráfico não comporta mais de 10.000.000 de pontos.")});
    dialogos->Clear();
    const int linhas = janela->d->RowCount();
    janela->n->SetValue(4'000'000);  // n + 2 rows of 3 cells
    janela->Calcula->Click();
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(janela->d->RowCount(), linhas);
}

TEST_F(FourierTest, ChartSamplingRules)
{
    janela->Calcula->Click();
    janela->GraficoClick();
    EXPECT_EQ(janela->AInf->Value(), -3);
    EXPECT_EQ(janela->ASup->Value(), 3);
    EXPECT_EQ(janela->ngraf->Value(), 1001);
    EXPECT_EQ(janela->hgraf->Value(), 0.006L);
    EXPECT_EQ(Series("Função Aproximada")->Count(), 1001);
    EXPECT_GT(Series("Função Multi-Sentença")->Count(), 1001);

    janela->AInf->SetValue(-9);
    janela->ASup->SetValue(9);
    janela->hgraf->SetValue(0);
    janela->GraficoClick();
    EXPECT_EQ(janela->hgraf->Value(), 0.018L);

    janela->hgraf->SetValue(0);
    janela->ngraf->SetValue(3);
    janela->GraficoClick();
    EXPECT_EQ(janela->ngraf->Value(), 4);

    janela->hgraf->SetValue(0);
    janela->ngraf->SetValue(1);
    janela->GraficoClick();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));
    EXPECT_EQ(janela->Chart1->SeriesCount(), 2);
    EXPECT_EQ(Series("Função Aproximada")->Count(), 0);

    janela->ngraf->SetValue(1001);
    janela->OInf->SetValue(5);
    janela->OSup->SetValue(-5);
    janela->GraficoClick();
    janela->Chart1->Refresh();
    EXPECT_EQ(janela->Chart1->LeftMin(), -5);
    EXPECT_EQ(janela->Chart1->LeftMax(), 5);
}

// The memo is disabled and empty until a calculation has produced results.
TEST_F(FourierTest, TheSeriesMemoWaitsForResults)
{
    EXPECT_FALSE(janela->Memo1->isEnabled());
    EXPECT_TRUE(janela->Memo1->Text().isEmpty());
    QTest::mouseClick(janela->Calcula, Qt::LeftButton, {}, janela->Calcula->rect().center());
    EXPECT_TRUE(janela->Memo1->isEnabled());
    EXPECT_FALSE(janela->Memo1->Text().isEmpty());
}

// A box taking the keyboard is not a leave: a refused count of sentences
// gives one box per leave, and the focus stays where the user put it.
TEST_F(FourierTest, OneCheckPerLeaveWhateverTheBoxesDo)
{
    TModalBoxScope caixas;
    principal->activateWindow();
    auto clica = [](QWidget* w, QPoint p = {}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, p.isNull() ? w->rect().center() : p);
    };
    const QString sentencas = U("Número de Sentenças deve ser maior ou igual a 1.");
    clica(janela->m);
    QTest::keyClick(janela->m, Qt::Key_End);
    QTest::keyClick(janela->m, Qt::Key_Backspace);
    QTest::keyClicks(janela->m, "0");
    // Leaving m for the sentence grid: the rebuild refuses m.
    clica(janela->y->viewport(), janela->y->CellRect(1, 1).center());
    EXPECT_EQ(caixas->Messages(), std::vector<QString>{sentencas});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->y));
    // Back into m: leaving the grid checks the sentences once.
    caixas->Clear();
    clica(janela->m);
    EXPECT_EQ(caixas->Messages(), std::vector<QString>{sentencas});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->m));
    // Tab on: one box, and the focus on the next field.
    caixas->Clear();
    QTest::keyClick(janela->m, Qt::Key_Tab);
    EXPECT_EQ(caixas->Messages(), std::vector<QString>{sentencas});
    QWidget* proximo = QApplication::focusWidget();
    EXPECT_NE(proximo, static_cast<QWidget*>(janela->m));
    EXPECT_TRUE(proximo && janela->isAncestorOf(proximo));
}

}  // namespace
