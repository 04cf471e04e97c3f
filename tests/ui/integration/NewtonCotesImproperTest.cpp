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

// Fills in the fields of two windows, presses Calcula and compares captions, grid cells and chart
// counts with values worked out beforehand. CotesTest drives composite open and closed formulas,
// where SetKind picks the kind and SE the size; ImpTest drives integrals whose ends Limits makes
// finite or infinite. Numbers are read back as text with a decimal comma, messages and exceptions
// through the dialogs recorder. The form keeps its field values, so later steps of a test build on
// earlier ones.
class CotesTest : public IntegrationTest<TfrmIntegralFunCotes> {
protected:
    const char* Item() const override { return "FrmuladeNewtonCotesAbertaeFechada1"; }
    std::string C(int c, int r) { return CellString(form->d, c, r); }
    std::string Co(int c, int r) { return CellString(form->co, c, r); }
    // formula is 0 for open and 1 for closed; coefficients is 0 for integers over a common
    // denominator and 1 for real numbers. SEChange runs last because the limits of SE and the
    // coefficient grid depend on both choices.
    void SetKind(int formula, int coefficients)
    {
        form->RG1->SetItemIndex(formula);
        form->RG2->SetItemIndex(coefficients);
        form->SEChange();
    }
};

TEST_F(CotesTest, DefaultsGiveTheMidpointFormula)
{
    EXPECT_EQ(form->SE->Value(), 2);
    // Header, numerator, denominator and one coefficient: an open formula of 2 sub-intervals has a
    // single inner point.
    ASSERT_EQ(form->co->RowCount(), 4);
    EXPECT_EQ(Co(0, 1), "Numerador:");
    EXPECT_EQ(Co(1, 1), "2");
    EXPECT_EQ(Co(0, 2), "Denominador:");
    EXPECT_EQ(Co(1, 2), "1");
    EXPECT_EQ(Co(0, 3), "Coef.:1 = ");
    EXPECT_EQ(Co(1, 3), "1");
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(form->d->RowCount(), 3);
    // Two panels of width 1 on 0 to 2 have their midpoints at 0.5 and 1.5. The result agrees with
    // x² + 2: 2.25 + 4.25 = 6.5.
    EXPECT_EQ(C(1, 1), "0,5");
    EXPECT_EQ(C(1, 2), "1,5");
    EXPECT_EQ(C(3, 1), "1");
    EXPECT_EQ(C(0, 2), "  2 - ");
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 6,5"));
    EXPECT_TRUE(form->Grafico->isEnabled());
}

TEST_F(CotesTest, ClosedFormulasExactAndReal)
{
    SetKind(1, 0);
    // One sub-interval per panel is the trapezoid rule. The two panels share the point 1, which
    // therefore weighs 1 + 1 = 2, and with the factor 1/2 the sum is (2 + 2·3 + 6)/2 = 7.
    form->SE->SetValue(1);
    form->Calcula->Click();
    ASSERT_EQ(form->d->RowCount(), 4);
    EXPECT_EQ(C(1, 1), "0");
    EXPECT_EQ(C(1, 2), "1");
    EXPECT_EQ(C(1, 3), "2");
    EXPECT_EQ(C(3, 2), "2");
    EXPECT_EQ(C(4, 2), "1/2");
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 7"));

    form->SE->SetValue(2);
    // One panel of two sub-intervals is Simpson's rule: (2 + 4·3 + 6)/3 = 20/3. Only the leading
    // digits are compared, as the last ones depend on rounding.
    form->n->SetValue(1);
    form->Calcula->Click();
    const QString integers = form->Integral->Caption();
    EXPECT_TRUE(integers.startsWith(U("Valor da Integral = 6,66666666666666")));
    SetKind(1, 1);
    form->Calcula->Click();
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 6,66666666666666")));

    // N panels list N s + 1 rows with xi and xf at the ends exactly.
    form->xi->SetValue(0.1L);
    form->xf->SetValue(0.7L);
    form->n->SetValue(3);
    form->SE->SetValue(4);
    form->Calcula->Click();
    // The header and 13 points. The step 0.6/12 has no exact binary form, so an end reached by
    // adding steps could miss 0.7 in its last digits.
    ASSERT_EQ(form->d->RowCount(), 3 * 4 + 2);
    EXPECT_EQ(C(1, 1), F(0.1L));
    EXPECT_EQ(C(1, 13), F(0.7L));
}

