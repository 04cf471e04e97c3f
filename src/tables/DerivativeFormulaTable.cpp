/*
 * Fills the formula table in two passes. The first sizes and zeroes each record with its term
 * list, and the second copies the generated rows over it. The counts are set first because the
 * sizing reads them back through NFormulas and MaxTermos.
 */
#include "tables/DerivativeFormulaTable.h"
#include "tabledata/DerivativeFormulas.h"

static_assert(tabledata::kFormulaCount == 1360 && tabledata::kFormulaMaxTerms == 16,
              "the table holds 1360 formulas of 16 term slots");

namespace UDerivadaPouco2 {

void DerivativeFormulaTable::CarregaTabelaFormulas()
{
    DefineNFormulas(tabledata::kFormulaCount);
    DefineMaxTermos(tabledata::kFormulaMaxTerms);
    Formulas.resize(NFormulas);
    for (TFormulas& f : Formulas) {
        f.NumeroTermos = 0;
        f.OrdemDerivada = 0;
        f.IndiceMinimo = 0;
        f.IndiceMaximo = 0;
        f.NumeradorFormula = 0;
        f.DenominadorFormula = 0;
        f.FormulaAplicavel = 0;
        f.ValorFormula = 0;
        // A fresh list for each record: copies handed out earlier by LeFormula keep their old
        // terms if the table is loaded again.
        f.TermosFormula.SetLength(MaxTermos);
        for (int32_t s = 0; s < f.TermosFormula.Length(); ++s) {
            f.TermosFormula[s].DeslocamentoTermo = 0;
            f.TermosFormula[s].ConstanteTermo = 0;
        }
    }
    // Records 0..1359 and their slots exist now; store the formulas.
    for (int r = 0; r < tabledata::kFormulaCount; ++r) {
        const tabledata::DerivativeFormula& d = tabledata::DerivativeFormulas[r];
        TFormulas& f = Formulas[r];
        f.OrdemDerivada = static_cast<uint8_t>(d.order);
        f.NumeroTermos = static_cast<uint8_t>(d.points);
        f.IndiceMinimo = static_cast<int8_t>(d.first);
        f.IndiceMaximo = static_cast<int8_t>(d.last);
        f.NumeradorFormula = 1;
        f.DenominadorFormula = static_cast<Extended>(d.denominator);
        // Slots from d.terms on keep the zeros of the first pass. The three-point first derivative
        // spans 3 points but lists 2 terms, its middle weight being zero.
        for (int t = 0; t < d.terms; ++t) {
            f.TermosFormula[t].DeslocamentoTermo = static_cast<int8_t>(d.offset[t]);
            f.TermosFormula[t].ConstanteTermo = static_cast<Extended>(d.coefficient[t]);
        }
    }
}

}  // namespace UDerivadaPouco2
