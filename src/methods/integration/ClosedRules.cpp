#include "methods/integration/ClosedRules.h"

using faultguard::Finite;

void PreparaCaixasRegraFechada(int64_t N, TCaixasRegraFechada& c)
{
    if (N == 2) c.Trapezio = true;
    if (!c.Trapezio && (N - 1) % 4 != 0) {
        c.Simpson1 = true;
        c.Simpson2 = true;
        c.Boole = false;
    }
}

int64_t JuncaoCombinada(int64_t N)
{
    if ((N - 2) % 3 == 0) return N - 4;
    if ((N - 3) % 3 == 0) return N - 2;
    return 0;
}

TRegraFechada EscolheRegraFechada(int64_t N, TCaixasRegraFechada& c)
{
    PreparaCaixasRegraFechada(N, c);
    const int64_t m = N - 1;
    if (c.Boole && m % 4 == 0) return TRegraFechada::Boole;
    if (c.Simpson2 && m % 3 == 0) return TRegraFechada::Simpson2;
    if (c.Simpson1 && m % 2 == 0) return TRegraFechada::Simpson1;
    if (c.Trapezio) return TRegraFechada::Trapezios;
    if (c.Simpson1 && c.Simpson2 && !c.Boole && JuncaoCombinada(N) > 0) return TRegraFechada::Combinada;
    return TRegraFechada::Nenhuma;
}

int PesoRegraFechada(TRegraFechada regra, int64_t k, int64_t N)
{
    const int64_t j = k - 1;
    const bool extremo = k == 1 || k == N;
    switch (regra) {
    case TRegraFechada::Trapezios: return extremo ? 1 : 2;
    case TRegraFechada::Simpson1: return extremo ? 1 : (j % 2 ? 4 : 2);
    case TRegraFechada::Simpson2: return extremo ? 1 : (j % 3 == 0 ? 2 : 3);
    case TRegraFechada::Boole:
        if (extremo) return 7;
        if (j % 2) return 32;
        return j % 4 == 0 ? 14 : 12;
    default: return 0;
    }
}

const char* TextoRegraFechada(TRegraFechada regra)
{
    switch (regra) {
    case TRegraFechada::Boole: return "Método usado: Regra de Boole.";
    case TRegraFechada::Simpson2: return "Método usado: Segunda Regra de Simpson.";
    case TRegraFechada::Simpson1: return "Método usado: Primeira Regra de Simpson.";
    case TRegraFechada::Trapezios: return "Método usado: Regra dos Trapézios.";
    case TRegraFechada::Combinada: return "Método usado: 1.a e 2.a Regra de Simpson.";
    case TRegraFechada::Nenhuma: break;
    }
    return "";
}

SomaRegraFechada::SomaRegraFechada(TRegraFechada regra, int64_t N) : regra_(regra), N_(N)
{
    if (regra_ == TRegraFechada::Combinada) L_ = JuncaoCombinada(N);
}

int SomaRegraFechada::Peso(int64_t k) const
{
    if (regra_ != TRegraFechada::Combinada) return PesoRegraFechada(regra_, k, N_);
    if (k < L_) return PesoRegraFechada(TRegraFechada::Simpson2, k, L_);
    if (k == L_) return 2;
    if (k == N_) return 1;
    return (k - L_) % 2 ? 4 : 2;
}

void SomaRegraFechada::Soma(int64_t k, Extended y)
{
    if (regra_ != TRegraFechada::Combinada) {
        S1_ = Finite(S1_ + PesoRegraFechada(regra_, k, N_) * y);
        return;
    }
    if (k <= L_) {
        S1_ = Finite(S1_ + PesoRegraFechada(TRegraFechada::Simpson2, k, L_) * y);
        if (k == L_) S2_ = Finite(S2_ + y);  // the second part starts from y(L)
    } else {
        S2_ = Finite(S2_ + Peso(k) * y);
    }
}

Extended SomaRegraFechada::Integral(Extended h) const
{
    switch (regra_) {
    case TRegraFechada::Trapezios: return Finite(h * S1_ / 2);
    case TRegraFechada::Simpson1: return Finite(h * S1_ / 3);
    case TRegraFechada::Simpson2: return Finite((h * 3) * S1_ / 8);
    case TRegraFechada::Boole: return Finite((h * 2) * S1_ / 45);
    case TRegraFechada::Combinada: return Finite((h * 3) * S1_ / 8 + h * S2_ / 3);
    case TRegraFechada::Nenhuma: break;
    }
    return 0;
}

TResultadoFechada IntegraRegraFechada(TRegraFechada regra, int64_t N, Extended xi, Extended h,
                                      Extended xf, FunctionRef f, PontosRegraFechada& pontos, RunControl& run)
{
    TResultadoFechada r;
    SomaRegraFechada soma(regra, N);
    if (regra == TRegraFechada::Nenhuma) return r;
    for (int64_t k = 1; k <= N; ++k) {
        Extended x = Finite(xi + static_cast<Extended>(k - 1) * h);
        pontos.Inicio(k, x);
        if (regra == TRegraFechada::Simpson2 && k == N) x = xf;
        const Extended y = f(x);
        soma.Soma(k, y);
        pontos.Fim(k, y, soma.Peso(k));
        if ((k + 1) % kListingCadence == 0) run.Pump(k);
        run.Check();
    }
    r.S = soma.S();
    r.S1 = soma.S1();
    r.S2 = soma.S2();
    r.I = soma.Integral(h);
    return r;
}

TResultadoFechada IntegraTabelaFechada(TRegraFechada regra, int64_t N, Extended h, const Extended* y)
{
    TResultadoFechada r;
    SomaRegraFechada soma(regra, N);
    if (regra == TRegraFechada::Nenhuma) return r;
    for (int64_t k = 1; k <= N; ++k) soma.Soma(k, y[k - 1]);
    r.S = soma.S();
    r.S1 = soma.S1();
    r.S2 = soma.S2();
    r.I = soma.Integral(h);
    return r;
}
