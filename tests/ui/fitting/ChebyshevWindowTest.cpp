// The Chebyshev approximation window (9.6) opened from the menu: defaults,
// fits of one sentence, field and sentence messages, a stopped run and the
// chart of the polynomial against the function.
#include "../OutsideClick.h"
#include "ShellFixture.h"
#include "numeric/TableSink.h"
#include "methods/fitting/UChebyshev.h"
#include "numeric/ExtendedMath.h"
#include "numeric/Settings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QTest>
#include <QPointer>
#include <cmath>
#include <string>

namespace {

class ChebyshevTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (!mainWindow->FireItem(QStringLiteral("AproximaesdeFunesporPolinmiosdeChebyshev1"))) FAIL() << "menu";
        QCoreApplication::processEvents();
        form = qobject_cast<TfrmChebyshev*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        form = nullptr;
        ShellTest::TearDown();
    }
    static std::string CellString(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
    double D(int r) const
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(CellString(form->d, 1, r), v)) << CellString(form->d, 1, r);
        return static_cast<double>(v);
    }
    // One sentence over [a, b] (fields first, only the grid is rebuilt for them).
    void OneSentence(Extended a, Extended b, const char* formula, int degree)
    {
        form->m->SetValue(1);
        form->xxaChange(form->m);
        form->xxa->SetValue(a);
        form->xxb->SetValue(b);
        form->ng->SetValue(degree);
        form->y->SetCells(3, 1, formula);
    }
    TDialogRecorderScope dialogs;
    QPointer<TfrmChebyshev> form;
};

TEST_F(ChebyshevTest, DefaultsAndTheirFit)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmChebyshev"));
    EXPECT_EQ(form->HelpContext(), 0);
    EXPECT_EQ(form->y->RowCount(), 3);
    EXPECT_EQ(CellString(form->y, 3, 0), "Expressão da Sentença [f(x)]");
    EXPECT_EQ(CellString(form->y, 1, 1), "-1,57");
    EXPECT_EQ(CellString(form->y, 2, 1), "0");
    EXPECT_EQ(CellString(form->y, 3, 1), "COS( X )");
    EXPECT_EQ(CellString(form->y, 1, 2), "0");
    EXPECT_EQ(CellString(form->y, 2, 2), "2");
    EXPECT_EQ(CellString(form->y, 3, 2), "EXP( X )");
    EXPECT_EQ(form->d->RowCount(), 12);
    EXPECT_EQ(CellString(form->d, 0, 1), "Termo Independente de X )");
    EXPECT_EQ(CellString(form->d, 0, 2), "Termo de X )");
    EXPECT_EQ(CellString(form->d, 0, 3), "Termo de X^2 )");
    EXPECT_EQ(CellString(form->d, 0, 11), "Termo de X^10 )");
    EXPECT_FALSE(form->Grafico->isEnabled());
    form->yExit();
    EXPECT_TRUE(dialogs->Records.empty());

    form->Calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->Memo1->isEnabled());
    const QString line = form->Memo1->Text();
    EXPECT_TRUE(line.startsWith(U("O polinômio de Chebyshev é : "))) << line.toStdString();
    EXPECT_LE(line.count(QStringLiteral("X")), 10);
    // The fit is close to cos at -1 and to exp at 1.
    Extended p1 = 0, pm1 = 0;
    for (int r = 11; r >= 1; --r) {
        p1 = p1 * 1 + static_cast<Extended>(D(r));
        pm1 = pm1 * -1 + static_cast<Extended>(D(r));
    }
    EXPECT_NEAR(static_cast<double>(p1), std::exp(1.0), 0.05);
    EXPECT_NEAR(static_cast<double>(pm1), std::cos(-1.0), 0.05);
    EXPECT_TRUE(form->xxa->isEnabled());
    EXPECT_TRUE(form->y->HasOption(goEditing));
}

