// The table of method windows: which window class each method command of the
// main menu opens, under which form name, and how a window of that class is
// made. The menu enables a method command only when its class has a factory.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// Makes a new, parentless window of one class.
using WindowFactory = std::function<QWidget*()>;

// Adds or replaces the factory of a window class (by its class name).
void RegisterWindowClass(const QString& className, WindowFactory factory);
template <class T> void RegisterWindowClass()
{
    RegisterWindowClass(QString::fromLatin1(T::staticMetaObject.className()),
                         [] { return static_cast<QWidget*>(new T); });
}
// Removes a factory (tests use it to put the table back).
void UnregisterWindowClass(const QString& className);
// The factory of a class; null when no window of that class is built.
const WindowFactory* WindowFactoryOf(const QString& className);

// Registers every window class the program has. Called once by the main
// window before it builds its menu; each new method window adds its line in
// RegistryWindows.cpp.
void RegisterKnownWindows();
