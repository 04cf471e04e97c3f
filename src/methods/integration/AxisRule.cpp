#include "methods/integration/AxisRule.h"

TTipoRegraEixo TipoRegraDoEixo(int64_t n, bool soTrapezios)
{
    if (!soTrapezios && (n - 1) % 3 == 0) return TTipoRegraEixo::Simpson2;
    if (!soTrapezios && (n - 1) % 2 == 0) return TTipoRegraEixo::Simpson1;
    return TTipoRegraEixo::Trapezios;
}

Extended FatorRegraEixo(TTipoRegraEixo tipo)
{
    switch (tipo) {
    case TTipoRegraEixo::Simpson2: return 0.375L;
    case TTipoRegraEixo::Simpson1: return kUmTerco;
    case TTipoRegraEixo::Trapezios: break;
    }
    return 0.5L;
}

TRegraDoEixo RegraDoEixo(int64_t n, Extended h, bool soTrapezios)
{
    TRegraDoEixo r;
    r.Tipo = TipoRegraDoEixo(n, soTrapezios);
    r.n = n;
    r.Fator = FatorRegraEixo(r.Tipo);
    r.Multiplicador = h * r.Fator;
    return r;
}

const char* TRegraDoEixo::Nome() const
{
    switch (Tipo) {
    case TTipoRegraEixo::Simpson2: return "Segunda de Simpson";
    case TTipoRegraEixo::Simpson1: return "Primeira de Simpson";
    case TTipoRegraEixo::Trapezios: break;
    }
    return "Regra dos Trapézios";
}

std::string TextoRegraEixo(const TRegraDoEixo& regra, char eixo, bool ultimo)
{
    std::string t = regra.Nome();
    t += '(';
    t += eixo;
    t += ultimo ? ")." : ") x ";
    return t;
}

Extended MultiplicadorPlano(Extended hx, TTipoRegraEixo x, Extended hy, TTipoRegraEixo y)
{
    return hy * ((hx * FatorRegraEixo(x)) * FatorRegraEixo(y));
}
