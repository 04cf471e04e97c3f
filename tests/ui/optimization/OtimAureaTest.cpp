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

class AureaTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        OptimWindowTest::SetUp();
        janela = OpenWindow<TfrmOtimAurea>(kAurea);
        ASSERT_NE(janela, nullptr);
    }
    void Calcula() { janela->Calcula->Click(); }
    std::string Cell(int c, int r) const { return janela->d->CellUtf8(c, r); }
    QPointer<TfrmOtimAurea> janela;
};

TEST_F(AureaTest, DefaultRunMaximisesIn23Rows)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmOtimAurea"));
    EXPECT_EQ(janela->d->RowCount(), 6);
    EXPECT_EQ(janela->d->ColCount(), 10);
    EXPECT_EQ(Cell(0, 1), " 1 - ");
    EXPECT_EQ(Cell(9, 0), "Erro:");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 0"));
    EXPECT_EQ(janela->Otimo->Caption(), U("Valor Ótimo:"));
    EXPECT_FALSE(janela->BBOrigem->isEnabled());
    EXPECT_EQ(janela->RG1->ItemIndex(), 1);
    EXPECT_EQ(janela->precisao->Value(), 1e-7L);

    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(janela->d->RowCount(), 24);
    EXPECT_EQ(Cell(0, 1), "1 - ");
    EXPECT_EQ(Cell(1, 1), "-10");
    EXPECT_EQ(Cell(3, 1).substr(0, 18), "-2,360679774997896");
    EXPECT_EQ(Cell(5, 1).substr(0, 17), "2,360679774997896");
    EXPECT_EQ(Cell(7, 1), "10");
    EXPECT_EQ(Cell(9, 1).substr(0, 9), "2,1760844");
    EXPECT_EQ(Cell(0, 23), "23 - ");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 23  *** FIM."));
    const QString otimo = janela->Otimo->Caption();
    EXPECT_TRUE(otimo.startsWith(U("Valor Ótimo = 1,7757256"))) << otimo.toStdString();
    EXPECT_TRUE(otimo.contains(QStringLiteral(" para X = 1,42755"))) << otimo.toStdString();
    EXPECT_FALSE(janela->Calcula->isEnabled());
    EXPECT_TRUE(janela->BBOrigem->isEnabled());
    EXPECT_TRUE(janela->Parado);

    // Typing in X inicial starts over: one empty row, Calcula enabled.
    janela->xi->SetText(QStringLiteral("-9"));
    EXPECT_TRUE(janela->Calcula->isEnabled());
    EXPECT_FALSE(janela->BBOrigem->isEnabled());
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "1 - ");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 0"));
}

TEST_F(AureaTest, CriterionAndKindChangeTheRowCount)
{
    struct Case {
        int criterio, tipo, linhas;
        const char* x;
    } casos[] = {{0, 0, 41, " para X = 1,42755"}, {1, 1, 22, " para X = -1,746"}};
    for (const Case& c : casos) {
        janela->BBOrigem->setEnabled(true);
        janela->BBOrigem->Click();
        janela->RG1->SetItemIndex(c.criterio);
        janela->TipoOtim->SetItemIndex(c.tipo);
        Calcula();
        EXPECT_EQ(janela->d->RowCount(), c.linhas + 1);
        EXPECT_EQ(janela->Iteracao->Caption(),
                  U("Número de Iterações: ") + QString::number(c.linhas) + QStringLiteral("  *** FIM."));
        EXPECT_TRUE(janela->Otimo->Caption().contains(U(c.x))) << janela->Otimo->Caption().toStdString();
    }
}

TEST_F(AureaTest, StepModeAddsOneRowPerClickAndEndsWithTheSameTable)
{
    Calcula();
    const auto continua = Linhas(janela->d);
    janela->BBOrigem->Click();
    janela->cBPasso->SetChecked(true);
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 1"));
    EXPECT_EQ(janela->Otimo->Caption(), U("Valor Ótimo = "));
    Calcula();
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 4);
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 3"));
    janela->cBPasso->SetChecked(false);
    Calcula();
    EXPECT_EQ(Linhas(janela->d), continua);
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 23  *** FIM."));
}

