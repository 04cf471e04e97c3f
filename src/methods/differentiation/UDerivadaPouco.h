// The derivatives of an equally spaced table at one of its points by every
// few-point formula whose points lie inside the table: first to fourth
// derivatives, each by every formula that fits, listed with their type and
// error order. Before the first calculation the list is the catalogue of the
// 46 formulas.
#pragma once
#include "methods/differentiation/EqualTableWindow.h"
#include "methods/differentiation/FewPointFormulas.h"
#include <functional>

class TfrmDerivadaPouco : public EqualTableWindow {
    Q_OBJECT
public:
    explicit TfrmDerivadaPouco(QWidget* parent = nullptr);

    void CalculaClick() override;

    void DefineNFormulas(int32_t v) { formulas_.DefineNFormulas(v); }
    void DefineMaxTermos(int32_t v) { formulas_.DefineMaxTermos(v); }
    UDerivadaPouco::TFormulas LeFormula(int32_t slot) const { return formulas_.LeFormula(slot); }
    int32_t LeIndiceFormula(int32_t pos) const { return formulas_.LeIndiceFormula(pos); }
    void DefineIndiceFormula(int32_t pos, int32_t slot) { formulas_.DefineIndiceFormula(pos, slot); }
    int32_t NFormulas() const { return formulas_.NFormulas; }
    int32_t MaxTermos() const { return formulas_.MaxTermos; }


protected:
    void AfterTableGrid(int64_t N) override;

private:
    // Rows 1.. of the list: the formulas in listing order, all of them or
    // only the applicable ones with their values.
    void List(bool results);
    UDerivadaPouco::FewPointFormulaSet formulas_;
};
