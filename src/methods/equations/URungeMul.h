// Menu 6.6: one to six first-order equations in the fixed variables Y, Z,
// W, U, V and S of X by the classic fourth-order Runge-Kutta method, the
// stages simultaneous over the equations in use, printed at an interval,
// with a progress gauge and a chart page of up to 13 curves.
#pragma once
#include "framework/MethodWindow.h"
#include <array>
#include <functional>

class TGauge;
class TRadioGroup;

class TfrmRungeMul : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmRungeMul(QWidget* parent = nullptr);

    TRadioGroup* RG1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* hi = nullptr;
    // The initial values yi .. si and the formulas funcaoy .. Funcaos, in the
    // order of the equations (Y, Z, W, U, V, S).
    std::array<TRxCalcEdit*, 6> InitialFields{};
    std::array<TEdit*, 6> FormulaFields{};
    TLabel* Label7 = nullptr;
    TLabel* Iteracao = nullptr;
    TGauge* Gauge1 = nullptr;
    // BotoesCor[0] is CBFundo, 1 to 13 the series' colour buttons;
    // CaixasSerie the 13 boxes, in the series order Y, Y´, Z, ..., S´, X.
    std::array<TColorButton*, 14> BotoesCor{};
    std::array<TCheckBox*, 13> CaixasSerie{};

    int EquationCount() const;   // n from RG1
    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override { GraficoClick(); }
    void BBPadraoClick() override;
    void RG1Exit();
    void CXMouseUp();
    void CBXClick(TColorButton* button);

    // Called at every pump of a run with the step count.
    std::function<void(long long steps)> OnPump;
    // What a cadence point of a run shows: the step count.
    void ShowSteps(long long steps);

private:
    void FillReferences();
    QStringList Abscissas() const;
};
