// The multiple Gauss quadrature window: one- to five-fold integrals with
// variable inner limits, every axis cut into sub-intervals integrated by the
// m-point Gauss-Legendre rule of the window's own table.
#pragma once
#include "methods/integration/UIntegralMul.h"
#include "tables/UConstantes.h"
#include <memory>

class TfrmIntegralMulFunGauss : public MultipleIntegralWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralMulFunGauss(QWidget* parent = nullptr);
    ~TfrmIntegralMulFunGauss() override;

    TRxCalcEdit* SE = nullptr;
    TStringGrid* co = nullptr;
    std::unique_ptr<TConstantes> TabelaGauss;

    void SEChange();

protected:
    bool ValidateAxes(MultipleIntegralRun& run) override;
    void PrepareRun(MultipleIntegralRun& run) override;
    void ShowResult(Extended value, const MultipleIntegralRun& run) override;
    void ShowStopped(const MultipleIntegralRun& run) override;
};
