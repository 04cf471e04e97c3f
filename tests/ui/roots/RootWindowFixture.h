// The one-equation root windows opened through the main window's menu, with
// the dialog recorder in place.
#pragma once
#include "support/WindowTest.h"
#include "methods/roots/OneEquationRootWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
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

} // namespace roottest

class RootWindowTest : public RecordedDialogsTest {
protected:
    // Closes the open windows, then opens the window of a menu item; it
    // becomes `window`.
    OneEquationRootWindow* OpenWindow(const char* item)
    {
        window = ShellTest::OpenWindow<OneEquationRootWindow>(item);
        return window;
    }
    void Calcula() { window->Passo->Click(); }
    std::string Cell(int c, int r) const { return window->t->CellUtf8(c, r); }
    std::vector<std::string> TableRows() const { return GridTexts(window->t); }
    // The value after "Resultado: X = ".
    Extended Result() const
    {
        const QString prefix = QStringLiteral("Resultado: X = ");
        const QString s = window->resultado->Caption();
        EXPECT_TRUE(s.startsWith(prefix)) << s.toStdString();
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(s.mid(prefix.size()).toStdString(), v)) << s.toStdString();
        return v;
    }
    void WaitUntilIdle() const
    {
        EXPECT_TRUE(window->Parado);
        EXPECT_FALSE(window->Calculating());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    QPointer<OneEquationRootWindow> window;
};
