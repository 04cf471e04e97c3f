// The parabolic-interpolation window (menu 10.2): the default run, stepping,
// the refused inputs, the degenerate parabolas, stopping and its chart.
#include "OptimWindowFixture.h"
#include "methods/optimization/UOtimQuad.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>

using namespace optimtest;

namespace {

// Drives the parabolic-interpolation window through its buttons and fields, then reads back the
// result grid, the captions, the chart and the recorded dialogs. SetUp opens a new window for each
// test, so the tests share nothing, but inside a test the steps build on one another: a later
// click works on the fields, rows and curve that the earlier ones left. Grid cells are read as
// column, then row, with the titles in row 0, and an untouched grid already has one empty row
// below them.
class QuadTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        OptimWindowTest::SetUp();
        window = OpenWindow<TfrmOtimQuad>(kQuad);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(window, nullptr);
    }
    void Calcula() { window->Calcula->Click(); }
    std::string Cell(int c, int r) const { return window->d->CellUtf8(c, r); }
    // QPointer turns null when the window is destroyed, which lets a test ask whether a click on
    // Sair closed it.
    QPointer<TfrmOtimQuad> window;
};

TEST_F(QuadTest, DefaultRunEndsAfterNineRows)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmOtimQuad"));
    EXPECT_EQ(Cell(0, 1), " 1 - ");
    EXPECT_EQ(Cell(1, 0), "X0:");
    EXPECT_EQ(window->RG1->ItemIndex(), 0);
    EXPECT_EQ(window->xm->Value(), 1);
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    // Nine iterations plus the title row.
    EXPECT_EQ(window->d->RowCount(), 10);
    EXPECT_EQ(Cell(0, 1), "1 - ");
    // Only the first eight characters count, so further digits may differ without failing the
    // test.
    EXPECT_EQ(Cell(7, 1).substr(0, 8), "-0,46065");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 9  *** FIM."));
    const QString optimum = window->Otimo->Caption();
    EXPECT_TRUE(optimum.startsWith(U("Valor Ótimo = 1,7757256"))) << optimum.toStdString();
    EXPECT_TRUE(optimum.contains(QStringLiteral(" para X = 1,427551"))) << optimum.toStdString();
    // A finished search cannot be run again until an input changes.
    EXPECT_FALSE(window->Calcula->isEnabled());
    // A change of X médio starts over.
    window->xm->SetText(QStringLiteral("2"));
    EXPECT_TRUE(window->Calcula->isEnabled());
    EXPECT_EQ(window->d->RowCount(), 2);
}

TEST_F(QuadTest, StepModeWritesOneRowPerClick)
{
    Calcula();
    // The rows of the uninterrupted run are kept as the reference for the stepped one.
    const auto continua = Lines(window->d);
    // The finished run has left Calcula disabled, so the search is taken back to its start before
    // stepping.
    window->BBOrigem->Click();
    window->cBPasso->SetChecked(true);
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 2);
    // An empty grid has two rows as well, so it is this caption that shows the step was taken.
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 1"));
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 3);
    // Leaving step mode halfway must carry on from row 2 to the end; starting again or losing a
    // step would make the rows differ from the reference.
    window->cBPasso->SetChecked(false);
    Calcula();
    EXPECT_EQ(Lines(window->d), continua);
}

TEST_F(QuadTest, RefusedOrderAndDegenerateParabolas)
{
    window->xm->SetValue(-10);   // xi = xm: only the focus moves
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->xi));

    struct Case {
        const char* formula;
        // With -10, 1 and 10 the usual three-point vertex quotient breaks down in two ways. For
        // the constant 3 both sums are zero, giving 0/0. For 2*x + 1 the values are -19, 3 and 21:
        // the divisor is 171 + 60 - 231 = 0 but the dividend is 1881 + 0 + 2079 = 3960, a division
        // by zero.
        MathError error;
    } cases[] = {{"3", MathError::InvalidOp}, {"2*x + 1", MathError::ZeroDivide}};
    // Back to a valid order, or the run would be refused before any parabola is computed.
    window->xm->SetValue(1);
    for (const Case& c : cases) {
        dialogs->Clear();
        window->funcao->SetText(QString::fromUtf8(c.formula));
        Calcula();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u);
        EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(c.error));
        EXPECT_EQ(Cell(1, 1), "");
        EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 0"));
    }
}

TEST_F(QuadTest, SairStopsARunThatTheNextClickContinues)
{
    // No distance is as small as -1, so the search does not converge before the third step.
    window->precisao->SetValue(-1);
    // The small x^4 term matters: -(x-1)^2 alone is itself a parabola, and its vertex would be hit
    // exactly at the first step.
    window->funcao->SetText(QStringLiteral("-(x-1)^2 + x^4/1000"));
    window->OnStep = [this](int step) {
        // The click arrives from inside the run, while Calcula has not yet returned.
        if (step == 3) window->Sair->Click();
    };
    Calcula();
    // During a run Sair only stops it; the window stays open.
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(window->Otimo->Caption(), U("Valor Ótimo = "));
    // The three rows already written are kept below the title row.
    EXPECT_EQ(window->d->RowCount(), 4);
}

