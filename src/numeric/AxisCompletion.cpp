#include "numeric/AxisCompletion.h"
#include "numeric/FaultGuard.h"
#include <cmath>

namespace {

Extended ContagemDoPasso(const TQuatroValores& v)
{
    return static_cast<Extended>(RoundToInt64(std::fabs((v.xf - v.xi) / v.h))) + 1;
}

}  // namespace

bool AceitaQuatroValores(const TQuatroValores& v)
{
    return (v.n >= 2 || v.h != 0) && (v.xi != v.xf || v.h != 0) && v.n >= 0;
}

void CompletaQuatroValoresAceitos(TQuatroValores& v, const TOpcoesQuatroValores& o)
{
    faultguard::Region([&] {
        if (o.Passo1 && v.xi != 0 && v.xf != 0 && v.h != 0) v.n = ContagemDoPasso(v);
        if (v.n < 2) v.n = ContagemDoPasso(v);
        if (v.h == 0) v.h = (v.xf - v.xi) / (v.n - 1);
        if (v.xi != 0 || v.xi == v.xf) {
            Extended e = v.xi + (v.n - 1) * v.h;
            if (!o.ToleranciaExtremo || std::fabs(v.xf - e) > v.h / 1024) v.xf = e;
        } else {
            Extended s = v.xf - (v.n - 1) * v.h;
            if (!o.ToleranciaExtremo || std::fabs(v.xi - s) > v.h / 1024) v.xi = s;
        }
        if (v.n < 2) v.n = 2;
        Extended q = (v.xf - v.xi) / (v.n - 1);
        if (!o.ToleranciaPasso || std::fabs(v.h - q) > q / 1024) v.h = q;
    });
}

bool CompletaQuatroValores(TQuatroValores& v, const TOpcoesQuatroValores& opcoes)
{
    if (!AceitaQuatroValores(v)) return false;
    CompletaQuatroValoresAceitos(v, opcoes);
    return true;
}

void RepeteContagemEPasso(TQuatroValores& v)
{
    faultguard::Region([&] {
        if (v.n < 2) v.n = 2;
        v.h = (v.xf - v.xi) / (v.n - 1);
    });
}
