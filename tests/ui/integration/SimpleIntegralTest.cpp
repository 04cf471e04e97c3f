// The simple integral windows from the menu: of a function (5.2) and of a
// table (5.1).
#include "../RunClock.h"
#include "../CheckedBuild.h"
#include "IntegrationFixture.h"
#include "methods/integration/UIntegralFun.h"
#include "numeric/FourValueRule.h"
#include "TextFits.h"
#include "platform/ui/Controls.h"
#include <QTimer>

namespace {

// Checks simple integration in two windows, one that evaluates a formula and one that takes typed
// ordinates. Both start from the same four values, xi, xf, n and h, where a 0 can stand for the
// one to be worked out; Calcula then picks a rule, lists points and weights, and shows the
// weighted sum and the integral. A long run handles events as it goes, so tests can stop it from a
// timer or from the OnCadence hook. After a stop, form tells whether the window still exists.
class IntegralFunTest : public IntegrationTest<TfrmIntegralFun> {
protected:
    const char* Item() const override { return "SimplesDadaaFuno1"; }
    // Callers pass 0 for the value the window is to work out: 0, 1, 5, 0 asks for the step and 0,
    // 1, 0, 0.25 for the number of points.
    void SetAxis(Extended a, Extended b, Extended n, Extended h)
    {
        SetField(form->xi, a);
        SetField(form->xf, b);
        SetField(form->n, n);
        SetField(form->h, h);
    }
    void Calcula() { form->Calcula->Click(); }
    std::string C(int c, int r) { return CellString(form->d, c, r); }
};

TEST_F(IntegralFunTest, OpensWithItsDefaults)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmIntegralFun"));
    EXPECT_TRUE(form->windowTitle().endsWith(U("Integração Numérica dada a Função - Integral Simples de f(x) dx")));
    EXPECT_EQ(form->HelpContext(), 150);
    EXPECT_EQ(form->funcao->Text(), QStringLiteral("X * X + 2"));
    EXPECT_EQ(form->metodo->Caption(), U("Método Usando:"));
    EXPECT_TRUE(form->Cbtrapezio->Checked());
    EXPECT_FALSE(form->CbBoole->Checked());
    EXPECT_TRUE(form->TabFun->Checked());
    // The chart button waits for a calculation that lists its points.
    EXPECT_FALSE(form->Grafico->isEnabled());
    ASSERT_EQ(form->d->RowCount(), 6);
    EXPECT_EQ(C(3, 0), "Coefic.=");
    EXPECT_EQ(C(0, 2), " 2 - ");
}

TEST_F(IntegralFunTest, WorkedExampleListsEveryPointWithItsWeight)
{
    SetAxis(0, 1, 5, 0);
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    // Five points have four steps, so h = 1/4.
    EXPECT_EQ(form->h->Value(), 0.25L);
    EXPECT_EQ(form->metodo->Caption(), U("Método usado: Primeira Regra de Simpson."));
    ASSERT_EQ(form->d->RowCount(), 6);
    const char* x[] = {"0", "0,25", "0,5", "0,75", "1"};
    const char* y[] = {"2", "2,0625", "2,25", "2,5625", "3"};
    const char* w[] = {"1", "4", "2", "4", "1"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(C(0, r), "  " + std::to_string(r) + " - ");
        EXPECT_EQ(C(1, r), x[r - 1]);
        EXPECT_EQ(C(2, r), y[r - 1]);
        EXPECT_EQ(C(3, r), w[r - 1]);
    }
    // 2 + 4·2.0625 + 2·2.25 + 4·2.5625 + 3 = 28, and h/3 times that is the integral 2.3333.
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 28"));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = " + F(0.25L * 28 / 3)));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 2,3333")));
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
    EXPECT_TRUE(form->Parado);
}

