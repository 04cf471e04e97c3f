// The derivatives of an equally spaced table at one of its points by every
// formula of the derivative formula table (orders 1 to 15 on 2 to 16
// points) whose terms all fall inside the table, listed with their texts,
// coefficients and values. Before the first calculation the grid is the
// catalogue of the 1360 formulas.
#pragma once
#include "methods/differentiation/EqualTableWindow.h"
#include "tables/DerivativeFormulaTable.h"
#include <functional>

class TfrmDerivadaPouco2 : public EqualTableWindow {
    Q_OBJECT
public:
    explicit TfrmDerivadaPouco2(QWidget* parent = nullptr);

    void CalculaClick() override;

    void CarregaTabelaFormulas() { table_.CarregaTabelaFormulas(); }
    void DefineNFormulas(int32_t v) { table_.DefineNFormulas(v); }
    void DefineMaxTermos(int32_t v) { table_.DefineMaxTermos(v); }
    UDerivadaPouco2::TFormulas LeFormula(int32_t i) const { return table_.LeFormula(i); }
    int32_t NFormulas() const { return table_.NFormulas; }
    int32_t MaxTermos() const { return table_.MaxTermos; }


protected:
    void AfterTableGrid(int64_t N) override;

private:
    void SetHeadings();
    void List(bool results);
    UDerivadaPouco2::DerivativeFormulaTable table_;
};
