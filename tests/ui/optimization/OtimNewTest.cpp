// The Newton window (menu 10.3): the default run and its verdict, stepping,
// f'' = 0, stopping, its four-curve chart page and a workspace round trip.
#include "OptimWindowFixture.h"
#include "methods/optimization/UOtimNew.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <QTest>
#include <string>

using namespace optimtest;

namespace {

class NewTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        OptimWindowTest::SetUp();
        janela = OpenWindow<TfrmOtimNew>(kNew);
        ASSERT_NE(janela, nullptr);
        anterior = SetColorChooser([this](QColor& c) {
            if (!escolha.isValid()) return false;
            c = escolha;
            return true;
        });
    }
    void TearDown() override
    {
        SetColorChooser(anterior);
        OptimWindowTest::TearDown();
    }
    void Calcula() { janela->Calcula->Click(); }
    std::string Cell(int c, int r) const { return janela->d->CellUtf8(c, r); }
    TChartSeries* Curve(const char* titulo) const { return janela->Chart1->FindSeries(U(titulo)); }
    QPointer<TfrmOtimNew> janela;
    QColor escolha;
    TColorChooser anterior;
};

TEST_F(NewTest, DefaultRunFindsTheMaximumInFourSteps)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("frmOtimNew"));
    EXPECT_EQ(janela->findChild<QWidget*>(QStringLiteral("TipoOtim")), nullptr);
    EXPECT_EQ(janela->RG1->ItemIndex(), 1);
    EXPECT_EQ(janela->xi->Value(), 2.5L);
    EXPECT_EQ(janela->d->ColCount(), 6);
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "0 - ");
    EXPECT_EQ(Cell(4, 0), "Valor de f´´(x):");
    EXPECT_FALSE(janela->BBOrigem->isEnabled());
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(janela->d->RowCount(), 6);
    EXPECT_EQ(Cell(0, 1), "0 - ");
    EXPECT_EQ(Cell(5, 1), "");
    EXPECT_EQ(Cell(0, 5), "4 - ");
    EXPECT_EQ(Cell(1, 2).substr(0, 10), "0,99508155");
    EXPECT_NEAR(std::stod(Cell(1, 5).replace(1, 1, ".")), 1.4275518, 1e-7);
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 4  *** FIM.  Maxímo Local."));
    const QString otimo = janela->Otimo->Caption();
    EXPECT_TRUE(otimo.startsWith(U("Valor Ótimo = 1,775725"))) << otimo.toStdString();
    EXPECT_TRUE(otimo.contains(QStringLiteral(" para X = 1,427551"))) << otimo.toStdString();
    EXPECT_FALSE(janela->Calcula->isEnabled());
    // An edited derivative starts over.
    janela->Derivada->SetText(QStringLiteral("2*cos(x) - x/5"));
    EXPECT_TRUE(janela->Calcula->isEnabled());
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 0"));
}

TEST_F(NewTest, StepModeWritesTheStartPointFirst)
{
    Calcula();
    const auto continua = Linhas(janela->d);
    janela->BBOrigem->Click();
    janela->cBPasso->SetChecked(true);
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "0 - ");
    EXPECT_NE(Cell(1, 1), "");
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 0"));
    Calcula();
    EXPECT_EQ(janela->d->RowCount(), 3);
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: 1"));
    janela->cBPasso->SetChecked(false);
    Calcula();
    EXPECT_EQ(Linhas(janela->d), continua);
}

TEST_F(NewTest, EmptyFormulasAndAZeroSecondDerivative)
{
    for (TEdit* e : {janela->funcao, janela->Derivada, janela->Derivada2}) {
        const QString texto = e->Text();
        e->SetText(QStringLiteral("  "));
        janela->precisao->setFocus();
        Calcula();
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->xi));
        EXPECT_EQ(Cell(1, 1), "");
        e->SetText(texto);
    }
    EXPECT_TRUE(dialogs->Records.empty());

    // f'' = 0: the first step fails, only the start row stays and the next
    // click starts afresh (and fails the same way).
    janela->Derivada2->SetText(QStringLiteral("0"));
    for (int clique = 0; clique < 2; ++clique) {
        dialogs->Clear();
        Calcula();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u);
        EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::ZeroDivide));
        EXPECT_EQ(janela->d->RowCount(), 2);
        EXPECT_EQ(Cell(0, 1), "0 - ");
        EXPECT_FALSE(janela->Run().InProgress());
    }
    // f' = 0 there too: the invalid operation.
    dialogs->Clear();
    janela->Derivada->SetText(QStringLiteral("0"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::InvalidOp));
}