TEST_F(IntegralFunTest, TwoPointsTickTheTrapezoidBox)
{
    form->Cbtrapezio->SetChecked(false);
    SetAxis(0, 1, 2, 0);
    Calcula();
    // A single sub-interval fits no rule but the trapezoid, so the window ticks the box itself.
    // The sum is 2 + 3 = 5 and the integral 5/2.
    EXPECT_TRUE(form->Cbtrapezio->Checked());
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 5"));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 2,5"));
}

TEST_F(IntegralFunTest, CombinedRuleWithTheTrapezoidBoxUnticked)
{
    form->Cbtrapezio->SetChecked(false);
    // With a formula of 1 the sum is the sum of the weights, and the integral has to be the length
    // of the range.
    form->funcao->SetText(QStringLiteral("1"));
    SetAxis(0, 1, 6, 0);
    Calcula();
    EXPECT_EQ(form->metodo->Caption(), U("Método usado: 1.a e 2.a Regra de Simpson."));
    std::string weights;
    for (int r = 1; r <= 6; ++r) weights += C(3, r) + " ";
    // Five sub-intervals are split into three for the second Simpson rule (1 3 3 1) and two for
    // the first (1 4 1). The shared point shows 1 + 1 = 2.
    EXPECT_EQ(weights, "1 3 3 2 4 1 ");
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 14"));
    // The two parts have different factors, so 14 can't be turned into the integral by one
    // multiplication: with h = 0.2 it is 3·0.2·8/8 + 0.2·6/3 = 0.6 + 0.4.
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 1"));
}

TEST_F(IntegralFunTest, WithoutTheListingOnlyRowOneAndNoChart)
{
    form->TabFun->SetChecked(false);
    SetAxis(0, 1, 5, 0);
    Calcula();
    // The header and one empty row. The sum is the same as with the listing, but there are no
    // points for a chart.
    ASSERT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(C(1, 1), "");
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 28"));
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_FALSE(form->BBTraca->isEnabled());
}

TEST_F(IntegralFunTest, RefusalsAndBlankFormulas)
{
    // Refused values: the four-line message and the focus on xi.
    form->funcao->setFocus();
    // The four values are still 0 here, so nothing can be worked out from them. The grid keeps its
    // six rows.
    Calcula();
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{U(FourValueMessage(FourValueAxis::Points))});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));
    EXPECT_EQ(form->d->RowCount(), 6);

    // A blank formula, or one the cleaner empties, completes the fields only.
    for (const char* f : {"   ", "{ } $ #"}) {
        dialogs->Clear();
        form->funcao->SetText(QString::fromUtf8(f));
        SetAxis(0, 1, 0, 0.25L);
        Calcula();
        EXPECT_TRUE(dialogs->Records.empty()) << f;
        // 1/0.25 + 1 = 5: n is completed although nothing gets calculated, and the method caption
        // stays as it was at the start.
        EXPECT_EQ(form->n->Value(), 5);
        EXPECT_EQ(form->d->RowCount(), 6);
        EXPECT_EQ(form->metodo->Caption(), U("Método Usando:"));
    }

    // A syntax error leaves row 1 only.
    dialogs->Clear();
    form->funcao->SetText(QStringLiteral("X * (2"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    // Unlike the refusals above, a formula that can't be parsed is noticed after the grid has been
    // cut down. Calcula has to be usable again afterwards.
    EXPECT_EQ(form->d->RowCount(), 2);
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_TRUE(form->Calcula->isEnabled());
}

TEST_F(IntegralFunTest, BoxesThatAllowNoRuleSayItAndShowNoResult)
{
    for (TCheckBox* c : {form->Cbtrapezio, form->cb1simpson, form->Cb2Simpson, form->CbBoole})
        c->SetChecked(false);
    SetAxis(0, 1, 5, 0);
    Calcula();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U(kNoRuleFits)});
    // The captions stay without values, so no number is shown for a run that had no rule.
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_EQ(form->metodo->Caption(), U("Método Usando:"));
}

