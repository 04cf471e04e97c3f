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

template <class E>
std::exception_ptr Erro(E e)
{
    return std::make_exception_ptr(std::move(e));
}

TEST(RethrowMathFault, FaultsKeepTheirClassWithTheSharedTextOthersBecomePlainErrors)
{
    struct Case {
        std::exception_ptr entrada;
        const std::type_info& classe;
        std::string texto;
    } casos[] = {
        {Erro(EInvalidArgument()), typeid(EInvalidArgument), MensagemErroMat(MathError::InvalidArgument)},
        {Erro(EInvalidOp()), typeid(EInvalidOp), MensagemErroMat(MathError::InvalidOp)},
        {Erro(EOverflow()), typeid(EOverflow), MensagemErroMat(MathError::Overflow)},
        {Erro(EUnderflow()), typeid(EUnderflow), MensagemErroMat(MathError::Underflow)},
        {Erro(EZeroDivide()), typeid(EZeroDivide), MensagemErroMat(MathError::ZeroDivide)},
        {Erro(EDivByZero()), typeid(EDivByZero), MensagemErroMat(MathError::DivByZero)},
        {Erro(ERangeError()), typeid(ERangeError), MensagemErroMat(MathError::RangeError)},
        {Erro(EIntOverflow()), typeid(EIntOverflow), MensagemErroMat(MathError::IntOverflow)},
        {Erro(EParserException("Erro na expressão")), typeid(Exception), "Erro na expressão"},
        {Erro(EConvertError::InvalidFloat("x")), typeid(Exception), "'x' is not a valid floating point value"},
        {Erro(std::runtime_error("falhou")), typeid(Exception), "falhou"},
    };
    for (const Case& c : casos) {
        try {
            RethrowMathFault(c.entrada);
            ADD_FAILURE() << "nothing thrown";
        } catch (const Exception& e) {
            EXPECT_EQ(typeid(e), c.classe) << c.texto;
            EXPECT_EQ(e.Message, c.texto);
        }
    }
    EXPECT_EQ(MensagemErroMat(MathError::ZeroDivide), "Divisão por Zero.");
}

TEST(SharedHints, FormulaHintHasItsTwentyThreeLinesAndTheGridHintFour)
{
    const QString& f = FormulaHint();
    const QStringList linhas = f.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 23);
    EXPECT_EQ(f.count(QLatin1Char('\n')), 22);
    EXPECT_EQ(f.count(QLatin1Char('\r')), 22);
    EXPECT_EQ(linhas[0], QString::fromUtf8("Entre com a função:"));
    EXPECT_EQ(linhas[3], QStringLiteral("Seno de X:       SIN(X)    ! Logaritmo neperiano de X: LN(X)"));
    EXPECT_EQ(linhas[8], QStringLiteral("Raiz Quadrada:SQRT(X) ! Exponencial de X: EXP(X)  "));
    EXPECT_EQ(linhas[17], QStringLiteral(" ! (Fatorial);  %(Porcentagem); ++(Mais um); --(Menos um)"));
    EXPECT_EQ(linhas[22], QStringLiteral(" IF(x;y;z), IN, NOT, OR, AND, XOR, POS, <>, >, >=, <, <=, =, :="));
    const QStringList grade = GridHint().split(QStringLiteral("\r\n"));
    ASSERT_EQ(grade.size(), 4);
    EXPECT_EQ(grade[0], QString::fromUtf8("Use <Shift>+<Setas> ou o Arrastar do Mouse para selecionar."));
    EXPECT_EQ(grade[3], QString::fromUtf8("Use <Ctrl>+X para recortar a área selecionada."));
}

// A window with the four fields and a run that counts until stopped.
class CountingWindow : public MethodWindow {
public:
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
            if (!ApplyFourValues(variante, xi, xf, n, h, eixo)) return;
            RunControl& run = RunContract();
            while (!run.Stopped()) {
                ++passos;
                if (acao) acao();
            }
        });
    }
    FourValueVariant variante = FourValueVariant::V1;
    FourValueAxis eixo = FourValueAxis::Points;
    TRxCalcEdit *xi, *xf, *n, *h;
    int passos = 0;
    std::function<void()> acao;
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
    j.acao = [&] { j.RequestStop(); };
    j.xi->SetValue(1);
    j.xf->SetValue(0);
    j.n->SetValue(11);
    j.h->SetValue(0.1L);
    j.CalculaClick();
    EXPECT_EQ(j.xi->Value(), 1);
    EXPECT_EQ(j.xf->Value(), 1 + 10 * 0.1L);
    EXPECT_EQ(j.passos, 1);
    EXPECT_TRUE(dialogs->Records.empty());

    j.variante = FourValueVariant::V3;
    j.eixo = FourValueAxis::AxisY;
    j.xi->SetValue(0);
    j.xf->SetValue(1);
    j.n->SetValue(1);
    j.h->SetValue(0);
    j.CalculaClick();
    EXPECT_EQ(j.passos, 1);
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{QString::fromStdString(FourValueMessage(FourValueAxis::AxisY))});
}

