// Menu 6.4, 6.5 and 6.1 from the menu: the worked examples, the run across
// presses, a step run typed as a user, an input changed during a run, the
// refusals and faults, the chart buttons, stopping a long run, the label copy
// and the chart page of Y, Y´ and X.
#include "../GridTyping.h"
#include "EquationFixture.h"
#include "methods/equations/UEuler.h"
#include "methods/equations/URungeKutta.h"
#include "methods/equations/UTaylor.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Chart.h"
#include "numeric/FormulaCleaner.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

using namespace eqtest;

namespace {

// Runs the Runge-Kutta, Euler and Taylor windows through the fixture: a test opens a window by its
// menu item, sets inputs, presses Calcula, then reads the grid d, the Iteracao caption and the
// recorded dialogs. Row 0 of the grid holds headings, row 1 the starting point and row k + 1 the
// point of step k, so a run of k steps leaves k + 2 rows. Pressing again continues the same run,
// while a changed input begins a new one from row 1. Refused inputs are read from Messages and
// formula faults from Exceptions. OnStep hooks let a test act in the middle of a run.
const char* const kRungeKutta = "RungeKutta1";
const char* const kEuler = "Euler1";
const char* const kTaylor = "Adams1";

}  // namespace

class OneEquationTest : public EquationWindowTest {
protected:
    // Returns null when the window does not open, so callers assert on the result before using it.
    // The formula keeps the window's default. nExit is not called here, so passing 0 points does
    // not by itself exercise the locking of the step box.
    template <class W>
    W* OpenWith(const char* item, Extended x0, Extended y0, Extended step, Extended points, bool stepByStep)
    {
        W* w = OpenWindow<W>(item);
        if (!w) return nullptr;
        w->xi->SetValue(x0);
        w->yi->SetValue(y0);
        w->h->SetValue(step);
        w->n->SetValue(points);
        w->cBPasso->SetChecked(stepByStep);
        return w;
    }
};

TEST_F(OneEquationTest, RungeKuttaOpensWithItsDefaultsAndMakesTheFirstStep)
{
    auto* w = OpenWindow<TfrmRungeKutta>(kRungeKutta);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmRungeKutta"));
    EXPECT_EQ(w->HelpContext(), 170);
    EXPECT_EQ(w->funcao->Text(), QStringLiteral("X * X + 2 * Y"));
    EXPECT_EQ(w->d->ColCount(), 8);
    EXPECT_EQ(w->d->RowCount(), 2);
    EXPECT_EQ(w->d->CellUtf8(7, 0), "  K4 = ");
    EXPECT_EQ(w->d->CellUtf8(0, 1), "  0 -");
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: "));
    EXPECT_TRUE(w->cBPasso->Checked());
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("BBOrigem")), nullptr) << "no restart button";
    EXPECT_FALSE(w->Grafico->isEnabled());
    EXPECT_EQ(ControlHint(w->Sair), StopHint());

    w->h->SetValue(0.1L);
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    const TStringGrid* d = w->d;
    EXPECT_EQ(d->RowCount(), 3);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(d->CellUtf8(c, 1), "0") << c;
    // With f = X² + 2Y from (0, 0) and h = 0,1 the first slope is 0. The second is f(0,05; 0) =
    // 0,0025, the third f(0,05; 0,000125) = 0,00275 and the fourth f(0,1; 0,000275) = 0,01055.
    EXPECT_TRUE(Near(CellNumber(d, 5, 1), 0.0025L));
    EXPECT_TRUE(Near(CellNumber(d, 6, 1), 0.00275L));
    EXPECT_TRUE(Near(CellNumber(d, 7, 1), 0.01055L));
    EXPECT_EQ(d->CellUtf8(0, 2), "  1 -");
    EXPECT_EQ(d->CellUtf8(1, 2), "0,1");
    // Y = 0,1/6 · (0 + 2 · 0,0025 + 2 · 0,00275 + 0,01055) = 0,00035083..., which is exactly
    // 421/1200000.
    EXPECT_TRUE(Near(CellNumber(d, 2, 2), 421.0L / 1200000));
    // The newest row holds only X and Y; its slopes are filled in by the step that starts from it.
    for (int c = 3; c < 8; ++c) EXPECT_EQ(d->CellUtf8(c, 2), "") << c;
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 1"));
    EXPECT_TRUE(w->Grafico->isEnabled());
    // The current cell follows the run to Y in the newest row, which keeps the latest result in
    // front of the user.
    EXPECT_EQ(d->Col(), 2);
    EXPECT_EQ(d->Row(), 2);
    ExpectIdle();
}

