// Improper integrals: up to three finite pieces, a piece reaching -inf or
// +inf mapped by x = 1/t onto a finite interval whose end t = 0 stands for
// the infinite limit, each piece integrated by a composite open Newton-Cotes
// rule (PontoMedio) that never evaluates an end of its interval.
#pragma once
#include "methods/integration/Integrand.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <vector>

// The five rule boxes in the order they are tried: cb6, cb5, cb4, cb3, cb2.
struct TCaixasPontoMedio {
    bool cb6 = true, cb5 = true, cb4 = true, cb3 = true, cb2 = true;
};

// One open rule: p sub-intervals per panel, the weights of its p - 1
// interior points, and the piece value factor * e * S / divisor.
struct TRegraAberta {
    int p = 0;                 // 0: no rule applies
    int Pesos[5] = {0, 0, 0, 0, 0};
    int Fator = 0, Divisor = 1;
    const char* Sufixo = "";
};

// The first rule whose box is ticked and whose condition on a holds (a < 1
// counts as 1).
TRegraAberta EscolheRegraAberta(int64_t a, const TCaixasPontoMedio& caixas);

class PontosPontoMedio {
public:
    virtual ~PontosPontoMedio() = default;
    // A point of the piece: abscissa in the piece's own variable, value and
    // integer weight; e is the width of one sub-interval.
    virtual void Ponto(Extended /*x*/, Extended /*y*/, int /*peso*/, Extended /*e*/) {}
};

struct TParteImpropria {
    Extended Valor = 0;
    bool Falhou = true;
    TRegraAberta Regra;
};
// One piece over [inferior, superior] with a points (a < 1 counts as 1).
TParteImpropria PontoMedio(int64_t a, FunctionRef f, Extended inferior, Extended superior,
                           const TCaixasPontoMedio& caixas, PontosPontoMedio& pontos);

// The limits of the window.
enum class TLimiteImproprio { Numero, Infinito };

struct TPecaImpropria {
    bool Transformada = false;  // f(1/t)/t^2 instead of f
    Extended Inferior = 0, Superior = 0;
    int64_t Pontos = 0;
};
// The pieces in the order they are integrated, for N points in all
// (rounding halves to even): the six cases of the two kinds of limits.
std::vector<TPecaImpropria> PecasImproprias(TLimiteImproprio inferior, Extended xi, TLimiteImproprio superior,
                                            Extended xf, Extended Xinti, Extended Xints, Extended N);

// The cleaned formula with every name X (as the parser reads names: a letter
// or "_" followed by letters, digits and "_") written as "(1/x)", string
// literals and number literals copied as they stand, and the whole divided
// by x*x: "(" + copy + ")/(x*x)".
std::string ExpressaoTransformada(const std::string& limpa, char separadorDecimal = ',');

// Which of xi, xf, Xinti, Xints are enabled for the kinds of limits.
struct TEstadoCamposImpropria {
    bool xi = true, xf = true, Xinti = false, Xints = false;
};
TEstadoCamposImpropria EstadoCamposImpropria(TLimiteImproprio inferior, Extended xi, TLimiteImproprio superior,
                                             Extended xf);

// The chart's abscissa fields of the improper-integral window, completed as
// its plot does: both limits 0 take the preset (the finite limit, or -100
// and 100 for the infinite ones), and then with no step and no count 2001
// points; no step and no count left: nothing is drawn (false).
struct TAbscissaImpropria {
    Extended AInf = 0, ASup = 0, h = 0, cen = 0;
};
bool CompletaAbscissaImpropria(TAbscissaImpropria& a, Extended presetInf, Extended presetSup);
