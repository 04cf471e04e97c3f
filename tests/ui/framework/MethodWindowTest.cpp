// The shared parts of the method windows: fault re-raising, the shared
// hints, the four-value helper and the stop rule, on a small window built on
// the base.
#include "platform/Exceptions.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "framework/MethodWindow.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

// Checks what a method window does around a calculation: how a fault is translated, how the input
// fields are completed, and how a run is started, stopped and cleaned up. Small windows derived
// from the base put a counting loop inside RunCalculation and record each callback as a letter, so
// one string shows the order of events. A stop or a fault leaves the loop, the registered
// callbacks run, and the window must then be idle again with its button enabled and the cursor
// restored. Dialogs are recorded instead of shown, so the tests can read their texts.
template <class E>
std::exception_ptr Thrown(E e)
{
    return std::make_exception_ptr(std::move(e));
}

TEST(RethrowMathFault, FaultsKeepTheirClassWithTheSharedTextOthersBecomePlainErrors)
{
    struct Case {
        std::exception_ptr input;
        // A reference is enough here, since type_info objects live until the program ends.
        const std::type_info& windowClass;
        std::string text;
    } cases[] = {
        {Thrown(EInvalidArgument()), typeid(EInvalidArgument), MensagemErroMat(MathError::InvalidArgument)},
        {Thrown(EInvalidOp()), typeid(EInvalidOp), MensagemErroMat(MathError::InvalidOp)},
        {Thrown(EOverflow()), typeid(EOverflow), MensagemErroMat(MathError::Overflow)},
        {Thrown(EUnderflow()), typeid(EUnderflow), MensagemErroMat(MathError::Underflow)},
        {Thrown(EZeroDivide()), typeid(EZeroDivide), MensagemErroMat(MathError::ZeroDivide)},
        {Thrown(EDivByZero()), typeid(EDivByZero), MensagemErroMat(MathError::DivByZero)},
        {Thrown(ERangeError()), typeid(ERangeError), MensagemErroMat(MathError::RangeError)},
        {Thrown(EIntOverflow()), typeid(EIntOverflow), MensagemErroMat(MathError::IntOverflow)},
        {Thrown(EParserException("Erro na expressão")), typeid(Exception), "Erro na expressão"},
        {Thrown(EConvertError::InvalidFloat("x")), typeid(Exception), "'x' is not a valid floating point value"},
        {Thrown(std::runtime_error("falhou")), typeid(Exception), "falhou"},
    };
    for (const Case& c : cases) {
        try {
            // The call must leave by an exception; returning normally is reported as a failure of
            // that case.
            RethrowMathFault(c.input);
            ADD_FAILURE() << "nothing thrown";
        } catch (const Exception& e) {
            // The catch also takes derived classes, so the exact dynamic type is compared. This is
            // what shows that a parser or conversion error arrives as a plain Exception and not as
            // its own class.
            EXPECT_EQ(typeid(e), c.windowClass) << c.text;
            EXPECT_EQ(e.Message, c.text);
        }
    }
    // The table takes its expected texts from the same function the code under test may use, so
    // one text is also pinned as a literal.
    EXPECT_EQ(MensagemErroMat(MathError::ZeroDivide), "Divisão por Zero.");
}

