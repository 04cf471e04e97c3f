// Every window of the menu opened on screens of common sizes, at the scale
// factor the test program runs with (the suite runs it at 1 and at 1,5): on
// every page, every text shows whole (labels, buttons, check and radio boxes,
// tabs, fixed cells), no grid scrolls for a sliver, and every grid writes in
// its window's text size.
#include "TextFitFixture.h"
#include "TextFits.h"
#include "methods/roots/UBrown.h"
#include "platform/ui/Controls.h"
#include "shell/MainMenuItems.h"
#include <QAbstractButton>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using EveryWindowTextTest = TextFitTest;

// The calculate button of a window, under whichever of the design's names
// it has, when it is shown and enabled.
QAbstractButton* CalculateButton(QWidget* window)
{
    for (const char* name : {"Calcula", "BBCalcula", "Passo", "BBCalc"})
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>(QString::fromLatin1(name)))
            if (b->isVisibleTo(window) && b->isEnabled()) return b;
    return nullptr;
}

// Opens every window of the menu on screens of common sizes (each on a large
// screen refitted to a small one, and on the small one refitted to the
// large one) and checks it at each; with `calculate`, first with its defaults
// as it opens, then once more after a click on its calculate button, when
// the results have filled its grids and labels.
void CheckEveryWindow(TFrmPrincipal* mainWindow, const std::function<void(int, int, int)>& setScreen, bool calculate)
{
    // Filters the windows by their menu item, for looking at one window.
    const char* only = std::getenv("QZ_TEXT_ITEM");
    // A screen and the height of the title bar over a maximised window
    // there: a common desktop's, and openbox's.
    struct Screen {
        QSize Size;
        int TitleBar;
    };
    const std::vector<std::vector<Screen>> screens = {{{QSize(1920, 1080), 30}, {QSize(1366, 768), 30}},
                                                      {{QSize(1366, 768), 30}, {QSize(1920, 1080), 19}}};
    for (const std::vector<Screen>& sequence : screens) {
        for (const MainMenuItem& item : MainMenuItems()) {
            if (item.Kind != MainMenuItemKind::Command || !*item.WindowClass) continue;
            if (only && !QString::fromLatin1(item.Name).contains(QLatin1String(only))) continue;
            SCOPED_TRACE(item.Caption);
            mainWindow->ClientArea()->closeAllSubWindows();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            setScreen(sequence.front().Size.width(), sequence.front().Size.height(), sequence.front().TitleBar);
            ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item.Name))) << item.Name;
            QCoreApplication::processEvents();
            QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
            ASSERT_NE(sub, nullptr) << item.Name;
            if (calculate) {
                QAbstractButton* b = CalculateButton(sub->widget());
                if (!b) continue;
                QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
                for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
            }
            bool first = true;
            for (const Screen& t : sequence) {
                const QSize screen = t.Size;
                if (!first) setScreen(screen.width(), screen.height(), t.TitleBar);
                const std::vector<std::string> misses = textfits::AllFaults(
                    sub->widget(), calculate ? textfits::Sliver::LastDigits : textfits::Sliver::LastRowOrColumn);
                // For looking at what the check saw: QZ_TEXT_SHOTS names a folder.
                if (const char* folder = std::getenv("QZ_TEXT_SHOTS"))
                    sub->grab().save(QStringLiteral("%1/%2-%3x%4-%5%6.png")
                                         .arg(QString::fromLocal8Bit(folder), QLatin1String(item.Name))
                                         .arg(screen.width())
                                         .arg(screen.height())
                                         .arg(first ? QStringLiteral("opened") : QStringLiteral("refitted"),
                                              calculate ? QStringLiteral("-calculated") : QString()));
                std::string list;
                for (const std::string& f : misses) list += "\n  " + f;
                EXPECT_TRUE(misses.empty()) << item.Name << (calculate ? " calculated," : "")
                                            << (first ? " opened" : " refitted") << " on " << screen.width() << "x"
                                            << screen.height() << " at scale " << mainWindow->devicePixelRatioF() << ":"
                                            << list;
                first = false;
            }
        }
    }
}

TEST_F(EveryWindowTextTest, EveryTextOfEveryWindowShowsWholeInItsWindowsSize)
{
    CheckEveryWindow(mainWindow.get(), [this](int w, int h, int bar) { SetScreen(w, h, bar); }, false);
}

TEST_F(EveryWindowTextTest, EveryResultShowsWholeAfterACalculationWithTheDefaults)
{
    CheckEveryWindow(mainWindow.get(), [this](int w, int h, int bar) { SetScreen(w, h, bar); }, true);
}

// A window that lays its results out to the pixel shows them whole at one
// window size and cuts them at the next: Brown's solution at every height of
// the main window from a small laptop's to a full screen, the window opened
// at that size and its solution found there.
TEST_F(EveryWindowTextTest, BrownsSolutionShowsWholeAtEveryWindowSize)
{
    for (int height = 720; height <= 1080; height += 6) {
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        SetScreen(1920, height, 19);
        ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("MtododeBrownSistemasNoLineares1")));
        QCoreApplication::processEvents();
        auto* w = qobject_cast<TfrmBrown*>(mainWindow->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Passo, Qt::LeftButton, Qt::NoModifier, w->Passo->rect().center());
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
        ASSERT_EQ(w->LStatus->Caption(), QStringLiteral("Número de Iterações:4. Fim."));
        std::string list;
        for (const std::string& f : textfits::Faults(w, textfits::Sliver::LastDigits)) list += "\n  " + f;
        EXPECT_TRUE(list.empty()) << "a main window " << height << " pixels high at scale "
                                  << mainWindow->devicePixelRatioF() << ":" << list;
    }
}

}  // namespace
