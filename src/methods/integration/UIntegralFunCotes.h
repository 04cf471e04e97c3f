// The Newton-Cotes window: a typed f(x) over N panels, each integrated by the
// closed formula of s sub-intervals or the open one of s - 1 interior points,
// with exact or Extended coefficients of the window's own table.
#pragma once
#include "methods/integration/RuleTableWindow.h"
#include "methods/integration/NewtonCotesRule.h"
#include "tables/NewtonCotesTables.h"
#include <memory>

class TRadioGroup;

class TfrmIntegralFunCotes : public RuleTableWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralFunCotes(QWidget* parent = nullptr);

    TRxCalcEdit* SE = nullptr;
    TRadioGroup* RG1 = nullptr;
    TRadioGroup* RG2 = nullptr;
    std::unique_ptr<NewtonCotesTables> Tables;

    void CalculaClick() override;
    void SEChange();
    void SEEnter();

private:
    TFormulaCotes Formula() const;
    void Limits();
    Extended x_ = 0;
};
