// The Fourier series window (5.15) and its chart.
#include "../RunClock.h"
#include "../CheckedBuild.h"
#include "IntegrationFixture.h"
#include "methods/integration/UIntegralFourier.h"
#include "platform/NumberText.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "../GridTyping.h"
#include <QTest>
#include <QTimer>
#include <cmath>

namespace {

class FourierTest : public IntegrationTest<TfrmIntegralFourier> {
protected:
    const char* Item() const override { return "SriedeFourierporIntegraoNumrica1"; }
    // Reads a coefficient back from its grid text, so it has only the digits that were written
    // there. Column 1 holds the cosine terms and column 2 the sine terms; row 1 is the constant
    // and row r is harmonic r - 1.
    Extended Coef(int c, int r)
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(CellString(form->d, c, r), v)) << CellString(form->d, c, r);
        return v;
    }
    TChartSeries* Series(const char* title) { return form->Chart1->FindSeries(U(title)); }
};

TEST_F(FourierTest, DefaultTriangularPulse)
{
    EXPECT_EQ(CellString(form->y, 1, 1), "-3");
    EXPECT_EQ(CellString(form->y, 3, 2), "-x");
    EXPECT_EQ(CellString(form->y, 2, 4), "3");
    EXPECT_EQ(form->Calcula->Caption(), U("&Calcula"));
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração:4. Fim."));
    EXPECT_NEAR(static_cast<double>(Coef(1, 1)), 2.0 / 3, 1e-6);
    EXPECT_NEAR(static_cast<double>(Coef(1, 2)), 0.19077, 1e-5);
    EXPECT_NEAR(static_cast<double>(Coef(1, 3)), -0.77930, 1e-5);
    EXPECT_LT(std::fabs(static_cast<double>(Coef(1, 4))), 0.00001);
    // The sine column vanishes, and so does harmonic 3 above. Terms that small are left out of the
    // series text, which is why neither "sin(" nor "cos(3 * " may appear in it.
    for (int r = 1; r <= 4; ++r) EXPECT_LT(std::fabs(static_cast<double>(Coef(2, r))), 0.00001);
    const std::string s = form->SerieFourier();
    EXPECT_EQ(s.find("sin("), std::string::npos);
    EXPECT_NE(s.find("cos(2 * "), std::string::npos);
    EXPECT_EQ(s.find("cos(3 * "), std::string::npos);
    EXPECT_EQ(s[0], ' ');
    EXPECT_TRUE(form->Memo1->Text().startsWith(U("A função periódica é : 0,666666666666666")));
    EXPECT_TRUE(form->Grafico->isEnabled());
}

TEST_F(FourierTest, EdgesOfTheInputAndItsMessages)
{
    // No harmonics leaves one coefficient row under the heading. The limit "abc" is replaced by 0
    // in the grid, and the run still reaches its end.
    form->n->SetValue(0);
    form->y->SetCells(3, 1, "");
    form->y->SetCells(1, 3, "abc");
    form->Calcula->Click();
    EXPECT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(CellString(form->d, 2, 1), "0");
    EXPECT_EQ(CellString(form->y, 1, 3), "0");
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração:1. Fim."));
    struct {
        TRxCalcEdit* field;
        Extended value;
        const char* text;
    } cases[] = {{form->Precisao, 0, "Precisão deve ser preenchido com valor diferente de zero(0)."},
                 {form->m, 0, "Número de Sentenças deve ser maior ou igual a 1."},
                 {form->n, -1, "Número de Harmonicas deve ser maior ou igual a 0."}};
    for (const auto& c : cases) {
        dialogs->Clear();
        // The good value is put back after each case, so that the next click is refused for its
        // own field.
        const Extended before = c.field->Value();
        c.field->SetValue(c.value);
        form->Calcula->Click();
        // Leaving the previous case's field may check the fields again.
        ASSERT_FALSE(dialogs->Messages().empty());
        EXPECT_EQ(dialogs->Messages().front(), U(c.text));
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(c.field));
        c.field->SetValue(before);
    }
}

TEST_F(FourierTest, NoCoefficientAboveThePrecision)
{
    // With every sentence 0 there is no term to print, yet the approximation is still drawn with
    // its 1001 points.
    for (int r = 1; r <= 4; ++r) form->y->SetCells(3, r, "0");
    form->Calcula->Click();
    EXPECT_EQ(form->Memo1->Text(), U("A função periódica é : "));
    EXPECT_EQ(form->SerieFourier(), " ");
    form->GraficoClick();
    const TChartSeries* a = Series("Função Aproximada");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Count(), 1001);
}

TEST_F(FourierTest, PeriodRebuildAndTheSentenceCheck)
{
    // The period sets the outer limits: 8 gives -4 and 4, while the sentences stay.
    form->t->SetValue(8);
    form->tExit();
    EXPECT_EQ(CellString(form->y, 1, 1), "-4");
    EXPECT_EQ(CellString(form->y, 2, 4), "4");
    EXPECT_EQ(CellString(form->y, 3, 2), "-x");
    form->yExit();
    EXPECT_TRUE(dialogs->Records.empty());
    form->y->SetCells(1, 2, "-2,5");
    form->yExit();
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{U("Limite Inferior da linha 2 deve ser igual ao limite superior da sentença anterior.")});
    dialogs->Clear();
    form->t->SetValue(6);
    form->tExit();
    form->y->SetCells(1, 2, "-2");
    form->y->SetCells(1, 1, "-4");
    form->yExit();
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{U("Limite Inferior da linha primeira linha deve ser igual a menos a metade do período(T).")});
}

