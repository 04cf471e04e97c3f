// Richardson extrapolation (5.9) and Romberg integration (5.10).
#include "../RunClock.h"
#include "../CheckedBuild.h"
#include "IntegrationFixture.h"
#include "methods/integration/UIntegralRhom.h"
#include "methods/integration/UIntegralRichardson.h"
#include "numeric/FourValueRule.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include <QTimer>

namespace {

// Checks two windows that improve trapezoid results by combining step sizes, one from two point
// sets and one by repeated halving. RichardsonTest reads the point grids d and d1 and the result
// table y, RombergTest one triangular grid. A Romberg run handles events while it calculates, so a
// test can press Sair or close the window in the middle of it. form turns null once the window is
// deleted, and DeletePending carries out deletions that are waiting.
class RichardsonTest : public IntegrationTest<TfrmIntegralRichardson> {
protected:
    const char* Item() const override { return "ExtrapolaodeRichardson1"; }
    // n2 and h2 are written before n1, because a new n1 proposes a value for an n2 of 0. In the
    // other order the default 0 would wipe out the proposal.
    void Values(Extended a, Extended b, Extended n1, Extended h1, Extended n2 = 0, Extended h2 = 0)
    {
        form->xi->SetValue(a);
        form->xf->SetValue(b);
        form->n2->SetValue(n2);
        form->h2->SetValue(h2);
        form->n1->SetValue(n1);
        form->h1->SetValue(h1);
    }
    std::string Col(TStringGrid* g, int c)
    {
        std::string t;
        for (int r = 1; r < g->RowCount(); ++r) t += CellString(g, c, r) + " ";
        return t;
    }
};

TEST_F(RichardsonTest, WorkedExample)
{
    Values(0, 2, 3, 0);
    EXPECT_EQ(form->n2->Value(), 5) << "typing n1 3 proposes n2 5";
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->h1->Value(), 1);
    EXPECT_EQ(form->h2->Value(), 0.5L);
    // Column 3 holds the trapezoid weights, column 4 those of Simpson's rule.
    EXPECT_EQ(Col(form->d, 3), "1 2 1 ");
    EXPECT_EQ(Col(form->d, 4), "1 4 1 ");
    EXPECT_EQ(Col(form->d1, 3), "1 2 2 2 1 ");
    EXPECT_EQ(Col(form->d1, 4), "1 4 2 4 1 ");
    EXPECT_EQ(CellString(form->y, 1, 0), " n1 = 3 pontos ");
    // The trapezoid values are 7 with step 1 and 6.75 with step 0.5. Extrapolation gives (4·6.75 -
    // 7)/3 = 20/3. Row 2 holds the Simpson values, where three points already give 20/3.
    EXPECT_EQ(CellString(form->y, 1, 1), "7");
    EXPECT_EQ(CellString(form->y, 2, 1), "6,75");
    EXPECT_EQ(CellString(form->y, 1, 2), F(20.0L / 3));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 6,666666666666666")));
    EXPECT_TRUE(form->Grafico->isEnabled());
}

TEST_F(RichardsonTest, ProposalsRatiosAndTheSecondSet)
{
    Values(0, 2, 2, 0);
    EXPECT_EQ(form->n2->Value(), 0);
    Values(0, 2, 4, 0);
    form->Calcula->Click();
    // 4 points make 3 sub-intervals, and Simpson's rule needs an even number. So d has no column
    // for it and y just the trapezoid row.
    EXPECT_EQ(form->d->ColCount(), 4);
    EXPECT_EQ(form->y->RowCount(), 2);
    Values(0, 2, 3, 0, 4, 0);
    form->Calcula->Click();
    const Extended T1 = 7;
    // One set that Simpson's rule doesn't fit is enough to drop its row from y, and the given n2
    // of 4 isn't replaced by a proposal.
    EXPECT_EQ(form->y->RowCount(), 2);
    EXPECT_EQ(CellString(form->y, 2, 0), " n2 = 4 pontos ");
    EXPECT_EQ(CellString(form->y, 1, 1), F(T1));
    // xi, xf, n1 5, h1 0,3: n1 and h1 stay, the end moves; with xi 0 the start.
    Values(1, 2, 5, 0.3L);
    form->Calcula->Click();
    // Five points have four steps: 1 + 4·0.3 = 2.2.
    EXPECT_NEAR(static_cast<double>(form->xf->Value()), 2.2, 1e-15);
    Values(0, 1, 5, 0.3L);
    form->Calcula->Click();
    // Here the start gives way: 1 - 4·0.3 = -0.2.
    EXPECT_NEAR(static_cast<double>(form->xi->Value()), -0.2, 1e-15);
}

