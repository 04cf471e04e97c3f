/*
 * Runs the remaining utility windows through the main window's menu and compares their grids,
 * totals and messages with values worked out by hand. Most tests set fields directly and then call
 * the enter or exit handlers themselves, since no focus moves; those about typing or focus send
 * real mouse and key events instead. Messages and exceptions go to one recorder, cleared between
 * the steps of a test that counts them. Two tests use a polynomial of degree 1,000,000 to check
 * that a long run can be stopped and that a huge grid opens without delay.
 */
#include "UtilityWindowFixture.h"
#include "methods/utilities/UAvalExp.h"
#include "methods/utilities/UAvalPol.h"
#include "methods/utilities/UTabelaFunDuas.h"
#include "methods/utilities/UTabelaTaylor.h"
#include "methods/utilities/UTrocadeVar.h"
#include "methods/utilities/UTrocadeVarMul.h"
#include "methods/utilities/UTrocadeVarMulFun.h"
#include "platform/NumberText.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include <QTimer>
#include "../CheckedBuild.h"
#include "../GridTyping.h"
#include "../ThreadCpu.h"
#include <QTest>
#include <cmath>

namespace {

TEST_F(UtilityWindowTest, TwoVariableTableOfTheWorkedExample)
{
    auto* w = OpenWindow<TfrmTabelaFunDuas>("abelarUmaFunodeDuasVariveis1");
    ASSERT_TRUE(w);
    // Before any calculation the x values head the columns; the y values label the rows.
    EXPECT_EQ(Row(w->d, 0), (Texts{"Z=F(Xi,Yj):", "i=1 : Xi=", "i=2 : Xi=", "i=3 : Xi="}));
    w->xf->SetValue(1);
    w->nx->SetValue(3);
    w->yf->SetValue(2);
    w->ny->SetValue(2);
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(w->hx->Value(), 0.5L);
    EXPECT_EQ(w->hy->Value(), 2);
    // At y = 0 all three values are 2; at y = 2 they rise by 1 for each step of 0.5 in x. The six
    // add up to 15 and multiply to 8 · 24 = 192.
    EXPECT_EQ(Row(w->d, 1), (Texts{"j=1 : Yj=0", "2", "2", "2"}));
    EXPECT_EQ(Row(w->d, 2), (Texts{"j=2 : Yj=2", "2", "3", "4"}));
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:  15"));
    EXPECT_EQ(w->Produtorio->Caption(), U("Valor do Produtório:  192"));
    EXPECT_TRUE(w->Parado);
}

TEST_F(UtilityWindowTest, TwoVariableTableTestsBothAxesBeforeCompletingEither)
{
    auto* w = OpenWindow<TfrmTabelaFunDuas>("abelarUmaFunodeDuasVariveis1");
    ASSERT_TRUE(w);
    w->xf->SetValue(1);
    w->nx->SetValue(3);   // x valid, y all zero: invalid
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_TRUE(dialogs->Messages()[0].contains(U("Yinicial(Yi)")));
    // A step of 0.5 here would mean that x had been completed before y was found invalid.
    EXPECT_EQ(w->hx->Value(), 0);   // x not completed
    // The recorder still holds the y message, which would spoil the next count.
    dialogs->Clear();
    // An x final value of 1 alone does not define the axis. x is examined first, so y is not
    // reported in the same click.
    w->nx->SetValue(0);             // both invalid: only the x message
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_TRUE(dialogs->Messages()[0].contains(U("Xinicial(Xi)")));
}

TEST_F(UtilityWindowTest, SeriesTableAsksForALimitThenSumsTheSeries)
{
    auto* w = OpenWindow<TfrmTabelaTaylor>("ClculodeFunesporSriesdeTaylor1");
    ASSERT_TRUE(w);
    w->xi->SetValue(0.5L);
    w->xf->SetValue(2);
    w->n->SetValue(4);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Preencha (N final) ou um valor para o (Termo menor que)."));
    // The limit is tested before the axis is completed, so a refusal leaves the step at 0.
    EXPECT_EQ(w->h->Value(), 0);
    w->Nf->SetValue(10);
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(w->h->Value(), 0.5L);
    // Three leading columns plus the eleven terms N = 0 to N = 10.
    EXPECT_EQ(w->d->ColCount(), 14);
    EXPECT_EQ(w->d->CellUtf8(13, 0), "11) Termo N=10 :");
    for (int r = 1; r <= 4; ++r) {
        Extended s = 0;
        ASSERT_TRUE(TryStrToFloat(w->d->CellUtf8(2, r), s));
        // Row r holds x = 0.5·r. At the largest, x = 2, the first term left out of the sine series
        // is 2^23/23!, about 3e-16, well inside the tolerance.
        EXPECT_NEAR(static_cast<double>(s), std::sin(0.5 * r), 1e-12);
    }
    EXPECT_TRUE(w->somatorio->Caption().startsWith(U("Valor do Somatório:  ")));
    EXPECT_TRUE(w->Grafico->isEnabled());
    w->GraficoClick();
    ASSERT_GE(w->Chart1->SeriesCount(), 1);
    // One chart point for each x, not for each term.
    EXPECT_EQ(w->Chart1->Series(0)->Count(), 4);
}

// Clicks into a numeric field, selects what it shows and types a text.
void TypeInto(TRxCalcEdit* field, const char* text)
{
    // Type is given no target and writes to whatever has the focus, so the click has to come
    // first. The selection then makes the text replace the old number instead of joining it.
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
    gridtyping::Type(QString::fromUtf8(text));
}

// The two tables complete each axis without the leading step: a given
// number of points stays and the last value follows from it.
TEST_F(UtilityWindowTest, TheTwoTablesKeepAGivenNumberOfPoints)
{
    // Key presses reach a field only while its window is active.
    mainWindow->activateWindow();
    auto* two = OpenWindow<TfrmTabelaFunDuas>("abelarUmaFunodeDuasVariveis1");
    ASSERT_TRUE(two);
    // Both axes are given one value too many: three points at a step of 0.25 starting from 1 end
    // at 1.5, not at the 2 typed. Only the first entry names std::pair; the others take its type.
    for (auto [field, text] : {std::pair{two->xi, "1"}, {two->xf, "2"}, {two->nx, "3"}, {two->hx, "0,25"},
                               {two->yi, "1"}, {two->yf, "2"}, {two->ny, "3"}, {two->hy, "0,25"}})
        TypeInto(field, text);
    QTest::mouseClick(two->Calcula, Qt::LeftButton, {}, two->Calcula->rect().center());
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(two->nx->Value(), 3);
    // 1 + 2 · 0.25 = 1.5. Keeping the final value instead would have given five points.
    EXPECT_EQ(two->xf->Value(), 1.5L);
    EXPECT_EQ(two->ny->Value(), 3);
    EXPECT_EQ(two->yf->Value(), 1.5L);
    EXPECT_EQ(two->d->ColCount(), 4);  // three x values beside the y column

    auto* series = OpenWindow<TfrmTabelaTaylor>("ClculodeFunesporSriesdeTaylor1");
    ASSERT_TRUE(series);
    for (auto [field, text] : {std::pair{series->xi, "1"}, {series->xf, "2"}, {series->n, "3"}, {series->h, "0,25"},
                               {series->Nf, "4"}})
        TypeInto(field, text);
    QTest::mouseClick(series->Calcula, Qt::LeftButton, {}, series->Calcula->rect().center());
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(series->n->Value(), 3);
    EXPECT_EQ(series->xf->Value(), 1.5L);
    // The heading and three points, again with the number of points left as typed.
    EXPECT_EQ(series->d->RowCount(), 4);
}

// At the end of an evaluation "&Calcula >>" has the focus.
TEST_F(UtilityWindowTest, TheExpressionEvaluatorEndsWithTheFocusOnCalcula)
{
    mainWindow->activateWindow();
    auto* w = OpenWindow<TfrmAvalExp>("AvaliadordeExpresses1");
    ASSERT_TRUE(w);
    for (const char* formula : {"X * X + 2", "1 / X"}) {  // a result, then a fault
        SCOPED_TRACE(formula);
        // The recorder is emptied in each round, so after the loop it holds what the second
        // formula caused.
        dialogs->Clear();
        QTest::mouseClick(w->funcao, Qt::LeftButton, {}, w->funcao->rect().center());
        w->funcao->selectAll();
        // The whole text is selected beforehand, so typing replaces the formula of the round
        // before.
        gridtyping::Type(QString::fromUtf8(formula));
        QTest::mouseClick(w->Calcula, Qt::LeftButton, {}, w->Calcula->rect().center());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->Calcula));
    }
    // x is still at its initial 0, which makes 1 / X fail; the focus must end on the button even
    // then.
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("Divisão por Zero.")});
}