TEST(SharedHints, FormulaHintHasItsTwentyThreeLinesAndTheGridHintFour)
{
    const QString& f = FormulaHint();
    const QStringList rows = f.split(QStringLiteral("\r\n"));
    // An assertion that ends the test, because the rows are indexed up to 22 below.
    ASSERT_EQ(rows.size(), 23);
    // 23 rows mean 22 pairs of CR and LF. Finding exactly 22 of each character shows that no line
    // is broken by a lone one.
    EXPECT_EQ(f.count(QLatin1Char('\n')), 22);
    EXPECT_EQ(f.count(QLatin1Char('\r')), 22);
    EXPECT_EQ(rows[0], QString::fromUtf8("Entre com a função:"));
    EXPECT_EQ(rows[3], QStringLiteral("Seno de X:       SIN(X)    ! Logaritmo neperiano de X: LN(X)"));
    EXPECT_EQ(rows[8], QStringLiteral("Raiz Quadrada:SQRT(X) ! Exponencial de X: EXP(X)  "));
    EXPECT_EQ(rows[17], QStringLiteral(" ! (Fatorial);  %(Porcentagem); ++(Mais um); --(Menos um)"));
    EXPECT_EQ(rows[22], QStringLiteral(" IF(x;y;z), IN, NOT, OR, AND, XOR, POS, <>, >, >=, <, <=, =, :="));
    const QStringList grid = GridHint().split(QStringLiteral("\r\n"));
    ASSERT_EQ(grid.size(), 4);
    EXPECT_EQ(grid[0], QString::fromUtf8("Use <Shift>+<Setas> ou o Arrastar do Mouse para selecionar."));
    EXPECT_EQ(grid[3], QString::fromUtf8("Use <Ctrl>+X para recortar a área selecionada."));
}

// A window with the four fields and a run that counts until stopped.
class CountingWindow : public MethodWindow {
public:
    // This shape leaves out the chart page with its button; the test of pages and buttons relies
    // on that.
    CountingWindow() : MethodWindow(WindowShape{false, false, {}})
    {
        xi = MakeRealField(MainTab, "xi", QRect(0, 0, 80, 20));
        xf = MakeRealField(MainTab, "xf", QRect(0, 24, 80, 20));
        n = MakeIntegerField(MainTab, "n", QRect(0, 48, 80, 20));
        h = MakeRealField(MainTab, "h", QRect(0, 72, 80, 20));
    }
    void CalculaClick() override
    {
        RunCalculation([this] {
            // A refused set of values leaves the calculation before the first pass, so steps stays
            // as it was.
            if (!ApplyFourValues(variant, xi, xf, n, h, axis)) return;
            RunControl& run = RunContract();
            // The loop has no end of its own and pumps no events: the action has to request a stop
            // or throw, otherwise the click does not return.
            while (!run.Stopped()) {
                // Counted before the action runs, so an action that tests for steps == 3 acts
                // within the third pass, and that pass is included in the total.
                ++steps;
                if (action) action();
            }
        });
    }
    FourValueVariant variant = FourValueVariant::V1;
    FourValueAxis axis = FourValueAxis::Points;
    TRxCalcEdit *xi, *xf, *n, *h;
    int steps = 0;
    std::function<void()> action;
};

TEST(MethodWindow, BuildsThePagesAndButtonsItIsAskedFor)
{
    CountingWindow withoutChart;
    EXPECT_EQ(withoutChart.PageControl1->PageCount(), 1);
    EXPECT_EQ(withoutChart.Grafico, nullptr);
    EXPECT_EQ(withoutChart.Chart1, nullptr);
    MethodWindow complete;
    ASSERT_EQ(complete.PageControl1->PageCount(), 2);
    EXPECT_EQ(complete.PageControl1->Pages(0)->Caption(), QStringLiteral("&Principal"));
    EXPECT_EQ(complete.PageControl1->Pages(1)->Caption(), QString::fromUtf8("&Gráfico"));
    EXPECT_EQ(complete.Calcula->Caption(), QStringLiteral("&Calcula >>"));
    EXPECT_EQ(complete.Novo->Caption(), QStringLiteral("&Novo"));
    EXPECT_EQ(complete.Grafico->Caption(), QString::fromUtf8("G&ráfico "));
    EXPECT_EQ(complete.Sair->Caption(), QStringLiteral("Sa&ir"));
    EXPECT_TRUE(complete.Parado);
    EXPECT_EQ(complete.PageControl1->ActivePageIndex(), 0);
}

