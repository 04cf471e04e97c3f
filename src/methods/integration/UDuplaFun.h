// The double integral of a typed f(x,y) over a node grid.
#pragma once
#include "methods/integration/NodeGridWindow.h"
#include <functional>

class TfrmDuplaFun : public NodeGridWindow {
    Q_OBJECT
public:
    explicit TfrmDuplaFun(QWidget* parent = nullptr);
    TEdit* funcao = nullptr;
    void CalculaClick() override;
    // Called where the run lets messages through (grid column or row a
    // multiple of 128), before the pump.
    std::function<void(int col, int row)> OnCadence;

private:
    Extended x_ = 0, y_ = 0;
};
