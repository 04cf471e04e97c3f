// Program entry: the application titled "Quartzo" with its help file, the
// main window, and the message loop until the application ends.
#include "shell/UPrincipal.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    // Exceptions that escape an event handler reach the default exception
    // dialog instead of ending the program.
    TApplication app(argc, argv);
    InicializaAplicacao();
    TOpcoesPrincipal opcoes;
    opcoes.Argumentos = QCoreApplication::arguments().mid(1);
    TFrmPrincipal principal(opcoes);
    principal.showMaximized();
    principal.raise();
    principal.activateWindow();
    return app.exec();
}