TEST_F(RichardsonTest, RefusalAndEqualCounts)
{
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U(FourValueMessage(FourValueAxis::Points))});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));
    dialogs->Clear();
    Values(0, 2, 3, 0, 3, 0);
    form->Calcula->Click();
    // Equal counts mean equal steps. Both sets are still listed, but extrapolating with a step
    // ratio of 1 comes to 0/0, since 7 - 7 and 1² - 1 both vanish.
    EXPECT_EQ(form->d->RowCount(), 4);
    EXPECT_EQ(form->d1->RowCount(), 4);
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("Operação Inválida. Tipo raiz quadrada de números negativos.")});
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
}

TEST_F(RichardsonTest, PointSetsBeyondTheGridAreRefusedBeforeAnyEvaluation)
{
    form->funcao->SetText(QStringLiteral("1/(X-X)"));  // would fault at the first point
    Values(0, 1, 3, 0, 2'500'000, 0);
    // Read just before the run, so that a grid resized ahead of the refusal would show.
    const int rows = form->d1->RowCount();
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(form->d1->RowCount(), rows);
}

TEST_F(RichardsonTest, ChartOfTheThreeSeries)
{
    Values(0, 2, 3, 0);
    form->Calcula->Click();
    form->Chart()->Box(2)->SetChecked(true);
    form->d1->SetCells(1, 3, "x");  // ends the reading of d1 for "Y 2" and sends "X" on to d
    form->GraficoClick();
    TChart* c = form->Chart1;
    ASSERT_EQ(c->SeriesCount(), 3);
    EXPECT_EQ(c->FindSeries(QStringLiteral("Y 1"))->Count(), 3);
    // d1 has five points, but its reading stops at the x in row 3. Series X takes two values from
    // d1 and three from d.
    EXPECT_EQ(c->FindSeries(QStringLiteral("Y 2"))->Count(), 2);
    EXPECT_EQ(c->FindSeries(QStringLiteral("X"))->Count(), 2 + 3);
}

class RombergTest : public IntegrationTest<TfrmIntegralRhom> {
protected:
    const char* Item() const override { return "SimplesporRhomberg1"; }
    std::string C(int c, int r) { return CellString(form->d, c, r); }
    int ChartPoints() const { return form->Chart1->Series(0)->Count(); }
};

TEST_F(RombergTest, WorkedExampleAndTheQuickEnds)
{
    // Row k stands for 2^(k-1), here 2^4 = 16.
    EXPECT_EQ(C(0, 5), " 5 - Pontos:16");
    form->funcao->setFocus();
    form->Calcula->Click();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));
    form->xf->SetValue(2);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Iteracao->Caption(), U("Número de Iterações: 2"));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 6,666666666666666")));
    ASSERT_EQ(form->d->RowCount(), 4);
    // Column 1 holds the trapezoid values for 1, 2 and 4 sub-intervals. Column 2 is (4·7 - 8)/3
    // and (4·6.75 - 7)/3, column 3 (16·20/3 - 20/3)/15, each of them 20/3. A column is one entry
    // shorter than the one before it, so row 3 of column 2 stays empty.
    EXPECT_EQ(C(1, 1), "8");
    EXPECT_EQ(C(1, 2), "7");
    EXPECT_EQ(C(1, 3), "6,75");
    EXPECT_EQ(C(2, 1), F(20.0L / 3));
    EXPECT_EQ(C(2, 2), F(20.0L / 3));
    EXPECT_EQ(C(3, 1), F(20.0L / 3));
    EXPECT_EQ(C(2, 3), "");
    EXPECT_EQ(C(3, 0), "Rhomberg - Col. 2");

    // The estimates lie between 6 and 8, far closer together than 100, so one iteration is enough.
    form->precisao->SetValue(100);
    form->Calcula->Click();
    EXPECT_EQ(form->Iteracao->Caption(), U("Número de Iterações: 1"));

    // An odd function on -1 to 1 makes the estimates 0, which leaves no size to measure a relative
    // error against. The run must still end without a fault.
    form->funcao->SetText(QStringLiteral("X"));
    form->xi->SetValue(-1);
    form->xf->SetValue(1);
    form->precisao->SetValue(1e-7L);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 0"));
}

