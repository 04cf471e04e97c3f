// The frame of the one-equation windows y' = f(x, y), y(Xo) = Yo (menu 6.1
// to 6.5): the run fields `xi`, `yi`, `h`, `n`, the step box `cBPasso`, the
// label `Iteracao` with its " FIM.", the parser `Analisador` kept for the
// whole run, the grid upkeep at the end of a click and, for 6.1, 6.4 and
// 6.5, the chart page of the three series Y, Y´ and X.
//
// A click of "&Calcula >>" is the step-window protocol (StepWindow.h) under
// the button's own name `Calcula`, without a restart button: a change of an
// input starts the run over at the next pass, and a finished run goes on by
// one more point at every further click. The chart buttons are enabled after
// every pass made.
//
// A window derives, creates its controls with the builders below (which bind
// the shared handlers: a change of an input resets the run), and gives the
// click its parts: ReadFields() (the fields into the run's inputs, at the
// start of a click and after every message pump), BeginPress() (the start of
// every click, inside the calculation guard), OnePass() (one pass of its
// kernel, true while the click may go on by itself), StepPumpDue() (the
// kernel's cadence; every pass by default), StepEndClick() (its grid upkeep)
// and RunState() (the kernel's run state).
#pragma once
#include "framework/StepWindow.h"
#include "methods/equations/OneEquationRun.h"
#include <memory>
#include <string>

class TExpressionParser;

// The chart page of the three series Y (column 2), Y´ (column 3) and X
// (column 1), kept in x order, with the abscissa choice "X", "Y", "Y´".
ChartPageDesign ThreeSeriesChartDesign();

// The hint of "&Novo" and "Sa&ir" in menu items 6.1 to 6.8.
const QString& StopHint();

class OneEquationWindow : public StepWindow, protected OdeFormula {
    Q_OBJECT
public:
    // With `threeSeries` the chart page of Y, Y´ and X; otherwise a chart
    // page without curves, on which the window builds its own.
    explicit OneEquationWindow(bool threeSeries, QWidget* parent = nullptr);
    ~OneEquationWindow() override;

    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* yi = nullptr;
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* n = nullptr;
    TEdit* funcao = nullptr;
    TLabel* Iteracao = nullptr;
    // The Y´ curve of the chart page (the others are CY/CBY and CX/CBX).
    TCheckBox* CY1 = nullptr;
    TColorButton* CBY1 = nullptr;

    // The parser of the current run (null before the first run).
    TExpressionParser* Analisador() const { return runParser_.get(); }

    void nExit();
    void IteracaoClick();
    void CBY1Click();
    void CY1MouseUp();

    // The run state of the window's kernel (null while the window is being
    // made).
    virtual OneEquationState* RunState() const = 0;
    OneEquationState& State() const { return *RunState(); }

protected:
    // Builders: the run fields with the frame's handlers (a change resets the
    // run, "," and "." become the decimal separator), the formula field, the
    // step box (the base's, placed here and ticked) and the label.
    TRxCalcEdit* MakeRunField(QWidget* parent, const char* name, const QRect& geom, bool integer = false);
    TEdit* MakeRunFormula(QWidget* parent, const QRect& geom, const QString& text);
    TCheckBox* MakeStepBox(QWidget* parent, const QRect& geom);
    TLabel* MakeIterationLabel(QWidget* parent, const QRect& geom, bool copies);
    // The result grid `d` with `cols` columns, its headers and row 1 "  0 -".
    TStringGrid* MakeRunGrid(QWidget* parent, const QRect& geom, std::initializer_list<const char*> headers,
                             const char* firstRow = "  0 -");
    // The hint of "&Novo" and "Sa&ir".
    void SetStopHints();
    // Sets the text compiled by the next run's Compile (the default reads
    // `funcao`).
    virtual std::string FormulaText() const;

    // The parts of a click.
    virtual void ReadFields() = 0;
    virtual void BeginPress() {}
    virtual bool OnePass() = 0;

    // The step protocol.
    // "Passo(h) deve ser..." for h = 0, "Função não preenchida." for a blank
    // formula.
    bool StepRefused() override;
    void StepBeginClick() override { pressBegun_ = false; }
    // The start of the click before its first pass (the grid enabled, the
    // fields read, BeginPress), then OnePass().
    bool StepPass() override;
    // A finished run goes on at the next click: "&Calcula >>" stays enabled.
    bool StepFinished() const override { return false; }
    // The same as a change of an input (the window has no restart button).
    void StepRestart() override { ResetRun(); }
    void ShowStepLabels() override;
    int StepNumber() const override { return State().NumIteracao; }
    // After a pump the fields are read again; the chart buttons enabled.
    void StepPassDone(bool pumped) override;
    // The frame does its own grid upkeep (StepEndClick).
    TStringGrid* StepGrid() const override { return nullptr; }
    // The grid upkeep at the end of a click, also after a fault: default
    // sizes, then column 2 of the last row current and the grid focused.
    void StepEndClick() override;
    // Every input change: the run starts over at the next press.
    void ResetRun()
    {
        if (OneEquationState* s = RunState()) s->ResetInputs();
    }

    // The formula over `Analisador`: a new parser with "x" and "y" bound.
    void Compile(Extended* x, Extended* y);
    // Before the pass or press that starts a run (NumIteracao 0): the
    // formula compiled over the run's XAtual and YAtual.
    void CompileIfNewRun();
    // OdeFormula
    Extended Evaluate() override;

    std::string TextoFuncao;
    int IndiceFuncao = -1;
    std::unique_ptr<TExpressionParser> runParser_;

private:
    bool pressBegun_ = false;
};