TEST(MethodWindow, ExitOnlyStopsARunAndAFaultComesOutWithItsText)
{
    TDialogRecorderScope dialogs;
    auto* j = new CountingWindow;
    QPointer<CountingWindow> vivo = j;
    j->xi->SetValue(0);
    j->xf->SetValue(1);
    j->h->SetValue(0.5L);
    j->acao = [&] {
        if (j->passos == 3) j->Sair->Click();
    };
    j->show();
    j->Calcula->Click();
    EXPECT_EQ(j->passos, 3);
    EXPECT_FALSE(vivo.isNull());
    EXPECT_TRUE(j->Calcula->isEnabled());
    EXPECT_TRUE(dialogs->Records.empty());

    j->passos = 0;
    j->acao = [&] {
        if (j->passos == 5) throw EZeroDivide();
    };
    j->Calcula->Click();
    EXPECT_EQ(j->passos, 5);
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{QString::fromUtf8("Divisão por Zero.")});
    EXPECT_TRUE(j->Parado);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    j->Sair->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
}

// A window whose kernel counts through the window's run contract, with
// end-of-click work and what a stop shows registered in its calculation.
class ContractWindow : public MethodWindow {
public:
    ContractWindow() : MethodWindow(WindowShape{false, false, {}}) {}
    void CalculaClick() override
    {
        RunCalculation([this] {
            AtRunEnd([this] { ordem += "a"; });
            AtRunEnd([this] { ordem += "b"; });
            AtRunStop([this] { ordem += "s"; });
            AtRunFault([this](const std::exception_ptr& fault) {
                ordem += "f";
                try {
                    std::rethrow_exception(fault);
                } catch (const EOverflow&) {
                    ordem += "o";
                } catch (...) {
                }
            });
            RunControl& run = RunContract();
            for (long long k = 1;; ++k) {
                if (k % kRunCadence == 0) run.PumpAndCheck(k);
                if (k == falhaEm) throw EOverflow();
                contados = k;
            }
        });
    }
    long long falhaEm = 0;
    long long contados = 0;
    std::string ordem;
};

TEST(MethodWindow, TheRunContractPumpsStopsAndEndsTheClickOnce)
{
    TDialogRecorderScope dialogs;
    auto* j = new ContractWindow;
    QPointer<ContractWindow> vivo = j;
    j->show();
    // Sair pressed from the event loop while the run goes on: the pump lets
    // it through, the stop leaves the kernel and the frame catches it.
    bool pressionado = false;
    QTimer::singleShot(30, j, [&] {
        pressionado = true;
        j->Sair->Click();
    });
    j->Calcula->Click();
    EXPECT_TRUE(pressionado);
    EXPECT_GT(j->contados, 0);
    EXPECT_EQ(j->contados % kRunCadence, kRunCadence - 1);
    EXPECT_EQ(j->ordem, "sba");
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(j->Parado);
    EXPECT_TRUE(j->Calcula->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(vivo.isNull());

    // A fault: what it shows, the end-of-click work, the fault's text.
    j->ordem.clear();
    j->falhaEm = 3000;
    j->Calcula->Click();
    EXPECT_EQ(j->contados, 2999);
    EXPECT_EQ(j->ordem, "foba");
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{QString::fromStdString(MensagemErroMat(MathError::Overflow))});

    j->Sair->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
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
            inicioParado = Parado;
            AtRunStop([this] { ordem += "S"; });
            for (int parte = 1; parte <= 2; ++parte)
                RunPart([this, parte] {
                    AtRunStop([this, parte] { ordem += "s" + std::to_string(parte); });
                    AtRunEnd([this, parte] { ordem += "e" + std::to_string(parte); });
                    RunControl& run = RunContract();
                    for (int k = 1; k <= 10; ++k) {
                        if (paraEm == 10 * parte + k) RequestStop();
                        run.Check();
                        ordem += ".";
                    }
                });
            ordem += "|";
            if (paraNoFim) RequestStop();
            RunContract().Check();
            ordem += "fim";
        });
    }
    int paraEm = 0;  // 10 * part + pass (0: never)
    bool paraNoFim = false;  // a stop after the parts
    bool inicioParado = true;
    std::string ordem;
};

TEST(MethodWindow, TheFrameStartsTheRunAndAStopEndsOnlyThePartItComesIn)
{
    TDialogRecorderScope dialogs;
    PartsWindow j;
    j.paraEm = 13;
    j.Calcula->Click();
    EXPECT_FALSE(j.inicioParado) << "the frame marks the run as started";
    EXPECT_EQ(j.ordem, "..s1e1..........e2|fim");
    EXPECT_TRUE(j.Parado);

    // A stop outside the parts ends the click with what the click shows.
    j.ordem.clear();
    j.paraEm = 0;
    j.paraNoFim = true;
    j.Calcula->Click();
    EXPECT_EQ(j.ordem, "..........e1..........e2|S");
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(j.Calcula->isEnabled());
}

} // namespace
