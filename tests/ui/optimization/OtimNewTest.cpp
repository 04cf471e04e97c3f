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

// Checks the Newton window from its formulas and start value to the table, the verdict and the
// chart, then through a saved workspace. The fixture opens the window and replaces the colour
// dialog with a function that answers from the field choice, so colour buttons can be clicked
// without a dialog. The table counts from 0: below the headings comes the start point, then one
// row per step, so step k stands in row k + 1. Runs are synchronous, and OnStep is the way to act
// during one.
class NewTest : public OptimWindowTest {
protected:
    void SetUp() override
    {
        OptimWindowTest::SetUp();
        window = OpenWindow<TfrmOtimNew>(kNew);
        ASSERT_NE(window, nullptr);
        previous = SetColorChooser([this](QColor& c) {
            // A default QColor is invalid, so until a test sets a colour the chooser behaves like
            // a cancelled dialog and leaves the colour unchanged.
            if (!choice.isValid()) return false;
            c = choice;
            return true;
        });
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it must be taken out before the fixture
        // is destroyed; a later test would otherwise call into a dead object.
        SetColorChooser(previous);
        OptimWindowTest::TearDown();
    }
    void Calcula() { window->Calcula->Click(); }
    std::string Cell(int c, int r) const { return window->d->CellUtf8(c, r); }
    TChartSeries* Curve(const char* title) const { return window->Chart1->FindSeries(U(title)); }
    QPointer<TfrmOtimNew> window;
    QColor choice;
    TColorChooser previous;
};

TEST_F(NewTest, DefaultRunFindsTheMaximumInFourSteps)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmOtimNew"));
    // There is no choice between maximum and minimum here: Newton's method goes to a point where
    // f' is zero, and the caption then says which kind it is.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("TipoOtim")), nullptr);
    EXPECT_EQ(window->RG1->ItemIndex(), 1);
    EXPECT_EQ(window->xi->Value(), 2.5L);
    EXPECT_EQ(window->d->ColCount(), 6);
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "0 - ");
    EXPECT_EQ(Cell(4, 0), "Valor de f´´(x):");
    EXPECT_FALSE(window->BBOrigem->isEnabled());
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    // The headings, the start point and four steps.
    ASSERT_EQ(window->d->RowCount(), 6);
    EXPECT_EQ(Cell(0, 1), "0 - ");
    EXPECT_EQ(Cell(5, 1), "");
    EXPECT_EQ(Cell(0, 5), "4 - ");
    // The first step from 2.5 is 2.5 - f'/f''. With f' = 2cos(x) - x/5 = -2.10229 and f'' =
    // -2sin(x) - 1/5 = -1.39694 this gives 0.99508.
    EXPECT_EQ(Cell(1, 2).substr(0, 10), "0,99508155");
    // The decimal comma at position 1 becomes a point for std::stod, which works because the value
    // has one digit before it.
    EXPECT_NEAR(std::stod(Cell(1, 5).replace(1, 1, ".")), 1.4275518, 1e-7);
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 4  *** FIM.  Maxímo Local."));
    const QString optimum = window->Otimo->Caption();
    EXPECT_TRUE(optimum.startsWith(U("Valor Ótimo = 1,775725"))) << optimum.toStdString();
    EXPECT_TRUE(optimum.contains(QStringLiteral(" para X = 1,427551"))) << optimum.toStdString();
    EXPECT_FALSE(window->Calcula->isEnabled());
    // An edited derivative starts over.
    window->Derivada->SetText(QStringLiteral("2*cos(x) - x/5"));
    EXPECT_TRUE(window->Calcula->isEnabled());
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 0"));
}

TEST_F(NewTest, StepModeWritesTheStartPointFirst)
{
    Calcula();
    const auto continua = Lines(window->d);
    window->BBOrigem->Click();
    window->cBPasso->SetChecked(true);
    Calcula();
    // The first click in step mode writes the start point into the empty row and does no
    // iteration, hence still two rows and a count of 0. The second click does step 1.
    EXPECT_EQ(window->d->RowCount(), 2);
    EXPECT_EQ(Cell(0, 1), "0 - ");
    EXPECT_NE(Cell(1, 1), "");
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 0"));
    Calcula();
    EXPECT_EQ(window->d->RowCount(), 3);
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: 1"));
    window->cBPasso->SetChecked(false);
    Calcula();
    // Clearing the box halfway must lead to the same table as a run made in one go.
    EXPECT_EQ(Lines(window->d), continua);
}

