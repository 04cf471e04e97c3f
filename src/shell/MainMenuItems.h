// The main menu as data: every heading, command and separator in menu order,
// with its caption, component name, shortcut, hidden state and, for a method
// command, the window class it opens and the form name it registers. The
// component names are part of the workspace file format.
#pragma once
#include <QString>
#include <vector>

enum class MainMenuItemKind { Heading, Command, Separator };

struct MainMenuItem {
    MainMenuItemKind Kind;
    const char* Caption;      // caption ("" for a separator)
    const char* Name;         // component name
    const char* Shortcut;     // shortcut in portable text ("" for none)
    bool Hidden;              // hidden: not shown, its shortcut works
    const char* WindowClass;  // window class of a method command ("" otherwise)
    const char* FormName;     // registered form name of a method command
};

const std::vector<MainMenuItem>& MainMenuItems();
// The table row of a method command; null for any other item name.
const MainMenuItem* MethodCommand(const QString& itemName);
