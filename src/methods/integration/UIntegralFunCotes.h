// The Newton-Cotes window: a typed f(x) over N panels, each integrated by the
// closed formula of s sub-intervals or the open one of s - 1 interior points,
// with exact or Extended coefficients of the window's own table.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/integration/NewtonCotesRule.h"
#include "tables/NewtonCotesTables.h"
#include <memory>

class TRadioGroup;

class TfrmIntegralFunCotes : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralFunCotes(QWidget* parent = nullptr);

    TEdit* funcao = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* SE = nullptr;
    TRadioGroup* RG1 = nullptr;
    TRadioGroup* RG2 = nullptr;
    TStringGrid* co = nullptr;
    TLabel* Integral = nullptr;
    TLabel* metodo = nullptr;
    std::unique_ptr<NewtonCotesTables> Tables;

    void CalculaClick() override;
    void SEChange();
    void SEEnter();

private:
    TFormulaCotes Formula() const;
    void Limits();
    Extended x_ = 0;
};
