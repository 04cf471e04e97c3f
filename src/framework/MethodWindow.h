// MethodWindow: the shape every method window shares.
//
// How to build a method window on it (the function-table window,
// methods/utilities/UTabelaFun and FunctionTable, is the worked example;
// methods/README.md says where each file goes)
// -------------------------------------------------------------------------
// 1. The kernel first, in qz_core (no Qt): a function or small class named
//    for what it computes, taking plain values (a completed axis, Extended
//    inputs), the formula as a callable (std::function<Extended(Extended)>
//    or FunctionRef), the table as a TableSink (numeric/TableSink.h: the
//    kernel hands Extended values to SetNumber and never formats them) and
//    the run contract (numeric/RunControl.h) when the run is long: it pumps
//    at its cadence points and leaves by RunStopped when the user stopped it:
//        void TabulateFunction(TableSink& sink, const Axis& x,
//                              const std::function<Extended(Extended)>& f,
//                              const std::function<bool()>& table,
//                              RunControl& run, Totals& totals);
//    Arithmetic that may fault goes through numeric/FaultGuard.h; core tests
//    call the kernel with a RecordingTableSink, lambdas and UnwatchedRun()
//    or RunCallbacks.
// 2. The window derives, with Q_OBJECT, and keeps its design name:
//        class TfrmTabelaFun : public MethodWindow { Q_OBJECT ... };
//    The base constructor has already made the page control (PageControl1
//    with MainTab "&Principal" and, unless WindowShape says otherwise,
//    ChartTab "&Gráfico" with the chart page WindowShape::Chart declares),
//    the buttons Calcula, Novo, Grafico and Sair on MainTab (unplaced:
//    give them a geometry) and the shared part of the creation.
// 3. Its constructor: setObjectName("frmTabelaFun"), setWindowTitle(caption),
//    SetHelpContext(n), SetClientSize(w, h); the window's controls in their
//    order of declaration with the builders below (MakeRealField,
//    MakeIntegerField, MakeFormulaField, MakeResultGrid, MakeInputGrid,
//    MakeResultLabel, MakeLabel, MakeGroup, MakeCheckBox), which name each
//    control, place it and attach the shared handlers (xiEnter, xiChange,
//    xiKeyPress, funcaoKeyPress, dDrawCell, somatorioClick, yKeyPress,
//    ySetEditText, yGetEditText); SetUpGrid for the usual grid settings;
//    `d` set to the grid the chart page reads; hints with JoinLines; then
//    the window's defaults (a table layout may come from the kernel through
//    a GridTableSink).
// 4. CalculaClick(): the whole calculation inside RunCalculation, which does
//    the guard of every window (nothing while a run is going, hourglass,
//    Calcula/Grafico/BBTraca disabled; afterwards cursor back, Calcula
//    enabled, Parado true, the parser freed, faults re-raised with the
//    MensagemErroMat texts). The window only reads its fields, binds the
//    parser's variables in the callable and shows what the kernel returns:
//        void TfrmTabelaFun::CalculaClick() {
//            RunCalculation([this] {
//                if (!ApplyFourValues(FourValueVariant::V1, xi, xf, n, h)) return;
//                if (FormulaEmpty(funcao)) return;
//                TExpressionParser& parser = NewParser();
//                parser.DefineVariable("x", &x_);
//                const int f = parser.AddExpression(LimpaExpressao(funcao->Text().toStdString()));
//                GridTableSink sink(d);
//                auto open = [this] { d->setEnabled(true); Grafico->setEnabled(true); };
//                AtRunStop(open);      // what a stopped run shows
//                Totals t;
//                TabulateFunction(sink, axis,
//                    [&](Extended x) { x_ = x; return parser.EvaluateExpression(f); },
//                    [this] { return CbTabela->Checked(); }, RunContract(), t);
//                final cells, labels;  // reached only when not stopped
//                open();
//            });
//        }
//    The frame marks the run as started (Parado false) before the body; a
//    window does not mark it. A stop request (Sair, Novo, the close box, a
//    window's stop button through RequestStop) sets Parado during the run;
//    the pump's answer carries it into the kernel, and the window learns of
//    it only through what it registered with AtRunStop (it never reads
//    Parado after a run). A window whose run pumps no messages needs none
//    of this beyond RunCalculation.
//    The run contract (numeric/RunControl.h) is what a long kernel takes:
//    RunContract() is the window's (events at most every 20 ms, a stop
//    is Parado); a WindowRun made with a `show` callable also brings labels
//    or gauges up to date at every cadence point. A kernel that leaves by
//    RunStopped ends the click there: the guard catches it, runs what
//    AtRunStop registered (what the method shows for a stop), then what
//    AtRunEnd registered (the work every end of a click does: fields and
//    grids unlocked, default sizes), in place of scope guards of the window.
//    Step-by-step windows derive from StepWindow (StepWindow.h) instead and
//    offer start, step and restart over a kernel that keeps its run state.
// 5. Register the class in shell/RegistryWindows.cpp (its include and
//    RegisterWindowClass<TfrmX>()); the menu then opens it through
//    AbreFormulario and the workspace reader can reopen it.
// 6. Charts: declare the page in WindowShape::Chart (ChartPage.h: its
//    curves, extra fields and captions); the standard GraficoClick() draws
//    the curves from the columns of `d` (abscissa column = CB's index + 1,
//    each curve's own ordinate column); override GraficoClick / BBTracaClick
//    for formula curves (PlotFormula).
//
// Handlers called from Qt events go through Guarded (Dialogs.h), so a fault
// re-raised by CalculaClick reaches the default exception dialog; tests may
// call the handlers directly and see the exception.
#pragma once
#include "platform/Extended.h"
#include "platform/ui/GridOptions.h"
#include "framework/ChartPage.h"
#include "numeric/FourValueRule.h"
#include "numeric/RunControl.h"
#include <QRect>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// The controls are named here only through pointers: a window file includes
// the widget headers it builds with (platform/ui/Controls.h, StringGrid.h,
// CalcEdit.h), so that a file which builds none is spared their Qt headers.
class QPainter;
class TBitBtn;
class TChart;
class TCheckBox;
class TColorButton;
class TComboBox;
class TEdit;
class TExpressionParser;
class TGroupBox;
class TLabel;
class TPageControl;
class TRxCalcEdit;
class TStringGrid;
class TTabSheet;

