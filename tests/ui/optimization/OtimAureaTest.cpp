// The golden-section window (menu 10.1): the default run, the criteria,
// stepping, stopping, resetting, faults and the chart page.
#include "OptimWindowFixture.h"
#include "methods/optimization/UOtimAurea.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QTimer>

using namespace optimtest;

namespace {

// Drives the golden-section window as a user would, by setting fields and clicking buttons, and
// reads the outcome from the grid, the captions and the dialog recorder. The fixture opens a
// window for each test, so each one starts from the default example. Calcula returns when the run
// has ended or paused, so a test that must act in the middle of the work installs OnStep or a
// timer beforehand. Row 0 of the grid holds the headings, hence n iterations make n + 1 rows.
// Numbers appear with a decimal comma.
class AureaTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since the window is opened through the main window. If
        // the assertion below fails, GoogleTest skips the test body, so the tests can use the
        // pointer unchecked.
        OptimWindowTest::SetUp();
        window = OpenWindow<TfrmOtimAurea>(kAurea);
        ASSERT_NE(window, nullptr);
    }
    void Calcula() { window->Calcula->Click(); }
    std::string Cell(int c, int r) const { return window->d->CellUtf8(c, r); }
    // A QPointer turns null when the window is destroyed, which lets a test tell a stopped run
    // from a closed window.
    QPointer<TfrmOtimAurea> window;
};

TEST_F(AureaTest, DefaultRunMaximisesIn23Rows)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmOtimAurea"));
    EXPECT_EQ(window->d->RowCount(), 6);
    EXPECT_EQ(window->d->ColCount(), 10);
    EXPECT_EQ(Cell(0, 1), " 1 - ");
    EXPECT_EQ(Cell(9, 0), "Erro:");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 0"));
    EXPECT_EQ(window->Otimo->Caption(), U("Valor Ótimo:"));
    EXPECT_FALSE(window->BBOrigem->isEnabled());
    EXPECT_EQ(window->RG1->ItemIndex(), 1);
    EXPECT_EQ(window->precisao->Value(), 1e-7L);

    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    // One heading row and 23 iterations.
    EXPECT_EQ(window->d->RowCount(), 24);
    EXPECT_EQ(Cell(0, 1), "1 - ");
    EXPECT_EQ(Cell(1, 1), "-10");
    // The inner points divide -10 to 10 by the golden ratio: 10 - 0.618034 * 20 = -2.36068, and
    // its mirror image 2.36068. Comparing a prefix leaves the last digits free.
    EXPECT_EQ(Cell(3, 1).substr(0, 18), "-2,360679774997896");
    EXPECT_EQ(Cell(5, 1).substr(0, 17), "2,360679774997896");
    EXPECT_EQ(Cell(7, 1), "10");
    EXPECT_EQ(Cell(9, 1).substr(0, 9), "2,1760844");
    EXPECT_EQ(Cell(0, 23), "23 - ");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 23  *** FIM."));
    const QString optimum = window->Otimo->Caption();
    EXPECT_TRUE(optimum.startsWith(U("Valor Ótimo = 1,7757256"))) << optimum.toStdString();
    EXPECT_TRUE(optimum.contains(QStringLiteral(" para X = 1,42755"))) << optimum.toStdString();
    EXPECT_FALSE(window->Calcula->isEnabled());
    EXPECT_TRUE(window->BBOrigem->isEnabled());
    EXPECT_TRUE(window->Parado);

    // Typing in X inicial starts over: one empty row, Calcula enabled.
    window->xi->SetText(QStringLiteral("-9"));
    EXPECT_TRUE(window->Calcula->isEnabled());
    EXPECT_FALSE(window->BBOrigem->isEnabled());
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "1 - ");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 0"));
}