TEST_F(AureaTest, SairAndTheCloseBoxStopARunThatTheNextClickContinues)
{
    janela->precisao->SetValue(-1);   // never converges
    janela->OnStep = [this](int passo) {
        if (passo == 50) janela->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->d->RowCount(), 51);
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(janela->Otimo->Caption(), U("Valor Ótimo = "));
    EXPECT_TRUE(janela->Parado);
    // The close box only stops; the next click goes on from row 51.
    janela->OnStep = [this](int passo) {
        if (passo == 60) janela->close();
        // A click of Calcula during the run does nothing.
        if (passo == 55) janela->Calcula->Click();
    };
    Calcula();
    QCoreApplication::processEvents();
    DeletePending();
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->d->RowCount(), 61);
    EXPECT_EQ(Cell(0, 60), "60 - ");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(ChildWindows().size(), 1);
}

TEST_F(AureaTest, AResetDuringARunEndsItAndTheNextClickStartsAfresh)
{
    janela->OnStep = [this](int passo) {
        if (passo == 5) janela->BBOrigem->Click();
    };
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 0"));
    EXPECT_TRUE(janela->Calcula->isEnabled());
    janela->OnStep = [this](int passo) {
        if (passo == 3) janela->funcao->SetText(QStringLiteral("-(x-1)^2"));
    };
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 2);
    janela->OnStep = nullptr;
    Calcula();
    EXPECT_EQ(Cell(1, 1), "-10");
    EXPECT_TRUE(janela->Otimo->Caption().contains(QStringLiteral(" para X = 0,99"))
                || janela->Otimo->Caption().contains(QStringLiteral(" para X = 1")))
        << janela->Otimo->Caption().toStdString();
}

TEST_F(AureaTest, RefusedInputsAndFaults)
{
    // An empty formula or X inicial not below X final: nothing but the focus.
    janela->funcao->SetText(QStringLiteral("   "));
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_FALSE(janela->BBOrigem->isEnabled());
    janela->funcao->SetText(QStringLiteral("x"));
    janela->xi->SetValue(10);
    Calcula();
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_TRUE(dialogs->Records.empty());

    // A fault at the start: its message, and the run stays unstarted.
    janela->xi->SetValue(-10);
    janela->funcao->SetText(QStringLiteral("ln(x)"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::InvalidOp));
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 0"));
    EXPECT_TRUE(janela->Parado);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A name the parser does not know.
    dialogs->Clear();
    janela->funcao->SetText(QStringLiteral("x + y"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(dialogs->Exceptions()[0].contains(U("Valor não numérico")));
    // A word operator between blanks runs together.
    dialogs->Clear();
    janela->funcao->SetText(QStringLiteral("x mod 2"));
    Calcula();
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
}

TEST_F(AureaTest, ChartRangeFromTheSearchIntervalAndItsRefusal)
{
    janela->Grafico->Click();
    EXPECT_EQ(janela->PageControl1->ActivePage(), janela->ChartTab);
    EXPECT_EQ(janela->AInf->Value(), -10);
    EXPECT_EQ(janela->ASup->Value(), 10);
    EXPECT_NEAR(static_cast<double>(janela->h->Value()), 0.01, 1e-15);
    EXPECT_EQ(janela->n->Value(), 2001);
    ASSERT_EQ(janela->Chart1->SeriesCount(), 1);
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 2001);
    EXPECT_EQ(janela->Chart1->Series(0)->Title(), QStringLiteral("Y"));
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->BBTraca->isEnabled());

    // AInf 2 and the rest 0: nothing drawn, the focus on AInf.
    janela->AInf->SetValue(2);
    janela->ASup->SetValue(0);
    janela->h->SetValue(0);
    janela->n->SetValue(0);
    janela->BBTraca->Click();
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 2001);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));

    // All 0 and the search interval 0 to 0: -30 to 30 by 0.01.
    janela->xi->SetValue(0);
    janela->xf->SetValue(0);
    janela->AInf->SetValue(0);
    janela->BBTraca->Click();
    EXPECT_EQ(janela->AInf->Value(), -30);
    EXPECT_EQ(janela->n->Value(), 6001);
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 6001);
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(AureaTest, ALongChartCanBeStopped)
{
    janela->AInf->SetValue(0);
    janela->ASup->SetValue(0);
    janela->h->SetValue(1e-6L);
    janela->n->SetValue(50'000'000);
    // The pump runs the stop: a timer that presses Sair while the chart samples.
    QTimer::singleShot(0, janela, [this] { janela->Sair->Click(); });
    janela->BBTraca->Click();
    ASSERT_FALSE(janela.isNull());
    EXPECT_LT(janela->Chart1->Series(0)->Count(), 50'000'000);
    EXPECT_FALSE(janela->Calculating());
    EXPECT_TRUE(janela->Grafico->isEnabled());
}

} // namespace
