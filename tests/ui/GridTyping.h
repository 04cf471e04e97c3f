// Typing into grids as a user does: a click into a cell (or the arrow keys),
// each key sent to the widget that has the focus (the grid opens its cell
// editor at the first key and the editor takes the rest), then Enter or Tab.
// The cell checks, their boxes and the choosers run as they run for a user.
//
// TModalBoxSink shows each message as the program shows it: a real modal box
// that takes the focus from the window and runs an event loop of its own
// until it is closed (here a moment later, by a timer), while recording the
// text. Focus changes and deferred deletions that a box brings about happen
// under it as they happen for a user.
#pragma once
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace gridtyping {

// The widget that takes a key typed now: the focused one, or the active
// window when nothing has the focus.
inline QWidget* KeyTarget()
{
    if (QWidget* f = QApplication::focusWidget()) return f;
    return QApplication::activeWindow();
}

// Lets the window settle between two keys as it does while a user types:
// queued work, painting and the zero timers that painting arms run.
inline void Settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    QCoreApplication::processEvents();
}

// One key into whatever has the focus, as the keyboard sends it.
inline void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, QString text = QString())
{
    // The text the keyboard gives with the editing keys.
    if (text.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        switch (key) {
        case Qt::Key_Backspace: text = QString(QChar(8)); break;
        case Qt::Key_Tab: text = QString(QChar(9)); break;
        case Qt::Key_Return: text = QString(QChar(13)); break;
        case Qt::Key_Escape: text = QString(QChar(27)); break;
        case Qt::Key_Delete: text = QString(QChar(127)); break;
        default: break;
        }
    }
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr) << "no widget takes the key";
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    if (QWidget* t = KeyTarget()) {
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(t, &release);
    }
    Settle();
}

// The Qt key of a typed character (its letter or digit key; any other
// character is typed as text alone).
inline Qt::Key KeyOf(QChar c)
{
    const QChar u = c.toUpper();
    if ((u >= QLatin1Char('A') && u <= QLatin1Char('Z')) || (u >= QLatin1Char('0') && u <= QLatin1Char('9')))
        return Qt::Key(u.unicode());
    switch (c.unicode()) {
    case '-': return Qt::Key_Minus;
    case '+': return Qt::Key_Plus;
    case ',': return Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case ' ': return Qt::Key_Space;
    case '<': return Qt::Key_Less;
    case '>': return Qt::Key_Greater;
    case '=': return Qt::Key_Equal;
    case '_': return Qt::Key_Underscore;
    default: return Qt::Key_unknown;
    }
}

// Types a text key by key into whatever has the focus.
inline void Type(const QString& text)
{
    for (QChar c : text) Key(KeyOf(c), Qt::NoModifier, QString(c));
}

// Clicks into a cell with the left button at its middle; false when the
// cell is not shown.
inline bool TryClickCell(TStringGrid* grid, int col, int row)
{
    grid->Flush();
    QCoreApplication::processEvents();
    QRect r = grid->CellRect(col, row);
    if (r.isEmpty() || !grid->rect().intersects(r)) {
        // A cell scrolled out of view is scrolled to first, as a user does.
        const QModelIndex cell = grid->model()->index(std::max(row - grid->FixedRows(), 0),
                                                      std::max(col - grid->FixedCols(), 0));
        grid->scrollTo(cell);
        QCoreApplication::processEvents();
        r = grid->CellRect(col, row);
    }
    r = r.intersected(grid->rect());
    if (r.isEmpty()) return false;
    const QPoint p = r.center();
    // Body cells lie in the viewport, fixed ones in the headers: the widget
    // under the point takes the click, as the mouse gives it.
    QWidget* under = grid->childAt(p);
    if (!under) under = grid;
    const QPoint at = under->mapFrom(grid, p);
    if (!grid->hasFocus() && !grid->isAncestorOf(QApplication::focusWidget())) grid->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, at);
    Settle();
    return true;
}

inline void ClickCell(TStringGrid* grid, int col, int row)
{
    ASSERT_TRUE(TryClickCell(grid, col, row)) << "cell (" << col << ", " << row << ") is not shown";
}

// Clicks into a cell, types a text key by key and ends with `end` (Enter,
// Tab; Qt::Key_unknown leaves the editor open).
inline void TypeIntoCell(TStringGrid* grid, int col, int row, const QString& text, Qt::Key end = Qt::Key_Return)
{
    ClickCell(grid, col, row);
    ASSERT_EQ(grid->Col(), col) << "the click did not reach cell (" << col << ", " << row << ")";
    ASSERT_EQ(grid->Row(), row) << "the click did not reach cell (" << col << ", " << row << ")";
    Type(text);
    if (end != Qt::Key_unknown) Key(end);
}