TEST_F(ChebyshevTest, OneSentenceAndTheDegrees)
{
    OneSentence(-1, 1, "X", 1);
    form->Calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    EXPECT_NEAR(D(1), 0, 1e-15);
    EXPECT_NEAR(D(2), 1, 1e-15);
    EXPECT_EQ(form->FormulaAjuste().find("X"), form->FormulaAjuste().size() - 1);
    // Degree 0: the function at the midpoint.
    OneSentence(0, 2, "X*X + 1", 0);
    form->Calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->d->RowCount(), 2);
    EXPECT_NEAR(D(1), 2, 1e-15);
    EXPECT_EQ(form->Memo1->Text(), U("O polinômio de Chebyshev é : 2"));
}

TEST_F(ChebyshevTest, ShortDisplayNumbersAndRowsPastTheGrid)
{
    // The memo follows the number format; the chart's formula keeps every digit.
    ProgramFormatSettings().Np = 3;
    OneSentence(0, 3, "X/3", 1);
    form->Calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->Memo1->Text(), U("O polinômio de Chebyshev é : 0,333*X"));
    EXPECT_GT(form->FormulaAjuste().size(), 15u);
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    const TChartSeries* approximate = form->Chart1->Series(0);
    ASSERT_GT(approximate->Count(), 0);
    const int last = approximate->Count() - 1;
    EXPECT_NEAR(approximate->YValue(last), approximate->XValue(last) / 3, 1e-15);
    RestoreDefaultFormat();
    // A sentence count past the grid's rows (the field not left): those rows
    // read as 0 and "0" and the grid keeps its rows.
    form->m->SetValue(3);
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->y->RowCount(), 2);
    EXPECT_TRUE(form->Grafico->isEnabled());
    // No sentence at all when drawing: nothing drawn, the focus on the page
    // in view.
    form->m->SetValue(0);
    form->Grafico->Click();
    EXPECT_EQ(form->Chart1->Series(0)->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->AInf));
}

// A sentence count far past what a grid shows (typed, the field not left)
// used to size the list of sentences by it and end in the library's text;
// the calculation and the chart refuse it with the table's message.
TEST_F(ChebyshevTest, AHugeSentenceCountIsRefusedWithTheTablesMessage)
{
    form->Calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    ASSERT_TRUE(form->Grafico->isEnabled());
    for (const char* text : {"1e15", "5000000"}) {
        SCOPED_TRACE(text);
        dialogs->Clear();
        form->m->SetText(QString::fromLatin1(text));
        // The chart first: a refused calculation leaves it disabled.
        for (TBitBtn* b : {form->Grafico, form->Calcula}) {
            ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            b->Click();
            EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U(kTableCapMessage)}) << b->objectName().toStdString();
            dialogs->Clear();
        }
        EXPECT_TRUE(form->Calcula->isEnabled());
        EXPECT_TRUE(form->m->isEnabled());
        form->m->SetText(QStringLiteral("2"));
        form->Calcula->Click();
        ASSERT_TRUE(dialogs->Records.empty());
    }
    form->m->SetText(QStringLiteral("2"));
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_TRUE(form->Grafico->isEnabled());
}

TEST_F(ChebyshevTest, FieldAndSentenceMessages)
{
    form->m->SetValue(0);
    form->xxaChange(form->m);
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Número de Sentenças deve ser maior ou igual a 1.")});
    dialogs->Clear();
    form->m->SetValue(2);
    form->ng->SetValue(-1);
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Grau do Polinômino deve ser maior ou igual a 0.")});
    dialogs->Clear();
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Grau do Polinômio deve ser maior ou igual a 0.")});
    dialogs->Clear();
    form->ng->SetValue(3);
    form->xxb->SetValue(-2);
    EXPECT_EQ(dialogs->Messages(),
              std::vector<QString>{U("Valor de Limite Inferior(A) deve ser menor do que Limite Superior(B).")});
    dialogs->Clear();
    // A = B at the click: the division by zero, the inputs back, no chart.
    form->xxb->SetValue(-1.57L);
    dialogs->Clear();
    form->Calcula->Click();
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("Divisão por Zero.")});
    EXPECT_TRUE(form->xxa->isEnabled());
    EXPECT_TRUE(form->Calcula->isEnabled());
    EXPECT_FALSE(form->Grafico->isEnabled());
    dialogs->Clear();
    // A change of B writes it over the last upper limit.
    form->xxb->SetValue(2);
    EXPECT_EQ(CellString(form->y, 2, 2), "2");
    // A degree whose grid passes the cap is refused before the grid changes.
    form->ng->SetValue(20000000);
    EXPECT_EQ(dialogs->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(form->d->RowCount(), 5);
    dialogs->Clear();
    form->ng->SetValue(3);
    ASSERT_TRUE(dialogs->Records.empty());
    form->y->SetCells(1, 2, "");
    form->yExit();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Número inválido do limite inferior na sentença: 2.")});
    // The calculation repairs the cell silently.
    dialogs->Clear();
    form->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(CellString(form->y, 1, 2), "0");
}

