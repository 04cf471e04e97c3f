// Menu 10.5: the minimum (or maximum) of a formula of named variables by
// Powell's direction-set method, each line searched by a bracket and Brent's
// method, from a start point and n start directions.
#pragma once
#include "methods/optimization/MultiVariableWindow.h"
#include "methods/optimization/PowellMethod.h"
#include <vector>

class TfrmOtimPowell : public MultiVariableOptimWindow {
    Q_OBJECT
public:
    explicit TfrmOtimPowell(QWidget* parent = nullptr);

protected:
    void ReadCells(int n) override;
    int RunMethod(PointObjective& f, int n, int limit, Extended precision) override;
    bool Converged(int count, int limit) const override { return count != limit; }
    void ShowResults(int n, Extended sign) override;
    void ClearResults(int n) override;

private:
    std::vector<Extended> point_;
    std::vector<std::vector<Extended>> directions_;
    Extended value_ = 0;
};
