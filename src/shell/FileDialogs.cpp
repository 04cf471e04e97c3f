#include "shell/FileDialogs.h"
#include "shell/UPrincipal.h"
#include <QFileDialog>

TDialogosArquivo& DialogosArquivo()
{
    static TDialogosArquivo d{
        [](QString& c) {
            QString r = QFileDialog::getSaveFileName(FrmPrincipal, QString(), c,
                                                     QStringLiteral("Arquivos em QZT (*.qzt)"));
            if (r.isEmpty()) return false;
            c = r;
            return true;
        },
        [](QString& c) {
            QString r = QFileDialog::getOpenFileName(FrmPrincipal, QString(), c,
                                                     QStringLiteral("Arquivos em QZT (*.qzt)"));
            if (r.isEmpty()) return false;
            c = r;
            return true;
        },
        [](QString& c) {
            QString r = QFileDialog::getSaveFileName(
                FrmPrincipal, QString(), c, QStringLiteral("Arquivo Texto (*.txt);;Todos os Arquivos (*.*)"));
            if (r.isEmpty()) return false;
            c = r;
            return true;
        },
        [](QString& c) {
            QString r = QFileDialog::getOpenFileName(
                FrmPrincipal, QString(), c, QStringLiteral("Arquivo Texto (*.txt);;Todos os Arquivos (*.*)"));
            if (r.isEmpty()) return false;
            c = r;
            return true;
        },
    };
    return d;
}
