// The Gauss quadrature window: a typed f(x) from Xi to Xf over N equal
// sub-intervals, each by the m-point Gauss-Legendre rule of the window's own
// table, every node listed with its sub-interval, standard node and weight.
#pragma once
#include "methods/integration/RuleTableWindow.h"
#include "platform/Extended.h"
#include "tables/UConstantes.h"
#include <memory>

// The hint of the node grids of the Gauss windows.
const QString& GaussNodesHint();
// Fills a node grid for m points (m + 1 rows, row i: " i - ", node, weight).
void FillGaussNodes(TStringGrid* co, const TConstantes& table, int m);
// The number of points of the field, rounded and held within 1..NGauss.
int GaussPointsOfField(const TRxCalcEdit* SE);

class TfrmIntegralFunGauss : public RuleTableWindow {
    Q_OBJECT
public:
    explicit TfrmIntegralFunGauss(QWidget* parent = nullptr);

    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* SE = nullptr;
    std::unique_ptr<TConstantes> TabelaGauss;

    void CalculaClick() override;
    void SEChange();

private:
    Extended x_ = 0;
};
