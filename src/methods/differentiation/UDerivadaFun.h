// The value and the derivatives up to a chosen order of a typed function at
// a point by Ridders' extrapolation with a decreasing step, with the
// tableau of the first derivative in the grid y.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/differentiation/RiddersDerivative.h"
#include <functional>

class TMemo;

class TfrmDerivadaFun : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmDerivadaFun(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TRxCalcEdit* nDer = nullptr;
    TEdit* funcao = nullptr;
    TRxCalcEdit* Constante = nullptr;
    TRxCalcEdit* passo = nullptr;
    TRxCalcEdit* u = nullptr;
    TLabel* interpolado = nullptr;
    TMemo* l = nullptr;
    TStringGrid* y = nullptr;

    void CalculaClick() override;
    void nDerExit();
    void ConstanteExit();
    void passoExit();
    void DefineNCalculos(int v) { NCalculos_ = v; }
    int NCalculos() const { return NCalculos_; }

    // Called at every cadence point of a run, before the pump (tests act
    // in the middle of a run through it).
    std::function<void()> OnCadence;
    // Evaluations of the formula in the last calculation.
    int64_t Evaluations() const { return counter_.Evaluations; }

private:
    Extended x_ = 0;
    int NCalculos_ = 0;
    RiddersCounts counter_;
};
