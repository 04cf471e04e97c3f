// The multiple-integral windows with constant (5.5) and variable (5.6)
// limits: completion, rules, counts, the dimension choice, stopping.
#include "../RunClock.h"
#include "../CheckedBuild.h"
#include "IntegrationFixture.h"
#include "methods/integration/UIntegralMul.h"
#include "platform/ui/Controls.h"
#include <QTimer>

namespace {

// Tests the windows for one to five integrals, first with numeric limits and then with limits
// given as formulas. The shared template finds fields by name, selects the dimension and fills
// numeric rows; the two classes below it bind that to a window and its menu item. Each test fills
// the axes, clicks Calcula, and reads captions, completed fields and focus. Here n counts points,
// not subintervals, so the expected evaluations are products of the point counts. Stopping tests
// use a timer or OnCadence to act while Calcula is still on the stack.
template <class W>
class MulTest : public IntegrationTest<W> {
protected:
    using IntegrationTest<W>::form;
    // The base depends on W, so the compiler needs the word template before findChild. The result
    // is null when no child has both this name and this type.
    TRxCalcEdit* Num(const char* name) { return form->template findChild<TRxCalcEdit*>(QString::fromLatin1(name)); }
    TEdit* Txt(const char* name) { return form->template findChild<TEdit*>(QString::fromLatin1(name)); }
    // k is zero-based, from 0 for one variable to 4 for five. RG1Exit is called directly, since
    // setting the index does not by itself leave the group.
    void Dimension(int k)
    {
        form->RG1->SetItemIndex(k);
        form->RG1Exit();
    }
    // Row p: start, end, points, step (numeric rows).
    void SetRow(int p, Extended a, Extended b, Extended n, Extended h)
    {
        // p picks the letter of the axis and must be 0 to 4. Row 1, for instance, fills yi, yf, ny
        // and hy. In the window with variable limits only x has numeric limits, so this helper
        // does not fit its inner rows.
        static const char* const l = "xyzwt";
        const std::string c(1, l[p]);
        Num((c + "i").c_str())->SetValue(a);
        Num((c + "f").c_str())->SetValue(b);
        Num(("n" + c).c_str())->SetValue(n);
        Num(("h" + c).c_str())->SetValue(h);
    }
    void Calcula() { form->Calcula->Click(); }
    QString Caption(TLabel* l) { return l->Caption(); }
};

class IntegralMulTest : public MulTest<TfrmIntegralMul> {
protected:
    const char* Item() const override { return "MtiplaDadaaFuno1"; }
};

TEST_F(IntegralMulTest, TripleOfTheDefaultIntegrand)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmIntegralMul"));
    EXPECT_EQ(form->RG1->ItemIndex(), 2);
    EXPECT_EQ(form->fu->Caption(), U("f(x,y,z) ="));
    EXPECT_FALSE(Num("wi")->isEnabled());
    EXPECT_EQ(Num("xi")->Text(), QStringLiteral("0"));
    // Three points on each axis select the first Simpson rule, and 3 * 3 * 3 gives the 27
    // evaluations expected below.
    for (int p = 0; p < 3; ++p) SetRow(p, 0, 1, 3, 0);
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->metodo->Caption(),
              U("Método Usado : Primeira de Simpson(X)  Primeira de Simpson(Y)  Primeira de Simpson(Z)  "));
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,8333333333333333")))
        << form->Integral->Caption().toStdString();
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração: 27"));
    EXPECT_EQ(form->Gauge1->Progress(), 100);
    EXPECT_TRUE(form->Parado);
    EXPECT_FALSE(form->funcao->ReadOnly());
}

TEST_F(IntegralMulTest, SimpleAndMixedRules)
{
    Dimension(0);
    // Simpson's rule is exact for a square, so three points already give 1/3 to the digits
    // compared.
    SetRow(0, 0, 1, 3, 0);
    form->funcao->SetText(QStringLiteral("X*X"));
    Calcula();
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 0,33333333333333333")));
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração: 3"));

    Dimension(2);
    // The number of points chooses the rule for each axis separately: 4 points take the second
    // Simpson rule, 3 the first, 2 the trapezoid.
    SetRow(0, 0, 1, 4, 0);
    SetRow(1, 0, 1, 3, 0);
    SetRow(2, 0, 1, 2, 0);
    Calcula();
    EXPECT_EQ(form->metodo->Caption(),
              U("Método Usado : Segunda de Simpson(X)  Primeira de Simpson(Y)  Trapézio(Z)  "));
    // The check box overrides that choice on all three axes, with the point counts left as they
    // were.
    form->CBTrapezios->SetChecked(true);
    Calcula();
    EXPECT_EQ(form->metodo->Caption(), U("Método Usado : Trapézio(X)  Trapézio(Y)  Trapézio(Z)  "));
}