TEST_F(RombergTest, StopOfARunThatDoesNotConverge)
{
    form->funcao->SetText(QStringLiteral("SQRT(X)"));
    form->xf->SetValue(2);
    // The slope of SQRT(X) is infinite at 0, so the estimates converge slowly, and a precision of
    // 0 keeps the run going until it is stopped.
    form->precisao->SetValue(0);
    RunClock sinceClick;
    // Calcula's Click returns when the run is over, so the timer has to fire from within it. The
    // clock starts in the callback, and a valid clock shows that the press came during the run.
    QTimer::singleShot(150, form, [&] {
        sinceClick.start();
        form->Sair->click();
    });
    form->Calcula->Click();
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), checkedbuild::Ms(100));
    EXPECT_LT(sinceClick.wallElapsed(), checkedbuild::Ms(1000));
    // The first press stops the run and leaves the window open; the second, with no run going,
    // closes it.
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = "));
    EXPECT_TRUE(form->Parado);
    EXPECT_TRUE(form->Calcula->isEnabled());
    form->Sair->click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(RombergTest, CloseBoxDuringARunOnlyStopsIt)
{
    form->funcao->SetText(QStringLiteral("SQRT(X)"));
    form->xf->SetValue(2);
    form->precisao->SetValue(0);
    form->OnIteration = [&](int k) {
        if (k == 5) {
            // The close is turned down while the run is on the stack. DeletePending then shows
            // that no deletion was queued, which would have freed the form under its own loop.
            EXPECT_FALSE(ChildWindows().first()->close());
            DeletePending();
            EXPECT_FALSE(form.isNull());
        }
    };
    form->Calcula->Click();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    // The close request is kept: once the run is over, handling events closes the window without a
    // second press.
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(RombergTest, PlotsOfTheFormula)
{
    form->BBTracaClick();
    EXPECT_EQ(form->AInf->Value(), -30);
    EXPECT_EQ(form->ASup->Value(), 30);
    EXPECT_EQ(form->h->Value(), 0.01L);
    // 60/0.01 + 1 = 6001 points; below, 0 to 5 gives 5/0.01 + 1 = 501.
    EXPECT_EQ(form->n->Value(), 6001);
    EXPECT_EQ(ChartPoints(), 6001);
    form->xf->SetValue(5);
    form->GraficoClick();
    EXPECT_EQ(form->n->Value(), 501);
    EXPECT_EQ(ChartPoints(), 501);
    form->AInf->SetValue(0);
    form->ASup->SetValue(5);
    form->h->SetValue(0);
    form->n->SetValue(0);
    form->BBTracaClick();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->AInf));
    form->funcao->SetText(QStringLiteral("LN(X)"));
    form->AInf->SetValue(-1);
    form->ASup->SetValue(1);
    // The points are -1, -0.5, 0, 0.5 and 1. LN has no value at the first three, which are left
    // out without a message.
    form->h->SetValue(0.5L);
    form->BBTracaClick();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(ChartPoints(), 2);  // 0,5 and 1 only
    // A length of 2 in steps of 1e-8 would take 200,000,001 points. Click is used this time, so
    // the exception ends up in the recorder.
    form->h->SetValue(1e-8L);
    form->BBTraca->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("O gráfico não comporta mais de 10.000.000 de pontos.")});
}

}  // namespace
