// Menu 10.6: the maximum (or minimum) of a formula of named variables by
// steepest ascent from a start point.
#pragma once
#include "methods/optimization/MultiVariableWindow.h"
#include "methods/optimization/SteepestAscent.h"
#include <vector>

class TfrmOtimGradiente : public MultiVariableOptimWindow {
    Q_OBJECT
public:
    explicit TfrmOtimGradiente(QWidget* parent = nullptr);

    TRxCalcEdit* Constante = nullptr;

protected:
    void ReadCells(int n) override;
    int RunMethod(PointObjective& f, int n, int limit, Extended precision) override;
    bool Converged(int count, int limit) const override;
    void ShowResults(int n, Extended sign) override;
    void ClearResults(int n) override;

private:
    std::vector<Extended> point_;
    Extended value_ = 0;
};
