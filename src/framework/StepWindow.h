// The step protocol: the method window whose run goes on between clicks and
// can be run one pass per click ("Execução Passo a Passo"): the one-equation
// root windows, Newton-Raphson, the one-variable optimization windows, the
// inverse, the direct and iterative linear systems, the tableau simplex and
// the one-equation differential-equation windows (Taylor polynomial, the two
// Taylor series, Runge-Kutta and Euler).
//
// The protocol is written once (StepProtocol); the window only offers its
// kernel's start, step and restart:
// - "&Calcula >>" (`Passo`, the base's Calcula under the window's button
//   name) runs PassoClick: nothing while a run is going or the button is
//   disabled, nor when StepRefused() says so (the window has shown why);
//   StepBeginClick(); "R&einicia" enabled (unless the window enables it
//   itself once its run has begun, StepControls::RestartAtClick); labels
//   shown; then inside the calculation guard (hourglass, buttons, Parado,
//   fault re-raising) passes follow one another (StepPass()) until a pass
//   ends the run, the step box is ticked or Parado is set. After every pass:
//   ShowStepLabels() (only before a pump with StepControls::LabelsAtPump),
//   the OnStep hook, one message pump (when StepPumpDue()), the window's
//   StepPassDone(); a stop requested by then ends the click through the
//   frame, which shows it with the window's StepStopped(). When the click
//   ends, normally or by an exception: every column of StepGrid() back to the
//   default width and every row to the default height (the cell painter
//   widens them again), the last written row brought into view, labels
//   shown, the window's StepEndClick(); the chart buttons enabled (unless
//   StepControls::ChartButtonsAtEnd is false: the window enables them after
//   its passes); "&Calcula >>" stays disabled when StepFinished().
// - "R&einicia" (`BBOrigem`) runs BBOrigemClick: nothing when
//   StepRestartAllowed() says no; else StepRestart(), the button disabled
//   (unless StepControls::RestartDisablesItself is false), Parado set (a
//   running click ends after its pass), "&Calcula >>" enabled (at once when
//   idle, by the guard when the run unwinds), default column widths, labels
//   shown. Safe during a run. A window without the button
//   (StepControls::RestartButton null) starts its run over itself, when an
//   input changes.
//
// A method window derives from StepWindow; a window whose group has a base
// of its own (the matrix windows' MatrixWindow, the simplex windows'
// SimplexWindow) derives from StepWindowOn<ThatBase>, which adds the same
// protocol to it. Either way it gives StepControls the names of its three
// controls, places `BBOrigem` and `cBPasso` with PlaceStepControl where its
// design has them, and overrides the virtual members below (StepPass,
// StepFinished and StepRestart at least).
#pragma once
#include "framework/MethodWindow.h"
// StepWindowOn makes the step box on the window's first page.
#include "platform/ui/Controls.h"
#include <functional>
#include <utility>

struct StepControls {
    const char* StepButton = "Passo";         // object name of "&Calcula >>"
    const char* RestartButton = "BBOrigem";   // "R&einicia"; null: no such button
    const char* StepBox = "cBPasso";          // "Execução Passo a Passo"
    const char* RestartCaption = "R&einicia";
    // The restart button is enabled at the start of every click; false: the
    // window enables it itself when its run has begun (a click refused before
    // the run starts leaves it as it was).
    bool RestartAtClick = true;
    // The restart button disables itself when it has restarted the run;
    // false: it stays enabled once a run has begun.
    bool RestartDisablesItself = true;
    // The chart buttons ("G&ráfico ", "&Traça") are enabled at the end of
    // every click; false: the window enables them itself (a click whose
    // first pass fails then leaves them disabled).
    bool ChartButtonsAtEnd = true;
    // The labels are shown after every pass; true: only after a pass that
    // the message pump follows (a fast method whose labels are seen only at
    // its pumps), and at the start and end of every click.
    bool LabelsAtPump = false;
};

class StepProtocol {
public:
    virtual ~StepProtocol() = default;

    TBitBtn* Passo = nullptr;      // "&Calcula >>" (the base's Calcula)
    TBitBtn* BBOrigem = nullptr;   // "R&einicia", disabled until the first click (null: none)
    TCheckBox* cBPasso = nullptr;  // "Execução Passo a Passo", unticked