TEST_F(NewTest, EmptyFormulasAndAZeroSecondDerivative)
{
    for (TEdit* e : {window->funcao, window->Derivada, window->Derivada2}) {
        const QString text = e->Text();
        e->SetText(QStringLiteral("  "));
        // The focus is first put somewhere else, so that finding it on xi afterwards shows that
        // the refused click moved it there.
        window->precisao->setFocus();
        Calcula();
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->xi));
        EXPECT_EQ(Cell(1, 1), "");
        // The text is put back so that the next pass has one blank formula again and not two.
        e->SetText(text);
    }
    EXPECT_TRUE(dialogs->Records.empty());

    // f'' = 0: the first step fails, only the start row stays and the next
    // click starts afresh (and fails the same way).
    window->Derivada2->SetText(QStringLiteral("0"));
    // The second click would go on from a half-finished state if the failed run still counted as
    // in progress; getting the same error and the same rows shows that it does not.
    for (int clique = 0; clique < 2; ++clique) {
        dialogs->Clear();
        Calcula();
        ASSERT_EQ(dialogs->Exceptions().size(), 1u);
        EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::ZeroDivide));
        EXPECT_EQ(window->d->RowCount(), 2);
        EXPECT_EQ(Cell(0, 1), "0 - ");
        EXPECT_FALSE(window->Run().InProgress());
    }
    // f' = 0 there too: the invalid operation.
    dialogs->Clear();
    // Now the quotient is 0/0, which floating-point arithmetic treats as an invalid operation and
    // not as a division by zero.
    window->Derivada->SetText(QStringLiteral("0"));
    Calcula();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::InvalidOp));
}

TEST_F(NewTest, SairStopsARunThatTheNextClickContinues)
{
    // With the default precision the run would end after four steps; a negative one keeps it going
    // so that step 6 can be reached.
    window->precisao->SetValue(-1);
    window->OnStep = [this](int step) {
        if (step == 3) window->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->Iteracao->Caption(), U("Número de Iterações: Interrompido."));
    EXPECT_EQ(window->Otimo->Caption(), U("Valor Ótimo = "));
    // The headings, the start point and steps 1 to 3.
    EXPECT_EQ(window->d->RowCount(), 5);
    window->OnStep = [this](int step) {
        if (step == 6) window->Sair->Click();
    };
    Calcula();
    ASSERT_FALSE(window.isNull());
    // Three more rows than after the first stop: the second click went on with step 4 and did not
    // write the start point again.
    EXPECT_EQ(window->d->RowCount(), 8);
    EXPECT_EQ(Cell(0, 7), "6 - ");
}

TEST_F(NewTest, ChartDrawsTheTickedCurvesOverTheRange)
{
    EXPECT_TRUE(window->CY->Checked());
    EXPECT_TRUE(window->CBY->isEnabled());
    for (TCheckBox* b : {window->CY1, window->CY2, window->CX}) EXPECT_FALSE(b->Checked());
    for (TColorButton* b : {window->CBY1, window->CBY2, window->CBX}) EXPECT_FALSE(b->isEnabled());
    // A box's colour button follows its tick.
    for (TCheckBox* b : {window->CY1, window->CY2, window->CX}) b->click();
    // The buttons were disabled above while their boxes were clear, so the clicks on the boxes are
    // what enabled them.
    for (TColorButton* b : {window->CBY1, window->CBY2, window->CBX}) EXPECT_TRUE(b->isEnabled());

    // No pre-fill from xi: the fields at 0 give -30 to 30 by 0,01.
    window->Grafico->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(window->PageControl1->ActivePage(), window->ChartTab);
    ASSERT_EQ(window->Chart1->SeriesCount(), 4);
    const char* titles[] = {"Y", "Y´", "Y´´", "X"};
    const QColor colours[] = {clRed, clGreen, clYellow, QColor(0, 0, 255)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window->Chart1->Series(i)->Title(), U(titles[i]));
        EXPECT_EQ(window->Chart1->Series(i)->SeriesColor(), colours[i]);
        // From -30 to 30 by 0.01 there are 60 / 0.01 + 1 = 6001 points, and all four curves share
        // them.
        EXPECT_EQ(window->Chart1->Series(i)->Count(), 6001) << i;
    }
    EXPECT_EQ(window->AInf->Value(), -30);
    EXPECT_EQ(window->ASup->Value(), 30);
    EXPECT_EQ(window->h->Value(), 0.01L);
    EXPECT_EQ(window->n->Value(), 6001);
    const std::vector<QPointF> line = Curve("X")->Points();
    // The curve "X" is the line y = x, so it starts at (-30, -30), and with a tolerance of 0 its
    // last point must have equal coordinates.
    EXPECT_EQ(line.front(), QPointF(-30, -30));
    EXPECT_NEAR(line.back().y(), line.back().x(), 0);

    // The colour button of "Y´´" recolours that curve alone.
    choice = QColor(10, 20, 30);
    window->CBY2->Click();
    EXPECT_EQ(Curve("Y´´")->SeriesColor(), choice);
    EXPECT_EQ(window->CY2->FontColor(), choice);
    EXPECT_EQ(Curve("Y´")->SeriesColor(), clGreen);
    EXPECT_EQ(Curve("X")->SeriesColor(), QColor(0, 0, 255));
    EXPECT_EQ(Curve("Y")->SeriesColor(), clRed);

    // "P&adrão" keeps the step and the count: the next plot runs from 0 to 60.
    window->OSup->SetValue(3);
    window->BBPadraoClick();
    EXPECT_EQ(window->AInf->Value(), 0);
    EXPECT_EQ(window->ASup->Value(), 0);
    EXPECT_EQ(window->OSup->Value(), 0);
    EXPECT_EQ(window->h->Value(), 0.01L);
    EXPECT_EQ(window->n->Value(), 6001);
    EXPECT_TRUE(window->CY->Checked());
    for (TCheckBox* b : {window->CY1, window->CY2, window->CX}) EXPECT_FALSE(b->Checked());
    for (TColorButton* b : {window->CBY1, window->CBY2, window->CBX}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(window->CBY2->FontColor(), clYellow);
    // Both limits are now 0 while h and n keep their values, so the upper limit follows from them:
    // 0 + 6000 * 0.01 = 60. With "Y" alone ticked, the other three curves go.
    window->BBTraca->Click();
    ASSERT_EQ(window->Chart1->SeriesCount(), 1);
    EXPECT_EQ(window->AInf->Value(), 0);
    EXPECT_EQ(window->ASup->Value(), 60);
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 6001);
}