// Clicks into an edit field and types a text over what it holds.
inline void TypeIntoField(QWidget* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString() << " did not take the focus";
    // Everything selected from the keyboard (Ctrl+A is the main window's
    // "open file" command), then typed over.
    Key(Qt::Key_End);
    Key(Qt::Key_Home, Qt::ShiftModifier);
    Type(text);
}

// The open cell editor of a grid, or null.
inline QLineEdit* Editor(TStringGrid* grid)
{
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Opens a chooser's list with the mouse, as a click on it does, and clicks
// its item `index`.
inline void PickWithMouse(QComboBox* box, int index)
{
    ASSERT_TRUE(box->isVisible()) << "the chooser is not shown";
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QCoreApplication::processEvents();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the chooser's list did not open";
    const QModelIndex item = list->model()->index(index, box->modelColumn(), list->rootIndex());
    // The item's middle as far as the list shows it (an item may be wider
    // than a narrow list).
    const QPoint at = list->visualRect(item).intersected(list->viewport()->rect()).center();
    // The pointer goes to the item and clicks it a moment later, as a hand
    // does (a release right after the opening press is taken as the end of
    // that press).
    QTest::mouseMove(list->viewport(), at);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// Opens a chooser's list from the keyboard (Alt+Down), moves to item `index`
// with the arrow keys and takes it with Enter.
inline void PickWithKeys(QComboBox* box, int index)
{
    ASSERT_TRUE(box->hasFocus()) << "the chooser does not have the focus";
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(box->view()->isVisible()) << "the chooser's list did not open";
    const int from = box->view()->currentIndex().row();
    for (int i = from; i < index; ++i) Key(Qt::Key_Down);
    for (int i = from; i > index; --i) Key(Qt::Key_Up);
    Key(Qt::Key_Return);
}

} // namespace gridtyping

// Shows every message in a real modal box that takes the focus and closes a
// moment later, and records it.
class TModalBoxSink : public TRecordingDialogSink {
public:
    // Off: the boxes are only recorded.
    bool Modal = true;
    // How long a box stays up at least (its loop runs meanwhile).
    int ShownMs = 30;

    void ShowMessage(const QString& text) override
    {
        TRecordingDialogSink::ShowMessage(text);
        if (Modal) Show(text, ShownMs);
    }
    void ShowException(const QString& text) override
    {
        TRecordingDialogSink::ShowException(text);
        if (Modal) Show(text, ShownMs);
    }

private:
    static void Show(const QString& text, int shownMs)
    {
        QPointer<QWidget> before = QApplication::activeWindow();
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quartzo"), text, QMessageBox::Ok, before);
        // Closed once its loop has run for a while with the box up (and
        // holding the focus, where the platform gives it).
        QPointer<QMessageBox> open(&box);
        QElapsedTimer shown;
        shown.start();
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (open && open->isVisible() && shown.elapsed() >= shownMs) open->accept();
        });
        closer.start();
        box.exec();
        // The window manager gives the window its activation back, and with
        // it the focus to the control that had it.
        if (before) {
            before->activateWindow();
            QCoreApplication::processEvents();
        }
    }
};

// Puts a TModalBoxSink in place for the life of the scope.
class TModalBoxScope {
public:
    TModalBoxScope() : previous_(SetDialogSink(&sink_)) {}
    ~TModalBoxScope() { SetDialogSink(previous_); }
    TModalBoxScope(const TModalBoxScope&) = delete;
    TModalBoxScope& operator=(const TModalBoxScope&) = delete;
    TModalBoxSink* operator->() { return &sink_; }

private:
    TModalBoxSink sink_;
    TDialogSink* previous_;
};

// The program's own message boxes (the Qt boxes of the dialog sink, with no
// recorder in place) for the life of the scope, with a user at them: each
// box is closed with Enter, typed to the box's focused button, as soon as it
// shows, and its text is kept. As under a window manager, the window the box
// covered gets the keyboard back only when the test gives it back
// (GiveActivationBack), once the box has gone and the program has finished
// handling what brought it; until then no window has the keyboard.
class TRealBoxUser {
public:
    TRealBoxUser() : previous_(SetDialogSink(nullptr))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    ~TRealBoxUser() { SetDialogSink(previous_); }
    TRealBoxUser(const TRealBoxUser&) = delete;
    TRealBoxUser& operator=(const TRealBoxUser&) = delete;

    // The texts of the boxes closed only far.
    std::vector<QString> Texts;

    // The window manager hands the window the keyboard again.
    static void GiveActivationBack(QWidget* window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        gridtyping::Settle();
    }

private:
    void Look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        Texts.push_back(box->text());
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != box) target = box;
        QTest::keyClick(target, Qt::Key_Return);
        // The box's window has gone; no window has the keyboard.
        QApplication::setActiveWindow(nullptr);
    }

    TDialogSink* previous_;
    QTimer timer_;
};
