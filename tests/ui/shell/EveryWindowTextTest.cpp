// Every window of the menu opened on screens of common sizes, at the scale
// factor the test program runs with (the suite runs it at 1 and at 1,5): on
// every page, every text shows whole (labels, buttons, check and radio boxes,
// tabs, fixed cells), no grid scrolls for a sliver, and every grid writes in
// its window's text size.
#include "TextFitFixture.h"
#include "TextFits.h"
#include "shell/MainMenuItems.h"
#include <QPixmap>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using EveryWindowTextTest = TextFitTest;

TEST_F(EveryWindowTextTest, EveryTextOfEveryWindowShowsWholeInItsWindowsSize)
{
    // Filters the windows by their menu item, for looking at one window.
    const char* so = std::getenv("QZ_TEXT_ITEM");
    // Each window opened on a large screen and refitted to a small one, and
    // opened on the small one and refitted to the large one.
    const std::vector<std::vector<QSize>> telas = {{QSize(1920, 1080), QSize(1366, 768)},
                                                   {QSize(1366, 768), QSize(1920, 1080)}};
    for (const std::vector<QSize>& sequencia : telas) {
        for (const MainMenuItem& item : MainMenuItems()) {
            if (item.Kind != MainMenuItemKind::Command || !*item.WindowClass) continue;
            if (so && !QString::fromLatin1(item.Name).contains(QLatin1String(so))) continue;
            SCOPED_TRACE(item.Caption);
            mainWindow->ClientArea()->closeAllSubWindows();
            QCoreApplication::processEvents();
            DeletePending();
            SetScreen(sequencia.front().width(), sequencia.front().height());
            ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item.Name))) << item.Name;
            QCoreApplication::processEvents();
            QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
            ASSERT_NE(sub, nullptr) << item.Name;
            bool primeira = true;
            for (const QSize tela : sequencia) {
                if (!primeira) SetScreen(tela.width(), tela.height());
                const std::vector<std::string> faltas = textfits::AllFaults(sub->widget());
                // For looking at what the check saw: QZ_TEXT_SHOTS names a folder.
                if (const char* pasta = std::getenv("QZ_TEXT_SHOTS"))
                    sub->grab().save(QStringLiteral("%1/%2-%3x%4-%5.png")
                                         .arg(QString::fromLocal8Bit(pasta), QLatin1String(item.Name))
                                         .arg(tela.width())
                                         .arg(tela.height())
                                         .arg(primeira ? QStringLiteral("opened") : QStringLiteral("refitted")));
                std::string lista;
                for (const std::string& f : faltas) lista += "\n  " + f;
                EXPECT_TRUE(faltas.empty()) << item.Name << (primeira ? " opened" : " refitted") << " on "
                                            << tela.width() << "x" << tela.height() << " at scale "
                                            << mainWindow->devicePixelRatioF() << ":" << lista;
                primeira = false;
            }
        }
    }
}

}  // namespace
