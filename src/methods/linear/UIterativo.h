// The iterative-methods window (menu 7.3): A.X = B by Jacobi, Gauss-Seidel or
// relaxation from an initial X, one column of the iteration table `It` per
// iteration. The run is the IterativeRun of IterativeSystems.h; the click
// protocol (passes, step box, "&Reiniciar", end of click) is the step
// window's.
#pragma once
#include "framework/StepWindow.h"
#include "methods/linear/IterativeSystems.h"
#include "methods/linear/MatrixWindow.h"

class TRadioGroup;
class TRxCalcEdit;

class TfrmIterativo : public StepWindowOn<MatrixWindow> {
    Q_OBJECT
public:
    explicit TfrmIterativo(QWidget* parent = nullptr);

    TRxCalcEdit* SpinEdit1 = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TRxCalcEdit* Constante = nullptr;
    TRadioGroup* RG1 = nullptr;
    TRadioGroup* RGParada = nullptr;
    TStringGrid* A = nullptr;
    TStringGrid* X = nullptr;
    TStringGrid* B = nullptr;
    TStringGrid* It = nullptr;
    TLabel* LStatus = nullptr;
    TBitBtn* Reiniciar = nullptr;  // the step base's BBOrigem

    // The most cells the iteration table may reach (tests lower it).
    long long MaxTableCells = kMaxGridCells;

    const linear::IterativeRun& Run() const { return run_; }

    void SpinEdit1Exit();
    void ConstanteExit();
    void ReiniciarClick() { BBOrigemClick(); }
    void precisaoKeyPress(QObject* sender, QChar& key) { xiKeyPress(sender, key); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The step protocol over the iterative run: a pass is one iteration (the
    // first one reads and tests the grids), the pump after every iteration.
    void StepBeginClick() override;
    bool StepPass() override;
    bool StepFinished() const override { return run_.Concluido(); }
    void StepRestart() override;
    int StepNumber() const override { return run_.Iteracao(); }
    bool StepPumpDue() const override { return iterated_; }
    TStringGrid* StepGrid() const override { return nullptr; }
    void StepEndClick() override;

private:
    void Layout(int n);
    linear::IterativeMethod Method() const;
    // What an iteration wrote, into the grids, the status and the buttons.
    void ShowIteration(const linear::IterationOutput& out);

    linear::IterativeRun run_;
    Extended w_ = 1;          // the relaxation factor of the running click
    bool iterated_ = false;   // the last pass made an iteration (it was not refused)
};
