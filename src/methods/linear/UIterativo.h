// The iterative-methods window (menu 7.3): A.X = B by Jacobi, Gauss-Seidel or
// relaxation from an initial X, one column of the iteration table `It` per
// iteration. The run is the IterativeRun of IterativeSystems.h.
#pragma once
#include "methods/linear/IterativeSystems.h"
#include "methods/linear/MatrixWindow.h"
#include <functional>

class TRadioGroup;
class TRxCalcEdit;

class TfrmIterativo : public TMatrixWindow {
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
    TCheckBox* cBPasso = nullptr;
    TBitBtn* Passo = nullptr;  // the base's Calcula
    TBitBtn* Reiniciar = nullptr;

    // The most cells the iteration table may reach (tests lower it).
    long long MaxTableCells = linear::kMaxGridCells;

    const linear::IterativeRun& Run() const { return run_; }

    void CalculaClick() override { PassoClick(); }
    void PassoClick();
    void SpinEdit1Exit();
    void ConstanteExit();
    void ReiniciarClick();
    void precisaoKeyPress(QObject* sender, QChar& key) { xiKeyPress(sender, key); }

    // Called after every iteration, before the message pump.
    std::function<void(int iteracao)> OnPasso;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout(int n);
    linear::IterativeMethod Method() const;

    linear::IterativeRun run_;
};
