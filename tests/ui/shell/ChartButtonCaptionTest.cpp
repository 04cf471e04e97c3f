// The chart button of every method window is "G&ráfico " as the windows'
// design gives it, and Alt+R presses it while it can be pressed: the
// window's own key comes before the main menu's "Cálculo de &Raizes". Alt+G
// stays the key of the chart page's tab "&Gráfico". The six-equation
// Runge-Kutta window (6.6) is the one whose design gives its button
// "&Gráfico ".
#include "ShellFixture.h"
#include "framework/MethodWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/Registry.h"
#include "shell/MainMenuItems.h"
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <string>

namespace {

class ChartButtonCaptionTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        mainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    }
    TDialogRecorderScope dialogs;
};

// The windows whose chart button has a caption of its own, by menu item.
QString ExpectedCaption(const char* item)
{
    if (std::string(item) == "Runge1") return QString::fromUtf8("&Gráfico ");
    return QString::fromUtf8("G&ráfico ");
}

TEST_F(ChartButtonCaptionTest, EveryChartButtonHasItsCaptionAndAltRPressesGRafico)
{
    std::string misses;
    int buttons = 0, keys = 0;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.Kind != MainMenuItemKind::Command || !*item.WindowClass || !WindowFactoryOf(QLatin1String(item.WindowClass)))
            continue;
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item.Name))) << item.Name;
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<MethodWindow*>(sub->widget()) : nullptr;
        if (!w || !w->Grafico) continue;
        ++buttons;
        const QString expected = ExpectedCaption(item.Name);
        if (w->Grafico->text() != expected)
            misses += std::string(item.Name) + ": the chart button reads \"" + w->Grafico->text().toStdString()
                      + "\", not \"" + expected.toStdString() + "\"\n";
        if (!w->Grafico->isEnabled() || !w->Grafico->isVisible() || expected != QString::fromUtf8("G&ráfico "))
            continue;
        ++keys;
        QSignalSpy pressed(w->Grafico, &QAbstractButton::clicked);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(target, Qt::Key_R, Qt::AltModifier);
        QCoreApplication::processEvents();
        if (QWidget* menu = QApplication::activePopupWidget()) {
            misses += std::string(item.Name) + ": Alt+R opened the menu " + menu->objectName().toStdString() + "\n";
            menu->close();
        } else if (pressed.count() != 1) {
            misses += std::string(item.Name) + ": Alt+R did not press the chart button\n";
        }
        dialogs->Clear();
    }
    EXPECT_GE(buttons, 40);
    EXPECT_GE(keys, 10);
    EXPECT_TRUE(misses.empty()) << misses;
}

}  // namespace
