// The frame of the windows of systems in named variables (menu 6.7 by
// Runge-Kutta, 6.8 by Euler): the number of equations `nEq`, the independent
// variable `VarX` with its start, end, step and printing interval, the grid
// `y` of names, initial values and derivative equations, the result grid `d`
// with `Iteracao` and `Gauge1`, the run with its printing rule, and the
// chart page with its selection grid.
#pragma once
#include "framework/MethodWindow.h"
#include "framework/WorkspaceProviders.h"
#include "methods/equations/SystemRun.h"
#include <functional>
#include <memory>

class SelectionChart;
class TGauge;

class NamedSystemWindow : public MethodWindow, public CellControlProvider {
    Q_OBJECT
public:
    // `prefix` names the selection grid's cell controls ("Runge", "Euler").
    NamedSystemWindow(SystemMethod method, const char* prefix, QWidget* parent = nullptr);
    ~NamedSystemWindow() override;

    TRxCalcEdit* nEq = nullptr;
    TEdit* VarX = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* hi = nullptr;
    TStringGrid* y = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Iteracao = nullptr;
    TGauge* Gauge1 = nullptr;
    SelectionChart* Selection() const { return page_; }
    TStringGrid* z() const;

    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override { Grafico2(); }
    void BBPadraoClick() override;
    void nEqExit();
    void Cria();
    void Grafico2();
    void VarXKeyPress(QChar& key);
    void yKeyPress(TStringGrid* grid, QChar& key);
    void ySetEditText(TStringGrid* grid, int col, int row, const QString& value);

    bool CreateCellControl(const QString& name) override;

    // Called at every pump of a run with the step count (tests act in the
    // middle of a run through it).
    std::function<void(long long steps)> OnPump;
    // What a cadence point of a run shows: the step count.
    void ShowSteps(long long steps);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    SystemMethod method_;
    SelectionChart* page_ = nullptr;
};