TEST_F(OneEquationTest, ContinuousRunEndsAndAFurtherPressAddsOnePoint)
{
    auto* w = OpenWith<TfrmRungeKutta>(kRungeKutta, 0, 0, 0.1L, 3, false);
    ASSERT_NE(w, nullptr);
    w->Calcula->Click();
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 3 FIM."));
    // Headings, starting point and three steps make five rows.
    EXPECT_EQ(w->d->RowCount(), 5);
    TExpressionParser* parser = w->Analisador();
    // The run has already reached n, so this press makes a single further step and the caption
    // keeps its ending.
    w->Calcula->Click();
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 4 FIM."));
    EXPECT_EQ(w->d->RowCount(), 6);
    EXPECT_EQ(w->Analisador(), parser);  // the same run, the same parser

    // n = 0: one step per press, never " FIM."; leaving n locks the step box.
    w->n->SetValue(0);
    // Setting the value from code does not move the focus, so the handler for leaving the field is
    // called directly.
    w->nExit();
    EXPECT_TRUE(w->cBPasso->Checked());
    EXPECT_FALSE(w->cBPasso->isEnabled());
    w->Calcula->Click();
    w->Calcula->Click();
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 2"));  // the change of n started a new run
    EXPECT_EQ(w->d->RowCount(), 4);

    // A negative n ends after one step.
    w->n->SetValue(-1);
    w->nExit();
    EXPECT_TRUE(w->cBPasso->isEnabled());
    // The box was ticked while n was 0; it is cleared so that the next press is a continuous run.
    w->cBPasso->SetChecked(false);
    w->Calcula->Click();
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 1 FIM."));

    // 1000 steps of 0,1: the last X is the product 1000 · 0,1.
    w->n->SetValue(1000);
    w->Calcula->Click();
    // Row 1001 is step 1000. The texts must match exactly, and adding 0,1 a thousand times could
    // drift from the product because 0,1 has no exact binary form.
    EXPECT_EQ(w->d->CellUtf8(1, 1001), FormataNumero(1000 * 0.1L));
    ExpectIdle();
}

TEST_F(OneEquationTest, AStepRunTypedAsAUserStartsOverAtRowOneWhenAFieldChanges)
{
    using namespace gridtyping;
    auto* w = OpenWindow<TfrmEuler>(kEuler);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->cBPasso->Checked());
    // A real click on the button, unlike Click(), goes through mouse and focus handling; the
    // events still waiting are then processed before anything is checked.
    const auto press = [w] {
        QTest::mouseClick(w->Calcula, Qt::LeftButton, {}, w->Calcula->rect().center());
        QCoreApplication::processEvents();
    };
    TypeIntoField(w->h, QStringLiteral("0,1"));
    for (int i = 0; i < 3; ++i) press();
    TStringGrid* d = w->d;
    EXPECT_EQ(d->RowCount(), 5);
    EXPECT_TRUE(Near(CellNumber(d, 1, 4), 0.3L));
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 3"));
    EXPECT_TRUE(w->Calcula->isEnabled());
    EXPECT_TRUE(w->Grafico->isEnabled());
    // After a press the focus is in the grid, not on the button, with the newest Y as the current
    // cell.
    EXPECT_EQ(QApplication::focusWidget(), d);
    EXPECT_EQ(d->Col(), 2);
    EXPECT_EQ(d->Row(), 4);

    TypeIntoField(w->h, QStringLiteral("0,2"));
    press();
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 1"));
    // The earlier run left five rows. One step of the new run needs three, so the old steps 2 and
    // 3 must not remain below it.
    EXPECT_EQ(d->RowCount(), 3) << "the new run cuts the grid to its rows";
    EXPECT_EQ(d->CellUtf8(0, 2), "  1 -");
    EXPECT_TRUE(Near(CellNumber(d, 1, 2), 0.2L));
    EXPECT_EQ(d->Row(), 2);
    EXPECT_TRUE(dialogs->Records.empty());
    ExpectIdle();
}

