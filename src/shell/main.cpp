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
    MainWindowOptions options;
    options.Arguments = QCoreApplication::arguments().mid(1);
    TFrmPrincipal mainWindow(options);
    // Maximized; the geometry first covers the screen for desktops whose
    // window manager does not maximize (or where there is none).
    mainWindow.setGeometry(mainWindow.screen()->availableGeometry());
    mainWindow.showMaximized();
    // The menu, the status bar, message boxes and hints take the scale the
    // child windows get on this screen.
    mainWindow.ScaleTextsWithArea(true);
    mainWindow.BringToFront();
    return app.exec();
}
