// The main window: status texts, timers, start-up file, splash and about
// box, keyboard commands, restart, printing, help and the caret command.
#include "ShellFixture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/MainMenuItems.h"
#include "shell/Uversao.h"
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using MainWindowTest = ShellTest;

// Hidden boxes are left out, so one that was closed but still waits for its deferred deletion no
// longer counts. The tests rely on this when they expect an exact number of boxes.
QList<TfrmVersao*> AboutBoxes()
{
    QList<TfrmVersao*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TfrmVersao*>(w); v && v->isVisible()) r.append(v);
    return r;
}

// AboutBoxes() hands back a finished list, so closing a box cannot disturb the loop. The posted
// DeferredDelete events are then delivered at once, for whatever object they belong to; otherwise
// they would wait for an event loop and closed boxes could linger into the next step.
void CloseAboutBoxes()
{
    for (TfrmVersao* v : AboutBoxes()) v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Only one of the two numbers reaches each text: the precision for kinds 0 and 1 and for the
// scientific text, the digit count for kinds 2 to 4.
TEST(StatusTextTest, DescribesEachFormat)
{
    struct Case { bool standard; int format; int np; int nd; const char* expected; };
    // Rows set the unused number to something different where it helps: {true, 2, 19, 4} must
    // print 4 and never 19, while {false, 3, 7, 2} must print 7 and not 2.
    const Case cases[] = {
        {true, 0, 19, 0, "Formato Numérico Geral com precisão de 19 casas decimais."},
        {true, 1, 5, 2, "Notação de Engenharia (Padrão em Inglês) com precisão de 5 casas decimais."},
        {true, 2, 19, 4, "Notação Fixada (Fixo Número de Casas Decimais) com 4 dígitos depois do ponto decimal."},
        {true, 3, 19, 2, "Notação Fixada com Separador de Milhares e 2 dígitos depois do ponto decimal."},
        {true, 4, 19, 3, "Formato Corrente do Sistema Operacional com 3 dígitos depois do ponto decimal."},
        // Off: the scientific text, whatever the kind.
        {false, 1, 7, 2, "Notação Científica (Padrão em Português) com precisão de 7 casas decimais."},
        {false, 3, 7, 2, "Notação Científica (Padrão em Português) com precisão de 7 casas decimais."},
        // Numbers are printed unchanged, negative ones too.
        {true, 0, -5, 0, "Formato Numérico Geral com precisão de -5 casas decimais."},
        {true, 2, 19, -3, "Notação Fixada (Fixo Número de Casas Decimais) com -3 dígitos depois do ponto decimal."},
        {false, 0, -19, 0, "Notação Científica (Padrão em Português) com precisão de -19 casas decimais."},
        // A kind outside 0..4 has no text.
        {true, 5, 19, 0, ""},
        {true, 200, 19, 0, ""},
    };
    for (const Case& c : cases) {
        NumberFormatSettings f;
        f.NPadrao = c.standard;
        // The kind is stored in eight bits, so rows must stay within 0 to 255. A row with 256
        // would wrap to 0 and test the general format instead of an unknown kind.
        f.NFormato = static_cast<uint8_t>(c.format);
        f.Np = c.np;
        f.Nd = c.nd;
        // The expected texts hold accented letters, hence the UTF-8 decoding. Kind and precision
        // are added to the failure message to identify the row.
        EXPECT_EQ(FormatStatusText(f), QString::fromUtf8(c.expected)) << c.format << " " << c.np;
    }
}

// Milliseconds are cut off, not rounded; whole days are dropped and a negative span reads as zero.
TEST(StatusTextTest, ElapsedTimeShowsHoursOfTheDay)
{
    struct Case { qint64 ms; const char* expected; };
    // For 25 h 2 min 3 s the span is 90123 seconds; less one day of 86400 that leaves 3723, shown
    // as 01:02:03. Exactly 24 hours therefore reads the same as zero.
    const Case cases[] = {
        {0, "00:00:00"},
        {999, "00:00:00"},
        {1000, "00:00:01"},
        {59'999, "00:00:59"},
        {61'000, "00:01:01"},
        {3'600'000, "01:00:00"},
        {(23 * 3600 + 59 * 60 + 59) * 1000LL, "23:59:59"},
        {24 * 3600 * 1000LL, "00:00:00"},
        {(25 * 3600 + 2 * 60 + 3) * 1000LL, "01:02:03"},
        {-5000, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ElapsedTimeText(c.ms), QLatin1String(c.expected)) << c.ms;
}

TEST_F(MainWindowTest, StatusBarPanelsAfterCreationAndEachSecond)
{
    EXPECT_EQ(mainWindow->PanelText(0), QStringLiteral("QZT"));
    EXPECT_EQ(mainWindow->PanelText(1),
              QStringLiteral("Formato Numérico Geral com precisão de 19 casas decimais."));
    EXPECT_EQ(mainWindow->PanelWidth(0), 50);
    EXPECT_EQ(mainWindow->PanelWidth(1), 500);
    EXPECT_EQ(mainWindow->PanelWidth(2), 100);
    EXPECT_TRUE(mainWindow->Timer1()->isActive());
    EXPECT_EQ(mainWindow->Timer1()->interval(), 1000);

    // Replacing the elapsed-time source makes the result independent of the real clock. The span
    // is 12307400 ms: 12307 whole seconds give 03:25:07 and the odd 400 ms must not show.
    mainWindow->ElapsedMs = [] { return qint64(3 * 3600 + 25 * 60 + 7) * 1000 + 400; };
    // The handler is called directly, so the test need not wait a second for the timer. One tick
    // renews the time panel and also fits the format panel to the window.
    mainWindow->Timer1Timer();
    EXPECT_EQ(mainWindow->PanelText(2), QStringLiteral("03:25:07"));
    // The format panel gets what the other two panels and a margin of 20 leave over: 830 for a
    // window 1000 wide. Before the first tick it still had its initial 500.
    EXPECT_EQ(mainWindow->PanelWidth(1), 1000 - 50 - 100 - 20);

    mainWindow->resize(640, 400);
    mainWindow->Timer1Timer();
    // The real width is read back instead of assuming 640, so the check also holds if a minimum
    // size keeps the window wider.
    EXPECT_EQ(mainWindow->PanelWidth(1), mainWindow->width() - 170);
    // Narrower than the panels: the rule gives zero or less, shown as no width.
    EXPECT_EQ(FormatPanelWidth(170), 0);
    // The function itself does not clamp: 100 - 170 stays -70. Whoever applies the result to the
    // panel has to deal with values below zero.
    EXPECT_EQ(FormatPanelWidth(100), -70);
}

// Setters change the stored settings without touching the status bar, so several can be called in
// a row. The panel keeps its old text until Escreve() is called.
TEST_F(MainWindowTest, EscreveShowsTheSettingsAndSettersOnlyStore)
{
    mainWindow->NFormato(2);
    mainWindow->Nd(4);
    EXPECT_EQ(mainWindow->PanelText(1),
              QStringLiteral("Formato Numérico Geral com precisão de 19 casas decimais."));
    mainWindow->Escreve();
    EXPECT_EQ(mainWindow->PanelText(1),
              QStringLiteral("Notação Fixada (Fixo Número de Casas Decimais) com 4 dígitos depois do ponto decimal."));
    // Kind 2 is still stored from above, yet the text turns scientific, because the switched-off
    // standard flag takes precedence over the kind.
    mainWindow->NPadrao(false);
    mainWindow->Np(12);
    mainWindow->Escreve();
    EXPECT_EQ(mainWindow->PanelText(1),
              QStringLiteral("Notação Científica (Padrão em Português) com precisão de 12 casas decimais."));
    // The window keeps no private copy of the precision: what its setter stores is visible in the
    // program-wide settings.
    EXPECT_EQ(ProgramFormatSettings().Np, 12);
    mainWindow->NomeArquivo(QStringLiteral("/tmp/a.qzt"));
    EXPECT_EQ(mainWindow->NomeArquivo(), QStringLiteral("/tmp/a.qzt"));
}

TEST_F(MainWindowTest, CreationSetsTheFormatDefaults)
{
    // The old window goes first, so that the settings spoiled below are met only by the
    // constructor of the new one.
    mainWindow.reset();
    // None of these values equals a default, so each check below fails if creation leaves its
    // field alone. The settings outlive a window, which is why creation has to reset them.
    ProgramFormatSettings() = NumberFormatSettings{false, 3, 7, 2};
    CreateMainWindow({});
    EXPECT_TRUE(mainWindow->NPadrao());
    EXPECT_EQ(mainWindow->Np(), 19);
    EXPECT_EQ(mainWindow->Nd(), 0);
    EXPECT_EQ(mainWindow->NFormato(), 0);
    EXPECT_TRUE(mainWindow->NomeArquivo().isEmpty());
    EXPECT_EQ(mainWindow->windowTitle(), QStringLiteral("Quartzo"));
    EXPECT_EQ(mainWindow->objectName(), QStringLiteral("FrmPrincipal"));
    // The global pointer has to follow the newest window, since the earlier one has been destroyed
    // by now.
    EXPECT_EQ(FrmPrincipal, mainWindow.get());
    // The start time is compared with a tolerance of five seconds, so a slow machine does not fail
    // the test.
    EXPECT_LE(qAbs(mainWindow->HoraInicio.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(MainWindowTest, HintOfTheEmptyClientAreaHasNineLines)
{
    // Splitting keeps empty parts, so blank rows are compared as well. A missing or extra line
    // break in the hint shows up as a shifted list.
    const QStringList rows = mainWindow->ClientArea()->viewport()->toolTip().split(QLatin1Char('\n'));
    const QStringList expectedTexts = {
        "Quartzo", "", "", "",
        "<F7> - Aumenta o tamanho da fonte dos caracteres.",
        "<F8> - Diminui o tamanho da fonte dos caracteres.",
        "<SHIFT - F7> - Aumenta Largura da Coluna do Grid.",
        "<SHIFT - F8> - Diminui Largura da Coluna do Grid.",
        "", "",
        "<F9> - Adiciona uma Unidade ao Valor. (+1).",
        "<F10> - Subtrai uma Unidade ao Valor. (-1).",
    };
    EXPECT_EQ(rows, expectedTexts);
}

// Each row creates a fresh window with its own arguments and compares the files handed to the
// opening hook with the expected ones.
TEST_F(MainWindowTest, StartUpTimerOpensTheFileNamedOnTheCommandLineOnlyWhenItExists)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("trabalho.qzt"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QString absent = dir.filePath(QStringLiteral("ausente.qzt"));

    struct Case { QStringList args; QStringList openOnes; };
    // Only the first argument is considered, and it must name an existing regular file. The file's
    // content plays no part here, because the hook stands in for the real opening.
    const Case cases[] = {
        {{}, {}},
        {{absent}, {}},
        {{dir.path()}, {}},  // a folder is not a workspace file
        {{existing}, {existing}},
        {{existing, absent}, {existing}},  // further arguments are ignored
    };
    for (const Case& c : cases) {
        CreateMainWindow(c.args);
        EXPECT_TRUE(mainWindow->Timer2()->isActive());
        EXPECT_TRUE(mainWindow->Timer2()->isSingleShot());
        // The delay holds even without a splash and without a file to open.
        EXPECT_EQ(mainWindow->Timer2()->interval(), 5500);
        QStringList openOnes;
        // The hook is set after creation, which works because opening happens only in the timer
        // handler. It captures a list local to this pass; the next pass creates a new window
        // before the hook could be called again.
        mainWindow->Hooks().Abre = [&](const QString& p) {
            openOnes.append(p);
            // The wait cursor must already be showing while the file is being opened. This check
            // runs only for rows that open something.
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        };
        // Calling the handler directly spares a wait of 5.5 seconds per row.
        mainWindow->Timer2Timer();
        // The timer has not fired by itself here, so it is inactive only if the handler stops it.
        // Otherwise it would go off later and open the file a second time.
        EXPECT_FALSE(mainWindow->Timer2()->isActive());
        EXPECT_EQ(openOnes, c.openOnes) << c.args.join(',').toStdString();
        // value(0) gives an empty string for an empty list, so rows that open nothing also require
        // the stored file name to stay empty.
        EXPECT_EQ(mainWindow->NomeArquivo(), c.openOnes.value(0));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(ChildWindows().isEmpty());
    }
}

TEST_F(MainWindowTest, AnErrorInAMenuCommandGoesToTheExceptionDialog)
{
    // The recorder collects the messages that would otherwise appear in a dialog and hold up the
    // test. It lives for the whole test, so its count runs on across both parts.
    TDialogRecorderScope dialogs;
    mainWindow->Hooks().OpenFile = [] { throw std::runtime_error("Arquivo ruim."); };
    // Availability is worked out from the hooks that are set, so it must be refreshed after the
    // hook is assigned or the item may not fire.
    mainWindow->UpdateAvailability();
    // FireItem still reports true: the item was found and fired, and the exception is turned into
    // a dialog instead of reaching the caller.
    EXPECT_TRUE(mainWindow->FireItem(QStringLiteral("AbreArquivo1")));
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions().front(), QStringLiteral("Arquivo ruim."));

    // The start-up timer's opening too, with the default cursor back.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.qzt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CreateMainWindow({file});
    mainWindow->Hooks().Abre = [](const QString&) { throw std::runtime_error("Falhou."); };
    // Here the timer has to fire through the event loop, because that path ends in the dialog.
    // Calling Timer2Timer() directly would throw into the test instead, as the next test shows.
    mainWindow->Timer2()->setInterval(0);
    mainWindow->Timer2()->start();
    QTest::qWait(20);
    // One message from the menu command plus one from the timer.
    ASSERT_EQ(dialogs->Exceptions().size(), 2u);
    EXPECT_EQ(dialogs->Exceptions().back(), QStringLiteral("Falhou."));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A direct call lets the exception through to the caller, and the wait cursor must be taken off on
// the way out. If it stayed, the whole program would keep showing it.
TEST_F(MainWindowTest, CursorIsRestoredWhenOpeningTheStartUpFileFails)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("ruim.qzt"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CreateMainWindow({existing});
    mainWindow->Hooks().Abre = [](const QString&) { throw std::runtime_error("falhou"); };
    EXPECT_THROW(mainWindow->Timer2Timer(), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, SplashIsBorderlessOnTopWithoutButtonAndClosesItself)
{
    // Boxes left visible by earlier steps would spoil the count of one expected below.
    CloseAboutBoxes();
    mainWindow.reset();
    MainWindowOptions options;
    options.ShowSplash = true;
    mainWindow = std::make_unique<TFrmPrincipal>(options);
    QList<TfrmVersao*> boxes = AboutBoxes();
    ASSERT_EQ(boxes.size(), 1);
    // A QPointer turns null when its object is destroyed, so the end of the test can tell a
    // deleted splash from one that is merely hidden.
    QPointer<TfrmVersao> splash = boxes.first();
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(splash->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
    EXPECT_TRUE(splash->Timer1()->isActive());
    EXPECT_EQ(splash->Timer1()->interval(), 5000);
    // The start-up file is opened half a second after the splash is due to close: 5000 ms for the
    // splash, 5500 ms for the opening.
    EXPECT_EQ(mainWindow->Timer2()->interval(), 5000 + 500);
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Versão"));
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("QZT - Quartzo"));
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("Label11"))->text(), QStringLiteral("Versão 5.1"));

    // The splash's own timer handler closes it; the object is destroyed only when the pending
    // deletions are carried out in the next line.
    splash->Timer1Timer();
    DeletePending();
    EXPECT_TRUE(splash.isNull());
}

TEST_F(MainWindowTest, EachF2OpensAnotherModelessAboutBoxWithItsButton)
{
    CloseAboutBoxes();
    mainWindow->activateWindow();
    // Shortcuts are matched only in the active window, so key clicks sent earlier could go
    // unnoticed. The other keyboard tests wait for the same reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(mainWindow.get(), Qt::Key_F2);
    QTest::keyClick(mainWindow.get(), Qt::Key_F2);
    QList<TfrmVersao*> boxes = AboutBoxes();
    ASSERT_EQ(boxes.size(), 2);
    for (TfrmVersao* v : boxes) {
        EXPECT_FALSE(v->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(v->isModal());
        // Unlike the splash, a box opened by the user has no running timer and stays until its
        // button or the window closes it.
        EXPECT_FALSE(v->Timer1()->isActive());
        EXPECT_TRUE(v->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
    }
    QPointer<TfrmVersao> first = boxes.first();
    first->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    DeletePending();
    EXPECT_TRUE(first.isNull());
    // Closing one box through its button must leave the other one open.
    EXPECT_EQ(AboutBoxes().size(), 1);
    CloseAboutBoxes();
}

// The about box reads like the menu beside it: its texts, its button and
// its frame take the main window's text scale, and the splash takes it too
// when the main window learns its area after the splash was shown.
TEST_F(MainWindowTest, AboutBoxAndSplashTakeTheMainWindowsTextScale)
{
    CloseAboutBoxes();
    // The scale is set before the box is opened, so the box has to pick it up on creation. The
    // second half of the test covers the opposite order.
    mainWindow->ScaleTexts(2.0);
    mainWindow->Verso1Click();
    QList<TfrmVersao*> boxes = AboutBoxes();
    ASSERT_EQ(boxes.size(), 1);
    // Checks one box against the unscaled layout multiplied by e. At 1.5 the base font of 11
    // pixels becomes 16.5, rounded to 17, and the box of 362 by 249 becomes 543 by 374.
    auto check = [](TfrmVersao* v, double e) {
        EXPECT_EQ(v->font().pixelSize(), qRound(11 * e));
        EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label1"))->font().pixelSize(), qRound(16 * e));
        EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label11"))->font().pixelSize(), qRound(16 * e));
        EXPECT_EQ(v->size(), QSize(qRound(362 * e), qRound(249 * e)));
        // The edges are rounded and the size is taken from their difference. At 1.5 the button
        // runs from 216 to 329 and from 312 to 350, which makes it 113 wide and 38 high.
        EXPECT_EQ(v->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->geometry(),
                  QRect(qRound(144 * e), qRound(208 * e), qRound(219 * e) - qRound(144 * e),
                        qRound(233 * e) - qRound(208 * e)));
        // Every text whole inside the box.
        for (const char* name : {"Label1", "Label11"}) {
            const QLabel* l = v->findChild<QLabel*>(QLatin1String(name));
            // Measured with the label's own scaled font, so a label that kept its old size while
            // its text grew would fail.
            EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text())) << name;
            EXPECT_GE(l->height(), QFontMetrics(l->font()).height()) << name;
            EXPECT_TRUE(v->rect().contains(l->geometry())) << name;
        }
        const QRect screen = v->screen()->availableGeometry();
        // One pixel of tolerance, because the centre of an even-sized rectangle falls between two
        // pixels and is cut to a whole number. The box must be centred again after it has grown.
        EXPECT_LE(std::abs(v->geometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(v->geometry().center().y() - screen.center().y()), 1);
    };
    check(boxes.first(), 2.0);
    CloseAboutBoxes();

    mainWindow.reset();
    MainWindowOptions options;
    options.ShowSplash = true;
    mainWindow = std::make_unique<TFrmPrincipal>(options);
    boxes = AboutBoxes();
    ASSERT_EQ(boxes.size(), 1);
    // The splash is already on screen, so ScaleTexts() has to reach the existing box and resize
    // and centre it, not just affect boxes opened later.
    mainWindow->ScaleTexts(1.5);
    check(boxes.first(), 1.5);
    CloseAboutBoxes();
}

TEST_F(MainWindowTest, F3SwitchesOptionOneTwentyFive)
{
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_FALSE(mainWindow->AllowSeveralCopies());
    QTest::keyClick(mainWindow.get(), Qt::Key_F3);
    EXPECT_TRUE(mainWindow->AllowSeveralCopies());
    // The option and the check mark of its menu item have to change together.
    EXPECT_TRUE(mainWindow->MenuItem(QStringLiteral("PermiteAbrirumaOpoVriasVezes1"))->isChecked());
    QTest::keyClick(mainWindow.get(), Qt::Key_F3);
    EXPECT_FALSE(mainWindow->AllowSeveralCopies());
}

TEST_F(MainWindowTest, HiddenItemsKeysWorkOnceTheirCommandExists)
{
    struct Case { const char* item; Qt::Key key; Qt::KeyboardModifiers mod;
                  // A pointer to member lets each row name the hook that belongs to its item, so
                  // one loop can fill and test them all.
                  std::function<void()> MainWindowHooks::*hook; };
    const Case cases[] = {
        {"AumentaTamanhodoFonte1", Qt::Key_F7, Qt::NoModifier, &MainWindowHooks::GrowFont},
        {"Diminuitamanhodafonte1", Qt::Key_F8, Qt::NoModifier, &MainWindowHooks::ShrinkFont},
        {"AumentaLarguradasColunasdosGrids1", Qt::Key_F7, Qt::ShiftModifier, &MainWindowHooks::WidenColumn},
        {"DiminuiLarguradasColunasdosGrids1", Qt::Key_F8, Qt::ShiftModifier, &MainWindowHooks::NarrowColumn},
        {"AumentaoValorumaUnidade1", Qt::Key_F9, Qt::NoModifier, &MainWindowHooks::IncreaseValue},
        {"DiminuiValorumaUnidade1", Qt::Key_F10, Qt::NoModifier, &MainWindowHooks::DecreaseValue},
    };
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QStringList called;
    for (const Case& c : cases) {
        QAction* a = mainWindow->MenuItem(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr);
        // The items stay out of sight; only their keys are meant to reach the commands.
        EXPECT_FALSE(a->isVisible());
        // Without its command the item is disabled and the key does nothing.
        QTest::keyClick(mainWindow.get(), c.key, c.mod);
        EXPECT_TRUE(called.isEmpty());
        // The hook takes its own copy of the row and records the item's name. Items are refreshed
        // only after this loop, and no key is repeated within it, so the record stays empty until
        // then.
        mainWindow->Hooks().*(c.hook) = [&called, c] { called.append(QString::fromLatin1(c.item)); };
    }
    mainWindow->UpdateAvailability();
    for (const Case& c : cases)
        EXPECT_TRUE(TFrmPrincipal::IsItemEnabled(mainWindow->MenuItem(QString::fromLatin1(c.item))));
    // Comparing the names in order also proves that F7 and Shift+F7, and likewise F8 and Shift+F8,
    // reach different commands.
    for (const Case& c : cases) QTest::keyClick(mainWindow.get(), c.key, c.mod);
    QStringList expectedValues;
    for (const Case& c : cases) expectedValues.append(QString::fromLatin1(c.item));
    EXPECT_EQ(called, expectedValues);
}

TEST_F(MainWindowTest, RestartStartsThisProgramByItsFullPathAndEnds)
{
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(mainWindow.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(startedPrograms.size(), 1);
    // The fixture records the start instead of launching anything. Nothing follows the bar after
    // the program path, so a start with arguments would not match.
    EXPECT_EQ(startedPrograms.first(), QCoreApplication::applicationFilePath() + QLatin1Char('|'));
    EXPECT_TRUE(QFileInfo(QCoreApplication::applicationFilePath()).isAbsolute());
    EXPECT_EQ(quitRequests, 1);
}

TEST_F(MainWindowTest, ExitEndsWithTheDefaultCursorAndStartsNothing)
{
    // Gives the exit a cursor to clear; without it the check below would pass even if the command
    // did nothing about the cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    EXPECT_TRUE(mainWindow->FireItem(QStringLiteral("Sair1")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(startedPrograms.isEmpty());
    EXPECT_EQ(quitRequests, 1);
}

// A window that refuses to close while its run goes on: the end waits.
class BusyWindow : public QWidget {
public:
    // The "Parado" property tells the main window whether a run has stopped. False marks a refusal
    // to close as temporary.
    BusyWindow() { setProperty("Parado", false); }
    bool busy = true;
    int requests = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Refused requests are counted too, so a test can tell whether closing was tried and how
        // often.
        ++requests;
        if (busy) e->ignore();
        else e->accept();
    }
};

TEST_F(MainWindowTest, ExitWaitsForAWindowThatIsStillRunning)
{
    // The factory supplies the widget opened by the matching menu item for as long as f lives.
    // Availability must be refreshed afterwards for the item to fire.
    ScopedFactory f(QStringLiteral("TfrmBissecao"), [] { return new BusyWindow; });
    mainWindow->UpdateAvailability();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    // The cast is unchecked and valid only because the factory above creates exactly this type.
    auto* window = static_cast<BusyWindow*>(ChildWindows().first()->widget());
    mainWindow->Sair1Click();
    EXPECT_EQ(quitRequests, 0);
    EXPECT_GE(window->requests, 1);
    window->busy = false;
    window->setProperty("Parado", true);
    // No second exit command is given: the pending one has to notice by itself, within this wait,
    // that the window can now close.
    QTest::qWait(250);
    EXPECT_EQ(quitRequests, 1);
}

TEST_F(MainWindowTest, ExitIsCancelledByAWindowThatRefusesWithoutARun)
{
    ScopedFactory f(QStringLiteral("TfrmBissecao"), [] {
        auto* w = new BusyWindow;
        // The run counts as stopped while busy stays true, so the refusal is final and the main
        // window has nothing to wait for.
        w->setProperty("Parado", true);
        return w;
    });
    mainWindow->UpdateAvailability();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    auto* window = static_cast<BusyWindow*>(ChildWindows().first()->widget());
    // A restart closes the windows in the same way as an exit. The new program may start only once
    // they have all agreed, or two copies would be running.
    mainWindow->Novo1Click();
    QTest::qWait(250);
    // Exactly one request after the wait shows that the exit was dropped and not tried again.
    EXPECT_EQ(window->requests, 1);
    EXPECT_EQ(quitRequests, 0);
    EXPECT_TRUE(startedPrograms.isEmpty());
    EXPECT_TRUE(mainWindow->isVisible());
}

TEST_F(MainWindowTest, PrintScreenPrintsTheActiveWindowWhenConfirmed)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tela.pdf"));
    int requests = 0;
    bool confirm = false;
    // Takes the place of the print dialog: it sends the output to a PDF file and answers with the
    // current value of confirm, which is captured by reference and changed further down.
    mainWindow->Hooks().ConfirmPrint = [&](QPrinter& p, QWidget*) {
        ++requests;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return confirm;
    };
    // No child window is open yet; the command still asks for confirmation.
    EXPECT_TRUE(mainWindow->FireItem(QStringLiteral("ImprimeTela1")));
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));  // cancelled: nothing printed

    confirm = true;
    ScopedFactory f(QStringLiteral("TfrmBissecao"), [] {
        auto* w = new QWidget;
        w->resize(300, 200);
        return w;
    });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    EXPECT_TRUE(mainWindow->FireItem(QStringLiteral("ImprimeTela1")));
    EXPECT_EQ(requests, 2);
    // The file appears only after confirmation. Only its size is checked, not the picture in it.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(MainWindowTest, HelpIsOffWithoutTheHelpFileAndOpensOnlyWithNoChildWindow)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // Starting in an empty folder makes sure that no help file is found. The previous folder is
    // put back at the end, since the temporary one is removed with the test.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The help file is looked up here, so this call has to be repeated, and the window created
    // again, whenever the file comes or goes.
    InitializeApplication();
    CreateMainWindow({});
    QAction* help = mainWindow->MenuItem(QStringLiteral("AjudaOnLineHelp1"));
    EXPECT_FALSE(help->isEnabled());
    EXPECT_TRUE(HelpFile().isEmpty());
    // Called past the disabled item: the handler must also hold back by itself when there is no
    // help file.
    mainWindow->AjudaOnLineHelp1Click();
    EXPECT_TRUE(helpRequests.isEmpty());

    // An empty file is enough, because only its presence counts.
    QFile f(dir.filePath(QStringLiteral("QZT.HLP")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    InitializeApplication();
    CreateMainWindow({});
    // The earlier pointer belonged to the window that has just been replaced, so the item is
    // fetched again.
    help = mainWindow->MenuItem(QStringLiteral("AjudaOnLineHelp1"));
    EXPECT_TRUE(help->isEnabled());
    EXPECT_FALSE(HelpFile().isEmpty());
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(mainWindow.get(), Qt::Key_F1);
    ASSERT_EQ(helpRequests.size(), 1);
    EXPECT_EQ(QFileInfo(helpRequests.first()).fileName(), QStringLiteral("QZT.HLP"));

    // With a method window open, F1 does nothing from the main menu.
    ScopedFactory fab(QStringLiteral("TfrmBissecao"), [] { return new QWidget; });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    mainWindow->AjudaOnLineHelp1Click();
    EXPECT_EQ(helpRequests.size(), 1);
    QDir::setCurrent(before);
}

// A child window with an edit and a memo, to drive the enabling rule.
class EditWindow : public QWidget {
public:
    EditWindow()
    {
        auto* l = new QVBoxLayout(this);
        // The edit starts with text, so that a selection can be made for copy and cut.
        edit = new QLineEdit(QStringLiteral("12345"), this);
        l->addWidget(edit);
        resize(300, 200);
    }
    QLineEdit* edit;
};

TEST_F(MainWindowTest, UtilityEnablingRuleFollowsTheActiveControl)
{
    MainWindowHooks& g = mainWindow->Hooks();
    int copies = 0;
    g.Copy = [&] { ++copies; };
    // Empty actions are enough to make a command exist. Whatever is still disabled afterwards is
    // due to the active control or the clipboard.
    g.Cut = [] {};
    g.Paste = [] {};
    g.SaveGrid = [] {};
    g.LoadGrid = [] {};
    mainWindow->UpdateAvailability();
    auto state = [&](const char* n) { return mainWindow->MenuItem(QString::fromLatin1(n))->isEnabled(); };

    // With text on the clipboard, paste can be disabled below only because no control is active.
    QGuiApplication::clipboard()->setText(QStringLiteral("texto"));
    mainWindow->UtilitriosClick();
    for (const char* n : {"EditarRecortar1", "EditarCopiar1", "EditarColar1",
                          "AtivaoCursordeEdioCaret1", "SalvaaCorrenteGradeemumArquivoTexto1",
                          "CarregaaCorrenteGradecomumArquivoTexto1"})
        EXPECT_FALSE(state(n)) << n;

    ScopedFactory f(QStringLiteral("TfrmBissecao"), [] { return new EditWindow; });
    mainWindow->UpdateAvailability();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    auto* window = static_cast<EditWindow*>(ChildWindows().first()->widget());
    window->edit->setFocus();
    // With nothing selected, copy and cut must be off, while paste and the caret command need only
    // the edit itself.
    window->edit->deselect();
    mainWindow->UtilitriosClick();
    EXPECT_TRUE(state("AtivaoCursordeEdioCaret1"));
    EXPECT_TRUE(state("EditarColar1"));
    EXPECT_FALSE(state("EditarCopiar1"));
    EXPECT_FALSE(state("EditarRecortar1"));
    EXPECT_FALSE(state("SalvaaCorrenteGradeemumArquivoTexto1"));

    // The rule runs before a key acts: Ctrl+C finds copy enabled once text
    // is selected, although the menu last showed it disabled.
    window->edit->selectAll();
    QTest::keyClick(window->edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(state("EditarCopiar1"));
    EXPECT_TRUE(state("EditarRecortar1"));
    EXPECT_EQ(copies, 1);

    // The edit still has the focus, so the empty clipboard alone must switch paste off.
    QGuiApplication::clipboard()->clear();
    mainWindow->UtilitriosClick();
    EXPECT_FALSE(state("EditarColar1"));
}

// A child window holding one string grid.
class GridWindow : public QWidget {
public:
    GridWindow()
    {
        auto* l = new QVBoxLayout(this);
        grid = new TStringGrid(this);
        grid->SetColCount(3);
        grid->SetRowCount(3);
        l->addWidget(grid);
        resize(300, 200);
    }
    TStringGrid* grid;
};

TEST_F(MainWindowTest, WithAGridActiveCopyCutAndGridFilesAreEnabled)
{
    MainWindowHooks& g = mainWindow->Hooks();
    // Gives all five commands an empty action, so that only the enabling rule decides.
    for (auto hook : {&MainWindowHooks::Copy, &MainWindowHooks::Cut, &MainWindowHooks::Paste,
                      &MainWindowHooks::SaveGrid, &MainWindowHooks::LoadGrid})
        g.*hook = [] {};
    ScopedFactory f(QStringLiteral("TfrmBissecao"), [] { return new GridWindow; });
    mainWindow->UpdateAvailability();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    auto* window = static_cast<GridWindow*>(ChildWindows().first()->widget());
    window->grid->setFocus();
    // One current cell is enough for copy and cut in a grid, whereas an edit needs selected text.
    window->grid->SetCurrent(1, 1);  // a single cell selected
    QGuiApplication::clipboard()->clear();
    mainWindow->UtilitriosClick();
    for (const char* n : {"EditarCopiar1", "EditarRecortar1", "AtivaoCursordeEdioCaret1",
                          "SalvaaCorrenteGradeemumArquivoTexto1", "CarregaaCorrenteGradecomumArquivoTexto1"})
        EXPECT_TRUE(mainWindow->MenuItem(QString::fromLatin1(n))->isEnabled()) << n;
    EXPECT_FALSE(mainWindow->MenuItem(QStringLiteral("EditarColar1"))->isEnabled());
}

TEST_F(MainWindowTest, CaretCommandFocusesTheEditAndSetsTheBlinkTime)
{
    // Starts from a value other than the expected 530, so the change made by the command can be
    // seen.
    QApplication::setCursorFlashTime(1000);
    ScopedFactory f(QStringLiteral("TfrmBissecao"), [] { return new EditWindow; });
    mainWindow->UpdateAvailability();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    auto* window = static_cast<EditWindow*>(ChildWindows().first()->widget());
    window->edit->setFocus();
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    QTest::keyClick(mainWindow.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(QApplication::cursorFlashTime(), 530);
    EXPECT_EQ(QApplication::focusWidget(), window->edit);
    // The command leaves an arrow as override cursor instead of removing the override, so the test
    // takes it off itself in the next line.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace

namespace {
// A Qt message handler is a plain function and cannot capture anything, so the test's list is
// reached through this pointer. It is null except while that test runs.
QStringList* capturedWarnings = nullptr;
// Messages are kept for the test and not passed on to the previous handler.
void CaptureWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (capturedWarnings) capturedWarnings->append(message);
}
} // namespace

TEST_F(MainWindowTest, EveryMenuKeyWorksAfterTheMenuWasOpenedAndLeftByKeyboard)
{
    // Alt+U, Esc, Esc leaves the focus in the menu bar; a key that both the
    // menu item and a window shortcut owned was then ambiguous and did nothing.
    QStringList called;
    MainWindowHooks& g = mainWindow->Hooks();
    // Open and save get recording actions, which enables their items and keeps their keys from
    // doing any real work.
    for (auto [name, hook] : {std::pair<const char*, std::function<void()> MainWindowHooks::*>{
                                    "AbreArquivo1", &MainWindowHooks::OpenFile},
                                {"SalvaArquivo1", &MainWindowHooks::SaveFile}})
        g.*hook = [&called, name = QString::fromLatin1(name)] { called.append(name); };
    mainWindow->UpdateAvailability();
    QStringList warnings;
    capturedWarnings = &warnings;
    QtMessageHandler previous = qInstallMessageHandler(CaptureWarnings);
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    // Finds the widget a real key press would reach: an open popup first, then the focused widget,
    // then the main window. It is worked out anew for each key, since every key may move the
    // focus.
    auto target = [this]() -> QWidget* {
        if (QWidget* p = QApplication::activePopupWidget()) return p;
        if (QWidget* f = QApplication::focusWidget()) return f;
        return mainWindow.get();
    };
    int tested = 0;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.Kind != MainMenuItemKind::Command || item.Shortcut[0] == '\0') continue;
        const QString name = QString::fromLatin1(item.Name);
        // Ending or restarting the program is the last key tried.
        if (name == QLatin1String("Sair1") || name == QLatin1String("Novo1")) continue;
        QAction* a = mainWindow->MenuItem(name);
        // Applies the enabling rule for the present state, so commands that are unavailable right
        // now are skipped instead of reported as failures.
        mainWindow->UtilitriosClick();
        if (!TFrmPrincipal::IsItemEnabled(a)) continue;
        SCOPED_TRACE(item.Name);
        // Clears away what the previous command opened, so each key is tried from the same
        // starting point.
        mainWindow->ClientArea()->closeAllSubWindows();
        CloseAboutBoxes();
        mainWindow->activateWindow();
        QTest::keyClick(target(), Qt::Key_U, Qt::AltModifier);
        EXPECT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(target(), Qt::Key_Escape);
        QTest::keyClick(target(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        int shots = 0;
        // Counts how often this one item is triggered. The connection is cut after the key because
        // shots lives only for this pass, while the item lives on.
        QMetaObject::Connection c = QObject::connect(a, &QAction::triggered, [&shots] { ++shots; });
        const QKeySequence key(QString::fromLatin1(item.Shortcut));
        QTest::keyClick(target(), key[0].key(), key[0].keyboardModifiers());
        QObject::disconnect(c);
        // Zero would mean the key was lost or ambiguous, two that both the menu item and a window
        // shortcut acted on it.
        EXPECT_EQ(shots, 1);
        ++tested;
    }
    // Keeps the test from passing with nothing checked if most items were skipped as disabled.
    EXPECT_GE(tested, 8);
    QTest::keyClick(target(), Qt::Key_U, Qt::AltModifier);
    QTest::keyClick(target(), Qt::Key_Escape);
    QTest::keyClick(target(), Qt::Key_Escape);
    QTest::keyClick(target(), Qt::Key_F4);
    // A count of one also shows that none of the keys tried in the loop asked the program to end.
    EXPECT_EQ(quitRequests, 1);
    // The previous handler goes back in before the pointer is cleared, and both happen before the
    // list goes out of scope.
    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    EXPECT_TRUE(warnings.filter(QStringLiteral("Ambiguous")).isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    CloseAboutBoxes();
}