TEST_F(FourierTest, ExitDuringARefinementThatCannotConverge)
{
    // A precision of 1e-30 is far below the rounding of values near 1, so the refinement goes on
    // until it is stopped. The timer can fire during the run only because the calculation lets
    // events through.
    form->Precisao->SetValue(1e-30L);
    form->y->SetCells(3, 3, "sqrt(x)");
    RunClock sinceClick;
    QTimer::singleShot(150, form, [&] {
        sinceClick.start();
        form->Sair->click();
    });
    form->Calcula->Click();
    // The clock starts in the timer, so an invalid one means that the calculation ended before the
    // click, and the time limits below would say nothing.
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), checkedbuild::Ms(100));
    EXPECT_LT(sinceClick.wallElapsed(), checkedbuild::Ms(1000));
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->Iteracao->Caption(), U("Processamento Interrompido."));
    EXPECT_EQ(CellString(form->d, 1, 1), "");
    EXPECT_FALSE(form->Grafico->isEnabled());
    form->Sair->click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(FourierTest, AStopBetweenHarmonicsShowsNoEnd)
{
    int cadences = 0;
    form->OnCadence = [&] {
        // The third call clicks, and just once. A run stopped between harmonics must not report
        // its end, and its first coefficient cell stays empty.
        if (++cadences == 3) form->Sair->Click();
    };
    form->Calcula->Click();
    EXPECT_EQ(form->Iteracao->Caption(), U("Processamento Interrompido."));
    EXPECT_EQ(CellString(form->d, 1, 1), "");
}

TEST_F(FourierTest, AFormatWithFewDigitsChangesNeitherTheCoefficientsNorTheChart)
{
    form->Calcula->Click();
    const Extended a1 = Coef(1, 2);
    const std::string series = form->SerieFourier();
    mainWindow->NFormato(2);
    mainWindow->Nd(2);
    // The cell now reads 0,19, but the series text is the same as before, so it is built from
    // coefficients kept in full and not from the grid.
    form->Calcula->Click();
    EXPECT_EQ(CellString(form->d, 1, 2), "0,19");
    EXPECT_EQ(form->SerieFourier(), series);
    // Changing the format does not rewrite the cells: the text stays 0,19 until the next
    // calculation brings the full digits back.
    mainWindow->NFormato(0);
    mainWindow->Nd(0);
    EXPECT_EQ(Coef(1, 2), 0.19L);
    form->Calcula->Click();
    EXPECT_EQ(Coef(1, 2), a1);
    mainWindow->NFormato(2);
    mainWindow->Nd(2);
    form->GraficoClick();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(Series("Função Aproximada")->Count(), 1001);
}

TEST_F(FourierTest, GridsAndDrawingsBeyondWhatTheyHoldAreRefused)
{
    form->Calcula->Click();
    form->hgraf->SetValue(0);
    form->ngraf->SetValue(20'000'000);
    form->Grafico->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("O gráfico não comporta mais de 10.000.000 de pontos.")});
    dialogs->Clear();
    const int rows = form->d->RowCount();
    // 4,000,002 rows of 3 make 12,000,006 cells. The row count stays as it was, so a refusal
    // leaves the old grid its size.
    form->n->SetValue(4'000'000);  // n + 2 rows of 3 cells
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(form->d->RowCount(), rows);
}

TEST_F(FourierTest, ChartSamplingRules)
{
    form->Calcula->Click();
    form->GraficoClick();
    // The chart covers one period by default, -3 to 3, with 1001 points: 6 / 1000 = 0,006. Below,
    // hgraf is cleared to 0 so that the step is worked out anew for the wider range: 18 / 1000 =
    // 0,018.
    EXPECT_EQ(form->AInf->Value(), -3);
    EXPECT_EQ(form->ASup->Value(), 3);
    EXPECT_EQ(form->ngraf->Value(), 1001);
    EXPECT_EQ(form->hgraf->Value(), 0.006L);
    EXPECT_EQ(Series("Função Aproximada")->Count(), 1001);
    EXPECT_GT(Series("Função Multi-Sentença")->Count(), 1001);

    form->AInf->SetValue(-9);
    form->ASup->SetValue(9);
    form->hgraf->SetValue(0);
    form->GraficoClick();
    EXPECT_EQ(form->hgraf->Value(), 0.018L);

    form->hgraf->SetValue(0);
    form->ngraf->SetValue(3);
    form->GraficoClick();
    EXPECT_EQ(form->ngraf->Value(), 4);

    form->hgraf->SetValue(0);
    // A single point leaves no interval to take a step from. The focus goes to AInf, and both
    // series are there but the approximation is empty.
    form->ngraf->SetValue(1);
    form->GraficoClick();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->AInf));
    EXPECT_EQ(form->Chart1->SeriesCount(), 2);
    EXPECT_EQ(Series("Função Aproximada")->Count(), 0);

    form->ngraf->SetValue(1001);
    // The lower limit is above the upper one here; the axis takes them swapped, from -5 to 5.
    form->OInf->SetValue(5);
    form->OSup->SetValue(-5);
    form->GraficoClick();
    form->Chart1->Refresh();
    EXPECT_EQ(form->Chart1->LeftMin(), -5);
    EXPECT_EQ(form->Chart1->LeftMax(), 5);
}