TEST_F(IntegralMulTest, CompletionOfTheFourValues)
{
    // Input first, expected fields after. A step of 0.3 fits 3 whole times into 0 to 1, which
    // makes 4 points, and the start moves to 1 - 3 * 0.3 = 0.1 while the end stays. With 5 points
    // and no step, the step is 2 / 4 = 0.5. Equal limits with a count and a step move the end: 2 +
    // 2 * 0.5 = 3.
    struct {
        Extended a, b, n, h;
        Extended ea, eb, en, eh;
    } cases[] = {
        {0, 1, 0, 0.3L, 0.1L, 1, 4, 0.3L},
        {1, 3, 5, 0, 1, 3, 5, 0.5L},
        {2, 2, 3, 0.5L, 2, 3, 3, 0.5L},
    };
    Dimension(0);
    form->funcao->SetText(QStringLiteral("1"));
    for (const auto& c : cases) {
        SetRow(0, c.a, c.b, c.n, c.h);
        Calcula();
        // Limits and step may carry rounding and are compared with a tolerance; the count has to
        // be exact.
        EXPECT_NEAR(static_cast<double>(Num("xi")->Value()), static_cast<double>(c.ea), 1e-15);
        EXPECT_NEAR(static_cast<double>(Num("xf")->Value()), static_cast<double>(c.eb), 1e-15);
        EXPECT_EQ(Num("nx")->Value(), c.en);
        EXPECT_NEAR(static_cast<double>(Num("hx")->Value()), static_cast<double>(c.eh), 1e-15);
    }
    // One point and no step: refused without a message, focus on xi.
    SetRow(0, 0, 1, 1, 0);
    form->funcao->setFocus();
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Num("xi")));
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    EXPECT_EQ(form->metodo->Caption(), U("Método Usando:"));
    EXPECT_EQ(form->Gauge1->Progress(), 0);
    // y from 0 to 0,1 with step 1 and no points: two equal points, result 0.
    Dimension(1);
    SetRow(0, 0, 1, 3, 0);
    SetRow(1, 0, 0.1L, 0, 1);
    Calcula();
    EXPECT_EQ(Num("ny")->Value(), 2);
    EXPECT_EQ(Num("yi")->Value(), 0.1L);
    EXPECT_EQ(Num("hy")->Value(), 0);
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral = 0"));
}

TEST_F(IntegralMulTest, UnboundVariableFreshWindowAndTheDimensionChoice)
{
    // A child is never visible while its window is hidden, so this check passes in that case.
    // isVisibleTo on the next line ignores the state of the window itself.
    EXPECT_TRUE(form->I[2]->isVisible() || !form->isVisible());
    EXPECT_FALSE(form->I[3]->isVisibleTo(form));
    form->Calcula->Click();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Num("xi")));

    // The default integrand stays in place although only x and y now have values, so evaluating it
    // raises an exception. Calcula must be usable again afterwards.
    Dimension(1);
    SetRow(0, 0, 1, 3, 0);
    SetRow(1, 0, 1, 3, 0);
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].endsWith(U("Valor não numérico")));
    EXPECT_TRUE(form->Calcula->isEnabled());

    Dimension(4);
    EXPECT_TRUE(Num("ti")->isEnabled());
    EXPECT_TRUE(form->I[4]->isVisibleTo(form));
    EXPECT_EQ(form->i->Caption(), U("f(x,y,z,w,t) dt dw dz dy dx"));
    // Going down from five variables has to undo what going up enabled: fields, labels, integral
    // signs and both captions.
    Dimension(0);
    EXPECT_FALSE(Num("yi")->isEnabled());
    EXPECT_FALSE(form->Labels[1][0]->isEnabled());
    EXPECT_FALSE(form->I[1]->isVisibleTo(form));
    EXPECT_EQ(form->fu->Caption(), U("f(x) ="));
    EXPECT_EQ(form->i->Caption(), U("f(x) dx"));
}