TEST_F(OneEquationTest, AnInputChangedDuringARunStartsItOverWithTheNewValue)
{
    auto* w = OpenWith<TfrmRungeKutta>(kRungeKutta, 0, 0, 0.1L, 1000, false);
    ASSERT_NE(w, nullptr);
    // Every pump lets the waiting events run.
    long long now = 0;
    // The clock moves on by 1000 at each reading, so the pumping does not depend on how fast the
    // machine is. The lambda refers to a local variable and has to be removed before the test
    // returns.
    Application::SetPumpClock([&] { return now += 1000; });
    bool changed = false;
    // The restarted run passes step 200 as well; the flag keeps the change from being posted a
    // second time.
    w->OnStep = [&](int step) {
        // The change waits for the next pump, as a key typed during the run.
        if (!changed && step == 200) {
            changed = true;
            // A zero timer only queues the change, so it arrives while events are being pumped and
            // not inside the step itself. With w as its context it is dropped if the window is
            // deleted first.
            QTimer::singleShot(0, w, [w] { w->h->SetValue(0.2L); });
        }
    };
    w->Calcula->Click();
    w->OnStep = nullptr;
    Application::SetPumpClock(nullptr);
    EXPECT_TRUE(changed);
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 1000 FIM."));
    // 1000 steps and two more rows: the 200 or more steps made with the old h are not counted in
    // the new run.
    EXPECT_EQ(w->d->RowCount(), 1002);
    EXPECT_EQ(w->d->CellUtf8(1, 2), FormataNumero(0.2L)) << "the new run's first step is of the new h";
    EXPECT_EQ(w->d->CellUtf8(1, 1001), FormataNumero(1000 * 0.2L));
    ExpectIdle();
}

TEST_F(OneEquationTest, TheChartButtonsWaitForAPassMade)
{
    auto* w = OpenWith<TfrmRungeKutta>(kRungeKutta, 0, 0, 0.1L, 0, true);
    ASSERT_NE(w, nullptr);
    // A first pass that fails makes no row: the buttons stay disabled.
    w->funcao->SetText(QStringLiteral("X * (Y"));
    w->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_FALSE(w->Grafico->isEnabled());
    EXPECT_FALSE(w->BBTraca->isEnabled());
    EXPECT_TRUE(w->Calcula->isEnabled());

    w->funcao->SetText(QStringLiteral("X + Y"));
    w->Calcula->Click();
    EXPECT_TRUE(w->Grafico->isEnabled());
    EXPECT_TRUE(w->BBTraca->isEnabled());

    // Every press disables them; one whose first pass fails leaves them only.
    dialogs->Clear();
    w->funcao->SetText(QStringLiteral("X + Z"));
    w->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_FALSE(w->Grafico->isEnabled());
    EXPECT_FALSE(w->BBTraca->isEnabled());
    ExpectIdle();
}

