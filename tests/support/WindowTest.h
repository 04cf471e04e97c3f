// What the window tests of every group stand on: a main window per test,
// shown on the offscreen platform at a fixed size, without the splash, with
// every call into the system replaced by a recorder; a window opened from its
// menu item as the user opens it; the dialog recorder; a grid's cells read as
// texts or numbers; numbers compared to a relative tolerance. The groups'
// fixture headers add only what their own windows need.
#pragma once
#include "platform/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtText.h"
#include "platform/ui/StringGrid.h"
#include "shell/Registry.h"
#include "shell/UPrincipal.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Puts a window-class factory in place for one test and restores the old one.
class ScopedFactory {
public:
    ScopedFactory(const QString& className, WindowFactory factory) : className_(className)
    {
        if (const WindowFactory* f = WindowFactoryOf(className)) previous_ = *f;
        RegisterWindowClass(className, std::move(factory));
    }
    ~ScopedFactory()
    {
        if (previous_) RegisterWindowClass(className_, *previous_);
        else UnregisterWindowClass(className_);
    }

private:
    QString className_;
    std::optional<WindowFactory> previous_;
};

// A grid's cells as texts: one cell, a row, a column, every cell row after row.
inline std::string CellString(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
inline std::vector<std::string> RowTexts(const TStringGrid* g, int r)
{
    std::vector<std::string> v;
    for (int c = 0; c < g->ColCount(); ++c) v.push_back(g->CellUtf8(c, r));
    return v;
}
inline std::vector<std::string> ColumnTexts(const TStringGrid* g, int c)
{
    std::vector<std::string> v;
    for (int r = 0; r < g->RowCount(); ++r) v.push_back(g->CellUtf8(c, r));
    return v;
}
inline std::vector<std::string> GridTexts(const TStringGrid* g)
{
    std::vector<std::string> v;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c) v.push_back(g->CellUtf8(c, r));
    return v;
}

// The number in a grid cell (the cell must hold one).
inline Extended CellNumber(const TStringGrid* g, int c, int r)
{
    Extended v = 0;
    EXPECT_TRUE(TryStrToFloat(std::string(g->CellView(c, r)), v)) << "(" << c << ", " << r << ") \""
                                                                   << g->CellUtf8(c, r) << "\"";
    return v;
}

// |a - b| <= tol · max(1, |b|).
inline ::testing::AssertionResult Near(Extended a, Extended b, Extended tol = 1e-15L)
{
    if (std::fabs(a - b) <= tol * std::max<Extended>(1, std::fabs(b))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(a) << " differs from " << static_cast<double>(b);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { CreateMainWindow({}); }
    void TearDown() override
    {
        mainWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RestoreDefaultFormat();
    }

    void CreateMainWindow(const QStringList& arguments)
    {
        mainWindow.reset();
        MainWindowOptions options;
        options.ShowSplash = false;
        options.Arguments = arguments;
        mainWindow = std::make_unique<TFrmPrincipal>(options);
        MainWindowHooks& g = mainWindow->Hooks();
        g.StartProgram = [this](const QString& p, const QStringList& a) {
            startedPrograms.append(p + QLatin1Char('|') + a.join(QLatin1Char(' ')));
            return true;
        };
        g.QuitApplication = [this] { ++quitRequests; };
        g.ConfirmPrint = [](QPrinter&, QWidget*) { return false; };
        g.ShowHelp = [this](const QString& p) { helpRequests.append(p); };
        mainWindow->resize(1000, 700);
        mainWindow->show();
        QCoreApplication::processEvents();
    }

    QList<QMdiSubWindow*> ChildWindows() const
    {
        QList<QMdiSubWindow*> r;
        for (QMdiSubWindow* s : mainWindow->ClientArea()->subWindowList())
            if (!s->isHidden()) r.append(s);
        return r;
    }

    static void DeletePending()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The active child window as a W (null when none is active or it is not a W).
    template <class W>
    W* ActiveWindow() const
    {
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
    }

    // Closes the open windows, then opens the window of a menu item (by its
    // object name) as a W, the only one open.
    template <class W>
    W* OpenWindow(const char* item)
    {
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        EXPECT_TRUE(mainWindow->FireItem(QString::fromLatin1(item))) << item;
        QList<QMdiSubWindow*> f = ChildWindows();
        EXPECT_EQ(static_cast<int>(f.size()), 1) << item;
        if (f.isEmpty()) return nullptr;
        W* w = qobject_cast<W*>(f.last()->widget());
        EXPECT_NE(w, nullptr) << item;
        QCoreApplication::processEvents();
        return w;
    }

    std::unique_ptr<TFrmPrincipal> mainWindow;
    QStringList startedPrograms;
    QStringList helpRequests;
    int quitRequests = 0;
};

// A shell test whose message boxes and exception dialogs are recorded.
class RecordedDialogsTest : public ShellTest {
protected:
    std::vector<QString> Messages() { return dialogs->Messages(); }
    std::vector<QString> Exceptions() { return dialogs->Exceptions(); }

    TDialogRecorderScope dialogs;
};

// One window W opened from its menu item (`Item()`, the item's object name)
// when the test starts, as `form`.
template <class W>
class MenuWindowTest : public RecordedDialogsTest {
protected:
    virtual const char* Item() const = 0;
    void SetUp() override
    {
        RecordedDialogsTest::SetUp();
        form = FireItem();
        ASSERT_NE(form, nullptr) << "menu item " << Item();
    }
    void TearDown() override
    {
        form = nullptr;
        RecordedDialogsTest::TearDown();
    }
    // Fires the menu item: the window it opened or brought forward (null when
    // the item did nothing).
    W* FireItem()
    {
        if (!mainWindow->FireItem(QString::fromLatin1(Item()))) return nullptr;
        QCoreApplication::processEvents();
        return this->template ActiveWindow<W>();
    }

    QPointer<W> form;
};
