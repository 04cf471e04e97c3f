#include "shell/Registry.h"
#include <QHash>

namespace {
QHash<QString, WindowFactory>& Factories()
{
    static QHash<QString, WindowFactory> tabela;
    return tabela;
}
}

void RegisterWindowClass(const QString& classe, WindowFactory fabrica)
{
    Factories().insert(classe, std::move(fabrica));
}

void UnregisterWindowClass(const QString& classe)
{
    Factories().remove(classe);
}

const WindowFactory* WindowFactoryOf(const QString& classe)
{
    auto it = Factories().constFind(classe);
    return it == Factories().constEnd() ? nullptr : &it.value();
}
