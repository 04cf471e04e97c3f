// The double integrals over a node grid: of values typed into the grid
// (TfrmDupla) and of a typed f(x,y) (TfrmDuplaFun), by per-axis Simpson or
// trapezoid rules.
#pragma once
#include "methods/integration/NodeGridWindow.h"

class TfrmDupla : public NodeGridWindow {
    Q_OBJECT
public:
    explicit TfrmDupla(QWidget* parent = nullptr);
    void CalculaClick() override;
    void dEnter();
};