TEST_F(NewTest, SairStopsARunThatTheNextClickContinues)
{
    janela->precisao->SetValue(-1);
    janela->OnStep = [this](int passo) {
        if (passo == 3) janela->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(janela->Otimo->Caption(), U("Valor Ótimo = "));
    EXPECT_EQ(janela->d->RowCount(), 5);
    janela->OnStep = [this](int passo) {
        if (passo == 6) janela->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(janela.isNull());
    EXPECT_EQ(janela->d->RowCount(), 8);
    EXPECT_EQ(Cell(0, 7), "6 - ");
}

TEST_F(NewTest, ChartDrawsTheTickedCurvesOverTheRange)
{
    EXPECT_TRUE(janela->CY->Checked());
    EXPECT_TRUE(janela->CBY->isEnabled());
    for (TCheckBox* b : {janela->CY1, janela->CY2, janela->CX}) EXPECT_FALSE(b->Checked());
    for (TColorButton* b : {janela->CBY1, janela->CBY2, janela->CBX}) EXPECT_FALSE(b->isEnabled());
    // A box's colour button follows its tick.
    for (TCheckBox* b : {janela->CY1, janela->CY2, janela->CX}) b->click();
    for (TColorButton* b : {janela->CBY1, janela->CBY2, janela->CBX}) EXPECT_TRUE(b->isEnabled());

    // No pre-fill from xi: the fields at 0 give -30 to 30 by 0,01.
    janela->Grafico->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(janela->PageControl1->ActivePage(), janela->ChartTab);
    ASSERT_EQ(janela->Chart1->SeriesCount(), 4);
    const char* titulos[] = {"Y", "Y´", "Y´´", "X"};
    const QColor cores[] = {clRed, clGreen, clYellow, QColor(0, 0, 255)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(janela->Chart1->Series(i)->Title(), U(titulos[i]));
        EXPECT_EQ(janela->Chart1->Series(i)->SeriesColor(), cores[i]);
        EXPECT_EQ(janela->Chart1->Series(i)->Count(), 6001) << i;
    }
    EXPECT_EQ(janela->AInf->Value(), -30);
    EXPECT_EQ(janela->ASup->Value(), 30);
    EXPECT_EQ(janela->h->Value(), 0.01L);
    EXPECT_EQ(janela->n->Value(), 6001);
    const std::vector<QPointF> linha = Curve("X")->Points();
    EXPECT_EQ(linha.front(), QPointF(-30, -30));
    EXPECT_NEAR(linha.back().y(), linha.back().x(), 0);

    // The colour button of "Y´´" recolours that curve alone.
    escolha = QColor(10, 20, 30);
    janela->CBY2->Click();
    EXPECT_EQ(Curve("Y´´")->SeriesColor(), escolha);
    EXPECT_EQ(janela->CY2->FontColor(), escolha);
    EXPECT_EQ(Curve("Y´")->SeriesColor(), clGreen);
    EXPECT_EQ(Curve("X")->SeriesColor(), QColor(0, 0, 255));
    EXPECT_EQ(Curve("Y")->SeriesColor(), clRed);

    // "P&adrão" keeps the step and the count: the next plot runs from 0 to 60.
    janela->OSup->SetValue(3);
    janela->BBPadraoClick();
    EXPECT_EQ(janela->AInf->Value(), 0);
    EXPECT_EQ(janela->ASup->Value(), 0);
    EXPECT_EQ(janela->OSup->Value(), 0);
    EXPECT_EQ(janela->h->Value(), 0.01L);
    EXPECT_EQ(janela->n->Value(), 6001);
    EXPECT_TRUE(janela->CY->Checked());
    for (TCheckBox* b : {janela->CY1, janela->CY2, janela->CX}) EXPECT_FALSE(b->Checked());
    for (TColorButton* b : {janela->CBY1, janela->CBY2, janela->CBX}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(janela->CBY2->FontColor(), clYellow);
    janela->BBTraca->Click();
    ASSERT_EQ(janela->Chart1->SeriesCount(), 1);
    EXPECT_EQ(janela->AInf->Value(), 0);
    EXPECT_EQ(janela->ASup->Value(), 60);
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 6001);
}

TEST_F(NewTest, AltRPressesTheChartButton)
{
    // The window's own Alt+R comes before the main menu's "Cálculo de
    // &Raizes": the chart button "G&ráfico " answers it.
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(janela->Grafico->text(), U("G&ráfico "));
    janela->Calcula->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela.data(), Qt::Key_R,
                    Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(janela->PageControl1->ActivePage(), janela->ChartTab);
    EXPECT_EQ(janela->Chart1->SeriesCount(), 1);
}

TEST_F(NewTest, ChartLimitsAndAnEmptyFormula)
{
    // Ordinate limits typed either way round.
    for (auto [inf, sup] : {std::pair{5, -5}, {-5, 5}}) {
        janela->OInf->SetValue(inf);
        janela->OSup->SetValue(sup);
        janela->GraficoClick();
        EXPECT_FALSE(janela->Chart1->LeftAxis().Automatic);
        EXPECT_EQ(janela->Chart1->LeftAxis().Minimum, -5);
        EXPECT_EQ(janela->Chart1->LeftAxis().Maximum, 5);
    }
    // No range (step 0, one point, a limit given): the curve is left empty and
    // the focus goes to the lower limit.
    janela->AInf->SetValue(2);
    janela->ASup->SetValue(0);
    janela->h->SetValue(0);
    janela->n->SetValue(1);
    janela->GraficoClick();
    ASSERT_EQ(janela->Chart1->SeriesCount(), 1);
    EXPECT_EQ(janela->Chart1->Series(0)->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela->AInf));

    // "Y" ticked with f empty: no curve at all, even with the others ticked.
    janela->CY1->click();
    janela->CX->click();
    janela->funcao->SetText(QString());
    janela->GraficoClick();
    EXPECT_EQ(janela->Chart1->SeriesCount(), 0);
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(NewTest, AWorkspaceKeepsFormulasAndTicks)
{
    janela->funcao->SetText(QStringLiteral("x^4 - x"));
    janela->Derivada->SetText(QStringLiteral("4*x^3 - 1"));
    janela->Derivada2->SetText(QStringLiteral("12*x^2"));
    janela->xi->SetValue(1);
    janela->RG1->SetItemIndex(3);
    janela->CY1->click();
    janela->CX->click();
    escolha = QColor(1, 2, 3);
    janela->CBY1->Click();
    const std::string bytes = WorkspaceBytes(*mainWindow);
    mainWindow->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    DeletePending();
    OpenWorkspaceBytes(*mainWindow, bytes);
    QCoreApplication::processEvents();
    QList<QMdiSubWindow*> f = ChildWindows();
    ASSERT_EQ(f.size(), 1);
    auto* r = qobject_cast<TfrmOtimNew*>(f.last()->widget());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->funcao->Text(), QStringLiteral("x^4 - x"));
    EXPECT_EQ(r->Derivada->Text(), QStringLiteral("4*x^3 - 1"));
    EXPECT_EQ(r->Derivada2->Text(), QStringLiteral("12*x^2"));
    EXPECT_EQ(r->xi->Value(), 1);
    EXPECT_EQ(r->RG1->ItemIndex(), 3);
    EXPECT_TRUE(r->CY->Checked());
    EXPECT_TRUE(r->CY1->Checked());
    EXPECT_FALSE(r->CY2->Checked());
    EXPECT_TRUE(r->CX->Checked());
    EXPECT_TRUE(r->CBY1->isEnabled());
    EXPECT_TRUE(r->CBX->isEnabled());
    EXPECT_FALSE(r->CBY2->isEnabled());
    // The reopened window runs from what it read: x^4 - x has its minimum at
    // 4^(-1/3).
    r->Calcula->Click();
    EXPECT_TRUE(r->Iteracao->Caption().contains(U("*** FIM.  Minímo Local."))) << r->Iteracao->Caption().toStdString();
    EXPECT_EQ(r->d->CellUtf8(1, r->d->RowCount() - 1).substr(0, 6), "0,6299");
}

} // namespace