TEST_F(CotesTest, FormulaSizeBoundsFollowTheKinds)
{
    SetKind(0, 1);
    form->SE->SetValue(60);
    form->SEChange();
    EXPECT_EQ(form->SE->Value(), 60);
    // The header and 59 inner points; real coefficients have no numerator and denominator rows.
    EXPECT_EQ(form->co->RowCount(), 60);
    SetKind(0, 0);
    // The integer kind stops at 30, so changing the kind pulls the 60 down.
    EXPECT_EQ(form->SE->Value(), 30);
    SetKind(1, 0);
    form->SE->SetValue(1);
    form->SEChange();
    EXPECT_EQ(form->SE->Value(), 1);
    EXPECT_EQ(form->co->RowCount(), 1 + 4);
    SetKind(0, 0);
    // An open formula of one sub-interval would have no inner point, so the 1 is raised to 2.
    EXPECT_EQ(form->SE->Value(), 2);
}

TEST_F(CotesTest, MessagesKeepTheGrid)
{
    form->Calcula->Click();
    const std::string before = C(1, 1);
    form->n->SetValue(0);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Número de Fórmulas deve ser maior que zero.")});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->n));
    dialogs->Clear();
    form->n->SetValue(2);
    // xi is 0 as well, so equal limits are refused, not just reversed ones.
    form->xf->SetValue(0);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Xi deve ser menor que Xf.")});
    // The points of the first run stay listed, while the caption loses its value.
    EXPECT_EQ(C(1, 1), before);
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
}

TEST_F(CotesTest, AListingBeyondTheGridIsRefusedBeforeAnyEvaluation)
{
    form->funcao->SetText(QStringLiteral("1/(X-X)"));  // would fault at the first point
    form->n->SetValue(3'000'000);  // open formulas of 2 sub-intervals: a row for each
    form->Calcula->Click();
    // At four columns, 3,000,000 rows already make 12,000,000 cells. The list must hold this one
    // text, so a division by zero raised before it or besides it would fail the test.
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
}

class ImpTest : public IntegrationTest<TfrmIntegralImp> {
protected:
    const char* Item() const override { return "ImprpriaDadaaFuno1"; }
    // Chooses finite or infinite for each end. Both numbers are written even so; for an infinite
    // end the callers pass 0.
    void Limits(bool minusInf, Extended a, bool plusInf, Extended b)
    {
        (minusInf ? form->RadioButton2 : form->RadioButton1)->SetChecked(true);
        (plusInf ? form->RadioButton4 : form->RadioButton3)->SetChecked(true);
        form->xi->SetValue(a);
        form->xf->SetValue(b);
    }
    int ChartPoints() const { return form->Chart1->Series(0)->Count(); }
};

TEST_F(ImpTest, NormalDensityOverTheWholeLine)
{
    Limits(true, 0, true, 0);
    form->n->SetValue(30);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    // The 30 points are shared out as ten for each of three pieces: left tail, middle and right
    // tail. Row 11 therefore opens the middle piece.
    EXPECT_EQ(form->metodo->Caption(), U("Método:(6 Sub-Int.)(6 Sub-Int.)(6 Sub-Int.)"));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,000")))
        << form->Integral->Caption().toStdString();
    ASSERT_EQ(form->d->RowCount(), 31);
    // The tails are integrated after the substitution x = 1/t, which makes their range finite and
    // the integrand f(1/t)/t². The middle piece keeps the formula as typed and starts at the cut
    // -1, shown in column 5.
    EXPECT_EQ(CellString(form->d, 4, 1), "(EXP(-(1/x)^2/2)/SQRT(2*PI))/(x*x)");
    EXPECT_EQ(CellString(form->d, 4, 11), "EXP(-X^2/2)/SQRT(2*PI)");
    EXPECT_EQ(CellString(form->d, 5, 11), "-1");
    EXPECT_NE(CellString(form->d, 8, 1), "*");
    form->n->SetValue(300);
    form->Calcula->Click();
    // The result may land on either side of 1, and no single text prefix fits both 0,9999999995
    // and 1,0000000003.
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 0,999999999"))
                || form->Integral->Caption().startsWith(U("Valor da Integral = 1,000000000")))
        << form->Integral->Caption().toStdString();
}