TEST_F(AureaTest, CriterionAndKindChangeTheRowCount)
{
    // The same X as in the default run shows that kind 0 seeks the maximum; kind 1 goes to the
    // minimum near -1.746. Criterion 0 needs 41 rows where the default criterion 1 needed 23.
    struct Case {
        int criterion, kind, rows;
        const char* x;
    } cases[] = {{0, 0, 41, " para X = 1,42755"}, {1, 1, 22, " para X = -1,746"}};
    for (const Case& c : cases) {
        // Before the first run this button is disabled, so it is enabled by hand to let both
        // passes begin with the same reset. The second pass depends on that reset, because a
        // finished run leaves Calcula disabled.
        window->BBOrigem->setEnabled(true);
        window->BBOrigem->Click();
        window->RG1->SetItemIndex(c.criterion);
        window->TipoOtim->SetItemIndex(c.kind);
        Calcula();
        EXPECT_EQ(window->d->RowCount(), c.rows + 1);
        EXPECT_EQ(window->Iteracao->Caption(),
                  U("Número de Iterações: ") + QString::number(c.rows) + QStringLiteral("  *** FIM."));
        EXPECT_TRUE(window->Otimo->Caption().contains(U(c.x))) << window->Otimo->Caption().toStdString();
    }
}

TEST_F(AureaTest, StepModeAddsOneRowPerClickAndEndsWithTheSameTable)
{
    Calcula();
    // The table of an uninterrupted run is the reference for the stepped one.
    const auto continua = Lines(window->d);
    window->BBOrigem->Click();
    window->cBPasso->SetChecked(true);
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 1"));
    // Until the run finishes, the caption carries no value after the equals sign.
    EXPECT_EQ(window->Otimo->Caption(), U("Valor Ótimo = "));
    Calcula();
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 4);
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 3"));
    // Clearing the box between clicks lets the next click do the remaining 20 rows at once. The
    // equal tables then prove that the state kept between clicks loses nothing and repeats no
    // iteration.
    window->cBPasso->SetChecked(false);
    Calcula();
    EXPECT_EQ(Lines(window->d), continua);
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 23  *** FIM."));
}

TEST_F(AureaTest, SairAndTheCloseBoxStopARunThatTheNextClickContinues)
{
    window->precisao->SetValue(-1);   // never converges
    window->OnStep = [this](int step) {
        if (step == 50) window->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(window.isNull());
    // The heading and 50 iterations: the row of the step in which the stop came is kept, and none
    // follows it.
    EXPECT_EQ(window->d->RowCount(), 51);
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(window->Otimo->Caption(), U("Valor Ótimo = "));
    EXPECT_TRUE(window->Parado);
    // The close box only stops; the next click goes on from row 51.
    window->OnStep = [this](int step) {
        if (step == 60) window->close();
        // A click of Calcula during the run does nothing.
        if (step == 55) window->Calcula->Click();
    };
    Calcula();
    // A close may only schedule the deletion. Handling the events and the pending deletions first
    // gives the null check below its meaning.
    QCoreApplication::processEvents();
    DeletePending();
    ASSERT_FALSE(window.isNull());
    // The step numbers went on from 51 to 60. Had the click at step 55 started a second run or a
    // reset, the count and the label of the last row would differ.
    EXPECT_EQ(window->d->RowCount(), 61);
    EXPECT_EQ(Cell(0, 60), "60 - ");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(ChildWindows().size(), 1);
}

TEST_F(AureaTest, AResetDuringARunEndsItAndTheNextClickStartsAfresh)
{
    // The reset arrives from inside the running loop, so the loop has to notice that its state is
    // gone and must not write the row it was working on.
    window->OnStep = [this](int step) {
        if (step == 5) window->BBOrigem->Click();
    };
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 0"));
    EXPECT_TRUE(window->Calcula->isEnabled());
    window->OnStep = [this](int step) {
        // Editing the formula in mid-run has the same effect as the reset button.
        if (step == 3) window->funcao->SetText(QStringLiteral("-(x-1)^2"));
    };
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 2);
    // Without this the hook would edit the formula at step 3 again and the last run could not
    // finish.
    window->OnStep = nullptr;
    Calcula();
    EXPECT_EQ(Cell(1, 1), "-10");
    // The maximum of -(x-1)^2 is at 1, and the search may end slightly to either side of it, so
    // both spellings are accepted.
    EXPECT_TRUE(window->Otimo->Caption().contains(QStringLiteral(" para X = 0,99"))
                || window->Otimo->Caption().contains(QStringLiteral(" para X = 1")))
        << window->Otimo->Caption().toStdString();
}

