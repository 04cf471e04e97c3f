// The menus that open on a window's controls with the menu key (or the right
// button): the edits', memos', cell editors', combo boxes' and numeric
// fields' own menus speak Portuguese, and every menu, the calculator's popup
// menu too, is written in its window's text size.
#include "../GridTyping.h"
#include "GridCaseFixture.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/QtText.h"
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QStringList>

namespace {

struct MenuCase {
    const char* item;
    const char* grid;     // the control's object name (GridCaseTest's name)
    bool cell;            // a grid: the menu of its cell editor, opened by typing
    bool ownCaptions;     // the window's own menu, whose captions its design gives
};

void PrintTo(const MenuCase& k, std::ostream* os) { *os << k.item << " " << k.grid; }

const MenuCase kMenus[] = {
    // The expression field of the calculator (its popup menu of the history).
    {"Calculadora1", "ExpressionEdit", false, true},
    // A formula field, a memo, a cell editor, a combo box, a numeric field.
    {"SimplesDadaaFuno1", "funcao", false, false},
    {"AutoValoreseAutoVetoresdeumaMatriz1", "Memo1", false, false},
    {"SistemasLinearesMtodosDiretos1", "A", true, false},
    {"DerivaoNumrica1", "u", false, false},
    {"SriedeFourierporIntegraoNumrica1", "t", false, false},
};

// The captions Qt's own menus have in English.
const QStringList kEnglish = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

// A caption without its accelerator key and its shortcut text.
QString Bare(QString caption)
{
    caption = caption.section(QLatin1Char('\t'), 0, 0);
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

class ContextMenuTest : public GridCaseTest<MenuCase> {
protected:
    // The control the menu key is pressed in, with the keyboard on it.
    QWidget* Control()
    {
        const MenuCase& k = GetParam();
        if (k.cell) {
            auto* g = window->findChild<TStringGrid*>(QLatin1String(k.grid));
            if (!g) return nullptr;
            gridtyping::TypeIntoCell(g, 1, 1, QStringLiteral("5"), Qt::Key_unknown);
            return gridtyping::Editor(g);
        }
        auto* w = window->findChild<QWidget*>(QLatin1String(k.grid));
        if (!w) return nullptr;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        gridtyping::Settle();
        return QApplication::focusWidget();
    }
};

TEST_P(ContextMenuTest, TheMenuSpeaksPortugueseInTheWindowsTextSize)
{
    const MenuCase& k = GetParam();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    window = OpenWindow<QWidget>(k.item);
    ASSERT_NE(window, nullptr);
    QWidget* control = Control();
    ASSERT_NE(control, nullptr) << "nothing has the keyboard";

    // The menu key: the platform sends the focused control a context menu
    // request at its middle.
    const QPoint at = control->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &request);
    gridtyping::Settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";

    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    EXPECT_GE(captions.size(), 2) << captions.join(QLatin1Char('|')).toStdString();
    if (!k.ownCaptions) {
        for (const QString& c : captions) EXPECT_FALSE(kEnglish.contains(Bare(c))) << c.toStdString();
    }

    const QFontInfo menuText(menu->font()), windowText(window->font());
    EXPECT_EQ(menuText.pixelSize(), windowText.pixelSize());
    EXPECT_EQ(menuText.family().toStdString(), windowText.family().toStdString());
    menu->close();
    gridtyping::Settle();
}

INSTANTIATE_TEST_SUITE_P(Windows, ContextMenuTest, ::testing::ValuesIn(kMenus), GridCaseName<MenuCase>);

using NumericFieldTest = ShellTest;

// A right click into a numeric field that does not have the focus: the field
// takes the focus and selects its text, and the menu that opens at the click
// offers what works on that selection.
TEST_F(NumericFieldTest, ARightClickIntoAnUnfocusedFieldOffersTheCommandsOnItsSelection)
{
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QWidget* window = OpenWindow<QWidget>("DerivaoNumricadadaaFunohdecrescente1");
    ASSERT_NE(window, nullptr);
    auto* field = window->findChild<TRxCalcEdit*>(QStringLiteral("Constante"));
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->hasFocus());
    ASSERT_FALSE(field->text().isEmpty());
    const QPoint at = field->mapTo(mainWindow.get(), field->rect().center());
    QTest::mousePress(mainWindow->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    gridtyping::Settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), field->text());
    QStringList enabled, found;
    for (QAction* a : menu->actions()) {
        const QString c = Bare(a->text());
        if (c == QLatin1String("Recortar") || c == QLatin1String("Copiar") || c == QLatin1String("Excluir")) {
            found << c;
            if (a->isEnabled()) enabled << c;
        }
    }
    EXPECT_EQ(found.size(), 3) << found.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(enabled.join(QLatin1Char('|')).toStdString(), found.join(QLatin1Char('|')).toStdString());
    menu->close();
    gridtyping::Settle();
    QTest::mouseRelease(mainWindow->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    gridtyping::Settle();
}

// The calculator that drops down from a numeric field (Alt+Down) writes in
// its window's text, as the field's menu does.
TEST_F(NumericFieldTest, TheCalculatorWritesInItsWindowsText)
{
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QWidget* window = OpenWindow<QWidget>("DerivaoNumricadadaaFunohdecrescente1");
    ASSERT_NE(window, nullptr);
    auto* field = window->findChild<TRxCalcEdit*>(QStringLiteral("u"));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    gridtyping::Settle();
    ASSERT_TRUE(field->hasFocus());
    gridtyping::Key(Qt::Key_Down, Qt::AltModifier);
    QFrame* calculator = field->Calculator();
    ASSERT_NE(calculator, nullptr) << "the calculator did not open";
    const QFontInfo windowText(window->font());
    for (QWidget* part : calculator->findChildren<QWidget*>()) {
        const QFontInfo text(part->font());
        EXPECT_EQ(text.pixelSize(), windowText.pixelSize()) << part->objectName().toStdString();
        EXPECT_EQ(text.family().toStdString(), windowText.family().toStdString()) << part->objectName().toStdString();
    }
    calculator->close();
    gridtyping::Settle();
}

}  // namespace
