// Program entry: the application titled "Quartzo" with its help file, the
// main window, and the message loop until the application ends.
#include "shell/UPrincipal.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgramStyle.h"
#include <QScreen>

int main(int argc, char** argv)
{
    // Exceptions that escape an event handler reach the default exception
    // dialog instead of ending the program.
    TApplication app(argc, argv);
    UseProgramStyle();
    // Qt's own dialogs and standard buttons speak Portuguese too.
    InstallQtTranslation();
    InitializeApplication();
    MainWindowOptions opcoes;
    opcoes.Arguments = QCoreApplication::arguments().mid(1);
    TFrmPrincipal principal(opcoes);
    // Maximized; the geometry first covers the screen for desktops whose
    // window manager does not maximize (or where there is none).
    principal.setGeometry(principal.screen()->availableGeometry());
    principal.showMaximized();
    // The menu, the status bar, message boxes and hints take the scale the
    // child windows get on this screen.
    principal.ScaleTextsWithArea(true);
    principal.BringToFront();
    return app.exec();
}
