// Program entry: the application titled "Quartzo" with its help file, the
// main window, and the message loop until the application ends.
#include "shell/UPrincipal.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InicializaAplicacao();
    TOpcoesPrincipal opcoes;
    opcoes.Argumentos = QCoreApplication::arguments().mid(1);
    TFrmPrincipal principal(opcoes);
    principal.showMaximized();
    principal.raise();
    principal.activateWindow();
    return app.exec();
}
