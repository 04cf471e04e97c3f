// Menu 10.4: the minimum (or maximum) of a formula of named variables by the
// Nelder-Mead simplex method from n + 1 start vertices.
#pragma once
#include "methods/optimization/MultiVariableWindow.h"
#include "methods/optimization/NelderMead.h"
#include <vector>

class TfrmOtimNelder : public MultiVariableOptimWindow {
    Q_OBJECT
public:
    explicit TfrmOtimNelder(QWidget* parent = nullptr);

    TRxCalcEdit* Reflexao = nullptr;
    TRxCalcEdit* Expansao = nullptr;
    TRxCalcEdit* Contracao = nullptr;
    TRxCalcEdit* Encolhimento = nullptr;

    // Leaving a coefficient field checks it (a message; the value stays).
    void ReflexaoExit();
    void ExpansaoExit();
    void ContracaoExit();
    void EncolhimentoExit();

protected:
    void ReadCells(int n) override;
    int RunMethod(PointObjective& f, int n, int limit, Extended precision) override;
    bool Converged(int count, int limit) const override { return count != limit; }
    void ShowResults(int n, Extended sign) override;
    void ClearResults(int n) override;

private:
    std::vector<Extended> vertices_, values_;
};
