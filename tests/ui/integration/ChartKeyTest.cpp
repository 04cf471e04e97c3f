// The chart keys of the integration windows: the button "G&ráfico " draws on
// Alt+R while it can be pressed (the window's key before the main menu's
// "Cálculo de &Raizes"), the menu has the key while it cannot, and Alt+G is
// the chart page's tab.
#include "ShellFixture.h"
#include "framework/MethodWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include <QMdiSubWindow>
#include <QTest>
#include <utility>
#include <vector>

namespace {

struct ChartWindowCase {
    const char* Item;
    std::vector<std::pair<const char*, Extended>> Fields;  // filled before the calculation
};

class ChartKeyTest : public ShellTest {
protected:
    // Closes whatever is open first, so that the active subwindow is the new one. Returns null
    // when there is no subwindow or its widget is no MethodWindow, which the callers assert on; an
    // ASSERT cannot stand here, since it needs a function returning void.
    MethodWindow* OpenWindow(const char* item)
    {
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        EXPECT_TRUE(mainWindow->FireItem(QString::fromLatin1(item))) << item;
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        return sub ? qobject_cast<MethodWindow*>(sub->widget()) : nullptr;
    }
    // Alt+key from the Calcula button on the main page; returns the name of
    // the menu the key opened, if any, after closing it.
    static QString KeyText(MethodWindow* w, Qt::Key k)
    {
        // Each press starts from the same state: main page, focus on Calcula, chart without
        // series. A page change or a series found afterwards therefore comes from this key.
        w->PageControl1->SetActivePage(w->MainTab);
        w->Calcula->setFocus();
        w->Chart1->FreeAllSeries();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, Qt::AltModifier);
        QCoreApplication::processEvents();
        // An open popup means that the key went to a menu. It is closed here so that it cannot
        // take the next key; an empty result means that no menu opened.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            const QString name = menu->objectName();
            menu->close();
            return name;
        }
        return QString();
    }
    TDialogRecorderScope dialogs;
};

TEST_F(ChartKeyTest, AltRIsTheMenusWhileTheButtonCannotBePressed)
{
    mainWindow->activateWindow();
    // Shortcuts act only in the active window, so without this wait the keys could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    MethodWindow* w = OpenWindow("SimplesDadaaFuno1");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->Grafico->isEnabled());
    // No calculation has run yet, so the button is disabled and Alt+R falls through to the menu,
    // leaving the page alone. Alt+G works all the same, but only shows the page: no series
    // appears.
    EXPECT_EQ(KeyText(w, Qt::Key_R), QStringLiteral("ZerodeFuno1"));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->MainTab);
    EXPECT_EQ(KeyText(w, Qt::Key_G), QString());
    EXPECT_EQ(w->PageControl1->ActivePage(), w->ChartTab);
    EXPECT_EQ(w->Chart1->SeriesCount(), 0);
}

TEST_F(ChartKeyTest, AltRDrawsAfterACalculationAndAltGShowsThePage)
{
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    const std::vector<ChartWindowCase> cases = {
        {"SimplesDadaaTabela1", {{"xi", 0}, {"xf", 2}, {"n", 3}}},
        {"SimplesDadaaFuno1", {{"xi", 0}, {"xf", 2}, {"n", 5}}},
        {"ExtrapolaodeRichardson1", {{"xi", 0}, {"xf", 2}, {"n1", 3}, {"n2", 5}}},
        {"SimplesporRhomberg1", {{"xi", 0}, {"xf", 2}}},
        {"ImprpriaDadaaFuno1", {{"xi", 0}, {"xf", 1}, {"n", 6}}},
        {"FrmuladeNewtonCotesAbertaeFechada1", {{"xi", 0}, {"xf", 2}, {"n", 2}}},
        {"QuadraturaGaussiana1", {{"xi", 0}, {"xf", 2}, {"n", 4}}},
        {"SriedeFourierporIntegraoNumrica1", {}},
    };
    for (const ChartWindowCase& c : cases) {
        SCOPED_TRACE(c.Item);
        MethodWindow* w = OpenWindow(c.Item);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Grafico->text(), QString::fromUtf8("G&ráfico "));
        for (const auto& [name, value] : c.Fields) {
            auto* field = w->findChild<TRxCalcEdit*>(QString::fromLatin1(name));
            ASSERT_NE(field, nullptr) << name;
            field->SetValue(value);
        }
        w->Calcula->Click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->Grafico->isEnabled());
        // The empty name shows that the button took the key before the menu did; drawing also
        // brings up the chart page.
        EXPECT_EQ(KeyText(w, Qt::Key_R), QString());
        EXPECT_EQ(w->PageControl1->ActivePage(), w->ChartTab);
        EXPECT_GT(w->Chart1->SeriesCount(), 0);

        // KeyText has gone back to the main page and freed the series, so a count of 0 shows that
        // Alt+G changes the page without drawing.
        EXPECT_EQ(KeyText(w, Qt::Key_G), QString());
        EXPECT_EQ(w->PageControl1->ActivePage(), w->ChartTab);
        EXPECT_EQ(w->Chart1->SeriesCount(), 0);
        EXPECT_TRUE(w->Parado);
    }
}

}  // namespace
