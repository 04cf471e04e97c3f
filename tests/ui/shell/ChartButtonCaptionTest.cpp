// The chart button of every method window is "G&ráfico " as the windows'
// design gives it, and Alt+R presses it while it can be pressed: the
// window's own key comes before the main menu's "Cálculo de &Raizes". Alt+G
// stays the key of the chart page's tab "&Gráfico".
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

TEST_F(ChartButtonCaptionTest, EveryChartButtonIsGRaficoAndAltRPressesIt)
{
    std::string faltas;
    int botoes = 0, teclas = 0;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.Kind != MainMenuItemKind::Command || !*item.WindowClass || !WindowFactoryOf(QLatin1String(item.WindowClass)))
            continue;
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item.Name))) << item.Name;
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        auto* w = sub ? qobject_cast<TMethodWindow*>(sub->widget()) : nullptr;
        if (!w || !w->Grafico) continue;
        ++botoes;
        if (w->Grafico->text() != QString::fromUtf8("G&ráfico "))
            faltas += std::string(item.Name) + ": the chart button reads \"" + w->Grafico->text().toStdString()
                      + "\"\n";
        if (!w->Grafico->isEnabled() || !w->Grafico->isVisible()) continue;
        ++teclas;
        QSignalSpy pressionado(w->Grafico, &QAbstractButton::clicked);
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(alvo, Qt::Key_R, Qt::AltModifier);
        QCoreApplication::processEvents();
        if (QWidget* menu = QApplication::activePopupWidget()) {
            faltas += std::string(item.Name) + ": Alt+R opened the menu " + menu->objectName().toStdString() + "\n";
            menu->close();
        } else if (pressionado.count() != 1) {
            faltas += std::string(item.Name) + ": Alt+R did not press the chart button\n";
        }
        dialogs->Clear();
    }
    EXPECT_GE(botoes, 40);
    EXPECT_GE(teclas, 10);
    EXPECT_TRUE(faltas.empty()) << faltas;
}

}  // namespace
