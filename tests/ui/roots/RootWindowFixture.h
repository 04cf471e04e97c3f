// The one-equation root windows opened through the main window's menu, with
// the dialog recorder in place.
#pragma once
#include "ShellFixture.h"
#include "methods/roots/OneEquationRootWindow.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QMdiSubWindow>
#include <QPointer>
#include <string>
#include <vector>

namespace roottest {

// The menu items 8.1 to 8.7 by their object names.
inline const char* const kBissecao = "Bisseo1";
inline const char* const kCordas = "Cordas1";
inline const char* const kPegaso = "Pegaso1";
inline const char* const kNewton = "Newton1";
inline const char* const kIterativo = "MtodoIterativo1";
inline const char* const kSecantes = "MtodosdeMltiplosPassosMtododasSecantes1";
inline const char* const kMuller = "MtodosdeMltiplosPassosMtododeMller1";

inline QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace roottest

class RootWindowTest : public ShellTest {
protected:
    // Closes the open windows, then opens the window of a menu item; it
    // becomes `janela`.
    OneEquationRootWindow* OpenWindow(const char* item)
    {
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        const int antes = static_cast<int>(ChildWindows().size());
        EXPECT_EQ(antes, 0);
        EXPECT_TRUE(mainWindow->FireItem(QString::fromLatin1(item))) << item;
        QList<QMdiSubWindow*> f = ChildWindows();
        EXPECT_EQ(static_cast<int>(f.size()), antes + 1) << item;
        if (f.isEmpty()) return nullptr;
        janela = qobject_cast<OneEquationRootWindow*>(mainWindow->ClientArea()->activeSubWindow()
                                                        ? mainWindow->ClientArea()->activeSubWindow()->widget()
                                                        : f.last()->widget());
        QCoreApplication::processEvents();
        return janela;
    }
    void Calcula() { janela->Passo->Click(); }
    std::string Cell(int c, int r) const { return janela->t->CellUtf8(c, r); }
    std::vector<std::string> TableRows() const
    {
        std::vector<std::string> r;
        for (int row = 0; row < janela->t->RowCount(); ++row)
            for (int c = 0; c < janela->t->ColCount(); ++c) r.push_back(Cell(c, row));
        return r;
    }
    // The value after "Resultado: X = ".
    Extended Result() const
    {
        const QString prefixo = QStringLiteral("Resultado: X = ");
        const QString s = janela->resultado->Caption();
        EXPECT_TRUE(s.startsWith(prefixo)) << s.toStdString();
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(s.mid(prefixo.size()).toStdString(), v)) << s.toStdString();
        return v;
    }
    void WaitUntilIdle() const
    {
        EXPECT_TRUE(janela->Parado);
        EXPECT_FALSE(janela->Calculating());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    TDialogRecorderScope dialogs;
    QPointer<OneEquationRootWindow> janela;
};