TEST(MethodWindow, FourValueHelperWritesBackOrRefusesWithTheAxisMessage)
{
    TDialogRecorderScope dialogs;
    CountingWindow j;
    // Stops in the first pass, so exactly one step shows that the values were accepted and the
    // loop was entered.
    j.action = [&] { j.RequestStop(); };
    j.xi->SetValue(1);
    j.xf->SetValue(0);
    j.n->SetValue(11);
    j.h->SetValue(0.1L);
    j.CalculaClick();
    EXPECT_EQ(j.xi->Value(), 1);
    // The final value is overwritten: 11 points span 10 intervals, so 1 + 10 * 0.1 gives 2 in
    // place of the 0 typed in.
    EXPECT_EQ(j.xf->Value(), 1 + 10 * 0.1L);
    EXPECT_EQ(j.steps, 1);
    EXPECT_TRUE(dialogs->Records.empty());

    j.variant = FourValueVariant::V3;
    j.axis = FourValueAxis::AxisY;
    j.xi->SetValue(0);
    j.xf->SetValue(1);
    j.n->SetValue(1);
    j.h->SetValue(0);
    j.CalculaClick();
    // The counter is not reset between the two clicks, so still being 1 means that the refused
    // click made no pass.
    EXPECT_EQ(j.steps, 1);
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{QString::fromStdString(FourValueMessage(FourValueAxis::AxisY))});
}

TEST(MethodWindow, ExitOnlyStopsARunAndAFaultComesOutWithItsText)
{
    TDialogRecorderScope dialogs;
    // Created with new because the window deletes itself once it is closed at the end of the test;
    // the QPointer turns null when that happens.
    auto* j = new CountingWindow;
    QPointer<CountingWindow> alive = j;
    j->xi->SetValue(0);
    j->xf->SetValue(1);
    j->h->SetValue(0.5L);
    j->action = [&] {
        // While a run is going on, this button requests a stop and the window stays open. The loop
        // sees the request at its next check, so the count remains 3.
        if (j->steps == 3) j->Sair->Click();
    };
    j->show();
    j->Calcula->Click();
    EXPECT_EQ(j->steps, 3);
    EXPECT_FALSE(alive.isNull());
    EXPECT_TRUE(j->Calcula->isEnabled());
    EXPECT_TRUE(dialogs->Records.empty());

    j->steps = 0;
    j->action = [&] {
        if (j->steps == 5) throw EZeroDivide();
    };
    j->Calcula->Click();
    EXPECT_EQ(j->steps, 5);
    // Through the button the fault ends up in a dialog, with the shared text for its class, and
    // does not reach the caller of Click.
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{QString::fromUtf8("Divisão por Zero.")});
    EXPECT_TRUE(j->Parado);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    j->Sair->Click();
    // Closing only posts the deletion. Deferred deletes are sent explicitly here, since no event
    // loop is running that would carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// A window whose kernel counts through the window's run contract, with
// end-of-click work and what a stop shows registered in its calculation.
class ContractWindow : public MethodWindow {
public:
    ContractWindow() : MethodWindow(WindowShape{false, false, {}}) {}
    void CalculaClick() override
    {
        RunCalculation([this] {
            AtRunEnd([this] { order += "a"; });
            AtRunEnd([this] { order += "b"; });
            AtRunStop([this] { order += "s"; });
            // The handler receives the fault as a pointer and has to rethrow it to learn its
            // class. Both catches keep it inside the handler.
            AtRunFault([this](const std::exception_ptr& fault) {
                order += "f";
                try {
                    std::rethrow_exception(fault);
                } catch (const EOverflow&) {
                    order += "o";
                } catch (...) {
                }
            });
            RunControl& run = RunContract();
            for (long long k = 1;; ++k) {
                // The check comes before the pass is counted. A stop noticed at a multiple k of
                // the cadence therefore leaves counted at k - 1, which is the remainder the test
                // expects.
                if (k % kRunCadence == 0) run.PumpAndCheck(k);
                // Passes start at 1, so a failAt of 0 matches none and the loop ends by a stop
                // alone.
                if (k == failAt) throw EOverflow();
                counted = k;
            }
        });
    }
    long long failAt = 0;
    long long counted = 0;
    std::string order;
};

