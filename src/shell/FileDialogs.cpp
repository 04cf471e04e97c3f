/*
 * Builds, on first use, one set of four replaceable dialog functions and hands out a reference to
 * it, so a replaced member serves later callers too.
 */
#include "shell/FileDialogs.h"
#include "platform/ui/FileDialog.h"
#include "shell/UPrincipal.h"

namespace {

// The dialog of one file command over the main window.
std::function<bool(QString&)> FileDialogFor(TFileDialogKind kind, const char* filters)
{
    // The main window is looked up when a dialog opens, not when the set is built.
    return [kind, filters](QString& path) {
        return ChooseFile(FrmPrincipal, kind, path, QString::fromUtf8(filters));
    };
}

} // namespace

FileDialogSet& FileDialogs()
{
    static FileDialogSet d{
        FileDialogFor(TFileDialogKind::Save, "Arquivos em QZT (*.qzt)"),
        FileDialogFor(TFileDialogKind::Open, "Arquivos em QZT (*.qzt)"),
        FileDialogFor(TFileDialogKind::Save, "Arquivo Texto (*.txt);;Todos os Arquivos (*.*)"),
        FileDialogFor(TFileDialogKind::Open, "Arquivo Texto (*.txt);;Todos os Arquivos (*.*)"),
    };
    return d;
}
