// Alt+letter keys inside a child window: a control of the window in view
// takes its own mnemonic before the menu bar's title with the same letter;
// the menu bar keeps every key that no control in view answers.
#include "ShellFixture.h"
#include "framework/MethodWindow.h"
#include "shell/Registry.h"
#include "shell/MainMenuItems.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

class WindowKeysTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        mainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    }
    MethodWindow* OpenWindow()
    {
        EXPECT_TRUE(mainWindow->FireItem(QStringLiteral("SimplesDadaaFuno1")));
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        return sub ? qobject_cast<MethodWindow*>(sub->widget()) : nullptr;
    }
    // Alt+key to the focused control; the name of the menu it opened (closed
    // again), or empty.
    static QString PressKey(QWidget* target, Qt::Key k)
    {
        QTest::keyClick(target, k, Qt::AltModifier);
        QCoreApplication::processEvents();
        if (QWidget* menu = QApplication::activePopupWidget()) {
            const QString name = menu->objectName();
            menu->close();
            return name;
        }
        return QString();
    }
};

TEST_F(WindowKeysTest, AWindowButtonInViewTakesItsKeyBeforeTheMenuBar)
{
    struct Case {
        bool chartPage;     // the chart page in view instead of the main one
        Qt::Key key;
        const char* button;      // the button the key presses (none: a menu opens)
        const char* menu;       // the menu the key opens
    };
    const std::vector<Case> cases = {
        {false, Qt::Key_N, "Novo", ""},          // "&Novo" before "I&ntegração"
        {false, Qt::Key_I, "Sair", ""},          // "Sa&ir" before "&Interpolação"
        {false, Qt::Key_D, nullptr, "Derivao1"}, // no control of the window has D
        {true, Qt::Key_A, "BBPadrao", ""},       // "P&adrão" before "&Ajuste de Curvas"
        {true, Qt::Key_N, nullptr, "Integrao1"}, // "&Novo" is on the page out of view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(c.key | Qt::AltModifier).toString().toStdString()
                                        << (c.chartPage ? " on the chart page" : " on the main page"));
        mainWindow->ClientArea()->closeAllSubWindows();
        DeletePending();
        QPointer<MethodWindow> w = OpenWindow();
        ASSERT_NE(w, nullptr);
        w->PageControl1->SetActivePage(c.chartPage ? w->ChartTab : w->MainTab);
        QWidget* focus = c.chartPage ? static_cast<QWidget*>(w->AInf) : static_cast<QWidget*>(w->Calcula);
        focus->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), focus);

        std::vector<std::unique_ptr<QSignalSpy>> spies;
        std::vector<QString> names;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            spies.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
            names.push_back(b->objectName());
        }
        EXPECT_EQ(PressKey(focus, c.key).toStdString(), std::string(c.menu));
        DeletePending();
        for (size_t i = 0; i < spies.size(); ++i)
            EXPECT_EQ(spies[i]->count(), c.button && names[i] == QLatin1String(c.button) ? 1 : 0)
                << names[i].toStdString();
        if (c.button && std::string(c.button) == "Novo") {
            // The window was replaced by a fresh one of its class.
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(ChildWindows().size(), 1);
        } else if (c.button && std::string(c.button) == "Sair") {
            EXPECT_TRUE(w.isNull());
            EXPECT_TRUE(ChildWindows().isEmpty());
        } else {
            EXPECT_FALSE(w.isNull());
        }
    }
}

// Every window opened from the menu has the keyboard at once, only that its
// Alt keys work before the user clicks into it.
TEST_F(WindowKeysTest, EveryWindowOpenedFromTheMenuHasTheKeyboard)
{
    int opened = 0;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.Kind != MainMenuItemKind::Command || !*item.WindowClass || !WindowFactoryOf(QLatin1String(item.WindowClass)))
            continue;
        SCOPED_TRACE(item.Name);
        mainWindow->ClientArea()->closeAllSubWindows();
        DeletePending();
        ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item.Name)));
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        if (!sub) continue;  // a command that opens no child window
        ++opened;
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && sub->widget()->isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "none");
    }
    EXPECT_GT(opened, 90);
}

// The one-page programming windows: Alt+C runs the calculation right after
// the window opened.
TEST_F(WindowKeysTest, AltCCalculatesInAFreshOnePageProgrammingWindow)
{
    for (const char* item : {"ProgramaoBinria1", "ProgramaoQuadrticaMtodoSimplexdeWolfe1"}) {
        SCOPED_TRACE(item);
        mainWindow->ClientArea()->closeAllSubWindows();
        DeletePending();
        ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item)));
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        QAbstractButton* calculate = sub->widget()->findChild<QAbstractButton*>(QStringLiteral("BBCalcula"));
        ASSERT_NE(calculate, nullptr);
        QSignalSpy spy(calculate, &QAbstractButton::clicked);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(PressKey(QApplication::focusWidget(), Qt::Key_C), QString());
        if (spy.count() == 0) spy.wait(1000);  // a mnemonic clicks after the button's press animation
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(WindowKeysTest, WithoutAWindowTheMenuBarKeepsItsKeys)
{
    EXPECT_EQ(PressKey(mainWindow.get(), Qt::Key_N), QStringLiteral("Integrao1"));
    EXPECT_EQ(PressKey(mainWindow.get(), Qt::Key_I), QStringLiteral("Interpolao1"));
}

}  // namespace
