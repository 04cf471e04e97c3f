// The one-equation root windows from the menu: the default runs, stepping,
// restarting, changed inputs, stopping a run and the fault cases.
#include "../OutsideClick.h"
#include "CellInk.h"
#include "RootWindowFixture.h"
#include "TextFits.h"
#include "platform/ui/Controls.h"
#include "numeric/NumberFormat.h"
#include <QMenuBar>
#include <QFileDialog>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include "platform/ui/Chart.h"
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace roottest;

namespace {

struct Example {
    const char* item;
    const char* windowClass;
    const char* name;
    double root;
    double tolerance;
    const char* iteration;   // the Iteracao label when the run has converged
    int rows;             // rows of the table then, header included (0: not checked)
};

const Example kExamples[] = {
    {kBissecao, "TfrmBissecao", "frmBissecao", 10 * std::log(3.0), 4e-4, nullptr, 0},
    {kCordas, "TfrmCordas", "frmCordas", 10 * std::log(3.0), 4e-4, nullptr, 0},
    {kPegaso, "TfrmPegaso", "frmPegaso", 10 * std::log(3.0), 4e-4, nullptr, 0},
    {kNewton, "TfrmNewton", "frmNewton", -0.645752, 1e-6, "Iteração : 6", 7},
    {kIterativo, "TfrmMIterativo", "frmMIterativo", 0.8502886, 1e-7, "Iteração : 8", 9},
    {kSecantes, "TfrmSecantes", "frmSecantes", -0.932115, 1e-6, nullptr, 0},
    {kMuller, "Tfrmmuller", "frmmuller", 1.40038, 1e-5, "Iteração : 7", 8},
};

TEST_F(RootWindowTest, EachMenuItemOpensItsWindowAndItsDefaultRunFindsTheRoot)
{
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.windowClass);
        ASSERT_NE(OpenWindow(e.item), nullptr);
        EXPECT_STREQ(window->metaObject()->className(), e.windowClass);
        EXPECT_EQ(window->objectName(), QString::fromLatin1(e.name));
        EXPECT_EQ(window->HelpContext(), 200);
        EXPECT_EQ(window->Passo->Caption(), QStringLiteral("&Calcula >>"));
        EXPECT_FALSE(window->BBOrigem->isEnabled());
        EXPECT_EQ(window->t->RowCount(), 2);
        EXPECT_EQ(Cell(0, 0), "Iteração:");
        EXPECT_EQ(Cell(0, 1), " 1 - ");
        EXPECT_EQ(window->precisao->Value(), 1e-4L);

        Calcula();
        EXPECT_TRUE(dialogs->Records.empty());
        EXPECT_TRUE(window->Run().Convergiu());
        EXPECT_NEAR(static_cast<double>(Result()), e.root, e.tolerance);
        EXPECT_EQ(window->resultado->Caption().toStdString(), "Resultado: X = " + FormataNumero(window->Run().XN()));
        EXPECT_FALSE(window->Passo->isEnabled());
        EXPECT_TRUE(window->BBOrigem->isEnabled());
        EXPECT_TRUE(window->Erro->Caption().startsWith(QStringLiteral("Erro : ")));
        if (e.iteration) { EXPECT_EQ(window->Iteracao->Caption(), U(e.iteration)); }
        if (e.rows) { EXPECT_EQ(window->t->RowCount(), e.rows); }
        WaitUntilIdle();

        // A converged run cannot go on: the button stays disabled, a click does nothing.
        const auto antes = TableRows();
        Calcula();
        EXPECT_EQ(TableRows(), antes);
    }
}

