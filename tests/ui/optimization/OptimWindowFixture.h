// The optimisation windows opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "ShellFixture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QMdiSubWindow>
#include <QPointer>
#include <string>
#include <vector>

namespace optimtest {

inline const char* const kAurea = "MtododaSeoAurea1";
inline const char* const kQuad = "AproximaoQuadrtica1";
inline const char* const kNew = "MtododeNewton1";
inline const char* const kDiscreta = "OtimizaoDiscretacomRestries1";
inline const char* const kRandom = "OtimizaoporPesquisaAleatria1";

inline QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace optimtest

class OptimWindowTest : public ShellTest {
protected:
    // Closes the open windows, then opens the window of a menu item.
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
        QCoreApplication::processEvents();
        return w;
    }
    static std::vector<std::string> Linhas(const TStringGrid* g)
    {
        std::vector<std::string> r;
        for (int row = 0; row < g->RowCount(); ++row)
            for (int c = 0; c < g->ColCount(); ++c) r.push_back(g->CellUtf8(c, row));
        return r;
    }

    TDialogRecorderScope dialogs;
};