// "Sa&ir" in every stretch of a long run: reading 2.499.999 sentences (the
// most the grid holds), heading a coefficient grid of 5.000.000 rows (the
// most it holds), and the fit, whose nodes may each look through all the
// sentences. The run ends soon after the click, leaves every coefficient
// row it shows headed and empty, and a second "Sa&ir" closes the window.
// Neither the work before the run's first pump nor the work left once the
// pump has taken the click grows with the grids: a click in the first
// moments of a run is answered as soon as a later one, and on a busy
// machine too.
struct StopAt {
    const char* name;
    int sentences;  // 0: the two sentences of a new window
    int degree;
    int bomb;      // the pump after which Sair is clicked
};

class ChebyshevStop : public ChebyshevTest, public ::testing::WithParamInterface<StopAt> {};

TEST_P(ChebyshevStop, SairDuringTheRunStopsThenCloses)
{
    const StopAt& p = GetParam();
    if (p.sentences > 0) {
        form->m->SetValue(p.sentences);
        form->xxaChange(form->m);
        // Every sentence but the first and the last is [0, 0], only a node
        // above 0 is looked for through all of them.
        form->y->SetCells(2, 2, "0");
    }
    form->ng->SetValue(p.degree);
    // The event loop runs between the user's typing and the click: the
    // grids take their new rows there, before the run.
    QCoreApplication::processEvents();
    OutsideClick stopClick(form->Sair, p.bomb);
    long long bombs = 0;
    form->OnPump = [&] { stopClick.Progress(++bombs); };
    form->Calcula->Click();
    ASSERT_TRUE(stopClick.Stop());
    ASSERT_FALSE(form.isNull());
    // The work between two pumps, and (with a margin for a loaded machine)
    // the time after the click.
    EXPECT_LT(stopClick.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    EXPECT_LT(stopClick.LongestStepMs(), checkedbuild::Ms(100));
    // The run's work after the click, before its first pump and after the
    // pump that took the click is small whatever the grids hold; a run that
    // did its large work there spent 100 ms and more. The bound leaves room
    // for a loaded machine, where the same work takes several times its
    // quiet time. The checked build's allocator marks every block the run
    // takes or gives back, at a cost in proportion to its size (hundreds of
    // megabytes at these degrees), which no scaling of the bounds holds.
    if (!QZ_CHECKED_BUILD) {
        EXPECT_LT(stopClick.WorkMillisecondsSinceClick(), 100);
        EXPECT_LT(stopClick.WorkMillisecondsBeforeFirstProgress(), 30);
        EXPECT_LT(stopClick.WorkMillisecondsSinceLastProgress(), 30);
    }
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->Calcula->isEnabled());
    const int rows = form->d->RowCount();
    ASSERT_GE(rows, 2);
    EXPECT_LE(rows, p.degree + 2);
    EXPECT_EQ(CellString(form->d, 0, 1), "Termo Independente de X )");
    EXPECT_EQ(CellString(form->d, 0, rows - 1), "Termo de X^" + std::to_string(rows - 2) + " )");
    for (int r : {1, rows / 2, rows - 1}) EXPECT_EQ(CellString(form->d, 1, r), "") << r;
    form->OnPump = nullptr;
    form->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

INSTANTIATE_TEST_SUITE_P(Trechos, ChebyshevStop,
                         ::testing::Values(StopAt{"LendoSentencas", 2'499'999, 10, 2},
                                           StopAt{"BuscandoSentencas", 2'499'999, 2000, 2600},
                                           StopAt{"TitulandoCoeficientes", 0, 4'999'998, 2},
                                           StopAt{"NoAjuste", 0, 4'999'998, 5000}),
                         [](const ::testing::TestParamInfo<StopAt>& i) { return std::string(i.param.name); });

// A stop while the grid is being headed again after a finished fit: the
// coefficients of that fit go from every row, reached or not.
TEST_F(ChebyshevTest, AStopWhileHeadingEmptiesTheLastFitsValues)
{
    form->ng->SetValue(2047);
    form->Calcula->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    ASSERT_EQ(form->d->RowCount(), 2049);
    ASSERT_NE(CellString(form->d, 1, 2048), "");
    QCoreApplication::processEvents();
    OutsideClick stopClick(form->Sair, 1);
    long long bombs = 0;
    form->OnPump = [&] { stopClick.Progress(++bombs); };
    form->Calcula->Click();
    ASSERT_TRUE(stopClick.Stop());
    form->OnPump = nullptr;
    EXPECT_FALSE(form->Grafico->isEnabled());
    EXPECT_EQ(form->d->RowCount(), 2049);
    for (int r : {1, 1024, 1025, 2048}) {
        EXPECT_EQ(CellString(form->d, 1, r), "") << r;
        EXPECT_EQ(CellString(form->d, 0, r), r == 1 ? std::string("Termo Independente de X )")
                                             : "Termo de X^" + std::to_string(r - 1) + " )")
            << r;
    }
}

TEST_F(ChebyshevTest, ChartOfThePolynomialAndTheSentences)
{
    form->Calcula->Click();
    ASSERT_TRUE(form->Grafico->isEnabled());
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->ChartTab);
    EXPECT_EQ(form->AInf->Value(), -1.57L);
    EXPECT_EQ(form->ASup->Value(), 2);
    EXPECT_NEAR(static_cast<double>(form->hgraf->Value()), 0.00357, 1e-15);
    ASSERT_EQ(form->Chart1->SeriesCount(), 2);
    const TChartSeries* approximate = form->Chart1->Series(0);
    const TChartSeries* sentenceSeries = form->Chart1->Series(1);
    EXPECT_EQ(approximate->Title(), U("Função Aproximada"));
    EXPECT_EQ(sentenceSeries->Title(), U("Função Multi-Sentença"));
    EXPECT_EQ(approximate->Count(), 1001);
    // Where the sentences meet: (0, COS(0)) and (0, EXP(0)).
    int atZero = 0;
    for (int i = 0; i < sentenceSeries->Count(); ++i)
        if (sentenceSeries->XValue(i) == 0) {
            EXPECT_DOUBLE_EQ(sentenceSeries->YValue(i), 1);
            ++atZero;
        }
    EXPECT_GE(atZero, 2);
    for (int i = 0; i < approximate->Count(); i += 100) {
        const double x = approximate->XValue(i);
        EXPECT_NEAR(approximate->YValue(i), x <= 0 ? std::cos(x) : std::exp(x), 0.1) << x;
    }
    // No step and a single sample: nothing drawn.
    form->ngraf->SetValue(1);
    form->hgraf->SetValue(0);
    form->BBTraca->Click();
    EXPECT_EQ(form->Chart1->Series(0)->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->AInf));
}

// A plot with no sentence to draw from keeps the focus on the page it
// shows.
TEST_F(ChebyshevTest, APlotWithNoSentenceKeepsTheFocusInView)
{
    mainWindow->activateWindow();
    auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    click(form->Calcula);
    ASSERT_TRUE(form->Grafico->isEnabled());
    click(form->m);
    QTest::keyClick(form->m, Qt::Key_Home);
    QTest::keyClick(form->m, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(form->m, Qt::Key_0);
    click(form->Grafico);  // leaving m refuses the count; the plot has no sentence
    EXPECT_EQ(form->PageControl1->currentWidget(), form->ChartTab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_EQ(focused, static_cast<QWidget*>(form->AInf));
}

}  // namespace