// The memo is disabled and empty until a calculation has produced results.
TEST_F(FourierTest, TheSeriesMemoWaitsForResults)
{
    EXPECT_FALSE(form->Memo1->isEnabled());
    EXPECT_TRUE(form->Memo1->Text().isEmpty());
    QTest::mouseClick(form->Calcula, Qt::LeftButton, {}, form->Calcula->rect().center());
    EXPECT_TRUE(form->Memo1->isEnabled());
    EXPECT_FALSE(form->Memo1->Text().isEmpty());
}

// A box taking the keyboard is not a leave: a refused count of sentences
// gives one box per leave, and the focus stays where the user put it.
TEST_F(FourierTest, OneCheckPerLeaveWhateverTheBoxesDo)
{
    TModalBoxScope boxes;
    mainWindow->activateWindow();
    // A null point stands for the middle of the widget, so a click at exactly (0, 0) cannot be
    // asked for. The grid is clicked on its viewport, which is where a scroll area receives the
    // mouse.
    auto click = [](QWidget* w, QPoint p = {}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, p.isNull() ? w->rect().center() : p);
    };
    const QString sentences = U("Número de Sentenças deve ser maior ou igual a 1.");
    click(form->m);
    // The field holds a single digit, so deleting the last character and typing 0 makes the count
    // 0, which the window refuses.
    QTest::keyClick(form->m, Qt::Key_End);
    QTest::keyClick(form->m, Qt::Key_Backspace);
    QTest::keyClicks(form->m, "0");
    // Leaving m for the sentence grid: the rebuild refuses m.
    click(form->y->viewport(), form->y->CellRect(1, 1).center());
    EXPECT_EQ(boxes->Messages(), std::vector<QString>{sentences});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->y));
    // Back into m: leaving the grid checks the sentences once.
    boxes->Clear();
    click(form->m);
    EXPECT_EQ(boxes->Messages(), std::vector<QString>{sentences});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->m));
    // Tab on: one box, and the focus on the next field.
    boxes->Clear();
    QTest::keyClick(form->m, Qt::Key_Tab);
    EXPECT_EQ(boxes->Messages(), std::vector<QString>{sentences});
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, static_cast<QWidget*>(form->m));
    EXPECT_TRUE(next && form->isAncestorOf(next));
}

// Showing the chart page and going back moves nothing: a box on leaving a
// field gives the keyboard back to the field the user went to, box after
// box, as it does when the chart page was never shown.
TEST_F(FourierTest, BoxesGiveTheFocusBackAfterTheChartPageToo)
{
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    TRealBoxUser user;
    auto click = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        gridtyping::Settle();
    };
    const QString fifth = U("Número inválido do limite inferior na sentença: 5.");
    // The first pass shows the behaviour to match; the second goes to the chart page and back
    // before the same steps. Each pass opens a window of its own, so no field or focus carries
    // over.
    for (const bool withChart : {false, true}) {
        SCOPED_TRACE(withChart ? "after the chart page" : "without the chart page");
        mainWindow->ClientArea()->closeAllSubWindows();
        DeletePending();
        form = OpenWindow();
        ASSERT_NE(form, nullptr);
        click(form->Calcula);
        ASSERT_TRUE(form->Grafico->isEnabled());
        if (withChart) {
            click(form->Grafico);
            ASSERT_EQ(form->PageControl1->ActivePage(), form->ChartTab);
            click(form->BBVolta);
            ASSERT_EQ(form->PageControl1->ActivePage(), form->MainTab);
        }
        gridtyping::TypeIntoField(form->m, QStringLiteral("6"));
        // Leaving m for n rebuilds the grid with two empty sentences.
        gridtyping::TypeIntoField(form->n, QStringLiteral("3"));
        EXPECT_EQ(form->y->RowCount(), 7);
        user.Texts.clear();
        // Texts is cleared once and not per turn, so turn 2 expects the message twice. In turn 1
        // the focus is already on n, left there by the typing; the next turn has to click back
        // into it.
        for (int turn = 1; turn <= 2; ++turn) {
            SCOPED_TRACE(turn);
            if (turn > 1) click(form->n);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->n));
            // Leaving n checks the sentences: the fifth has no limits.
            click(form->t);
            // Activation goes back to the main window before the focus is checked, since a box may
            // have taken it.
            user.GiveActivationBack(mainWindow.get());
            EXPECT_EQ(user.Texts, std::vector<QString>(size_t(turn), fifth));
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->t));
        }
    }
}

}  // namespace