TEST_F(OneEquationTest, RefusalsLeaveGridAndRunAsTheyWere)
{
    auto* w = OpenWith<TfrmRungeKutta>(kRungeKutta, 0, 0, 0.1L, 0, true);
    ASSERT_NE(w, nullptr);
    w->Calcula->Click();
    w->Calcula->Click();
    const int rows = w->d->RowCount();
    // Y of the newest row, kept to show that a refusal changes neither the number of rows nor
    // their contents.
    const QString before = w->d->Cells(2, rows - 1);

    w->h->SetValue(0);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Passo(h) deve ser preenchido com valor diferente de zero(0)."));
    // The valid step is put back so that the next refusal can only come from the blank formula.
    w->h->SetValue(0.1L);
    w->funcao->SetText(QStringLiteral("   "));
    dialogs->Clear();
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Função não preenchida."));
    EXPECT_EQ(w->d->RowCount(), rows);
    EXPECT_EQ(w->d->Cells(2, rows - 1), before);
    ExpectIdle();

    // A formula that does not compile, and one that is not a number.
    struct Case {
        const char* formula;
        // Null marks the formula that does not compile; its whole message is then compared with
        // the parser's own.
        const char* ending;
    } cases[] = {{"X * (Y", nullptr}, {"X + Z", "Valor não numérico"}};
    for (const Case& c : cases) {
        dialogs->Clear();
        w->funcao->SetText(U(c.formula));
        w->Calcula->Click();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u) << c.formula;
        const QString text = dialogs->Exceptions()[0];
        if (c.ending) {
            EXPECT_TRUE(text.startsWith(U("Erro na expressão matemática: \r\nNa Expressão:")))
                << text.toStdString();
            EXPECT_TRUE(text.endsWith(U(c.ending))) << text.toStdString();
        } else {
            // The parser's own message for the cleaned formula.
            TExpressionParser p;
            std::string expected;
            try {
                // A separate parser gets the formula cleaned by LimpaExpressao and supplies the
                // expected text, so the test does not repeat the parser's wording.
                p.AddExpression(LimpaExpressao(c.formula));
            } catch (const Exception& e) {
                expected = e.Message;
            }
            // If the parser accepted the formula nothing would be thrown, and the comparison below
            // would be made against an empty text.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(text.toStdString(), expected);
        }
        // The new formula began a new run that failed before its first step, so the count is 0 and
        // not the 2 of the earlier presses.
        EXPECT_EQ(w->State().NumIteracao, 0);
        EXPECT_TRUE(w->Calcula->isEnabled());
        ExpectIdle();
    }
}