    void PassoClick();
    void BBOrigemClick();

    // Called after every pass, before the message pump, with StepNumber()
    // (tests use it to act in the middle of a run).
    std::function<void(int step)> OnStep;

protected:
    // Names `Passo` and makes `BBOrigem`; the check box is the derived
    // class's to make (it has the window's builders at hand).
    StepProtocol(MethodWindow& window, const StepControls& controls);

    // True when the window refuses the click before anything is done (it has
    // shown its message); the click then does nothing else.
    virtual bool StepRefused() { return false; }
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
    // False when the window refuses a restart now (it shows its own refusal);
    // the click of "R&einicia" then does nothing.
    virtual bool StepRestartAllowed() { return true; }
    // Brings the result labels up to date from the kernel.
    virtual void ShowStepLabels() {}
    // The number handed to OnStep and to the pump (the kernel's pass counter).
    virtual int StepNumber() const { return 0; }
    // True when the pass just made is followed by a message pump (the run's
    // cadence; every pass unless the window's method names another).
    virtual bool StepPumpDue() const { return true; }
    // The window's own work after every pass, after OnStep and the message
    // pump (`pumped`: the pump ran, so the user may have changed the inputs).
    virtual void StepPassDone(bool pumped) { (void)pumped; }
    // The table whose columns and rows the end of a click resets (null: none).
    virtual TStringGrid* StepGrid() const { return window_.d; }
    // The window's own end of a click, however it ended (default sizes,
    // fields unlocked), after the base's table and labels.
    virtual void StepEndClick() {}
    // What a click that the user's stop ended shows (a stop request seen
    // after a pass, or a kernel's RunStopped inside one), before the end of
    // the click.
    virtual void StepStopped() {}

    // Every column of the step grid back to the default width.
    void DefaultColumnWidths();
    // Puts `BBOrigem` or `cBPasso` (made by the base) on `parent` at `geom`; it
    // then counts as created here, so workspace files list it in the window's
    // own order of controls.
    void PlaceStepControl(QWidget* control, QWidget* parent, const QRect& geom);

private:
    // The window's calculation frame, its end-of-click work and what it
    // shows for a stop (MethodWindow::RunCalculation, AtRunEnd and
    // AtRunStop), reached through StepWindowOn.
    virtual void RunStepFrame(const std::function<void()>& body) = 0;
    virtual void AtStepFrameEnd(std::function<void()> work) = 0;
    virtual void AtStepFrameStop(std::function<void()> work) = 0;

    bool AfterStepPass();
    void EndOfStepClick();

    MethodWindow& window_;
    bool restartDisablesItself_ = true;
    bool restartAtClick_ = true;
    bool chartButtonsAtEnd_ = true;
    bool labelsAtPump_ = false;
};

// The step protocol on a method-window base `Window` (MethodWindow or a
// group's base derived from it). The arguments after `controls` are
// `Window`'s constructor arguments.
template <class Window>
class StepWindowOn : public Window, public StepProtocol {
public:
    template <class... WindowArgs>
    explicit StepWindowOn(const StepControls& controls, WindowArgs&&... args)
        : Window(std::forward<WindowArgs>(args)...), StepProtocol(*this, controls)
    {
        cBPasso = this->MakeCheckBox(this->MainTab, controls.StepBox,
                                     QString::fromUtf8("Execução Passo a Passo"), QRect(), false);
    }

    void CalculaClick() override { PassoClick(); }

private:
    void RunStepFrame(const std::function<void()>& body) final { this->RunCalculation(body); }
    void AtStepFrameEnd(std::function<void()> work) final { this->AtRunEnd(std::move(work)); }
    void AtStepFrameStop(std::function<void()> work) final { this->AtRunStop(std::move(work)); }
};

class StepWindow : public StepWindowOn<MethodWindow> {
    Q_OBJECT
public:
    explicit StepWindow(const WindowShape& shape = {}, const StepControls& controls = {},
                        QWidget* parent = nullptr)
        : StepWindowOn<MethodWindow>(controls, shape, parent)
    {
    }
};