// The lines joined with CR LF between them, as the hints of the controls
// are written.
QString JoinLines(std::initializer_list<const char*> lines);
// The settings most result and input grids share: one fixed row and column,
// the default column width and row height, Arial of height `fontHeight`,
// range selection, sizable and movable rows and columns, and `extra` (the
// Tab key unless a window says otherwise).
void SetUpGrid(TStringGrid* grid, int defaultColWidth, int defaultRowHeight, int fontHeight,
               TGridOptions extra = goTabs);

// The formula hint shared by the formula fields (23 lines, CR LF between).
const QString& FormulaHint();
// The hint of result grids (4 lines, CR LF between).
const QString& GridHint();

// Throws, in place of the exception held by `error`, the same fault class with
// its MensagemErroMat text, or a plain Exception with the same message for
// anything else.
[[noreturn]] void RethrowMathFault(std::exception_ptr error);

// What the base builds besides the first page and its four buttons.
struct WindowShape {
    bool ChartPage = true;     // the "&Gráfico" page
    bool ChartButton = true;   // the Grafico button
    ChartPageDesign Chart;     // what the chart page holds (the standard page by default)
};

class MethodWindow;

// How often the events run at the cadence points of a window's run.
enum class EventPumping {
    // At most every 20 ms, so that pumping never dominates the run.
    Throttled,
    // At every cadence point: a method that names few of them (once before
    // its fit, once after each degree) lets the events run at each.
    EveryCadence,
};

// The run contract a window offers its kernels: at a cadence point `show`
// (when given) brings up to date what the window shows of the run (labels,
// gauges) and the events run (as `pumping` says); a stop is the window's
// Parado.
class WindowRun final : public RunControl {
public:
    explicit WindowRun(MethodWindow& window, std::function<void(long long done)> show = {},
                       EventPumping pumping = EventPumping::Throttled)
        : window_(window), show_(std::move(show)), pumping_(pumping)
    {
    }

protected:
    void Cadence(long long done) override;
    bool StopRequested() override;

private:
    MethodWindow& window_;
    std::function<void(long long)> show_;
    EventPumping pumping_;
};

