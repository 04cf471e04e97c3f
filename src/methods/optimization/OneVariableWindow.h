// The frame of the one-variable optimisation windows (golden section, and
// later the parabolic and Newton windows): the input group with the stop
// criterion, the kind of optimisation, the numeric fields and the formula(s);
// the labels `Iteracao` and `Otimo`; "&Calcula >>", "G&ráfico ", "&Novo",
// "Sa&ir" and "R&einicia"; the step box; the iteration table `d`; and the
// chart page that draws f itself.
//
// The run protocol is the step window's: one pass per click in step mode,
// else passes until the run converges or is stopped; a click during a run
// does nothing; "R&einicia", an edited input or the focus leaving `TipoOtim`
// reset the run (a running click then ends after its step and the next one
// starts afresh); "&Novo", "Sa&ir" and the close box only stop a running
// click. A window derives, describes its controls in a OneVariableDesign and
// offers its kernel through the virtual members below.
#pragma once
#include "framework/GridTableSink.h"
#include "framework/StepWindow.h"
#include "methods/optimization/OneVariableRun.h"
#include "platform/Extended.h"
#include <QString>
#include <memory>
#include <vector>

class TRadioGroup;

// The chart page of these windows: one curve "Y" (red), its colour button
// under "Ordenada Y:", the abscissa limits, step and number of points.
ChartPageDesign OneVariableChartDesign();

struct OneVariableField {
    const char* Label;   // caption before the field (UTF-8)
    const char* Name;    // object name
    Extended Value;      // default
};

struct OneVariableFormula {
    const char* Label;
    const char* Name;
    const char* Text;    // default text
};

struct OneVariableDesign {
    const char* Name;                         // form name
    const char* Caption;                      // window caption (UTF-8)
    int Width = 682, Height = 400;            // client area
    std::vector<const char*> Criteria;        // items of `RG1`
    std::vector<OneVariableField> Fields;     // the numeric fields on one line, `precisao` last
    std::vector<OneVariableFormula> Formulas; // formula fields, one line each
    std::vector<const char*> Headers;         // headers of `d`
    int CreationRows = 6;                     // rows of `d` at creation, header included
    int DefaultCriterion = 1;                 // item of `RG1` at creation
    bool KindChoice = true;                   // `TipoOtim` (maximisation or minimisation)
    int FormulaLabelWidth = 52;               // room of the captions before the formula fields
    ChartPageDesign Chart = OneVariableChartDesign();
};

// "Número de Iterações: ..." and "Valor Ótimo..." of a run.
struct OneVariableLabels {
    QString Iteracao;
    QString Otimo;
};

class OneVariableOptimWindow : public StepWindow {
    Q_OBJECT
public:
    explicit OneVariableOptimWindow(const OneVariableDesign& design, QWidget* parent = nullptr);
    ~OneVariableOptimWindow() override;

    TGroupBox* GroupBox1 = nullptr;
    TRadioGroup* RG1 = nullptr;
    TRadioGroup* TipoOtim = nullptr;   // null without the kind choice
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TEdit* funcao = nullptr;
    TLabel* Iteracao = nullptr;
    TLabel* Otimo = nullptr;
    TRxCalcEdit* h = nullptr;   // chart page
    TRxCalcEdit* n = nullptr;

    // The numeric field or formula field of the design by its name.
    TRxCalcEdit* Field(const char* name) const;
    TEdit* Formula(const char* name) const;

    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override;
    void OtimoClick(QObject* sender);

    // True when the kind of optimisation is maximisation (item 0, or no choice).
    bool Maximizing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

    // The kernel's side.
    // The test of every click: false moves the focus to `xi` and ends it.
    virtual bool InputsValid() const;
    // A start pass (compiles the formula, reads the start fields, writes row
    // 1) and a step.
    virtual void StartRun() = 0;
    virtual void StepRun() = 0;
    // The window's run, which it makes over Table() when it is created.
    void AttachRun(OneVariableRun& run) { run_ = &run; }
    bool RunInProgress() const { return run_->InProgress(); }
    bool RunConverged() const { return run_->Converged(); }
    // The labels after a click; the frame's texts by default.
    virtual OneVariableLabels Labels() const;

    // The table sink over `d`.
    TableSink& Table() { return *sink_; }
    // The stop flag as the last click left it (the labels' "Interrompido.").
    bool StoppedRun() const { return interrupted_; }

    // StepWindow
    bool StepPass() override;
    bool StepFinished() const override { return run_->Converged(); }
    void StepRestart() override;
    void ShowStepLabels() override;
    void StepStopped() override;
    int StepNumber() const override { return run_->Iterations(); }

private:
    std::unique_ptr<GridTableSink> sink_;
    OneVariableRun* run_ = nullptr;
    std::vector<TRxCalcEdit*> fields_;
    std::vector<TEdit*> formulas_;
    bool interrupted_ = false;
    bool ready_ = false;   // the creation has ended: edits reset the run
};