TEST_F(IntegralMulTest, ExitDuringALongRunStopsItWithoutAResult)
{
    // 400 points on three axes are 64 million evaluations, meant to be still running when the
    // timer fires.
    for (int p = 0; p < 3; ++p) SetRow(p, 0, 1, 400, 0);
    RunClock sinceClick;
    // The click arrives only if the run lets events through. With form as context, the call is
    // dropped should the form be destroyed first.
    QTimer::singleShot(100, form, [&] {
        sinceClick.start();
        form->Sair->click();
    });
    Calcula();
    // Without this check, a run that ended before the click would leave the times below without
    // meaning.
    ASSERT_TRUE(sinceClick.isValid());
    EXPECT_LT(sinceClick.elapsed(), checkedbuild::Ms(100));
    EXPECT_LT(sinceClick.wallElapsed(), checkedbuild::Ms(1000));
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    EXPECT_LT(form->Gauge1->Progress(), 100);
    // The first click on Sair only stopped the run; with nothing running, this one closes the
    // window.
    form->Sair->click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(IntegralMulTest, ASimpleStopLetsItsLoopEnd)
{
    Dimension(0);
    form->funcao->SetText(QStringLiteral("X"));
    SetRow(0, 0, 1, 400'000, 0);
    int64_t last = 0;
    // The stop comes at 131072, yet last must still reach 393216, three times that number; the
    // fourth multiple, 524288, lies beyond the 400,000 points. The loop thus runs out, but its
    // result is withheld.
    form->OnCadence = [&](int64_t c) {
        if (c == 131072) form->Sair->Click();
        last = c;
    };
    Calcula();
    EXPECT_EQ(last, 393216);  // every cadence point of the loop was reached
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
}

TEST_F(IntegralMulTest, TwoWindowsEachStopOnlyTheirOwnRun)
{
    mainWindow->AllowSeveralCopies(true);
    QPointer<TfrmIntegralMul> other = OpenWindow();
    ASSERT_NE(other, nullptr);
    // Guards against the menu handing back the window already open, in which case the test would
    // stop its own run.
    ASSERT_NE(other.data(), form.data());
    for (int p = 0; p < 3; ++p) SetRow(p, 0, 1, 101, 0);
    int cadences = 0;
    // Closes the other window from inside this one's run. The QPointer turns null once that window
    // is destroyed, which also guards the click.
    form->OnCadence = [&](int64_t) {
        if (++cadences == 50 && other) other->Sair->Click();
    };
    Calcula();
    DeletePending();
    EXPECT_TRUE(other.isNull());
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->Integral->Caption().startsWith(U("Valor da Integral = 1,83333")));
    // 101 points on each axis: 101 * 101 * 101 = 1,030,301, so no evaluation was skipped.
    EXPECT_EQ(form->Iteracao->Caption(), U("Iteração: 1030301"));
}

TEST_F(IntegralMulTest, CloseBoxDuringTheRunWaitsForItToUnwind)
{
    for (int p = 0; p < 3; ++p) SetRow(p, 0, 1, 101, 0);
    int cadences = 0;
    // Asks for the close once, at the 20th call. The close must be refused and the form must
    // outlive the pending deletions, because its own run is still on the stack and would return
    // into a destroyed object.
    form->OnCadence = [&](int64_t) {
        if (++cadences != 20) return;
        EXPECT_FALSE(ChildWindows().first()->close());
        DeletePending();
        EXPECT_FALSE(form.isNull());
    };
    Calcula();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    // The form is still there when Calcula returns. It goes only after events and pending
    // deletions have been handled, without a second request to close.
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

class IntegralMulFunTest : public MulTest<TfrmIntegralMulFun> {
protected:
    const char* Item() const override { return "MltiplaDadaaFinoLimitesVariveis1"; }
    // "Dupla", x from 0 to 1 with 3 points, y from `yi` to `yf`, X*Y.
    void RunDouble(const char* yi, const char* yf, Extended ny, Extended hy)
    {
        // Only fills the fields; the caller clicks Calcula, and can change a field in between. hx
        // goes back to 0 so that no step left by an earlier case takes part in the next.
        Dimension(1);
        Num("xi")->SetValue(0);
        Num("xf")->SetValue(1);
        Num("nx")->SetValue(3);
        Num("hx")->SetValue(0);
        Txt("yi")->SetText(QString::fromUtf8(yi));
        Txt("yf")->SetText(QString::fromUtf8(yf));
        Num("ny")->SetValue(ny);
        Num("hy")->SetValue(hy);
        form->funcao->SetText(QStringLiteral("X*Y"));
    }
};

TEST_F(IntegralMulFunTest, VariableLimitsResultsAndCounts)
{
    // Each placeholder names the variables a limit may use, those of the axes outside it: x for y,
    // x and y for z.
    EXPECT_EQ(Txt("yi")->Text(), U("Função de x"));
    EXPECT_EQ(Txt("zf")->Text(), U("Função de x e y"));
    EXPECT_EQ(Txt("ti")->Text(), U("Função de x,y,z e w"));
    // The integral of X * Y for y from 0 to X is 1/8, and swapping the limits turns the sign.
    // Three points on both axes make 9 evaluations. With a step, the y count can differ from one x
    // point to another: 10 does not divide evenly over 3 x points. Equal limits with a step leave
    // 2 coinciding points each, hence 6 evaluations and a result of 0.
    struct {
        const char *yi, *yf;
        Extended ny, hy;
        const char* integral;
        const char* iteration;
    } cases[] = {
        {"0", "X", 3, 0, "Valor da Integral = 0,125", "Iteração: 9"},
        {"X", "0", 3, 0, "Valor da Integral = -0,125", "Iteração: 9"},
        {"0", "X", 2, 0.25L, "Valor da Integral = 0,125", "Iteração: 10"},
        {"0", "X", 5, 0.5L, "Valor da Integral = 0,125", "Iteração: 12"},
        {"X", "X", 0, 0.1L, "Valor da Integral = 0", "Iteração: 6"},
    };
    for (const auto& c : cases) {
        RunDouble(c.yi, c.yf, c.ny, c.hy);
        Calcula();
        EXPECT_TRUE(dialogs->Records.empty());
        EXPECT_EQ(form->Integral->Caption(), U(c.integral)) << c.yi << " " << c.yf;
        EXPECT_EQ(form->Iteracao->Caption(), U(c.iteration)) << c.yi << " " << c.yf;
    }
    EXPECT_EQ(form->metodo->Caption(), U("Métodos Usados : Trapézio, Primeira de Simpson e Segunda de Simpson. "));
}

TEST_F(IntegralMulFunTest, InnerAxisChecksAndThePlaceholders)
{
    // Equal texts with no step: the y axis fails; focus on yi.
    RunDouble("X", "X", 3, 0);
    form->funcao->setFocus();
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Txt("yi")));
    // A limit the cleaner empties counts as blank.
    RunDouble("0", " $ ", 3, 0);
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Txt("yi")));
    // The placeholders with a step: "Value não numérico" at the first y run.
    RunDouble("Função de x", "Função de x", 3, 0.5L);
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].endsWith(U("Valor não numérico")));
    // A blank integrand: focus on funcao.
    dialogs->Clear();
    RunDouble("0", "X", 3, 0);
    form->funcao->SetText(QStringLiteral("  "));
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->funcao));
}

TEST_F(IntegralMulFunTest, StopShowsTheEvaluationsDone)
{
    RunDouble("0", "X", 2000, 0);
    // Replaces the 3 x points set by RunDouble. A full run would make 2001 * 2000 = 4,002,000
    // evaluations.
    Num("nx")->SetValue(2001);
    int cadences = 0;
    form->OnCadence = [&](int64_t) {
        if (++cadences == 500) form->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->Integral->Caption(), U("Valor da Integral:"));
    const QString it = form->Iteracao->Caption();
    ASSERT_TRUE(it.startsWith(U("Iteração: ")));
    const long long done = it.mid(10).toLongLong();
    EXPECT_GT(done, 0);
    EXPECT_LT(done, 2001LL * 2000);
    // The remainder of 0 shows that the count stands at a whole number of y runs of 2000 points,
    // not somewhere inside one.
    EXPECT_EQ(done % 2000, 0);
    form->Sair->click();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

}  // namespace
