// The seven one-equation root windows: bisection, regula falsi, Pegasus,
// Newton, fixed-point iteration, secants and Müller. They share one shape
// (OneEquationRootWindow): the formula field(s), the start fields, the
// precision, the stop criterion, the step box, the iteration table `t`, the
// three result labels, "R&einicia" and the chart page that plots f itself.
// Each window only says which method it runs and what its fields are called.
// The iteration itself is the RootRun of RootIteration.h; this window lends it
// its grid (through a GridTableSink) and hands every pass its compiled
// formulas and its fields as values (RootPassInputs);
// the click protocol (passes, step box, restart, end of click) is the step
// window's.
#pragma once
#include "methods/roots/RootIteration.h"
#include "methods/roots/RootParsedFormulas.h"
#include "framework/GridTableSink.h"
#include "framework/StepWindow.h"
#include <functional>
#include <memory>

class TChartSeries;
class TMemo;
class TRadioGroup;

// What tells one window of the family from another.
struct RootWindowConfig {
    RootMethod Method;
    const char* Name;          // form name
    const char* Caption;       // window caption
    const char* Formula;       // default formula
    const char* FormulaLabel;  // label before the formula field
    const char* LabelA;        // label of the first start field
    const char* LabelB;        // label of the second (null: none)
    const char* LabelC;        // label of the third (null: none)
    Extended A, B, C;          // start defaults
    bool ChartHint;            // "G&ráfico " carries the hint on how to read the chart
};

// The chart page of each window of the family: the abscissa limits, step and
// number of points, and its curves.
ChartPageDesign RootChartDesign(RootMethod method);

class OneEquationRootWindow : public StepWindow {
    Q_OBJECT
public:
    explicit OneEquationRootWindow(const RootWindowConfig& config, QWidget* parent = nullptr);
    ~OneEquationRootWindow() override;

    TRadioGroup* RGParada = nullptr;
    TEdit* funcao = nullptr;
    TEdit* derivada = nullptr;      // Newton only
    TRxCalcEdit* xa = nullptr;      // `xo` in Newton and the fixed-point window
    TRxCalcEdit* xb = nullptr;
    TRxCalcEdit* xc = nullptr;      // Müller only
    TRxCalcEdit* xo = nullptr;      // the same field as xa where it is called so
    TRxCalcEdit* precisao = nullptr;
    TLabel* resultado = nullptr;
    TLabel* Erro = nullptr;
    TLabel* Iteracao = nullptr;
    TStringGrid* t = nullptr;
    TMemo* Memo1 = nullptr;         // Newton and the fixed-point window
    // Chart page: abscissa step and number of points.
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* n = nullptr;
    // Extra curves of Newton (Y´) and of the fixed-point window (x = F(x)).
    TCheckBox* CY1 = nullptr;
    TColorButton* CBY1 = nullptr;

    const RootRun& Run() const { return *run_; }

    // The handlers of the family under their design names; the controls'
    // events call them.
    // The formula's text or a start value changed, or the focus left
    // `RGParada`: the run starts over, then the sender's format
    // (AjustaFormatoCampo, nothing for a formula field).
    void xaChange(QObject* sender);
    // `xo` changed: as xaChange in Newton; the format only in the
    // fixed-point window, where typing does not start the run over.
    void xoChange(QObject* sender);
    // A click into `funcao`, `derivada` or `xo` (Newton's formula fields and
    // the fixed-point window), or the focus leaving `RGParada` there: the run
    // starts over.
    void xoClick();
    // `precisao` or a field of the chart page changed: the format only.
    void precisaoChange(QObject* sender);
    // A numeric field entered (FormataCampo); `xo` has the same under its name.
    void xaEnter(QObject* sender);
    void xoEnter(QObject* sender);
    // A key in a numeric field: "," and "." become the decimal separator.
    void xaKeyPress(QObject* sender, QChar& key);
    void xoKeyPress(QObject* sender, QChar& key);
    // A key in the chart page's `n`: only the digits pass.
    void nKeyPress(QObject* sender, QChar& key);
    void tDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                   QPainter* canvas);
    // `resultado`, `Erro` or `Iteracao` clicked: its value to the clipboard.
    void resultadoClick(QObject* sender);

    void GraficoClick() override;
    void BBTracaClick() override;
    // The colour button and boxes of the extra curves.
    void CBY1Click();
    void CY1MouseUp();
    void cXMouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The step-window protocol over the root run.
    void StepBeginClick() override { run_->BeginClick(); }
    bool StepPass() override;
    bool StepFinished() const override { return run_->Convergiu(); }
    void StepRestart() override;
    void ShowStepLabels() override;
    int StepNumber() const override { return run_->NumIteracao(); }
    TStringGrid* StepGrid() const override { return t; }

private:
    // A start pass's compilation: a new parser with the formula(s) of the
    // fields (8.4, 8.5 write `Memo1` first).
    void CompileFormulas();
    // The compiled formulas and the fields as they stand now.
    RootPassInputs PassInputs();

    bool OneRowPerEstimate() const;
    void ResetRun() { run_->ResetInputs(); }
    // The fields' events to the handlers above.
    void BindHandlers();
    // The chart page's extra fields and curves into the window's members.
    void BindChartPage();

    RootWindowConfig config_;
    RootParsedFormulas formulas_;
    std::unique_ptr<GridTableSink> sink_;
    std::unique_ptr<RootRun> run_;
    TCheckBox* cX = nullptr;
};

class TfrmBissecao : public OneEquationRootWindow {
    Q_OBJECT
public:
    explicit TfrmBissecao(QWidget* parent = nullptr);
};

class TfrmCordas : public OneEquationRootWindow {
    Q_OBJECT
public:
    explicit TfrmCordas(QWidget* parent = nullptr);
};

class TfrmPegaso : public OneEquationRootWindow {
    Q_OBJECT
public:
    explicit TfrmPegaso(QWidget* parent = nullptr);
};

class TfrmNewton : public OneEquationRootWindow {
    Q_OBJECT
public:
    explicit TfrmNewton(QWidget* parent = nullptr);
};

class TfrmMIterativo : public OneEquationRootWindow {
    Q_OBJECT
public:
    explicit TfrmMIterativo(QWidget* parent = nullptr);
};

class TfrmSecantes : public OneEquationRootWindow {
    Q_OBJECT
public:
    explicit TfrmSecantes(QWidget* parent = nullptr);
};

class Tfrmmuller : public OneEquationRootWindow {
    Q_OBJECT
public:
    explicit Tfrmmuller(QWidget* parent = nullptr);
};
