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

class QuadTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        OptimWindowTest::SetUp();
        janela = OpenWindow<TfrmOtimQuad>(kQuad);
        ASSERT_NE(janela, nullptr);
    }
    void Calcula() { janela->Calcula->Click(); }
    std::string Cell(int c, int r) const { return janela->d->CellUtf8(c, r); }
    QPointer<TfrmOtimQuad> janela;
};

TEST_F(QuadTest, DefaultRunEndsAfterNineRows)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmOtimQuad"));
    EXPECT_EQ(Cell(0, 1), " 1 - ");
    EXPECT_EQ(Cell(1, 0), "X0:");
    EXPECT_EQ(janela->RG1->ItemIndex(), 0);
    EXPECT_EQ(janela->xm->Value(), 1);
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(janela->d->RowCount(), 10);
    EXPECT_EQ(Cell(0, 1), "1 - ");
    EXPECT_EQ(Cell(7, 1).substr(0, 8), "-0,46065");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 9  *** FIM."));
    const QString otimo = janela->Otimo->Caption();
    EXPECT_TRUE(otimo.startsWith(U("Valor Ótimo = 1,7757256"))) << otimo.toStdString();
    EXPECT_TRUE(otimo.contains(QStringLiteral(" para X = 1,427551"))) << otimo.toStdString();
    EXPECT_FALSE(janela->Calcula->isEnabled());
    // A change of X médio starts over.
    janela->xm->SetText(QStringLiteral("2"));
    EXPECT_TRUE(janela->Calcula->isEnabled());
    EXPECT_EQ(janela->d->RowCount(), 2);
}

TEST_F(QuadTest, StepModeWritesOneRowPerClick)
{
    Calcula();
    const auto continua = Linhas(janela->d);
    janela->BBOrigem->Click();
    janela->cBPasso->SetChecked(true);
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 1"));
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 3);
    janela->cBPasso->SetChecked(false);
    Calcula();
    EXPECT_EQ(Linhas(janela->d), continua);
}

TEST_F(QuadTest, RefusedOrderAndDegenerateParabolas)
{
    janela->xm->SetValue(-10);   // xi = xm: only the focus moves
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->xi));

    struct Case {
        const char* formula;
        MathError erro;
    } casos[] = {{"3", MathError::InvalidOp}, {"2*x + 1", MathError::ZeroDivide}};
    janela->xm->SetValue(1);
    for (const Case& c : casos) {
        dialogs->Clear();
        janela->funcao->SetText(QString::fromUtf8(c.formula));
        Calcula();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u);
        EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(c.erro));
        EXPECT_EQ(Cell(1, 1), "");
        EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 0"));
    }
}

TEST_F(QuadTest, SairStopsARunThatTheNextClickContinues)
{
    janela->precisao->SetValue(-1);
    janela->funcao->SetText(QStringLiteral("-(x-1)^2 + x^4/1000"));
    janela->OnStep = [this](int passo) {
        if (passo == 3) janela->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(janela->Otimo->Caption(), U("Valor Ótimo = "));
    EXPECT_EQ(janela->d->RowCount(), 4);
}

TEST_F(QuadTest, GraficoDrawsTheSearchInterval)
{
    janela->Grafico->Click();
    EXPECT_EQ(janela->AInf->Value(), -10);
    EXPECT_EQ(janela->ASup->Value(), 10);
    EXPECT_EQ(janela->n->Value(), 2001);
    ASSERT_EQ(janela->Chart1->SeriesCount(), 1);
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 2001);
    // "2*ln(x)" leaves out x <= 0.
    janela->funcao->SetText(QStringLiteral("2*ln(x)"));
    janela->BBTraca->Click();
    EXPECT_GE(janela->Chart1->Series(0)->Count(), 999);
    EXPECT_LE(janela->Chart1->Series(0)->Count(), 1001);
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(QuadTest, ChartRangesAsATable)
{
    // The abscissa fields as typed before "&Traça", the start fields, and the
    // range the plot completes.
    struct Case {
        Extended aInf, aSup, h, n, xi, xf;
        Extended inf, sup, passo, pontos;
    } casos[] = {
        {0, 0, 0, 0, 0, 0, -30, 30, 0.01L, 6001},                     // nothing given
        {0, 0, 0, 0, -10, 10, -10, 10, 20 / 6000.0L, 6001},           // from the start fields
        {1, 3, 0, 5, -10, 10, 1, 3, 0.5L, 5},                         // limits and a count
        {0, 0, 0.5L, 9, 0, 0, 0, 4, 0.5L, 9},                         // a step and a count
    };
    for (const Case& c : casos) {
        janela->xi->SetValue(c.xi);
        janela->xf->SetValue(c.xf);
        janela->AInf->SetValue(c.aInf);
        janela->ASup->SetValue(c.aSup);
        janela->h->SetValue(c.h);
        janela->n->SetValue(c.n);
        janela->BBTraca->Click();
        EXPECT_EQ(janela->AInf->Value(), c.inf);
        EXPECT_EQ(janela->ASup->Value(), c.sup);
        EXPECT_NEAR(static_cast<double>(janela->h->Value()), static_cast<double>(c.passo), 1e-15);
        EXPECT_EQ(janela->n->Value(), c.pontos);
        ASSERT_EQ(janela->Chart1->SeriesCount(), 1);
        EXPECT_EQ(janela->Chart1->Series(0)->Count(), static_cast<int>(c.pontos));
    }
    EXPECT_TRUE(dialogs->Records.empty());

    // Ordinate limits typed either way round.
    for (auto [inf, sup] : {std::pair{5, -5}, {-5, 5}}) {
        janela->OInf->SetValue(inf);
        janela->OSup->SetValue(sup);
        janela->BBTraca->Click();
        EXPECT_FALSE(janela->Chart1->LeftAxis().Automatic);
        EXPECT_EQ(janela->Chart1->LeftAxis().Minimum, -5);
        EXPECT_EQ(janela->Chart1->LeftAxis().Maximum, 5);
    }

    // Step 0 and one point with a limit given: nothing is drawn, the curve
    // keeps its points and the focus goes to the lower limit.
    const int antes = janela->Chart1->Series(0)->Count();
    janela->AInf->SetValue(2);
    janela->h->SetValue(0);
    janela->n->SetValue(1);
    janela->BBTraca->Click();
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), antes);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));

    // "2*ln(x)" over -30 to 30 leaves out x <= 0.
    for (TRxCalcEdit* f : {janela->AInf, janela->ASup, janela->h, janela->n, janela->xi, janela->xf}) f->SetValue(0);
    janela->funcao->SetText(QStringLiteral("2*ln(x)"));
    janela->BBTraca->Click();
    const std::vector<QPointF> pontos = janela->Chart1->Series(0)->Points();
    ASSERT_FALSE(pontos.empty());
    EXPECT_GT(pontos.front().x(), 0);
    EXPECT_NEAR(static_cast<double>(pontos.size()), 3000, 1);
}

} // namespace
