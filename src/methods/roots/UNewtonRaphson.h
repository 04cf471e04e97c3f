// A system of n non-linear equations F(x) = 0 solved by Newton-Raphson with a
// typed Jacobian: variables and start values in `Va`, the functions in `fu`,
// the partial derivatives in `Der`, one column of `It` per iteration. The
// run goes on between clicks (one iteration per click with "Execução Passo a
// Passo" ticked) until no variable changes by more than the precision.
#pragma once
#include "framework/StepWindow.h"
#include "methods/roots/NewtonRaphsonSystem.h"
#include <memory>
#include <vector>

class TExpressionParser;

class TfrmNewtonRaphson : public StepWindow {
    Q_OBJECT
public:
    explicit TfrmNewtonRaphson(QWidget* parent = nullptr);
    ~TfrmNewtonRaphson() override;

    TRxCalcEdit* SE1 = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TStringGrid* Va = nullptr;
    TStringGrid* fu = nullptr;
    TStringGrid* Der = nullptr;
    TStringGrid* It = nullptr;
    TLabel* LStatus = nullptr;
    TBitBtn* Reiniciar = nullptr;  // the step window's restart button

    const NewtonRaphsonRun& Run() const { return run_; }

    // The input reset (leaving `SE1` or `Va`, entering `fu` or `Der`).
    void SE1Exit();
    void ReiniciarClick() { BBOrigemClick(); }

protected:
    void StepBeginClick() override;
    bool StepPass() override;
    bool StepFinished() const override { return run_.Convergiu(); }
    void StepRestart() override;
    int StepNumber() const override { return run_.NumIteracao(); }
    TStringGrid* StepGrid() const override { return It; }

private:
    void SetInputsEditable(bool on);
    // The first iteration's reading of the inputs and compiling of the formulas.
    void StartRun(int n);

    NewtonRaphsonRun run_;
    std::unique_ptr<TExpressionParser> parser_;
    std::vector<int> functionIndex_;
    std::vector<std::vector<int>> jacobianIndex_;  // [j][k]: dF(k+1)/dx(j+1)
};
