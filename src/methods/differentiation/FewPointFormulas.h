// The few-point derivative formulas of the few-point window: 46 forward
// ('A'), backward ('D') and central ('C') formulas for the derivatives of
// order 1 to 4 with truncation errors of order 1, 2, 4 and 6, in 50 slots,
// and the listing order. A formula means
//   F^(k)(Xi) ~ NumeradorFormula * (Σ c_j F(Xi + j)) / (DenominadorFormula * h^k).
//
// The records live in the namespace of the window's unit: the formula-table
// window has another record of the same name (tables/DerivativeFormulaTable.h).
#pragma once
#include "methods/differentiation/OperatorSeries.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <vector>

namespace UDerivadaPouco {

struct TTermoFormula {
    int32_t DeslocamentoTermo = 0;
    int32_t ConstanteTermo = 0;  // 0: an empty entry
};

struct TFormulas {
    int32_t GrupoFormula = 0;
    int32_t OrdemDerivada = 0;  // 0: a slot with no formula
    char TipoFormula = ' ';
    std::string TextoFormula;
    int32_t OrdemErro = 0;
    int32_t NumeradorFormula = 0;
    int32_t DenominadorFormula = 0;
    std::vector<TTermoFormula> TermosFormula;  // MaxTermos entries: terms by descending offset, then empty ones
    uint8_t FormulaAplicavel = 0;
    Extended ValorFormula = 0;
};

class FewPointFormulaSet {
public:
    std::vector<int32_t> IndiceFormulas;
    std::vector<TFormulas> Formulas;
    int32_t NFormulas = 0;
    int32_t MaxTermos = 0;

    void DefineNFormulas(int32_t v) { NFormulas = v; }
    void DefineMaxTermos(int32_t v) { MaxTermos = v; }
    TFormulas LeFormula(int32_t slot) const { return Formulas[slot]; }
    int32_t LeIndiceFormula(int32_t pos) const { return IndiceFormulas[pos]; }
    void DefineIndiceFormula(int32_t pos, int32_t slot) { IndiceFormulas[pos] = slot; }

    // 50 slots of 10 term entries cleared, the 46 formulas stored with their
    // texts written out from the records, the listing order sorted by type,
    // order, error order and group.
    void CarregaFormulasPoucos();
};

// The display text of a record: "F", one acute accent per order, "(Xi) = [",
// the terms, "] / " and the divisor.
std::string FormulaText(const TFormulas& f);
// "Ascendente", "Descendente" or "Central" for the type letter ("" else).
std::string KindName(char kind);
// "0(h)" or "0(h^p)".
std::string ErrorTermText(int32_t p);

}  // namespace UDerivadaPouco

// The evaluation both formula windows share, on one record with its term
// entries: the formula applies at point I of a table of N points exactly when
// every term whose constant is not 0 falls inside 1..N; its value is then
// (NumeradorFormula × S) / (DenominadorFormula × h^k), S the sum of the
// constants times the table values, h^k an integer power. The two run-time
// fields are written; a fault of the division throws.
template <class Record>
void EvaluateFormulaAt(Record& f, int32_t maxTerms, int64_t I, int64_t N, const tvet& y, Extended h)
{
    bool applicable = true;
    Extended S = 0;
    faultguard::Begin();
    for (int32_t t = 0; t < maxTerms; ++t) {
        const auto& term = f.TermosFormula[t];
        if (term.ConstanteTermo == 0) continue;
        const int64_t q = I + term.DeslocamentoTermo;
        if (q < 1 || q > N) {
            applicable = false;
            break;
        }
        S = S + static_cast<Extended>(term.ConstanteTermo) * y[static_cast<size_t>(q)];
    }
    if (applicable) {
        const Extended num = static_cast<Extended>(f.NumeradorFormula) * S;
        const Extended den = static_cast<Extended>(f.DenominadorFormula) * ExtendedMath::PowerInt(h, f.OrdemDerivada);
        const Extended v = faultguard::Settle(num / den);
        faultguard::Check();
        f.FormulaAplicavel = 1;
        f.ValorFormula = v;
    } else {
        faultguard::Check();
        f.FormulaAplicavel = 0;
        f.ValorFormula = 0;
    }
}