TEST_F(IntegralFunTest, AListingBeyondTheGridIsRefusedBeforeAnyEvaluation)
{
    form->funcao->SetText(QStringLiteral("1/(X-X)"));  // would fault at the first point
    // At four columns, 3,000,000 rows make 12,000,000 cells.
    SetAxis(0, 1, 3'000'000, 0);
    Calcula();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    // The grid still has its opening size, so the refusal comes before it is resized.
    EXPECT_EQ(form->d->RowCount(), 6);
}

TEST_F(IntegralFunTest, ExitDuringALongRunStopsItAndASecondPressCloses)
{
    // Without the listing the limit on grid cells doesn't apply, which lets 10,000,000 points
    // through for a run long enough to interrupt.
    form->TabFun->SetChecked(false);
    SetAxis(0, 1, 10'000'000, 0);
    RunClock sinceClick;
    // Calcula returns when the run is over, so this callback has to be reached from inside the
    // run. The check on sinceClick below confirms that it was.
    QTimer::singleShot(100, form, [&] {
        sinceClick.start();
        form->Sair->click();
    });
    Calcula();
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), checkedbuild::Ms(100));
    EXPECT_LT(sinceClick.wallElapsed(), checkedbuild::Ms(1000));
    ASSERT_FALSE(form.isNull());
    // 10,000,000 points make 9,999,999 sub-intervals, an odd number divisible by 3, which suits
    // the second Simpson rule and not the first. The method is shown before the sum is finished,
    // while the two results stay blank.
    EXPECT_EQ(form->metodo->Caption(), U("Método usado: Segunda Regra de Simpson."));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório:"));
    EXPECT_TRUE(form->Calcula->isEnabled());
    // With no run left to stop, the same button now closes the window.
    form->Sair->click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(IntegralFunTest, CloseBoxDuringTheRunOnlyStopsIt)
{
    form->TabFun->SetChecked(false);
    SetAxis(0, 1, 10'000'000, 0);
    int cadences = 0;
    // The hook is called from within the run, so the close arrives at a fixed point and not after
    // a delay. cadences lives in the test's frame and outlasts the run that refers to it.
    form->OnCadence = [&](int64_t) {
        if (++cadences != 3) return;
        EXPECT_FALSE(ChildWindows().first()->close());
        DeletePending();
        EXPECT_FALSE(form.isNull());
    };
    Calcula();
    // No further call came after the close, so the run stopped at that very cadence.
    EXPECT_EQ(cadences, 3);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    // The close that was turned down during the run takes effect once events are handled again.
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(IntegralFunTest, EveryCaptionFitsItsControlAtEveryWindowScale)
{
    for (QSize size : {QSize(800, 560), QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        mainWindow->resize(size);
        // Lets the layout follow the new size before the texts are measured.
        QCoreApplication::processEvents();
        // Comparing with an empty list, not a count, makes a failure print the texts that are cut.
        EXPECT_EQ(textfits::CutTexts(form), std::vector<std::string>{});
    }
}

// Fixture for the window whose ordinates are typed into column 2 of the grid. dEnter stands for
// the user stepping into that grid, which completes the axis and writes the x column.
class IntegralTableWindowTest : public IntegrationTest<TfrmIntegral> {
protected:
    const char* Item() const override { return "SimplesDadaaTabela1"; }
    void SetAxis(Extended a, Extended b, Extended n, Extended h)
    {
        SetField(form->xi, a);
        SetField(form->xf, b);
        SetField(form->n, n);
        SetField(form->h, h);
    }
    std::string C(int c, int r) { return CellString(form->d, c, r); }
};

TEST_F(IntegralTableWindowTest, TypedValuesGiveTheWorkedExample)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmIntegral"));
    EXPECT_EQ(form->Cb2Simpson->Caption(), U("Segunda Regra de Simpson I= 3h.(Y1+3Y2+3Y3+Y4)/8"));
    SetAxis(0, 1, 5, 0);
    form->dEnter();
    ASSERT_EQ(form->d->RowCount(), 6);
    // Number, x and y; the column of weights is added by Calcula and checked below.
    EXPECT_EQ(form->d->ColCount(), 3);
    EXPECT_EQ(C(1, 2), "0,25");
    const char* y[] = {"2", "2,0625", "2,25", "2,5625", "3"};
    for (int r = 1; r <= 5; ++r) form->d->SetCells(2, r, y[r - 1]);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 28"));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = " + F(0.25L * 28 / 3)));
    EXPECT_EQ(C(3, 0), "Coefic.=");
    EXPECT_EQ(C(3, 2), "4");
    EXPECT_TRUE(form->Grafico->isEnabled());
}