TEST_F(NewTest, AltRPressesTheChartButton)
{
    // The window's own Alt+R comes before the main menu's "Cálculo de
    // &Raizes": the chart button "G&ráfico " answers it.
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(window->Grafico->text(), U("G&ráfico "));
    // The key press has to start from a field inside this window for the window's own shortcut to
    // be considered.
    window->Calcula->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), Qt::Key_R,
                    Qt::AltModifier);
    QCoreApplication::processEvents();
    // An open popup would mean that the main menu had taken the key.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(window->PageControl1->ActivePage(), window->ChartTab);
    EXPECT_EQ(window->Chart1->SeriesCount(), 1);
}

TEST_F(NewTest, ChartLimitsAndAnEmptyFormula)
{
    // Ordinate limits typed either way round.
    for (auto [inf, sup] : {std::pair{5, -5}, {-5, 5}}) {
        window->OInf->SetValue(inf);
        window->OSup->SetValue(sup);
        window->GraficoClick();
        // Giving limits turns automatic scaling off, and the smaller value becomes the minimum
        // whichever field holds it.
        EXPECT_FALSE(window->Chart1->LeftAxis().Automatic);
        EXPECT_EQ(window->Chart1->LeftAxis().Minimum, -5);
        EXPECT_EQ(window->Chart1->LeftAxis().Maximum, 5);
    }
    // No range (step 0, one point, a limit given): the curve is left empty and
    // the focus goes to the lower limit.
    window->AInf->SetValue(2);
    window->ASup->SetValue(0);
    window->h->SetValue(0);
    window->n->SetValue(1);
    window->GraficoClick();
    ASSERT_EQ(window->Chart1->SeriesCount(), 1);
    // The curve of the earlier plots is emptied, while in the golden-section window a refused
    // range keeps the old points.
    EXPECT_EQ(window->Chart1->Series(0)->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->AInf));

    // "Y" ticked with f empty: no curve at all, even with the others ticked.
    window->CY1->click();
    window->CX->click();
    window->funcao->SetText(QString());
    window->GraficoClick();
    EXPECT_EQ(window->Chart1->SeriesCount(), 0);
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(NewTest, AWorkspaceKeepsFormulasAndTicks)
{
    window->funcao->SetText(QStringLiteral("x^4 - x"));
    window->Derivada->SetText(QStringLiteral("4*x^3 - 1"));
    window->Derivada2->SetText(QStringLiteral("12*x^2"));
    window->xi->SetValue(1);
    window->RG1->SetItemIndex(3);
    window->CY1->click();
    window->CX->click();
    // Sets the colour that the replaced dialog returns for the click below.
    choice = QColor(1, 2, 3);
    window->CBY1->Click();
    // The bytes are taken while the window is still open, since they describe the open windows.
    const std::string bytes = WorkspaceBytes(*mainWindow);
    // Closing and then handling the pending deletions removes the old window, so the single child
    // found after loading must be the one built from the bytes.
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
    // The enabled state of the colour buttons has to agree with the ticks that were read back.
    EXPECT_TRUE(r->CBY1->isEnabled());
    EXPECT_TRUE(r->CBX->isEnabled());
    EXPECT_FALSE(r->CBY2->isEnabled());
    // The reopened window runs from what it read: x^4 - x has its minimum at
    // 4^(-1/3).
    r->Calcula->Click();
    // At the minimum f'' = 12x^2 is about 4.76, and a positive second derivative gives this
    // verdict. The first step goes from 1 to 1 - 3/12 = 0.75.
    EXPECT_TRUE(r->Iteracao->Caption().contains(U("*** FIM.  Minímo Local."))) << r->Iteracao->Caption().toStdString();
    // The last row holds the final iterate, and 4^(-1/3) = 0.62996 cut to six characters is
    // "0,6299".
    EXPECT_EQ(r->d->CellUtf8(1, r->d->RowCount() - 1).substr(0, 6), "0,6299");
}

} // namespace
