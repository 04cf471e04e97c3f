// The inverse-and-determinant window (menu 7.1): Jordan's elimination on
// [A | I], one elementary transformation per click or to the end. The run is
// the JordanInverseRun of JordanInverse.h; the click protocol (passes, step
// box, "&Reinicia", end of click) is the step window's.
#pragma once
#include "framework/StepWindow.h"
#include "methods/linear/JordanInverse.h"
#include "methods/linear/MatrixWindow.h"

class TMemo;
class TRxCalcEdit;

class TfrmInversa : public StepWindowOn<MatrixWindow> {
    Q_OBJECT
public:
    explicit TfrmInversa(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit1 = nullptr;
    TStringGrid* A = nullptr;
    TStringGrid* A1 = nullptr;
    TLabel* Label3 = nullptr;
    TMemo* Memo1 = nullptr;
    TBitBtn* Btn1 = nullptr;  // the step base's Passo
    TLabel* LStatus = nullptr;
    TLabel* LDet = nullptr;
    TBitBtn* Reinicia = nullptr;  // the step base's BBOrigem

    const linear::JordanInverseRun& Run() const { return run_; }

    void Btn1Click() { PassoClick(); }
    void SpinEdit1Exit();
    void ReiniciaClick() { BBOrigemClick(); }

protected:
    // The step protocol over the Jordan run: a pass is one step (the first
    // one reads A); the pump after every 64th step.
    void StepBeginClick() override;
    bool StepPass() override;
    bool StepFinished() const override { return run_.Concluido(); }
    bool StepRestartAllowed() override { return run_.OrdemExec() >= 1; }
    void StepRestart() override;
    int StepNumber() const override { return run_.NumPasso(); }
    bool StepPumpDue() const override { return stepMade_ && run_.NumPasso() % 64 == 0; }
    TStringGrid* StepGrid() const override { return nullptr; }
    void StepEndClick() override;

private:
    void Layout(int n);
    void Identity(int n);
    void Apply(const linear::InverseStepOutput& out);
    bool StartRun();

    linear::JordanInverseRun run_;
    bool stepMade_ = false;  // the last pass made a step (it was not refused)
};
