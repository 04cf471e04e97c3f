// The program's icon: the one its main window, its child windows and its
// boxes show in their title bars and the desktop shows for the program.
#pragma once
#include <QIcon>

// A quartz crystal, drawn at the sizes title bars, task bars and window
// lists ask for.
QIcon ProgramIcon();
