/*
 * Keeps one program-wide hash from class name to window factory, built on first use so that
 * registering works even during static initialisation.
 */
#include "shell/Registry.h"
#include <QHash>

namespace {
QHash<QString, WindowFactory>& Factories()
{
    static QHash<QString, WindowFactory> table;
    return table;
}
}

void RegisterWindowClass(const QString& className, WindowFactory factory)
{
    Factories().insert(className, std::move(factory));
}

void UnregisterWindowClass(const QString& className)
{
    Factories().remove(className);
}

const WindowFactory* WindowFactoryOf(const QString& className)
{
    auto it = Factories().constFind(className);
    // The pointer holds only until the table next changes.
    return it == Factories().constEnd() ? nullptr : &it.value();
}