TEST_F(OneEquationTest, SairStopsALongRunWhichTheNextPressContinues)
{
    // A hundred million steps keep the run from ending by itself before the button is pressed.
    auto* w = OpenWith<TfrmRungeKutta>(kRungeKutta, 0, 0, 1e-6L, 100'000'000, false);
    ASSERT_NE(w, nullptr);
    int clicked = -1;
    w->OnStep = [&](int step) {
        // A negative value means not yet clicked. Only one click may be sent, because Sair closes
        // the window once no run is active.
        if (clicked < 0 && step >= 1024) {
            clicked = step;
            w->Sair->Click();
        }
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    // The stop need not take effect at the very step of the click, but at most 128 further steps
    // may follow.
    EXPECT_LE(w->State().NumIteracao - clicked, 128);
    EXPECT_GE(w->State().NumIteracao, 1024);
    EXPECT_EQ(w->d->RowCount(), w->State().NumIteracao + 2);
    EXPECT_FALSE(w->Iteracao->Caption().endsWith(U("FIM.")));
    EXPECT_TRUE(dialogs->Records.empty());
    ExpectIdle();

    const int before = w->State().NumIteracao;
    clicked = -1;
    w->OnStep = [&](int step) {
        // The threshold counts from where the first run stopped, so the hook fires only after 256
        // more steps.
        if (clicked < 0 && step >= before + 256) {
            clicked = step;
            // Novo pressed during a run also stops it and leaves the window open.
            w->Novo->Click();
        }
    };
    w->Calcula->Click();
    ASSERT_FALSE(opened.isNull());
    EXPECT_GT(w->State().NumIteracao, before + 255);
    // The last row of the first run keeps its place and number: with 1024 steps made, row 1025
    // still reads 1024.
    EXPECT_EQ(w->d->CellUtf8(0, before + 1), "  " + std::to_string(before) + " -");

    // No run is active now, so the same button closes the window; the deletion is deferred and has
    // to be carried out before opened turns null.
    w->Sair->Click();
    DeletePending();
    EXPECT_TRUE(opened.isNull());
}

TEST_F(OneEquationTest, EulerPressByPressAndTheLabelCopy)
{
    auto* w = OpenWith<TfrmEuler>(kEuler, 0, 0, 0.1L, 0, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->d->ColCount(), 4);
    w->Calcula->Click();
    w->Calcula->Click();
    const TStringGrid* d = w->d;
    // Y stays 0 after the first step because the slope at X = 0 is 0. The slope at 0,1 is 0,01,
    // which gives Y = 0 + 0,1 · 0,01 = 0,001 at 0,2.
    EXPECT_TRUE(Near(CellNumber(d, 3, 2), 0.01L));
    EXPECT_TRUE(Near(CellNumber(d, 1, 3), 0.2L));
    EXPECT_TRUE(Near(CellNumber(d, 2, 3), 0.001L));
    w->Calcula->Click();
    // The slope at 0,2 is 0,04 + 2 · 0,001 = 0,042, and the next Y is 0,001 + 0,1 · 0,042 =
    // 0,0052.
    EXPECT_TRUE(Near(CellNumber(d, 3, 3), 0.042L));
    EXPECT_TRUE(Near(CellNumber(d, 1, 4), 0.3L));
    EXPECT_TRUE(Near(CellNumber(d, 2, 4), 0.0052L));

    // A known text is put in the clipboard first, so that a click that copies nothing can be told
    // from one that does.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    w->IteracaoClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3"));

    // f = Y from 1 with h = 1 and n = 3 in one press: 1, 2, 4, 8.
    w->funcao->SetText(QStringLiteral("Y"));
    w->yi->SetValue(1);
    w->h->SetValue(1);
    w->n->SetValue(3);
    w->nExit();
    w->cBPasso->SetChecked(false);
    w->Calcula->Click();
    // With f = Y and h = 1 a step adds Y to itself, so row r holds 2 to the power r - 1.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(d->CellUtf8(2, r), std::to_string(1 << (r - 1)));
    EXPECT_EQ(d->CellUtf8(3, 4), "");
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 3 FIM."));
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    w->IteracaoClick();
    // While the caption ends in FIM. a click copies nothing; above, without that ending, it copied
    // the bare number.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_TRUE(w->Iteracao->Hint().isEmpty());
    ExpectIdle();
}

TEST_F(OneEquationTest, TaylorPolynomialTabulatesAndWritesItsText)
{
    auto* w = OpenWith<TfrmTaylor>(kTaylor, 0, 1, 0.1L, 3, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Calcula->Caption(), U("&Calcula"));
    EXPECT_FALSE(w->Memo1->isEnabled());
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    const TStringGrid* d = w->d;
    // The slope at the start is 0 + 2 · 1 = 2 and the higher derivatives are 0, so P(X) = 1 + 2X
    // gives 1,2, 1,4 and 1,6. The other column is f at those points, such as 0,1² + 2 · 1,2 =
    // 2,41; unlike in the other two windows, the last row has it too.
    const Extended y[] = {1.2L, 1.4L, 1.6L}, dy[] = {2.41L, 2.84L, 3.29L};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(Near(CellNumber(d, 2, k + 1), y[k - 1]));
        EXPECT_TRUE(Near(CellNumber(d, 3, k + 1), dy[k - 1]));
    }
    EXPECT_EQ(d->CellUtf8(3, 1), "2");
    EXPECT_EQ(w->Iteracao->Caption(), U("Iteração: 3 FIM."));
    EXPECT_TRUE(w->Memo1->isEnabled());
    EXPECT_EQ(w->Memo1->Lines(),
              QStringList{U("Polinômio de Taylor: P(X)= 1  +X*(2)  +X^2*(0)/2  +X^3*(0)/6  +X^4*(0)/24  "
                            "+X^5*(0)/120")});

    // The same rows press by press.
    std::vector<std::string> continuous;
    // The rows are copied as text because the next run writes over the same grid.
    for (int r = 0; r < d->RowCount(); ++r) continuous.push_back(d->CellUtf8(2, r) + "|" + d->CellUtf8(3, r));
    // The value ends as it began, but the change itself starts a new run. Without it the presses
    // below would go on from step 3.
    w->y2->SetValue(1);  // changed inputs: a new run
    w->y2->SetValue(0);
    w->cBPasso->SetChecked(true);
    for (int i = 0; i < 3; ++i) w->Calcula->Click();
    std::vector<std::string> steps;
    for (int r = 0; r < d->RowCount(); ++r) steps.push_back(d->CellUtf8(2, r) + "|" + d->CellUtf8(3, r));
    EXPECT_EQ(steps, continuous);

    // Away from X = 0 the powers are written in (X-1), and the constant formula 3 becomes the
    // first-order coefficient.
    w->xi->SetValue(1);
    w->yi->SetValue(2);
    w->funcao->SetText(QStringLiteral("3"));
    w->Calcula->Click();
    EXPECT_EQ(w->Memo1->Lines(),
              QStringList{U("Polinômio de Taylor: P(X)= 2  +(X-1)*(3)  +(X-1)^2*(0)/2  +(X-1)^3*(0)/6  "
                            "+(X-1)^4*(0)/24  +(X-1)^5*(0)/120")});
    w->xi->SetValue(-1.5L);
    w->Calcula->Click();
    // Subtracting a negative start is written as a plus sign, and the number uses the decimal
    // comma.
    EXPECT_TRUE(w->Memo1->Lines().value(0).contains(U("  +(X+1,5)*(3)")));
    ExpectIdle();
}

