// A main window per test, shown on the offscreen platform at a fixed size,
// without the splash, with every call into the system replaced by a recorder.
#pragma once
#include "shell/Registry.h"
#include "shell/UPrincipal.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Puts a window-class factory in place for one test and restores the old one.
class ScopedFactory {
public:
    ScopedFactory(const QString& classe, WindowFactory fabrica) : classe_(classe)
    {
        if (const WindowFactory* f = WindowFactoryOf(classe)) antiga_ = *f;
        RegisterWindowClass(classe, std::move(fabrica));
    }
    ~ScopedFactory()
    {
        if (antiga_) RegisterWindowClass(classe_, *antiga_);
        else UnregisterWindowClass(classe_);
    }

private:
    QString classe_;
    std::optional<WindowFactory> antiga_;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { CreateMainWindow({}); }
    void TearDown() override
    {
        mainWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RestoreDefaultFormat();
    }

    void CreateMainWindow(const QStringList& argumentos)
    {
        mainWindow.reset();
        MainWindowOptions opcoes;
        opcoes.ShowSplash = false;
        opcoes.Arguments = argumentos;
        mainWindow = std::make_unique<TFrmPrincipal>(opcoes);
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