TEST_F(UtilityWindowTest, ChangeOfVariablesReadsTypedAbscissas)
{
    auto* w = OpenWindow<TfrmTrocadeVar>("ClculodaTrocadeVariveis1");
    ASSERT_TRUE(w);
    w->Calcula->Click();   // defaults: five empty cells
    EXPECT_TRUE(Errors().empty());
    // Empty abscissas are read as 0 and the 0 is written back to the cells.
    EXPECT_EQ(Row(w->y, 1), (Texts{"  Xi = ", "0", "0", "0", "0", "0"}));
    // Five points at x = 0 give 2 each: 5 · 2 = 10 and 2^5 = 32.
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:  10"));
    EXPECT_EQ(w->Produtorio->Caption(), U("Valor do Produtório:  32"));
    w->n->SetValue(3);
    // The enter handler is called before the cells are filled, as would happen on clicking into
    // the grid after changing n.
    w->yEnter();
    w->y->SetCells(1, 1, "1");
    w->y->SetCells(2, 1, "2,5");
    // An unfinished exponent is not a number, so this cell becomes 0.
    w->y->SetCells(3, 1, "1E");
    w->Calcula->Click();
    EXPECT_EQ(w->y->CellUtf8(3, 1), "0");
    // 1 + 2 = 3, 2.5² + 2 = 8.25 and, for the rejected text, 0 + 2 = 2.
    EXPECT_EQ(Column(w->d, 2), (Texts{"  Yi = ", "3", "8,25", "2"}));
    EXPECT_EQ(w->d->CellUtf8(0, 1), "  i = 1 - ");
}

