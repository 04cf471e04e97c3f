// The Gauss quadrature windows: simple (5.13) and multiple (5.14).
#include "../OutsideClick.h"
#include "IntegrationFixture.h"
#include "../CheckedBuild.h"
#include "../GridTyping.h"
#include "methods/integration/UIntegralFunGauss.h"
#include "methods/integration/UIntegralMulFunGauss.h"
#include "numeric/FourValueRule.h"
#include "platform/ui/Controls.h"
#include <QTest>

namespace {

// Drives the two Gauss windows through their fields and the Calcula button, then reads the outcome
// back from captions, grids, focus and the recorded dialogs. A run completes start, end, number of
// subintervals and step in the fields themselves, so what one click leaves there is the input of
// the next unless the test fills them again. Grid rows and the iteration caption follow from
// subintervals times points, which is how the expected counts are found. Recorded dialogs pile up
// until they are cleared. The stopping test acts from inside a run, through the OnCadence
// callback.
class GaussTest : public IntegrationTest<TfrmIntegralFunGauss> {
protected:
    const char* Item() const override { return "QuadraturaGaussiana1"; }
    // N counts subintervals, not points. A 0 in N or h leaves that value to be derived: 0, 2, 4, 0
    // ends with h = (2 - 0) / 4 = 0.5. All four fields are written, so nothing filled in by a
    // former run survives.
    void SetAxis(Extended a, Extended b, Extended N, Extended h)
    {
        SetField(form->xi, a);
        SetField(form->xf, b);
        SetField(form->n, N);
        SetField(form->h, h);
    }
    // Column first, then row. Row 0 is the heading, so row r holds the r-th evaluation.
    std::string C(int c, int r) { return CellString(form->d, c, r); }
};

TEST_F(GaussTest, FreshWindowRefusesAndTheWorkedExample)
{
    EXPECT_EQ(form->SE->Value(), 2);
    ASSERT_EQ(form->co->RowCount(), 3);
    // rfind from position 0 can match only at position 0, which makes this a comparison of the
    // beginning and leaves the last digits open.
    EXPECT_TRUE(CellString(form->co, 1, 1).rfind("-0,57735026918962", 0) == 0) << CellString(form->co, 1, 1);
    EXPECT_TRUE(CellString(form->co, 1, 2).rfind("0,57735026918962", 0) == 0);
    EXPECT_EQ(CellString(form->co, 2, 1), "1");
    EXPECT_EQ(CellString(form->co, 0, 2), " 2 - ");
    // The focus starts on another field, so finding it on xi afterwards proves that the refusal
    // moved it.
    form->funcao->setFocus();
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U(FourValueMessage(FourValueAxis::Subintervals))});
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->xi));

    dialogs->Clear();
    SetAxis(0, 2, 4, 0);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->h->Value(), 0.5L);
    // 4 subintervals of 2 points make 8 rows, plus the heading. Row 8 therefore belongs to the
    // last subinterval, from 1.5 to 2.
    ASSERT_EQ(form->d->RowCount(), 9);
    EXPECT_EQ(C(0, 8), "  8 - ");
    EXPECT_EQ(C(3, 8), "1,5");
    EXPECT_EQ(C(4, 8), "2");
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 6,666666666666666")))
        << form->Integral->Caption().toStdString();
    EXPECT_TRUE(form->Grafico->isEnabled());
}

TEST_F(GaussTest, CompletionOfTheSubIntervalForm)
{
    // Input first, expected fields after. With both limits and a step, the count is recomputed: (3
    // - 1) / 0.5 = 4, even over a typed 10. A start of 0 beside three filled values is derived
    // instead: 3 - 4 * 0.5 = 1. A step longer than the interval collapses it onto its start, with
    // count 1 and step 0. A negative step keeps its sign and moves the end: 1 - 4 * 0.5 = -1. That
    // case has to stay last, because the caption checked after the loop is its result.
    struct {
        Extended a, b, N, h;
        Extended ea, eb, eN, eh;
    } cases[] = {
        {1, 3, 0, 0.5L, 1, 3, 4, 0.5L},
        {1, 3, 10, 0.5L, 1, 3, 4, 0.5L},
        {0, 3, 4, 0.5L, 1, 3, 4, 0.5L},
        {1, 1.2L, 0, 0.5L, 1, 1, 1, 0},
        {1, 3, 0, -0.5L, 1, -1, 4, -0.5L},
    };
    for (const auto& c : cases) {
        SetAxis(c.a, c.b, c.N, c.h);
        form->Calcula->Click();
        EXPECT_EQ(form->xi->Value(), c.ea);
        EXPECT_EQ(form->xf->Value(), c.eb);
        EXPECT_EQ(form->n->Value(), c.eN);
        EXPECT_EQ(form->h->Value(), c.eh);
    }
    // From 1 down to -1: the signed integral of x^2 + 2.
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = -4,666666666666666")));
}