class MethodWindow : public QWidget {
    Q_OBJECT
public:
    explicit MethodWindow(const WindowShape& shape = {}, QWidget* parent = nullptr);
    ~MethodWindow() override;

    // The stop flag: true when idle or when a stop was requested.
    bool Parado = true;
    // A calculation of this window is on the stack (from the start of the
    // guard to its end).
    bool Calculating() const { return calculating_; }
    // What Sair, Novo and closing do while a run is going: ask it to stop.
    void RequestStop() { Parado = true; }
    // The run contract of this window (see WindowRun).
    RunControl& RunContract() { return run_; }

    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int n) { helpContext_ = n; }
    // Sets the window's size from its client area; it is also the size the
    // window asks for, so that its frame starts at the designed size.
    void SetClientSize(int w, int h);
    QSize sizeHint() const override;

    // Standard controls.
    TPageControl* PageControl1 = nullptr;
    TTabSheet* MainTab = nullptr;
    TTabSheet* ChartTab = nullptr;   // null without a chart page
    TBitBtn* Calcula = nullptr;
    TBitBtn* Novo = nullptr;
    TBitBtn* Grafico = nullptr;        // null without the button
    TBitBtn* Sair = nullptr;
    // The result grid the chart page draws (set by the window).
    TStringGrid* d = nullptr;

    // Chart page (all null without one).
    TChart* Chart1 = nullptr;
    TComboBox* CB = nullptr;
    TRxCalcEdit* AInf = nullptr;
    TRxCalcEdit* ASup = nullptr;
    TRxCalcEdit* OInf = nullptr;
    TRxCalcEdit* OSup = nullptr;
    TCheckBox* CY = nullptr;
    TCheckBox* CX = nullptr;
    TColorButton* CBY = nullptr;
    TColorButton* CBX = nullptr;
    TColorButton* CBFundo = nullptr;
    TBitBtn* BBTraca = nullptr;
    TBitBtn* BBPadrao = nullptr;
    TBitBtn* BBVolta = nullptr;
    // The chart page with its curves (null without one).
    TChartPage* Chart() const { return chart_.get(); }

    // Handlers.
    virtual void CalculaClick() {}
    void SairClick();
    void NovoClick();
    virtual void GraficoClick();
    // "&Traça": the standard page draws as "G&ráfico " does.
    virtual void BBTracaClick();
    virtual void BBPadraoClick();
    void BBVoltaClick();
    void CBFundoClick();
    void CBYClick();
    void CBXClick();
    void CYMouseUp();
    void CXMouseUp();
    // The colour button and the box of the chart page's curve i (the handlers
    // above are these for the curves "Y" and "X").
    void CurveColorClick(int i);
    void CurveBoxMouseUp(int i);
    void xiEnter(QObject* sender);
    void xiChange(QObject* sender);
    void xiKeyPress(QObject* sender, QChar& key);
    void funcaoKeyPress(QObject* sender, QChar& key);
    void dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                   QPainter* canvas);
    void somatorioClick(QObject* sender);
    void yKeyPress(TStringGrid* grid, QChar& key);
    void ySetEditText(TStringGrid* grid, int col, int row, const QString& value);
    void yGetEditText(TStringGrid* grid, int col, int row, QString& value);

    // The chart drawn from the columns (abscissa, ordinate) of a grid: the
    // series of the ticked boxes rebuilt, the axes from the limits, rows that
    // do not read as numbers and values of 1e300 or more left out.
    void PlotGrid(TStringGrid* sourceGrid);

    // The parser of the running calculation (null when none).
    TExpressionParser* Parser() const { return parser_.get(); }