TEST_F(UtilityWindowTest, ChangeOfVariablesWithoutTheTableKeepsOneRowAndShowsTotals)
{
    auto* w = OpenWindow<TfrmTrocadeVar>("ClculodaTrocadeVariveis1");
    ASSERT_TRUE(w);
    w->CbTabela->SetChecked(false);
    w->Calcula->Click();
    EXPECT_EQ(w->d->RowCount(), 2);
    // The row keeps its label but no numbers, while the sum is the same 10 as with the table.
    EXPECT_EQ(Row(w->d, 1), (Texts{"  i = 1 - ", "", ""}));
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:  10"));
}

TEST_F(UtilityWindowTest, SeveralVariablesNamedByTheUser)
{
    auto* w = OpenWindow<TfrmTrocadeVarMul>("ClculodaTrocadeVariveisMltiplas1");
    ASSERT_TRUE(w);
    w->n->SetValue(2);
    w->yEnter();
    const char* pts[2][3] = {{"1", "2", "3"}, {"2", "0", "1"}};
    // Points are the columns of the input grid and the rows of the result, so pts[k][r] is written
    // at column k + 1 and read back from row k + 1.
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 3; ++r) w->y->SetCells(k + 1, r + 1, pts[k][r]);
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Row(w->d, 0), (Texts{"Pontos:", " X = ", " Y = ", " Z = ", U(" Função = ").toStdString()}));
    // The last row is the second point; the totals are shown in labels and add no row here.
    EXPECT_EQ(Column(w->d, 4).back(), "5");
    EXPECT_EQ(w->d->CellUtf8(4, 1), "8");
    EXPECT_EQ(w->somatorio->Caption(), U("Valor do Somatório:  13"));
    EXPECT_EQ(w->Produtorio->Caption(), U("Valor do Produtório:  40"));
    // A value typed that is not a number reads 0, in the table and in its cell.
    gridtyping::TypeIntoCell(w->y, 2, 3, QStringLiteral("1E"));
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(w->y->CellUtf8(2, 3), "0");
    // The zero appears under Z for the second point, and the first point's 3 is untouched.
    EXPECT_EQ(w->d->CellUtf8(3, 2), "0");
    EXPECT_EQ(w->d->CellUtf8(3, 1), "3");
}