TEST_F(AureaTest, RefusedInputsAndFaults)
{
    // An empty formula or X inicial not below X final: nothing but the focus.
    window->funcao->SetText(QStringLiteral("   "));
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_FALSE(window->BBOrigem->isEnabled());
    window->funcao->SetText(QStringLiteral("x"));
    // X final is still 10, so this tests the equal case, which is refused like a reversed
    // interval.
    window->xi->SetValue(10);
    Calcula();
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_TRUE(dialogs->Records.empty());

    // A fault at the start: its message, and the run stays unstarted.
    window->xi->SetValue(-10);
    // The search begins at negative X, where the logarithm is undefined.
    window->funcao->SetText(QStringLiteral("ln(x)"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::InvalidOp));
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 0"));
    EXPECT_TRUE(window->Parado);
    // A fault must also take back the busy cursor, or it would stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A name the parser does not know.
    dialogs->Clear();
    window->funcao->SetText(QStringLiteral("x + y"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].contains(U("Valor não numérico")));
    // A word operator between blanks runs together.
    dialogs->Clear();
    // Without its blanks the formula reads xmod2, which gives one error and no remainder.
    window->funcao->SetText(QStringLiteral("x mod 2"));
    Calcula();
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
}

TEST_F(AureaTest, ChartRangeFromTheSearchIntervalAndItsRefusal)
{
    window->Grafico->Click();
    EXPECT_EQ(window->PageControl1->ActivePage(), window->ChartTab);
    EXPECT_EQ(window->AInf->Value(), -10);
    EXPECT_EQ(window->ASup->Value(), 10);
    EXPECT_NEAR(static_cast<double>(window->h->Value()), 0.01, 1e-15);
    // From -10 to 10 by 0.01 there are 20 / 0.01 = 2000 steps, and with both ends 2001 points.
    EXPECT_EQ(window->n->Value(), 2001);
    ASSERT_EQ(window->Chart1->SeriesCount(), 1);
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 2001);
    EXPECT_EQ(window->Chart1->Series(0)->Title(), QStringLiteral("Y"));
    EXPECT_TRUE(window->Grafico->isEnabled());
    EXPECT_TRUE(window->BBTraca->isEnabled());

    // AInf 2 and the rest 0: nothing drawn, the focus on AInf.
    window->AInf->SetValue(2);
    window->ASup->SetValue(0);
    window->h->SetValue(0);
    window->n->SetValue(0);
    window->BBTraca->Click();
    // A refused range leaves the earlier curve as it was.
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 2001);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->AInf));

    // All 0 and the search interval 0 to 0: -30 to 30 by 0.01.
    window->xi->SetValue(0);
    window->xf->SetValue(0);
    // ASup, h and n are still 0 from the block above. The fallback range has 60 / 0.01 + 1 = 6001
    // points.
    window->AInf->SetValue(0);
    window->BBTraca->Click();
    EXPECT_EQ(window->AInf->Value(), -30);
    EXPECT_EQ(window->n->Value(), 6001);
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 6001);
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(AureaTest, ALongChartCanBeStopped)
{
    window->AInf->SetValue(0);
    window->ASup->SetValue(0);
    window->h->SetValue(1e-6L);
    // Enough points that the drawing is still going on when the timer fires.
    window->n->SetValue(50'000'000);
    // The pump runs the stop: a timer that presses Sair while the chart samples.
    QTimer::singleShot(0, window, [this] { window->Sair->Click(); });
    window->BBTraca->Click();
    ASSERT_FALSE(window.isNull());
    EXPECT_LT(window->Chart1->Series(0)->Count(), 50'000'000);
    EXPECT_FALSE(window->Calculating());
    EXPECT_TRUE(window->Grafico->isEnabled());
}

} // namespace
