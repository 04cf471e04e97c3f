// The windows of menu group 6 opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "support/WindowTest.h"
#include "framework/MethodWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "shell/FileDialogs.h"
#include "shell/Workspace.h"
#include <QTemporaryDir>
#include <string>

// The group's tests open their namespace; it holds nothing of its own now.
namespace eqtest {}

class EquationWindowTest : public RecordedDialogsTest {
protected:
    // Closes the open windows, then opens the window of a menu item; it
    // becomes `opened`.
    template <class W>
    W* OpenWindow(const char* item)
    {
        W* w = ShellTest::OpenWindow<W>(item);
        opened = w;
        return w;
    }
    void ExpectIdle() const
    {
        ASSERT_FALSE(opened.isNull());
        EXPECT_FALSE(opened->Calculating());
        EXPECT_TRUE(opened->Parado);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Saves the workspace through "Salva Arquivo" into a fresh folder, opens
    // the file again and returns the reopened window (the active one) as a
    // W; `opened` follows it.
    template <class W>
    W* SaveAndReopen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("area.qzt"));
        const FileDialogSet saved = FileDialogs();
        FileDialogs().SaveWorkspace = [&](QString& c) {
            c = path;
            return true;
        };
        SalvaArquivo1Click(*mainWindow);
        FileDialogs() = saved;
        mainWindow->Abre(path);
        DeletePending();
        W* v = ActiveWindow<W>();
        EXPECT_NE(v, nullptr);
        opened = v;
        return v;
    }

    QPointer<MethodWindow> opened;
};