TEST_F(UtilityWindowTest, SeveralVariablesRefuseBadNamesAndCleanOthers)
{
    auto* w = OpenWindow<TfrmTrocadeVarMul>("ClculodaTrocadeVariveisMltiplas1");
    ASSERT_TRUE(w);
    // Names are compared without regard to case, so x and X clash even though they are two rows
    // apart.
    w->y->SetCells(0, 1, "x");
    w->y->SetCells(0, 3, "X");
    w->Calcula->Click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], U("Nome da variável duplicada.(x)"));
    dialogs->Clear();
    // The blank is removed and the shortened name written back to the cell, which is why the
    // formula must say TaxaTotal.
    w->y->SetCells(0, 1, "Taxa Total");
    w->y->SetCells(0, 3, "Z");
    w->funcao->SetText(U("TaxaTotal + Y"));
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(w->y->CellUtf8(0, 1), "TaxaTotal");
    // SIN already names a function, so it is refused as a variable although no other row uses it.
    w->y->SetCells(0, 2, "SIN");
    w->Calcula->Click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].endsWith(U("Não pode substituir variável/funcão, número de argumentos diferentes")));
}

TEST_F(UtilityWindowTest, SeveralFunctionsFromPolarToCartesian)
{
    auto* w = OpenWindow<TfrmTrocadeVarMulFun>("ClculodaTrocadeVariveiscomFunesMltiplas1");
    ASSERT_TRUE(w);
    w->n->SetValue(2);
    w->yEnter();
    // The first point has radius 2 and angle 90, the second radius 1 and angle 0; the expected
    // results hold for angles in degrees.
    w->y->SetCells(1, 1, "2");
    w->y->SetCells(1, 2, "90");
    w->y->SetCells(2, 1, "1");
    w->y->SetCells(2, 2, "0");
    w->yExit();
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    // One heading, two points, then a row of sums and a row of products.
    ASSERT_EQ(w->d->RowCount(), 5);
    // 2 · sin 90° = 2 for the first point; the next check is 1 · cos 0° = 1 for the second.
    EXPECT_EQ(w->d->CellUtf8(3, 1), "2");
    EXPECT_EQ(w->d->CellUtf8(4, 2), "1");
    EXPECT_EQ(Row(w->d, 3)[0], U("Somatório:").toStdString());
    EXPECT_EQ(w->d->CellUtf8(1, 3), "3");
    EXPECT_EQ(w->d->CellUtf8(2, 3), "90");
    // Sums and products are taken down each column, inputs included: radii give 3 and 2, angles 90
    // and 0, and this column 2 + 0.
    EXPECT_EQ(w->d->CellUtf8(3, 3), "2");
    EXPECT_EQ(w->d->CellUtf8(1, 4), "2");
    EXPECT_EQ(w->d->CellUtf8(2, 4), "0");
    // The inputs must be open for editing again once the run is over.
    EXPECT_TRUE(w->n->isEnabled());
    EXPECT_TRUE(w->y->HasOption(goEditing));
}

