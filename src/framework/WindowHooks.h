// What a method window asks of the program around it. The framework does not
// know the main window: the shell installs the opener that "&Novo" calls
// (AbreFormulario with the window's own class), and closing goes through the
// window's child-window frame when it has one.
#pragma once
#include <QString>
#include <functional>

class QMdiSubWindow;
class QWidget;

// The property under which the shell stores a window's registered class
// name when it opens the window.
extern const char* const kWindowClassProperty;
// The registered class of a window: that property, else its class name.
QString WindowClassOf(const QWidget* window);

// Opens a window of a registered class: restart false brings an open one
// forward, restart true (the windows' "&Novo") replaces the open ones. Returns
// the window made or brought forward, null when none.
using TWindowOpener = std::function<QWidget*(const QString& windowClass, bool restart)>;
// Installed once by the shell; tests may install their own.
void InstallWindowOpener(TWindowOpener opener);
// Calls the installed opener; null when none is installed.
QWidget* OpenWindowOfClass(const QString& windowClass, bool restart);

// The child window frame of a method window (null when it is not a child window).
QMdiSubWindow* ChildFrameOf(const QWidget* win);
// Closes a method window: its child window frame, or the window itself.
void CloseMethodWindow(QWidget* win);
