// TStepWindow: the method window whose run goes on between clicks and can be
// run one pass per click ("Execução Passo a Passo"): the one-equation root
// windows, and later the iterative solvers, the ODE and the simplex windows.
//
// The base owns the protocol; the window only offers its kernel's start,
// step and restart:
// - "&Calcula >>" (`Passo`, the base's Calcula under the window's button
//   name) runs PassoClick: nothing while a run is going or the button is
//   disabled; StepBeginClick(); "R&einicia" enabled; labels shown; then inside
//   the calculation guard (hourglass, buttons, Parado, fault re-raising)
//   passes follow one another (StepPass()) until a pass ends the run, the step
//   box is ticked or Parado is set. After every pass: ShowStepLabels(), the
//   OnPasso hook, one message pump. When the click ends, normally or by an
//   exception: every column of StepGrid() back to the default width and every
//   row to the default height (the cell painter widens them again), the last
//   written row brought into view, labels shown; the chart buttons enabled;
//   "&Calcula >>" stays disabled when StepFinished().
// - "R&einicia" (`BBOrigem`) runs BBOrigemClick: StepRestart(), the button
//   disabled, Parado set (a running click ends after its pass), "&Calcula >>"
//   enabled (at once when idle, by the guard when the run unwinds), default
//   column widths, labels shown. Safe during a run.
//
// A window derives, gives StepControls the names of its three controls,
// places `BBOrigem` and `cBPasso` with PlaceStepControl where its design has
// them, and overrides the virtual members below (StepPass, StepFinished and
// StepRestart at least).
#pragma once
#include "framework/MethodWindow.h"
#include <functional>

struct StepControls {
    const char* StepButton = "Passo";         // object name of "&Calcula >>"
    const char* RestartButton = "BBOrigem";   // "R&einicia"
    const char* StepBox = "cBPasso";          // "Execução Passo a Passo"
};

class TStepWindow : public TMethodWindow {
    Q_OBJECT
public:
    explicit TStepWindow(const WindowShape& shape = {}, const StepControls& controls = {},
                         QWidget* parent = nullptr);

    TBitBtn* Passo = nullptr;      // "&Calcula >>" (the base's Calcula)
    TBitBtn* BBOrigem = nullptr;   // "R&einicia", disabled until the first click
    TCheckBox* cBPasso = nullptr;  // "Execução Passo a Passo", unticked

    void PassoClick();
    void CalculaClick() override { PassoClick(); }
    void BBOrigemClick();

    // Called after every pass, before the message pump, with StepNumber()
    // (tests use it to act in the middle of a run).
    std::function<void(int step)> OnPasso;

protected:
    // The first work of every click (the kernel's "not converged", the labels'
    // captions).
    virtual void StepBeginClick() {}
    // One pass of the kernel: a start pass or a step. True while the run can
    // go on after it.
    virtual bool StepPass() = 0;
    // True when the run has ended for good ("&Calcula >>" stays disabled until
    // "R&einicia").
    virtual bool StepFinished() const = 0;
    // The kernel's restart (the table back to its first row).
    virtual void StepRestart() = 0;
    // Brings the result labels up to date from the kernel.
    virtual void ShowStepLabels() {}
    // The number handed to OnPasso (the kernel's pass counter).
    virtual int StepNumber() const { return 0; }
    // The table whose columns and rows the end of a click resets (null: none).
    virtual TStringGrid* StepGrid() const { return d; }

    // Every column of the step grid back to the default width.
    void DefaultColumnWidths();
    // Puts `BBOrigem` or `cBPasso` (made by the base) on `parent` at `geom`; it
    // then counts as created here, so workspace files list it in the window's
    // own order of controls.
    void PlaceStepControl(QWidget* control, QWidget* parent, const QRect& geom);

private:
    bool AfterStepPass();
    void EndOfStepClick();
};