TEST_F(ImpTest, FiniteAndHalfInfiniteCases)
{
    form->funcao->SetText(QStringLiteral("1 / X ^ 2"));
    // With x = 1/t the integrand 1/x² becomes t²/t² = 1 on 0 to 1. A constant comes out exact up
    // to rounding, so even 2 points must reach 1.
    Limits(false, 1, true, 0);
    for (int n : {2, 5, 13}) {
        form->n->SetValue(n);
        form->Calcula->Click();
        EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1"))) << n;
        EXPECT_FALSE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,1"))) << n;
    }
    form->funcao->SetText(QStringLiteral("X"));
    Limits(false, 0, false, 1);
    form->n->SetValue(2);
    form->Calcula->Click();
    // The inner points of 3 sub-intervals are 1/3 and 2/3, each with weight 1/2, which gives (1/3
    // + 2/3)/2 = 0.5. Columns 5 and 6 hold the ends of the piece.
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 0,5"));
    EXPECT_EQ(CellString(form->d, 5, 1), "0");
    EXPECT_EQ(CellString(form->d, 6, 2), "1");
    EXPECT_EQ(form->metodo->Caption(), U("Método:(3 Sub-Int.)"));
}

TEST_F(ImpTest, PiecesFailuresAndRefusals)
{
    Limits(false, 0, true, 0);
    form->n->SetValue(7);
    for (TCheckBox* c : {form->cb2, form->cb4, form->cb5, form->cb6}) c->SetChecked(false);
    form->Calcula->Click();
    // With the four boxes unticked, 7 points can't be fitted to this range. The request for more
    // points takes the place of the result, and the grid shrinks to an empty first row.
    EXPECT_EQ(form->Integral->Caption(), U("Aumente o número de pontos."));
    EXPECT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(CellString(form->d, 1, 1), "");
    // n of 1, an empty formula, Xinti or Xints of 0: only the focus moves.
    form->n->SetValue(1);
    // Focus is put on the formula first, so that finding it on n afterwards proves a move.
    form->funcao->setFocus();
    form->Calcula->Click();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->n));
    form->n->SetValue(5);
    form->Xinti->SetValue(0);
    form->funcao->setFocus();
    form->Calcula->Click();
    // Focus goes to n even though Xinti holds the refused value.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->n));
    EXPECT_TRUE(dialogs->Records.empty());
    // Xinti of 5 becomes -0,00001 when left.
    form->Xinti->SetValue(5);
    form->XintiExit();
    // The left tail runs from -∞ to Xinti, and x = 1/t needs both ends on the same side of 0. A
    // positive cut is replaced by one just below 0.
    EXPECT_EQ(form->Xinti->Value(), -0.00001L);
    // The field states of the cases.
    Limits(true, 0, false, 2);
    form->xiExit();
    EXPECT_FALSE(form->xi->isEnabled());
    EXPECT_TRUE(form->xf->isEnabled());
    EXPECT_TRUE(form->Xinti->isEnabled());
    EXPECT_FALSE(form->Xints->isEnabled());
}

TEST_F(ImpTest, GridAndPlotBeyondWhatTheyHoldAreRefused)
{
    form->funcao->SetText(QStringLiteral("1/(X-X)"));  // would fault at the first point
    Limits(false, 0, false, 1);
    // 1,200,000 rows of 9 cells are 10,800,000 cells.
    form->n->SetValue(1'200'000);  // rows of 9 cells
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    dialogs->Clear();
    form->AInf->SetValue(0);
    form->ASup->SetValue(1);
    form->h->SetValue(0);
    form->cen->SetValue(20'000'000);
    try {
        // Called directly and not through Click, so the exception reaches this catch instead of
        // the dialogs recorder.
        form->BBTracaClick();
        ADD_FAILURE() << "drawn";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "O gráfico não comporta mais de 10.000.000 de pontos.");
    }
    EXPECT_EQ(ChartPoints(), 0);
}