TEST_F(UtilityWindowTest, SeveralFunctionsCheckNamesAcrossVariablesAndFunctions)
{
    auto* w = OpenWindow<TfrmTrocadeVarMulFun>("ClculodaTrocadeVariveiscomFunesMltiplas1");
    ASSERT_TRUE(w);
    // One of the variables is already called Raio, and the check spans both grids and ignores
    // case.
    w->Fun->SetCells(0, 1, "raio");
    w->yExit();
    w->Calcula->Click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], U("Nome da variável duplicada.( Raio = )"));
    dialogs->Clear();
    w->Fun->SetCells(0, 1, "X");
    w->CbTabela->SetChecked(false);
    w->yExit();
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    // Without the table the point rows disappear, leaving the heading, the sums and the products.
    EXPECT_EQ(w->d->RowCount(), 3);
    EXPECT_EQ(w->d->CellUtf8(0, 1), U("Somatório:").toStdString());
}

TEST_F(UtilityWindowTest, ExpressionEvaluatorLogsEveryResult)
{
    auto* w = OpenWindow<TfrmAvalExp>("AvaliadordeExpresses1");
    ASSERT_TRUE(w);
    // The first evaluation uses the window's initial values and becomes row 1, so the next one
    // must be added below it and not replace it.
    w->Calcula->Click();
    w->x->SetValue(3);
    w->funcao->SetText(U("x * x + ee"));
    w->e->SetValue(1);
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(w->resp->RowCount(), 3);
    EXPECT_EQ(Row(w->resp, 1)[1], "2");
    EXPECT_EQ(Row(w->resp, 2)[0], "2 - ");
    // 3 · 3 + 1 = 10, the 1 coming from the e field, which the formula reads as ee. The row also
    // records the formula and the x used.
    EXPECT_EQ(Row(w->resp, 2)[1], "10");
    EXPECT_EQ(Row(w->resp, 2)[2], "x * x + ee");
    EXPECT_EQ(Row(w->resp, 2)[3], "3");
    EXPECT_EQ(w->Contador->Value(), 2);
    w->funcao->SetText(U("q + 1"));
    w->Calcula->Click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].endsWith(U("Valor não numérico")));
    // A failed evaluation adds no row and does not raise the counter.
    EXPECT_EQ(w->resp->RowCount(), 3);
    EXPECT_EQ(w->Contador->Value(), 2);
}

TEST_F(UtilityWindowTest, PolynomialDerivativesIntegralTableAndChart)
{
    auto* w = OpenWindow<TfrmAvalPol>("AvaliadordePolinmiosReais1");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->BBDeriva->isEnabled());
    w->np->SetValue(2);
    w->yEnter();
    // A label column and one column for each power from 0 to 2.
    EXPECT_EQ(w->y->ColCount(), 4);
    EXPECT_EQ(w->y->CellUtf8(3, 0), "X^2 -> A(2)=  ");
    // The cells now describe 1 + 2X + 3X²; the coefficient of X^k sits in column k + 1.
    w->y->SetCells(1, 1, "1");
    w->y->SetCells(2, 1, "2");
    w->y->SetCells(3, 1, "3");
    w->u->SetValue(2);
    w->BBDeriva->Click();
    const QStringList rows = w->ll->Lines();
    // Two lines were there before; the run adds a heading, the value and three derivatives.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[2], U("1) Polinômio de Grau 2 com X = 2 :"));
    // 1 + 4 + 12 = 17 at X = 2. The first derivative is 2 + 6X = 14, the second 6 and the third 0.
    EXPECT_EQ(rows[3], U("    Valor do Polinômio: 17"));
    EXPECT_EQ(rows[4], U("    Derivada 1.a:   14"));
    EXPECT_EQ(rows[6], U("    Derivada 3.a:   0"));
    w->Lf->SetValue(1);
    w->BBIntegra->Click();
    // X + X² + X³ from 0 to 1 gives 3.
    EXPECT_EQ(w->vIntegral->Value(), 3);
    w->xf->SetValue(1);
    w->n->SetValue(3);
    w->Calcula->Click();
    EXPECT_TRUE(Errors().empty());
    // The middle of three points from 0 to 1: 1 + 2 · 0.5 + 3 · 0.25 = 2.75.
    EXPECT_EQ(Row(w->d, 2), (Texts{"  i = 2 - ", "0,5", "2,75"}));
    w->GraficoClick();
    ASSERT_EQ(w->Chart1->SeriesCount(), 1);
    EXPECT_EQ(w->Chart1->Series(0)->Count(), 3);
    w->BBPadraoClick();
    for (TRxCalcEdit* f : {w->AInf, w->ASup}) f->SetValue(0);
    w->xf->SetValue(0);
    w->BBTracaClick();
    // With these limits at zero the chart is still drawn, with the number of points written to the
    // field and to the series alike.
    EXPECT_EQ(w->cen->Value(), 6001);
    EXPECT_EQ(w->Chart1->Series(0)->Count(), 6001);
}