TEST(MethodWindow, TheRunContractPumpsStopsAndEndsTheClickOnce)
{
    TDialogRecorderScope dialogs;
    auto* j = new ContractWindow;
    QPointer<ContractWindow> alive = j;
    j->show();
    // Sair pressed from the event loop while the run goes on: the pump lets
    // it through, the stop leaves the kernel and the frame catches it.
    bool pressed = false;
    // The timer can fire only if the running loop lets events through, so pressed also proves that
    // the pump works.
    QTimer::singleShot(30, j, [&] {
        pressed = true;
        j->Sair->Click();
    });
    j->Calcula->Click();
    EXPECT_TRUE(pressed);
    EXPECT_GT(j->counted, 0);
    EXPECT_EQ(j->counted % kRunCadence, kRunCadence - 1);
    // The stop callback comes first, then the end-of-click work in reverse order of registration:
    // b was registered after a and runs before it.
    EXPECT_EQ(j->order, "sba");
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(j->Parado);
    EXPECT_TRUE(j->Calcula->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(alive.isNull());

    // A fault: what it shows, the end-of-click work, the fault's text.
    j->order.clear();
    j->failAt = 3000;
    j->Calcula->Click();
    // The fault is thrown before pass 3000 is recorded, so 2999 is the last one counted.
    EXPECT_EQ(j->counted, 2999);
    EXPECT_EQ(j->order, "foba");
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{QString::fromStdString(MensagemErroMat(MathError::Overflow))});

    j->Sair->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// A click of two parts and a last loop: a stop ends only the part it comes
// in, the next part starts unstopped, and a stop outside any part ends the
// click.
class PartsWindow : public MethodWindow {
public:
    PartsWindow() : MethodWindow(WindowShape{false, false, {}}) {}
    void CalculaClick() override
    {
        RunCalculation([this] {
            // The member starts as true, so finding it false later shows both that the calculation
            // ran and that the frame had cleared Parado before it.
            startStopped = Parado;
            AtRunStop([this] { order += "S"; });
            for (int part = 1; part <= 2; ++part)
                RunPart([this, part] {
                    // Callbacks registered inside a part belong to that part: they run when it
                    // ends and are gone by the time the click itself ends.
                    AtRunStop([this, part] { order += "s" + std::to_string(part); });
                    AtRunEnd([this, part] { order += "e" + std::to_string(part); });
                    RunControl& run = RunContract();
                    for (int k = 1; k <= 10; ++k) {
                        if (stopsAt == 10 * part + k) RequestStop();
                        // A requested stop leaves the part here, before the dot is added, so the
                        // pass that was stopped leaves no trace in the string.
                        run.Check();
                        order += ".";
                    }
                });
            order += "|";
            if (stopAtEnd) RequestStop();
            // Outside the parts the same check leaves the whole calculation, and the closing word
            // is then not appended.
            RunContract().Check();
            order += "fim";
        });
    }
    int stopsAt = 0;  // 10 * part + pass (0: never)
    bool stopAtEnd = false;  // a stop after the parts
    bool startStopped = true;
    std::string order;
};

TEST(MethodWindow, TheFrameStartsTheRunAndAStopEndsOnlyThePartItComesIn)
{
    TDialogRecorderScope dialogs;
    PartsWindow j;
    j.stopsAt = 13;
    j.Calcula->Click();
    EXPECT_FALSE(j.startStopped) << "the frame marks the run as started";
    // 13 means part 1, pass 3: two dots, then the stop and end work of part 1. Part 2 makes its
    // ten passes and ends normally, and the click goes on to its last word. The capital S is
    // absent because the click as a whole was not stopped.
    EXPECT_EQ(j.order, "..s1e1..........e2|fim");
    EXPECT_TRUE(j.Parado);

    // A stop outside the parts ends the click with what the click shows.
    j.order.clear();
    j.stopsAt = 0;
    j.stopAtEnd = true;
    j.Calcula->Click();
    // Both parts run to their end, so neither s1 nor s2 appears; the stop after the bar triggers
    // just the callback registered for the click.
    EXPECT_EQ(j.order, "..........e1..........e2|S");
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(j.Calcula->isEnabled());
}

} // namespace
