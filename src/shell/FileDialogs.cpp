#include "shell/FileDialogs.h"
#include "platform/ui/FileDialog.h"
#include "shell/UPrincipal.h"

namespace {

// The dialog of one file command over the main window.
std::function<bool(QString&)> Dialogo(TFileDialogKind tipo, const char* filtros)
{
    return [tipo, filtros](QString& caminho) {
        return ChooseFile(FrmPrincipal, tipo, caminho, QString::fromUtf8(filtros));
    };
}

} // namespace

TDialogosArquivo& DialogosArquivo()
{
    static TDialogosArquivo d{
        Dialogo(TFileDialogKind::Save, "Arquivos em QZT (*.qzt)"),
        Dialogo(TFileDialogKind::Open, "Arquivos em QZT (*.qzt)"),
        Dialogo(TFileDialogKind::Save, "Arquivo Texto (*.txt);;Todos os Arquivos (*.*)"),
        Dialogo(TFileDialogKind::Open, "Arquivo Texto (*.txt);;Todos os Arquivos (*.*)"),
    };
    return d;
}