// Derivatives of a polynomial of degree 1.000.000 up to order 999.999 take
// hours: the run pumps the messages, "Sa&ir" stops it and keeps the lines only
// far, a second "Sa&ir" closes the window. An order whose lines would pass
// a million is refused before anything is computed.
TEST_F(UtilityWindowTest, ALongDerivativeRunStopsWithSairAndAHugeOrderIsRefused)
{
    QPointer<TfrmAvalPol> w = OpenWindow<TfrmAvalPol>("AvaliadordePolinmiosReais1");
    ASSERT_TRUE(w);
    w->np->SetValue(2);
    w->yEnter();
    // One order above the highest accepted. The refusal must leave the text as it was and the
    // button enabled.
    w->nDer->SetValue(1'000'000);
    const int antes = static_cast<int>(w->ll->Lines().size());
    w->BBDeriva->Click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], U("O processamento passaria de 1.000.000 de linhas."));
    EXPECT_EQ(static_cast<int>(w->ll->Lines().size()), antes);
    EXPECT_TRUE(w->BBDeriva->isEnabled());
    dialogs->Clear();

    w->np->SetValue(1'000'000);
    w->nDer->SetValue(999'999);
    bool stopped = false;
    // The callback runs inside the Click below, at one of the run's pumps. Calculating() is read
    // before Sair is pressed, since the press is what ends the run.
    QTimer::singleShot(200, w, [&] {
        stopped = w->Calculating();
        w->Sair->click();
    });
    w->BBDeriva->Click();
    // The lines after this one use the window, so a closed one has to end the test here.
    ASSERT_TRUE(w) << "the first Sair closed the window under its run";
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(w->Calculating());
    EXPECT_TRUE(Errors().empty());
    const QStringList rows = w->ll->Lines();
    EXPECT_GT(rows.size(), antes + 1);
    // A finished run would add a heading, the value and 999,999 derivatives, 1,000,001 lines in
    // all; fewer proves that it was stopped.
    EXPECT_LT(rows.size(), antes + 1'000'001);
    // The number is 1 because the refused run did not use one up.
    EXPECT_TRUE(rows[antes].startsWith(U("1) Polinômio de Grau 1000000")));
    EXPECT_TRUE(w->BBDeriva->isEnabled());
    EXPECT_TRUE(w->np->isEnabled());
    // Nothing is running now, so this press closes the window; the deletion is deferred and has to
    // be processed before the pointer empties.
    w->Sair->click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_FALSE(w);
}