TEST_F(QuadTest, GraficoDrawsTheSearchInterval)
{
    window->Grafico->Click();
    EXPECT_EQ(window->AInf->Value(), -10);
    EXPECT_EQ(window->ASup->Value(), 10);
    // Both ends are counted: 2000 steps of 0.01 cover the width of 20.
    EXPECT_EQ(window->n->Value(), 2001);
    ASSERT_EQ(window->Chart1->SeriesCount(), 1);
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 2001);
    // "2*ln(x)" leaves out x <= 0.
    window->funcao->SetText(QStringLiteral("2*ln(x)"));
    window->BBTraca->Click();
    // Of the 2001 abscissas, 0.01 to 10 are positive, which makes 1000. One more or less is
    // allowed for rounding near zero.
    EXPECT_GE(window->Chart1->Series(0)->Count(), 999);
    EXPECT_LE(window->Chart1->Series(0)->Count(), 1001);
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(QuadTest, ChartRangesAsATable)
{
    // The abscissa fields as typed before "&Traça", the start fields, and the
    // range the plot completes.
    struct Case {
        Extended aInf, aSup, h, n, xi, xf;
        // A zero in a field means it was not given. The step is the width over the points less
        // one, (3 - 1) / 4 = 0.5; with only a step and a count the range starts at 0 and ends at
        // 0.5 * 8 = 4.
        Extended inf, sup, step, points;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, -30, 30, 0.01L, 6001},                     // nothing given
        {0, 0, 0, 0, -10, 10, -10, 10, 20 / 6000.0L, 6001},           // from the start fields
        {1, 3, 0, 5, -10, 10, 1, 3, 0.5L, 5},                         // limits and a count
        {0, 0, 0.5L, 9, 0, 0, 0, 4, 0.5L, 9},                         // a step and a count
    };
    for (const Case& c : cases) {
        window->xi->SetValue(c.xi);
        window->xf->SetValue(c.xf);
        // The plot writes its completed range back into these fields, so all four are set again or
        // the last case's results would count as typed.
        window->AInf->SetValue(c.aInf);
        window->ASup->SetValue(c.aSup);
        window->h->SetValue(c.h);
        window->n->SetValue(c.n);
        window->BBTraca->Click();
        EXPECT_EQ(window->AInf->Value(), c.inf);
        EXPECT_EQ(window->ASup->Value(), c.sup);
        // 20/6000 has no exact binary form, hence the tolerance here only.
        EXPECT_NEAR(static_cast<double>(window->h->Value()), static_cast<double>(c.step), 1e-15);
        EXPECT_EQ(window->n->Value(), c.points);
        ASSERT_EQ(window->Chart1->SeriesCount(), 1);
        EXPECT_EQ(window->Chart1->Series(0)->Count(), static_cast<int>(c.points));
    }
    EXPECT_TRUE(dialogs->Records.empty());

    // Ordinate limits typed either way round.
    for (auto [inf, sup] : {std::pair{5, -5}, {-5, 5}}) {
        window->OInf->SetValue(inf);
        window->OSup->SetValue(sup);
        window->BBTraca->Click();
        EXPECT_FALSE(window->Chart1->LeftAxis().Automatic);
        // The axis gets the limits in ascending order for both pairs.
        EXPECT_EQ(window->Chart1->LeftAxis().Minimum, -5);
        EXPECT_EQ(window->Chart1->LeftAxis().Maximum, 5);
    }

    // Step 0 and one point with a limit given: nothing is drawn, the curve
    // keeps its points and the focus goes to the lower limit.
    const int antes = window->Chart1->Series(0)->Count();
    window->AInf->SetValue(2);
    window->h->SetValue(0);
    window->n->SetValue(1);
    window->BBTraca->Click();
    // Compared with the earlier count, since a plot that emptied the curve would also draw
    // nothing.
    EXPECT_EQ(window->Chart1->Series(0)->Count(), antes);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->AInf));

    // "2*ln(x)" over -30 to 30 leaves out x <= 0.
    for (TRxCalcEdit* f : {window->AInf, window->ASup, window->h, window->n, window->xi, window->xf}) f->SetValue(0);
    window->funcao->SetText(QStringLiteral("2*ln(x)"));
    window->BBTraca->Click();
    const std::vector<QPointF> points = window->Chart1->Series(0)->Points();
    ASSERT_FALSE(points.empty());
    EXPECT_GT(points.front().x(), 0);
    // 30 / 0.01 gives 3000 positive abscissas; the margin of one covers the point next to zero.
    EXPECT_NEAR(static_cast<double>(points.size()), 3000, 1);
}

} // namespace
