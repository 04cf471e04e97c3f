// The windows of menu group 6 opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "ShellFixture.h"
#include "framework/MethodWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/FileDialogs.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <cmath>
#include <string>

namespace eqtest {

inline QString U(const char* s) { return QString::fromUtf8(s); }

// The number in a grid cell (the cell must hold one).
inline Extended Numero(const TStringGrid* g, int c, int r)
{
    Extended v = 0;
    EXPECT_TRUE(TryStrToFloat(std::string(g->CellView(c, r)), v)) << "(" << c << ", " << r << ") \""
                                                                   << g->CellUtf8(c, r) << "\"";
    return v;
}

// |a - b| <= tol · max(1, |b|).
inline ::testing::AssertionResult Perto(Extended a, Extended b, Extended tol = 1e-15L)
{
    if (std::fabs(a - b) <= tol * std::max<Extended>(1, std::fabs(b))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(a) << " differs from " << static_cast<double>(b);
}

}  // namespace eqtest

class EquationWindowTest : public ShellTest {
protected:
    // Closes the open windows, then opens the window of a menu item.
    template <class W>
    W* OpenWindow(const char* item)
    {
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        EXPECT_TRUE(mainWindow->FireItem(QString::fromLatin1(item))) << item;
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        EXPECT_NE(sub, nullptr) << item;
        W* w = sub ? qobject_cast<W*>(sub->widget()) : nullptr;
        EXPECT_NE(w, nullptr) << item;
        aberta = w;
        QCoreApplication::processEvents();
        return w;
    }
    void EsperaOcioso() const
    {
        ASSERT_FALSE(aberta.isNull());
        EXPECT_FALSE(aberta->Calculating());
        EXPECT_TRUE(aberta->Parado);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Saves the workspace through "Salva Arquivo" into a fresh folder, opens
    // the file again and returns the reopened window (the active one) as a
    // W; `aberta` follows it.
    template <class W>
    W* SaveAndReopen()
    {
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QStringLiteral("area.qzt"));
        const FileDialogSet antigos = FileDialogs();
        FileDialogs().SaveWorkspace = [&](QString& c) {
            c = caminho;
            return true;
        };
        SalvaArquivo1Click(*mainWindow);
        FileDialogs() = antigos;
        mainWindow->Abre(caminho);
        DeletePending();
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        EXPECT_NE(sub, nullptr);
        W* v = sub ? qobject_cast<W*>(sub->widget()) : nullptr;
        EXPECT_NE(v, nullptr);
        aberta = v;
        return v;
    }

    TDialogRecorderScope dialogs;
    QPointer<MethodWindow> aberta;
};