// The degree 1.000.000 gives the coefficient grid a million columns, each
// with a heading of its own. Clicking into the grid labels them all and the
// window answers at once; a column widens to its heading when it
// comes into view.
TEST_F(UtilityWindowTest, PolynomialGridOfTheHighestDegreeIsEnteredAtOnce)
{
    using namespace gridtyping;
    auto* w = OpenWindow<TfrmAvalPol>("AvaliadordePolinmiosReais1");
    ASSERT_TRUE(w);
    TypeIntoField(w->np, QStringLiteral("1000000"));
    // What no entry can spare, measured on this machine under its present
    // load: the million headings made and written into a plain grid that is
    // neither shown nor widening.
    double base = ThreadCpuMs();
    {
        TStringGrid plain;
        plain.SetKeepHiddenTexts(true);
        // A label column plus the coefficients of degrees 0 to 1,000,000.
        plain.SetColCount(1'000'002);
        for (int k = 0; k <= 1'000'000; ++k)
            plain.SetCells(k + 1, 0, "X^" + std::to_string(k) + " -> A(" + std::to_string(k) + ")=  ");
        // Flushing inside the measured block makes any work the grid has put off count towards the
        // base.
        plain.Flush();
    }
    base = ThreadCpuMs() - base;
    const double antes = ThreadCpuMs();
    ClickCell(w->y, 1, 1);
    const double input = ThreadCpuMs() - antes;
    // Measuring every heading as it is written costs some fifty times that.
    EXPECT_LT(input, 8 * base + checkedbuild::Ms(300))
        << "entering the grid took " << input << " ms of processor time, the plain grid " << base << " ms";
    EXPECT_TRUE(w->y->hasFocus());
    EXPECT_TRUE(w->BBDeriva->isEnabled());
    ASSERT_EQ(w->y->ColCount(), 1'000'002);
    EXPECT_EQ(w->y->Cells(0, 0), U("Termo do Polinômio:"));
    EXPECT_EQ(w->y->CellUtf8(0, 1), "Coeficientes:");
    // Headings come in three forms, for the constant term, for X and for higher powers; the column
    // is the degree plus one.
    EXPECT_EQ(w->y->CellUtf8(1, 0), "Indep.-> A(0)= ");
    EXPECT_EQ(w->y->CellUtf8(2, 0), "X -> A(1)=  ");
    EXPECT_EQ(w->y->CellUtf8(3, 0), "X^2 -> A(2)=  ");
    EXPECT_EQ(w->y->CellUtf8(500'001, 0), "X^500000 -> A(500000)=  ");
    EXPECT_EQ(w->y->CellUtf8(1'000'001, 0), "X^1000000 -> A(1000000)=  ");

    // A blank on either side of the heading, and the grid line inside the
    // column's width.
    const QFontMetrics fm(w->y->font());
    auto width = [&](int c) { return fm.horizontalAdvance(QLatin1Char(' ') + w->y->Cells(c, 0) + QLatin1Char(' ')) + 1; };
    EXPECT_EQ(w->y->ColWidths(1), width(1)) << "a heading in view widens its column";
    // Still having the default width shows that the heading was written without being measured.
    EXPECT_EQ(w->y->ColWidths(1'000'001), w->y->DefaultColWidth()) << "the last column is not in view yet";
    // The last coefficient's cell, reached from the keyboard.
    Key(Qt::Key_End);
    EXPECT_EQ(w->y->Col(), 1'000'001);
    EXPECT_EQ(w->y->ColWidths(1'000'001), width(1'000'001));
    // The first visible column plus the number of visible ones must reach the column count, or the
    // selected cell would lie outside the view.
    EXPECT_GE(w->y->LeftCol() + w->y->VisibleColCount(), 1'000'002) << "the last column is in view";
    // A coefficient typed there is read by the calculations.
    TypeIntoCell(w->y, 1'000'001, 1, QStringLiteral("2"));
    EXPECT_EQ(w->y->CellUtf8(1'000'001, 1), "2");
    EXPECT_TRUE(Errors().empty());
}

} // namespace
