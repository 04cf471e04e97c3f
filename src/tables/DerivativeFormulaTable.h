// The derivative formula table of the finite-difference formula window: 1360
// formulas, one for each derivative order k = 1..15, number of points
// n = k+1..16 and placement of the n consecutive points around the point of
// evaluation X_i. A formula is integer coefficients over one common positive
// denominator, exact for polynomials of degree below n. The window owns one
// table and builds it with CarregaTabelaFormulas when it is created; after
// that only its calculation writes FormulaAplicavel and ValorFormula.
//
// The records live in the namespace of the window's unit: another unit has a
// different record of the same name.
#pragma once
#include "platform/Extended.h"
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace UDerivadaPouco2 {

// One term: the coefficient of the table value at X_(i + DeslocamentoTermo).
// A slot whose ConstanteTermo is 0 is a filler, whatever its offset.
struct TTermoFormula {
    int8_t DeslocamentoTermo = 0;
    Extended ConstanteTermo = 0;
};

// A dynamic array of terms whose copies share one list, as a counted
// reference: the list lives as long as its last holder.
class TermList {
public:
    // A fresh list of n zero terms, no longer shared with earlier copies.
    void SetLength(int32_t n) { list_ = std::make_shared<std::vector<TTermoFormula>>(n); }
    int32_t Length() const { return list_ ? static_cast<int32_t>(list_->size()) : 0; }
    TTermoFormula& operator[](int32_t s)
    {
        assert(s >= 0 && s < Length());
        return (*list_)[s];
    }
    const TTermoFormula& operator[](int32_t s) const
    {
        assert(s >= 0 && s < Length());
        return (*list_)[s];
    }
    // Whether two holders share one list.
    bool SameList(const TermList& other) const { return list_ == other.list_; }

private:
    std::shared_ptr<std::vector<TTermoFormula>> list_;
};

// One formula: derivative of order OrdemDerivada at X_i ~
// NumeradorFormula * S / (h^OrdemDerivada * DenominadorFormula), S the sum of
// ConstanteTermo * Y_(i + DeslocamentoTermo) over the listed terms.
struct TFormulas {
    uint8_t OrdemDerivada = 0;  // 0: no formula
    int8_t IndiceMinimo = 0;    // first offset of the stencil
    int8_t IndiceMaximo = 0;    // last offset of the stencil
    uint8_t NumeroTermos = 0;   // points of the stencil, a zero weight included
    int8_t NumeradorFormula = 0;
    Extended DenominadorFormula = 0;
    TermList TermosFormula;  // MaxTermos slots: listed terms, then fillers
    uint8_t FormulaAplicavel = 0;
    Extended ValorFormula = 0;
};

class DerivativeFormulaTable {
public:
    std::vector<TFormulas> Formulas;
    int32_t NFormulas = 0;
    int32_t MaxTermos = 0;

    void DefineNFormulas(int32_t n) { NFormulas = n; }
    void DefineMaxTermos(int32_t n) { MaxTermos = n; }

    // Record i by value: the plain fields copied, the term list shared.
    TFormulas LeFormula(int32_t i) const
    {
        assert(i >= 0 && static_cast<std::size_t>(i) < Formulas.size());
        return Formulas[i];
    }

    // Sets the counts (1360 records, 16 slots), sizes and clears every record
    // and its term list, then stores the 1360 formulas.
    void CarregaTabelaFormulas();
};

}  // namespace UDerivadaPouco2
