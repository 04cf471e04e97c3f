#include "shell/Registry.h"
#include <QHash>

namespace {
QHash<QString, TFabricaJanela>& Fabricas()
{
    static QHash<QString, TFabricaJanela> tabela;
    return tabela;
}
}

void RegistraClasseJanela(const QString& classe, TFabricaJanela fabrica)
{
    Fabricas().insert(classe, std::move(fabrica));
}

void RemoveClasseJanela(const QString& classe)
{
    Fabricas().remove(classe);
}

const TFabricaJanela* FabricaJanela(const QString& classe)
{
    auto it = Fabricas().constFind(classe);
    return it == Fabricas().constEnd() ? nullptr : &it.value();
}