TEST_F(RootWindowTest, IterationCountsPerCriterion)
{
    struct Case {
        const char* item;
        int criterion;
        const char* iteration;
        int rows;
    } cases[] = {
        {kBissecao, 3, "Iteração : 21", 22},   // the bracket 60 / 2^(k-1) below 1e-4
        {kNewton, 0, "Iteração : 6", 7},
        {kMuller, 0, "Iteração : 7", 8},
        {kIterativo, 0, "Iteração : 8", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OpenWindow(c.item);
        window->RGParada->SetItemIndex(c.criterion);
        Calcula();
        EXPECT_TRUE(window->Run().Convergiu());
        EXPECT_EQ(window->Iteracao->Caption(), U(c.iteration));
        EXPECT_EQ(window->t->RowCount(), c.rows);
    }
    // Bisection under the width criterion shows 60 / 2^(k - 1) as the error of row k.
    OpenWindow(kBissecao);
    window->RGParada->SetItemIndex(3);
    Calcula();
    EXPECT_EQ(Cell(7, 1), "60");
    EXPECT_EQ(Cell(7, 21), FormataNumero(60.0L / (1 << 20)));
}

TEST_F(RootWindowTest, TableCellsOfTheConvergedRows)
{
    // Bisection: the last row holds the root in "XN =" and its error.
    OpenWindow(kBissecao);
    Calcula();
    const int lastOne = window->t->RowCount() - 1;
    EXPECT_EQ(Cell(5, lastOne), FormataNumero(window->Run().XN()));
    EXPECT_EQ(Cell(7, lastOne), FormataNumero(window->Run().ErroAtual()));
    EXPECT_EQ(Cell(1, 1), "-30");
    EXPECT_EQ(Cell(3, 1), "30");
    // Newton: f´ stays empty on the row of the final estimate.
    OpenWindow(kNewton);
    Calcula();
    EXPECT_EQ(Cell(1, 1), FormataNumero(-2.44L));
    EXPECT_EQ(Cell(3, 6), "");
    EXPECT_FALSE(Cell(3, 5).empty());
    EXPECT_EQ(window->Memo1->Text(),
              U("Fórmula Iterativa: Xn+1 = Xn - ( Xn^3-5*Xn^2+Xn+3 ) / ( 3*Xn^2-10*Xn+1 )"));
    // Müller: ten columns, the root in column 7 of the last row.
    OpenWindow(kMuller);
    Calcula();
    EXPECT_EQ(window->t->ColCount(), 10);
    EXPECT_EQ(Cell(7, 7), FormataNumero(window->Run().XN()));
    EXPECT_EQ(Cell(9, 0), "Erro =");
}

TEST_F(RootWindowTest, SteppedRunEndsWithTheTableOfAContinuousRun)
{
    struct Case {
        const char* item;
        const char* firstOne;   // Iteracao after the first click
    } cases[] = {
        {kBissecao, "Iteração : 0"}, {kPegaso, "Iteração : 0"}, {kSecantes, "Iteração : 0"},
        {kMuller, "Iteração : 0"},   {kNewton, "Iteração : 1"}, {kIterativo, "Iteração : 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OpenWindow(c.item);
        Calcula();
        ASSERT_TRUE(window->Run().Convergiu());
        const auto continua = TableRows();
        const QString result = window->resultado->Caption();
        const QString iteration = window->Iteracao->Caption();

        window->BBOrigem->Click();
        EXPECT_TRUE(window->Passo->isEnabled());
        EXPECT_FALSE(window->BBOrigem->isEnabled());
        EXPECT_EQ(window->t->RowCount(), 2);
        EXPECT_EQ(Cell(1, 1), "");
        EXPECT_EQ(window->resultado->Caption(), QStringLiteral("Resultado:"));
        EXPECT_EQ(window->Iteracao->Caption(), U("Iteração:"));

        window->cBPasso->SetChecked(true);
        Calcula();
        EXPECT_EQ(window->Iteracao->Caption(), U(c.firstOne));
        EXPECT_EQ(window->t->RowCount(), 2);
        EXPECT_FALSE(Cell(1, 1).empty());
        EXPECT_TRUE(window->Passo->isEnabled());
        int clicks = 1;
        while (window->Passo->isEnabled() && clicks < 200) {
            const int antes = window->Run().NumIteracao();
            Calcula();
            ++clicks;
            if (!window->Run().Convergiu()) { EXPECT_EQ(window->Run().NumIteracao(), antes + 1); }
        }
        EXPECT_TRUE(window->Run().Convergiu());
        EXPECT_EQ(TableRows(), continua);
        EXPECT_EQ(window->resultado->Caption(), result);
        EXPECT_EQ(window->Iteracao->Caption(), iteration);
        EXPECT_TRUE(dialogs->Records.empty());
    }
}

TEST_F(RootWindowTest, ChangedInputStartsTheRunOver)
{
    OpenWindow(kBissecao);
    window->cBPasso->SetChecked(true);
    for (int i = 0; i < 4; ++i) Calcula();
    EXPECT_EQ(window->Run().NumIteracao(), 4);
    EXPECT_EQ(window->t->RowCount(), 5);

    // The precision does not reset the run.
    window->precisao->SetValue(1e-3L);
    EXPECT_EQ(window->Run().NumIteracao(), 4);

    window->xa->SetValue(-20);
    EXPECT_EQ(window->Run().NumIteracao(), 0);
    Calcula();
    EXPECT_EQ(window->t->RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "-20");
    EXPECT_EQ(window->Iteracao->Caption(), U("Iteração : 0"));

    // So does a new formula.
    Calcula();
    window->funcao->SetText(QStringLiteral("X - 1"));
    EXPECT_EQ(window->Run().NumIteracao(), 0);
    window->cBPasso->SetChecked(false);
    Calcula();
    EXPECT_NEAR(static_cast<double>(Result()), 1.0, 1e-3);

    // Newton: typing a formula keeps the run; a new xo starts it over.
    OpenWindow(kNewton);
    window->cBPasso->SetChecked(true);
    Calcula();
    Calcula();
    EXPECT_EQ(window->Run().NumIteracao(), 2);
    window->funcao->SetText(QStringLiteral("X - 7"));
    EXPECT_EQ(window->Run().NumIteracao(), 2);
    window->xo->SetValue(1);
    EXPECT_EQ(window->Run().NumIteracao(), 0);
    Calcula();
    EXPECT_EQ(Cell(1, 1), "1");
    EXPECT_EQ(Cell(2, 1), "-6");

    // The fixed-point window: typing xo keeps the run.
    OpenWindow(kIterativo);
    window->cBPasso->SetChecked(true);
    Calcula();
    Calcula();
    window->xo->SetValue(2);
    EXPECT_EQ(window->Run().NumIteracao(), 2);
}

TEST_F(RootWindowTest, LeavingTheCriterionGroupOrClickingAFieldStartsOver)
{
    auto click = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    for (const char* item : {kBissecao, kNewton, kIterativo}) {
        SCOPED_TRACE(item);
        OpenWindow(item);
        window->cBPasso->SetChecked(true);
        Calcula();
        Calcula();
        ASSERT_EQ(window->Run().NumIteracao(), 2);
        window->RGParada->Button(0)->setFocus();
        window->RGParada->Button(1)->setFocus();   // moving inside the group keeps the run
        EXPECT_EQ(window->Run().NumIteracao(), 2);
        window->precisao->setFocus();
        EXPECT_EQ(window->Run().NumIteracao(), 0);
    }
    // Newton and the fixed-point window start over when a formula field is clicked.
    for (const char* item : {kNewton, kIterativo}) {
        SCOPED_TRACE(item);
        OpenWindow(item);
        window->cBPasso->SetChecked(true);
        Calcula();
        Calcula();
        ASSERT_EQ(window->Run().NumIteracao(), 2);
        click(window->funcao);
        EXPECT_EQ(window->Run().NumIteracao(), 0);
        Calcula();
        click(item == kNewton ? static_cast<QWidget*>(window->derivada) : static_cast<QWidget*>(window->xo));
        EXPECT_EQ(window->Run().NumIteracao(), 0);
    }
    EXPECT_EQ(window->Memo1->Text(), U("Fórmula Iterativa: Xn+1 = ( LN(3-COS(Xn)) )"));
}

// The handlers under their design names, called as their events call them.
TEST_F(RootWindowTest, DesignHandlersStartTheRunOverOnlyWhereTheirWindowSays)
{
    struct Case {
        const char* item;
        const char* handler;
        bool startsOver;
    } cases[] = {
        {kBissecao, "xaChange", true},   {kBissecao, "precisaoChange", false}, {kMuller, "xaChange", true},
        {kNewton, "xoChange", true},     {kNewton, "xoClick", true},           {kNewton, "precisaoChange", false},
        {kIterativo, "xoChange", false}, {kIterativo, "xoClick", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.handler);
        OpenWindow(c.item);
        window->cBPasso->SetChecked(true);
        Calcula();
        Calcula();
        ASSERT_EQ(window->Run().NumIteracao(), 2);
        const std::string h = c.handler;
        if (h == "xaChange") window->xaChange(window->xa);
        else if (h == "xoChange") window->xoChange(window->xo);
        else if (h == "xoClick") window->xoClick();
        else window->precisaoChange(window->precisao);
        EXPECT_EQ(window->Run().NumIteracao(), c.startsOver ? 0 : 2);
    }

    // The key filters: the chart page's count takes digits only, the other
    // numeric fields map "." to the decimal separator.
    OpenWindow(kBissecao);
    QChar k = QLatin1Char('7');
    window->nKeyPress(window->n, k);
    EXPECT_EQ(k, QLatin1Char('7'));
    for (char ch : {'a', '.', '\b'}) {
        k = QLatin1Char(ch);
        window->nKeyPress(window->n, k);
        EXPECT_TRUE(k.isNull()) << ch;
    }
    k = QLatin1Char('.');
    window->xaKeyPress(window->xa, k);
    EXPECT_EQ(k, QLatin1Char(','));
}

TEST_F(RootWindowTest, SameSignEndsIsRejectedAndTheWindowStaysUsable)
{
    for (const char* item : {kBissecao, kCordas, kPegaso}) {
        SCOPED_TRACE(item);
        OpenWindow(item);
        window->funcao->SetText(QStringLiteral("X ^ 2 + 1"));
        for (int turn = 0; turn < 2; ++turn) {
            Calcula();
            EXPECT_EQ(window->Erro->Caption(), U(" F(A) x F(B) > 0. Método não Converge."));
            EXPECT_EQ(window->t->RowCount(), 2);
            EXPECT_EQ(Cell(1, 1), "-30");
            EXPECT_EQ(Cell(4, 1), "901");
            EXPECT_EQ(window->Run().NumIteracao(), 0);
            EXPECT_TRUE(window->Passo->isEnabled());
            WaitUntilIdle();
        }
        EXPECT_TRUE(dialogs->Records.empty());
        window->funcao->SetText(QStringLiteral("X ^ 2 - 1"));
        window->xa->SetValue(0);
        Calcula();
        EXPECT_NEAR(static_cast<double>(Result()), 1.0, 1e-4);
    }
}

TEST_F(RootWindowTest, FaultsEndTheClickWithTheirMessageAndTheNextClickRepeatsThePass)
{
    struct Case {
        const char* item;
        const char* f;
        const char* df;
        Extended a, b, c;
        const char* message;
        int iterationNumber;   // after the fault
    } cases[] = {
        {kNewton, "X ^ 2 - 4", "2 * X", 0, 0, 0, "Divisão por Zero.", 1},
        {kMuller, "x ^ 2 - 4", nullptr, -3, -1, 0, "Divisão por Zero.", 1},
        {kMuller, "x ^ 2 + 4", nullptr, 2, 2, 2, "Operação Inválida. Tipo raiz quadrada de números negativos.", 1},
        {kSecantes, "x + 1", nullptr, 3, 3, 0, "Operação Inválida. Tipo raiz quadrada de números negativos.", 1},
        {kSecantes, "x * x + 1", nullptr, -3, 3, 0, "Divisão por Zero.", 1},
        {kBissecao, "LN( X )", nullptr, -30, 30, 0, "Operação Inválida. Tipo raiz quadrada de números negativos.", 0},
        {kIterativo, "X +", nullptr, 1, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.f);
        OpenWindow(c.item);
        window->funcao->SetText(QString::fromUtf8(c.f));
        if (c.df) window->derivada->SetText(QString::fromUtf8(c.df));
        window->xa->SetValue(c.a);
        if (window->xb) window->xb->SetValue(c.b);
        if (window->xc) window->xc->SetValue(c.c);
        for (int turn = 0; turn < 2; ++turn) {
            dialogs->Clear();
            Calcula();
            std::vector<QString> e = dialogs->Exceptions();
            ASSERT_EQ(e.size(), 1u);
            if (c.message) { EXPECT_EQ(e[0], U(c.message)); }
            EXPECT_EQ(window->Run().NumIteracao(), c.iterationNumber);
            EXPECT_TRUE(window->Passo->isEnabled());
            EXPECT_TRUE(window->BBOrigem->isEnabled());
            WaitUntilIdle();
        }
        if (c.iterationNumber == 1) { EXPECT_EQ(window->t->RowCount(), 2); }
    }
}

TEST_F(RootWindowTest, SairStopsAContinuousRunAndTheNextClickContinuesIt)
{
    OpenWindow(kBissecao);
    window->precisao->SetValue(0);   // never met: the run goes on until stopped
    int stopAt = 0;
    window->OnStep = [&](int k) {
        if (k == 30 && stopAt == 0) {
            stopAt = k;
            window->Sair->Click();
        }
    };
    Calcula();
    EXPECT_EQ(stopAt, 30);
    EXPECT_EQ(window->Run().NumIteracao(), 30);
    EXPECT_FALSE(window->Run().Convergiu());
    EXPECT_TRUE(window->Passo->isEnabled());
    WaitUntilIdle();
    ASSERT_FALSE(window.isNull());   // Sair during the run only stopped it

    window->OnStep = [&](int k) {
        if (k == 40) window->Novo->Click();
    };
    Calcula();
    EXPECT_EQ(window->Run().NumIteracao(), 40);
    EXPECT_EQ(window->t->RowCount(), 41);
    EXPECT_EQ(Cell(0, 40), " 40 -");
    EXPECT_EQ(ChildWindows().size(), 1);   // "&Novo" during the run opened nothing

    // "R&einicia" during a run ends it and leaves the window fresh.
    window->OnStep = [&](int k) {
        if (k == 45) window->BBOrigem->Click();
    };
    Calcula();
    EXPECT_EQ(window->Run().NumIteracao(), 0);
    EXPECT_EQ(window->t->RowCount(), 2);
    EXPECT_TRUE(window->Passo->isEnabled());
    WaitUntilIdle();
}

// A run that never converges grows its table to the grid's limit; "Sa&ir"
// clicked from outside the run at table sizes up to that limit stops it
// within 100 ms of work after the click, and the next click goes on where it
// stopped.
TEST_F(RootWindowTest, ExitClickedFromOutsideTheRunIsHonouredQuicklyAtAnySize)
{
    OpenWindow(kBissecao);
    window->precisao->SetValue(0);
    int previous = 0;
    for (long long threshold : {20'000LL, 300'000LL, 600'000LL, 900'000LL, 1'200'000LL}) {
        OutsideClick clique(window->Sair, threshold);
        window->OnStep = [&](int k) { clique.Progress(k); };
        Calcula();
        ASSERT_TRUE(clique.Stop()) << threshold;
        // The work done after the click, and (with a margin for a loaded
        // machine) the time.
        EXPECT_LT(clique.WorkMillisecondsSinceClick(), checkedbuild::Ms(100)) << threshold;
        EXPECT_LT(clique.MillisecondsSinceClick(), checkedbuild::Ms(1000)) << threshold;
        // A pump comes well within the stop bound; the processor time of one
        // step grows when other processes share the caches, hence the margin.
        EXPECT_LT(clique.LongestStepMs(), checkedbuild::Ms(100)) << threshold;
        ASSERT_FALSE(window.isNull());
        EXPECT_GE(window->Run().NumIteracao(), threshold);
        EXPECT_GT(window->Run().NumIteracao(), previous);
        previous = window->Run().NumIteracao();
        EXPECT_TRUE(dialogs->Records.empty());
    }
    window->OnStep = nullptr;
}

TEST_F(RootWindowTest, ClosingDuringARunClosesTheWindowAfterTheRunUnwinds)
{
    OpenWindow(kBissecao);
    window->precisao->SetValue(0);   // never met: runs until stopped
    bool closed = false;
    window->OnStep = [&](int k) {
        if (k == 20 && !closed) {
            closed = true;
            window->close();
            EXPECT_FALSE(window.isNull());
        }
    };
    Calcula();
    EXPECT_TRUE(closed);
    for (int i = 0; i < 5 && !window.isNull(); ++i) {
        QCoreApplication::processEvents();
        DeletePending();
    }
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(dialogs->Exceptions().empty());
}

} // namespace

TEST_F(RootWindowTest, EveryCellOfTheOneEstimateTablesShowsItsWholeText)
{
    // The short first-row numbers of wide columns were pushed past the
    // cell's edge; the windows are scaled up as in a large main window.
    mainWindow->resize(1600, 1000);
    QCoreApplication::processEvents();
    for (const char* item : {kNewton, kIterativo}) {
        SCOPED_TRACE(item);
        ASSERT_NE(OpenWindow(item), nullptr);
        Calcula();
        ASSERT_TRUE(window->Run().Convergiu());
        EXPECT_EQ(cellink::ClippedCells(window->t), std::vector<std::string>{});
    }
}

TEST_F(RootWindowTest, EveryCaptionFitsItsControlAtEveryWindowScale)
{
    for (QSize size : {QSize(1000, 700), QSize(1600, 1000), QSize(800, 560)}) {
        mainWindow->resize(size);
        QCoreApplication::processEvents();
        for (const char* item : {kBissecao, kNewton, kIterativo, kMuller}) {
            SCOPED_TRACE(testing::Message() << item << " in " << size.width() << "x" << size.height());
            ASSERT_NE(OpenWindow(item), nullptr);
            window->PageControl1->SetActivePageIndex(1);
            QCoreApplication::processEvents();
            window->PageControl1->SetActivePageIndex(0);
            QCoreApplication::processEvents();
            EXPECT_EQ(textfits::CutTexts(window), std::vector<std::string>{});
        }
    }
}

TEST_F(RootWindowTest, OneTextScaleForTheMenuDialogsHintsAndTheWindowsTexts)
{
    // Windows are scaled to a large screen while the menu, message boxes,
    // hints and the chart's texts stayed at their design size.
    mainWindow->resize(1600, 1000);
    QCoreApplication::processEvents();
    mainWindow->ScaleTextsWithArea(true);
    ASSERT_NE(OpenWindow(kNewton), nullptr);
    const int windowPx = window->font().pixelSize();
    ASSERT_GT(windowPx, 15);
    auto close = [windowPx](int px) { return std::abs(px - windowPx) * 5 <= windowPx; };
    const int menuPx = mainWindow->menuBar()->font().pixelSize();
    EXPECT_TRUE(close(menuPx)) << menuPx << " vs " << windowPx;
    EXPECT_TRUE(close(mainWindow->statusBar()->font().pixelSize()));
    // Message boxes take the class font (Dialogs.cpp puts it on every box);
    // Qt's own dialogs follow it too.
    EXPECT_TRUE(close(QApplication::font("QMessageBox").pixelSize()));
    QFileDialog file;
    EXPECT_TRUE(close(file.font().pixelSize())) << file.font().pixelSize();
    EXPECT_TRUE(close(QToolTip::font().pixelSize()));
    EXPECT_LE(mainWindow->menuBar()->sizeHint().width(), mainWindow->width()) << "the menu bar keeps one line";
    // The chart's axis labels and the curve boxes' captions are the window's.
    EXPECT_EQ(window->Chart1->AxisLabelsFont().pixelSize(), window->Chart1->font().pixelSize());
    EXPECT_TRUE(close(window->Chart1->AxisLabelsFont().pixelSize()));
    EXPECT_EQ(window->CY->font().pixelSize(), window->CY->parentWidget()->font().pixelSize());
    EXPECT_TRUE(close(window->CY->font().pixelSize()));
    mainWindow->ScaleTextsWithArea(false);
    mainWindow->ScaleTexts(1.0);
}

TEST_F(RootWindowTest, TheCalculatorArrowStaysAtTheEndOfEveryNumericFieldWhenTheMainWindowResizes)
{
    // Window scaling moved the fields' inner arrow buttons a second time:
    // out of the field when the window opened large, into the text when the
    // main window was made smaller.
    mainWindow->resize(1600, 1000);
    QCoreApplication::processEvents();
    ASSERT_NE(OpenWindow(kBissecao), nullptr);
    for (QSize size : {QSize(1600, 1000), QSize(1100, 700), QSize(1500, 950)}) {
        mainWindow->resize(size);
        QCoreApplication::processEvents();
        for (int page : {0, 1}) {
            window->PageControl1->SetActivePageIndex(page);
            QCoreApplication::processEvents();
            for (TRxCalcEdit* f : window->findChildren<TRxCalcEdit*>()) {
                if (!f->isVisible()) continue;
                SCOPED_TRACE(testing::Message() << size.width() << " " << f->objectName().toStdString());
                const QList<QToolButton*> arrows = f->findChildren<QToolButton*>();
                ASSERT_EQ(arrows.size(), 1);
                const QRect r = arrows.first()->geometry();
                EXPECT_TRUE(arrows.first()->isVisible());
                EXPECT_TRUE(f->rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                                   << " in " << f->width() << "x" << f->height();
                EXPECT_GE(r.right(), f->width() - r.width() - 8) << "at the field's end";
            }
        }
    }
}

namespace {

// Clicks a control where a user would: at its middle.
void ClickOn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

}  // namespace

// Tab from the precision goes on to the step box, only a new precision typed
// mid-run and left with Tab keeps the run, as a change of it does.
TEST_F(RootWindowTest, TabFromThePrecisionGoesToTheStepBoxAndKeepsTheRun)
{
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.windowClass);
        ASSERT_NE(OpenWindow(e.item), nullptr);
        mainWindow->activateWindow();
        ClickOn(window->cBPasso);
        ASSERT_TRUE(window->cBPasso->Checked());
        ClickOn(window->Passo);
        ClickOn(window->Passo);
        const std::string second = window->Iteracao->Caption().toStdString();
        ASSERT_EQ(window->Run().NumIteracao(), 2);
        ClickOn(window->precisao);
        QTest::keyClick(window->precisao, Qt::Key_End);
        QTest::keyClick(window->precisao, Qt::Key_Backspace);
        QTest::keyClick(window->precisao, Qt::Key_3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->cBPasso);
        ClickOn(window->Passo);
        EXPECT_EQ(window->Run().NumIteracao(), 3);
        EXPECT_NE(window->Iteracao->Caption().toStdString(), second);
        EXPECT_NE(window->Iteracao->Caption(), U("Iteração : 0"));
        EXPECT_EQ(window->precisao->Value(), 3e-4L);
    }
    // The systems window has its step box after its precision too.
    mainWindow->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("NtododeNewtonRaphsonSistemasNoLineares1")));
    QWidget* nr = mainWindow->ClientArea()->activeSubWindow()->widget();
    auto* precisao = nr->findChild<TRxCalcEdit*>(QStringLiteral("precisao"));
    ASSERT_TRUE(precisao);
    ClickOn(precisao);
    QTest::keyClick(precisao, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), nr->findChild<QWidget*>(QStringLiteral("cBPasso")));
}