TEST_F(ImpTest, PlotsOfTheFormula)
{
    Limits(true, 0, true, 0);
    form->GraficoClick();
    // From -100 to 100 in steps of 0.1 there are 200/0.1 + 1 = 2001 points, both ends included.
    EXPECT_EQ(ChartPoints(), 2001);
    EXPECT_EQ(form->AInf->Value(), -100);
    EXPECT_EQ(form->ASup->Value(), 100);
    EXPECT_EQ(form->h->Value(), 0.1L);
    EXPECT_EQ(form->cen->Value(), 2001);

    Limits(false, 0, false, 0);
    for (TRxCalcEdit* f : {form->AInf, form->ASup, form->h, form->cen}) f->SetValue(0);
    form->BBTracaClick();
    // Four zeros count as nothing filled in, and 2001 points are taken. With both limits at 0 the
    // step stays 0.
    EXPECT_EQ(form->cen->Value(), 2001);
    EXPECT_EQ(form->h->Value(), 0);
    EXPECT_EQ(ChartPoints(), 2001);

    form->ASup->SetValue(5);
    form->h->SetValue(0);
    form->cen->SetValue(0);
    form->BBTracaClick();
    // Two ends without a step or a count leave the plot undetermined. The count drops from 2001 to
    // 0, so the refusal also empties the series.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->AInf));
    EXPECT_EQ(ChartPoints(), 0);
}

// A refused calculation leaves the chart buttons as they were: "G&ráfico "
// plots the formula alone, from the first moment on.
TEST_F(ImpTest, RefusedCalculationsKeepTheChartButtons)
{
    mainWindow->activateWindow();
    // Sends a mouse click to the middle of the control, so that focus moves along as it does for a
    // user.
    auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    ASSERT_TRUE(form->Grafico->isEnabled());
    click(form->Calcula);  // n is 0
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->n));
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
    QTest::keyClicks(form->n, "1200000");  // past what the grid holds
    click(form->Calcula);
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
    EXPECT_TRUE(form->Calcula->isEnabled());
    click(form->Grafico);
    EXPECT_EQ(form->PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(ChartPoints(), 2001);
}

// The fixed explanation, line by line as it shows, with its three rules.
TEST_F(ImpTest, TheExplanationHasItsThreeLines)
{
    std::map<int, std::map<int, QString>> rows;
    for (TLabel* l : form->MainTab->findChildren<TLabel*>()) {
        const QString name = l->objectName();
        bool ok = false;
        const int k = name.startsWith(QLatin1String("Label")) ? name.mid(5).toInt(&ok) : 0;
        // Positions are taken relative to MainTab, so labels with different parents can be
        // compared. The nested maps sort by y, then by x, which puts the pieces in reading order.
        // Pieces of one line need the very same y, or they would come out as an extra line.
        const QPoint where = l->mapTo(form->MainTab, QPoint(0, 0));
        if (ok && k >= 11) rows[where.y()][where.x()] = l->text();
    }
    std::vector<QString> texts;
    for (const auto& [y, pieces] : rows) {
        QString t;
        for (const auto& [x, p] : pieces) t += p;
        texts.push_back(t);
    }
    EXPECT_EQ(texts, (std::vector<QString>{U("Se a.b>0 então ∫[a,b] f(x) dx = ∫[1/a,1/b] f( 1/ t ) / t² dt"),
                                           U("senão ∫[-∞,b] f(x) dx = ∫[-∞,Xinti] + ∫[Xinti,b]"),
                                           U("Regra do Ponto Médio: ∫[xº,x¹] f(x) dx = (x¹ - xº) . f(x½)")}));
}

}  // namespace