TEST_F(OneEquationTest, ChartPageDrawsYYPrimeAndX)
{
    auto* w = OpenWith<TfrmRungeKutta>(kRungeKutta, 0, 0, 0.1L, 5, false);
    ASSERT_NE(w, nullptr);
    w->Calcula->Click();
    ASSERT_EQ(w->CB->Items(), (QStringList{QStringLiteral("X"), QStringLiteral("Y"), U("Y´")}));
    w->CY1->SetChecked(true);
    w->CX->SetChecked(true);
    w->GraficoClick();
    TChart* c = w->Chart1;
    // Only Y´ and X were ticked above; Y is drawn as well because its box is ticked by default.
    ASSERT_EQ(c->SeriesCount(), 3);
    EXPECT_EQ(c->Series(0)->Title(), QStringLiteral("Y"));
    EXPECT_EQ(c->Series(1)->Title(), U("Y´"));
    EXPECT_EQ(c->Series(2)->Title(), QStringLiteral("X"));
    // Five steps and the starting point give six values.
    EXPECT_EQ(c->Series(0)->Count(), 6);
    EXPECT_EQ(c->Series(1)->Count(), 5);  // the newest row has no slope yet
    EXPECT_EQ(c->Series(0)->SeriesColor(), clRed);
    EXPECT_EQ(c->Series(2)->SeriesColor(), clYellow);

    // Against Y´ the newest row is left out of every series.
    w->CB->SetItemIndex(2);
    // The limits are entered in reverse, lower 5 and upper 1; the axis must still get 1 as its
    // minimum and 5 as its maximum.
    w->AInf->SetValue(5);
    w->ASup->SetValue(1);
    w->BBTracaClick();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->Series(i)->Count(), 5) << i;
    EXPECT_FALSE(c->BottomAxis().Automatic);
    EXPECT_EQ(c->BottomAxis().Minimum, 1);
    EXPECT_EQ(c->BottomAxis().Maximum, 5);

    // The defaults bring back X as the horizontal variable, Y as a drawn curve and a limit of 0.
    // The colour button of Y´ is disabled along with its cleared box.
    w->BBPadraoClick();
    EXPECT_EQ(w->CB->ItemIndex(), 0);
    EXPECT_FALSE(w->CY1->Checked());
    EXPECT_FALSE(w->CBY1->isEnabled());
    EXPECT_TRUE(w->CY->Checked());
    EXPECT_EQ(w->AInf->Value(), 0);
    EXPECT_EQ(w->CBX->FontColor(), clYellow);
}