protected:
    // The life cycle of a calculation around `body` (see the top of this
    // file). Returns at once when Calcula is disabled or a run is going.
    void RunCalculation(const std::function<void()>& body);
    // The same guard around the calculation of another button (a window with
    // several calculate buttons, each in its own frame): nothing while a run
    // is going or when `button` is disabled; `button` disabled during the
    // run and enabled after it.
    void RunCalculation(TBitBtn* button, const std::function<void()>& body);
    // Work the end of the running click does however the calculation ends
    // (normally, by the user's stop or by a fault): done when the calculation
    // has unwound, before the guard puts the cursor and the buttons back, the
    // work registered last first. Called inside the calculation.
    void AtRunEnd(std::function<void()> work);
    // What the running click shows when the user's stop ends it (RunStopped
    // reached the guard): done before the end-of-click work. Like every work
    // registered here it runs after the calculation's locals are gone: it
    // captures `this` or values, never references to locals.
    void AtRunStop(std::function<void()> work);
    // What the running click shows when a fault ends it, before the
    // end-of-click work; the fault is raised afterwards as always. The
    // second form is handed the fault as the calculation raised it.
    void AtRunFault(std::function<void()> work);
    void AtRunFault(std::function<void(const std::exception_ptr& fault)> work);
    // The frame of a short action of `button` that neither pumps nor can be
    // stopped (it may run while a calculation of the window is paused in a
    // pump): hourglass and `button` disabled, `body`, then the end work it
    // registered and `button` enabled; faults re-raised with their
    // MensagemErroMat texts.
    void RunAction(TBitBtn* button, const std::function<void()>& body);
    // A part of a calculation that ends as a click does, inside the click it
    // belongs to: what it registers with AtRunEnd, AtRunStop and AtRunFault
    // is done when the part ends, a stop ends only the part (the click goes
    // on), a fault leaves the part as it came.
    void RunPart(const std::function<void()>& body);
    // Runs `part` of a calculation and hands back the fault that ended it
    // (null when none), so that the click goes on and raises it later; the
    // user's stop is no fault and ends the click as anywhere else.
    static std::exception_ptr FaultOfPart(const std::function<void()>& part);
    // A new parser for this calculation, Optimize on, freed by the guard.
    TExpressionParser& NewParser();
    // The four-value rule on four fields: values read (n rounded halves to
    // even), completed and written back; when they are refused the message
    // of `axisKind` is shown, the focus goes to xi and false is returned.
    bool ApplyFourValues(FourValueVariant variant, TRxCalcEdit* xi, TRxCalcEdit* xf,
                             TRxCalcEdit* n, TRxCalcEdit* h,
                             FourValueAxis axisKind = FourValueAxis::Points);
    // True when the formula text, trimmed of blanks, is empty.
    static bool FormulaEmpty(const TEdit* formula);

    // Builders: each names the control, places it and attaches the shared
    // handlers.
    TRxCalcEdit* MakeRealField(QWidget* parent, const char* name, const QRect& geom);
    TRxCalcEdit* MakeIntegerField(QWidget* parent, const char* name, const QRect& geom);
    TEdit* MakeFormulaField(QWidget* parent, const char* name, const QRect& geom, const QString& text);
    TStringGrid* MakeResultGrid(QWidget* parent, const char* name, const QRect& geom);
    TStringGrid* MakeInputGrid(QWidget* parent, const char* name, const QRect& geom);
    TLabel* MakeResultLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geom);
    TLabel* MakeLabel(QWidget* parent, const QString& caption, const QRect& geom, const char* name = nullptr);
    TGroupBox* MakeGroup(QWidget* parent, const QString& caption, const QRect& geom, const char* name = nullptr);
    TCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& geom,
                     bool checked);
    // A field's shared handlers, for fields made otherwise.
    void BindNumericField(TRxCalcEdit* field);

    void closeEvent(QCloseEvent* e) override;

private:
    friend class TChartPage;
    void BuildChartPage(const ChartPageDesign& design);
    int CurveOfButton(const TColorButton* b) const;
    int CurveOfBox(const TCheckBox* b) const;
    std::unique_ptr<TChartPage> chart_;
    bool calculating_ = false;
    bool closeWhenDone_ = false;
    int helpContext_ = 0;
    QSize clientSize_;
    std::unique_ptr<TExpressionParser> parser_;
    WindowRun run_{*this};
    // What the frame that is running does at its end.
    struct EndWork {
        std::vector<std::function<void()>> end, stop;
        std::vector<std::function<void(const std::exception_ptr&)>> fault;
    };
    EndWork endWork_;
    // `body` with its own end work: a stop is caught and shown, the end work
    // done; returns the fault that ended it (null when none).
    // `stopped` (when given) tells whether the user's stop ended it.
    std::exception_ptr RunFramed(const std::function<void()>& body, bool* stopped = nullptr);
};