TEST_F(GaussTest, MidpointsSingularEndsAndTheLargestRule)
{
    // The one-point rule is the midpoint with weight 2. Two subintervals on 0 to 1 put the first
    // midpoint at 0.25.
    form->SE->SetValue(1);
    ASSERT_EQ(form->co->RowCount(), 2);
    EXPECT_EQ(CellString(form->co, 2, 1), "2");
    SetAxis(0, 1, 2, 0);
    form->Calcula->Click();
    EXPECT_EQ(C(1, 1), "0,25");
    EXPECT_EQ(C(6, 1), "2");
    // LN has no value at 0, but Gauss nodes lie strictly inside each subinterval, so the run ends
    // without a dialog. The exact integral is -1; the short prefix leaves room for the error near
    // 0.
    form->funcao->SetText(QStringLiteral("LN(X)"));
    form->SE->SetValue(3);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = -0,9")));
    // The count is held at 250 as soon as the text changes: 250 rows and the heading. The axis
    // still has 2 subintervals, hence 500 rows in the listing.
    form->SE->SetText(QStringLiteral("300"));
    EXPECT_EQ(form->co->RowCount(), 251);
    form->Calcula->Click();
    EXPECT_EQ(form->d->RowCount(), 2 * 250 + 1);
    // A blank formula re-enables Calcula without a message.
    form->funcao->SetText(QStringLiteral("  "));
    // Earlier runs may have left Grafico enabled; switching it off here lets the last check show
    // that the blank formula did not enable it.
    form->Grafico->setEnabled(false);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(form->Calcula->isEnabled());
    EXPECT_FALSE(form->Grafico->isEnabled());
}

TEST_F(GaussTest, AListingBeyondTheGridIsRefused)
{
    // 10,000 subintervals of 250 points need 2,500,000 rows. Column 6 is in use, so there are at
    // least 7 columns and more than 17 million cells, past the limit of 10 million.
    form->SE->SetValue(250);
    SetAxis(0, 1, 10'000, 0);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
}

// A count of points typed past the table's largest rule and left: no box,
// the field keeps the largest rule, the focus goes on where the user sent it.
TEST_F(GaussTest, ACountPastTheLargestRuleIsKeptWithinTheRangeWithoutABox)
{
    TModalBoxScope boxes;
    // Keyboard focus in Qt belongs to the active window, so this has to come before the clicks and
    // keys below.
    mainWindow->activateWindow();
    QTest::mouseClick(form->SE, Qt::LeftButton, {}, form->SE->rect().center());
    QTest::keyClick(form->SE, Qt::Key_End);
    QTest::keyClick(form->SE, Qt::Key_Backspace);
    QTest::keyClicks(form->SE, "300");
    EXPECT_EQ(form->co->RowCount(), 251);
    QTest::keyClick(form->SE, Qt::Key_Tab);
    EXPECT_TRUE(boxes->Records.empty());
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(form->SE));
    EXPECT_EQ(form->SE->Value(), 250);
    EXPECT_EQ(form->co->RowCount(), 251);
    // Clicks elsewhere are not sent back.
    QTest::mouseClick(form->xf, Qt::LeftButton, {}, form->xf->rect().center());
    QTest::keyClicks(form->xf, "1");
    QTest::mouseClick(form->n, Qt::LeftButton, {}, form->n->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->n));
    QTest::keyClicks(form->n, "1");
    QTest::mouseClick(form->Calcula, Qt::LeftButton, {}, form->Calcula->rect().center());
    EXPECT_TRUE(boxes->Records.empty());
    // One subinterval times 250 points, plus the heading: the run used the count that was kept.
    EXPECT_EQ(form->d->RowCount(), 251);
}

class GaussMulTest : public IntegrationTest<TfrmIntegralMulFunGauss> {
protected:
    const char* Item() const override { return "QuadraturaGaussianaMltipla1"; }
    // Looks a field up by object name and type, and gives null when either differs. The x axis and
    // all counts and steps are found here; the inner limits are text and need Txt.
    TRxCalcEdit* Num(const char* name) { return form->findChild<TRxCalcEdit*>(QString::fromLatin1(name)); }
    TEdit* Txt(const char* name) { return form->findChild<TEdit*>(QString::fromLatin1(name)); }
    // k is zero-based: 0 is one variable, 1 two, 2 three. RG1Exit is called directly so that the
    // choice takes effect without the focus passing through the group.
    void Dimension(int k)
    {
        form->RG1->SetItemIndex(k);
        form->RG1Exit();
    }
    void X(Extended a, Extended b, Extended N, Extended h)
    {
        Num("xi")->SetValue(a);
        Num("xf")->SetValue(b);
        Num("nx")->SetValue(N);
        Num("hx")->SetValue(h);
    }
    // The limits are text because they may be formulas in x; fromUtf8 keeps the accents of the
    // placeholders intact.
    void Y(const char* a, const char* b, Extended N, Extended h)
    {
        Txt("yi")->SetText(QString::fromUtf8(a));
        Txt("yf")->SetText(QString::fromUtf8(b));
        Num("ny")->SetValue(N);
        Num("hy")->SetValue(h);
    }
};