TEST_F(IntegralTableWindowTest, EmptyCellsBecomeZeroAndEnteringKeepsTypedValues)
{
    SetAxis(0, 1, 5, 0);
    form->Calcula->Click();
    // Calcula lays out the grid itself, with no dEnter before it, and fills the blank ordinates
    // with 0.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(C(2, r), "0");
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 0"));
    form->d->SetCells(2, 1, "7");
    form->d->SetCells(2, 3, "9");
    // h still holds the 0.25 worked out by the run above, so all but xi are now non-zero.
    SetField(form->n, 3);
    form->dEnter();
    ASSERT_EQ(form->d->RowCount(), 4);
    EXPECT_EQ(form->d->ColCount(), 3);
    // n = 3 and h = 0.25 are kept and the start moves: 1 - 2·0.25 = 0.5. The points become 0.5,
    // 0.75 and 1.
    EXPECT_EQ(C(1, 1), "0,5");
    EXPECT_EQ(C(1, 3), "1");
    // Typed ordinates belong to their row and not to an x value: 7 and 9 stay in rows 1 and 3
    // although the points have changed.
    EXPECT_EQ(C(2, 1), "7");
    EXPECT_EQ(C(2, 3), "9");
}

TEST_F(IntegralTableWindowTest, EnteringWithNothingFilledOnlyMovesTheFocus)
{
    // Setting the focus goes through the real enter event, unlike the direct calls of dEnter
    // elsewhere.
    form->d->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));
    // The same empty fields that are passed over silently on entering do bring up the message when
    // Calcula is pressed.
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{U(FourValueMessage(FourValueAxis::Points))});
}

TEST_F(IntegralTableWindowTest, CommaAndPointTypedGiveTheSameValue)
{
    SetAxis(0, 1, 2, 0);
    form->dEnter();
    for (QChar k : {QChar('1'), QChar(','), QChar('5')}) {
        // The handler takes the character by reference and may change it, so a copy is passed and
        // then compared with the original.
        QChar c = k;
        form->d->OnKeyPress(form->d, c);
        EXPECT_EQ(c, k);
    }
    QChar point('.');
    form->d->OnKeyPress(form->d, point);
    // A point is turned into the decimal comma that the cells use.
    EXPECT_EQ(point, QChar(','));
    QChar letter('x');
    form->d->OnKeyPress(form->d, letter);
    // A character set to 0 is dropped, so letters don't get into a cell.
    EXPECT_EQ(letter, QChar(0));
    form->d->SetCells(2, 1, "2");
    form->d->SetCells(2, 2, "3");
    form->Calcula->Click();
    EXPECT_EQ(form->somatorio->Caption(), U("Valor do Somatório = 5"));
    // Two points with h = 1: (2 + 3)/2 = 2.5.
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 2,5"));
}

TEST_F(IntegralTableWindowTest, EveryCaptionFitsItsControlAtEveryWindowScale)
{
    for (QSize size : {QSize(800, 560), QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        mainWindow->resize(size);
        // As in the formula window, the layout has to settle before the captions are measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(textfits::CutTexts(form), std::vector<std::string>{});
    }
}

}  // namespace