TEST_F(GaussMulTest, SimpleAndDoubleIntegrals)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmIntegralMulFunGauss"));
    EXPECT_EQ(form->metodo->Caption(), U("Método Usado: Quadratura Gaussiana."));
    EXPECT_EQ(form->Labels[0][2]->Caption(), U("Número de SubInterv.:"));
    ASSERT_NE(Txt("zii"), nullptr);
    EXPECT_EQ(Txt("wii")->Text(), U("Função de x, y e z"));
    EXPECT_EQ(form->CBTrapezios, nullptr);
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U(FourValueMessage(FourValueAxis::SubintervalsX))});

    dialogs->Clear();
    Dimension(0);
    X(0, 2, 4, 0);
    form->funcao->SetText(QStringLiteral("X * X + 2"));
    form->Calcula->Click();
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 6,666666666666666")));
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração: 8"));

    Dimension(1);
    X(0, 1, 1, 0);
    // The inner integral of X * Y from 0 to X is X^3 / 2, and from 0 to 1 that gives 1/8. Two
    // points are exact up to degree 3, so one subinterval per axis is enough, with 2 * 2 = 4
    // evaluations.
    Y("0", "X", 1, 0);
    form->funcao->SetText(QStringLiteral("X * Y"));
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 0,125")));
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração: 4"));
    EXPECT_EQ(form->metodo->Caption(), U("Método Usado: Quadratura Gaussiana."));
}

TEST_F(GaussMulTest, InnerCountsAndTheChecks)
{
    Dimension(1);
    X(0, 1, 1, 0);
    form->funcao->SetText(QStringLiteral("X * Y"));
    // One x subinterval of 2 points and 2 points per y subinterval make 4 evaluations for each y
    // subinterval. So 40 means 10 of them (1 / 0.1), 8 means the typed 2, and 12 means 3, the
    // whole part of 1 / 0.3.
    struct {
        Extended N, h;
        const char* iteration;
    } cases[] = {{2, 0.1L, "Iteração: 40"}, {2, 0.8L, "Iteração: 8"}, {0, 0.3L, "Iteração: 12"}};
    for (const auto& c : cases) {
        Y("0", "1", c.N, c.h);
        form->Calcula->Click();
        EXPECT_EQ(form->Iteracao->Caption(), U(c.iteration));
    }
    // The placeholders under "Tripla": the y axis fails; focus on yi.
    Dimension(2);
    Y("Função de x", "Função de x", 0, 0);
    form->funcao->setFocus();
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Txt("yi")));
    // A typed count stays; the end follows it.
    Dimension(0);
    // The end becomes 1 + 10 * 0.5 = 6. The simple window, given the same four values, changes the
    // count to 4 instead.
    X(1, 3, 10, 0.5L);
    form->funcao->SetText(QStringLiteral("LN(X)"));
    form->Calcula->Click();
    EXPECT_EQ(Num("xf")->Value(), 6);
    EXPECT_EQ(Num("nx")->Value(), 10);
    // A logarithm from 0 to 1: no node on a limit.
    X(0, 1, 3, 0);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = -0,9")));
}

TEST_F(GaussMulTest, ExitStopsTheRunAndTwoWindowsStopOnlyTheirOwn)
{
    Dimension(2);
    X(0, 1, 1, 0);
    Y("0", "1", 1, 0);
    Txt("zii")->SetText(QStringLiteral("0"));
    Txt("zf")->SetText(QStringLiteral("1"));
    Num("nz")->SetValue(1);
    // 250 points on each of three axes make 15,625,000 evaluations, the upper bound the stopped
    // count is compared with below.
    form->SE->SetValue(250);
    // The click comes once the run is under way: a click before the run
    // starts ends it before its first point, and on a busy machine a click
    // timed on the clock could come that early.
    {
        OutsideClick click(form->Sair, 1000);
        form->OnCadence = [&](int64_t count) { click.Progress(count); };
        form->Calcula->Click();
        ASSERT_TRUE(click.Stop());
        EXPECT_LT(click.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
        EXPECT_LT(click.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    }
    ASSERT_FALSE(form.isNull());
    // The callback refers to click, which ended with the block above; another run with it still
    // set would use a dead object.
    form->OnCadence = nullptr;
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    // The prefix "Iteração: " is 10 characters long. Text that is not a number converts to 0 and
    // fails the next check.
    const long long done = form->Iteracao->Caption().mid(10).toLongLong();
    EXPECT_GT(done, 0);
    EXPECT_LT(done, 15'625'000);

    mainWindow->AllowSeveralCopies(true);
    QPointer<TfrmIntegralMulFunGauss> other = OpenWindow();
    ASSERT_NE(other, nullptr);
    // A complete run is now 20 * 20 * 20 = 8000 evaluations, so the caption proves that closing
    // the other window cut nothing short.
    form->SE->SetValue(20);
    int cadences = 0;
    form->OnCadence = [&](int64_t) {
        if (++cadences == 10 && other) other->Sair->Click();
    };
    form->Calcula->Click();
    DeletePending();
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração: 8000"));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,8333")));
    form->Sair->click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

}  // namespace
