// The iteration engine shared by the seven one-equation root windows
// (bisection, regula falsi, Pegasus, Newton, fixed point, secants, Müller).
//
// A RootRun holds what such a window keeps between clicks of "&Calcula >>":
// the pass counter `NumIteracao`, `Convergiu`, the current point `XN`, its
// value `FXN`, the previous point `XNAnterior`, the error `ErroAtual`, the
// points the method keeps, and the texts of the three result labels. It writes
// the iteration table through a RootTable that the window implements over its
// grid `t` (cells are (column, row) as in the grid; row 0 is the header row,
// column 0 the row captions). It never calls Qt and never formats a grid cell:
// the window's sink formats the Extended values it receives; the label texts
// write their numbers by the format the window hands them.
//
// How a window drives it
// ----------------------
// Creation: make the run with MakeRootRun(method, table) after the grid
//   exists; give `t` ColCount() columns and 2 rows, the header row, cell (0, 1)
//   := RowCaption(1), and the labels' captions "Resultado:", "Erro :",
//   "Iteração:".
// "&Calcula >>" (PassoClick): the window's step-window base runs the click
//   (hourglass, "R&einicia" enabled, `Parado` := false, "&Calcula >>"
//   disabled): BeginClick(), then RootStepPass(run, inputs) for every pass,
//   the window handing the pass its compiled formulas and its fields as
//   values (RootPassInputs below; before a start pass it cuts the table
//   with PrepareStart() and compiles), with the labels and the message pump
//   after every pass (the base
//   ends the click when `cBPasso` is checked or the run was stopped). When
//   the click ends, normally or by an exception: normal cursor, `Parado` := true, "&Calcula >>"
//   enabled unless run.Convergiu(), default column widths and row heights, the
//   last written row scrolled into view; labels from ErrorLabelText(), IterationLabelText()
//   and ResultLabelText() (the numbers by NumberFormat::Current()); an exception is then re-raised with MensagemErroMat
//   (a fault leaves NumIteracao() as it was, so the next click repeats the pass).
// Changed inputs: call ResetInputs() from the handlers that reset the run
//   (8.1-8.3, 8.6, 8.7: formula text, a start value, focus leaving `RGParada`;
//   8.4: `xo` changed, a formula field clicked, leaving `RGParada`; 8.5: a
//   formula field or `xo` clicked, leaving `RGParada`). Safe during a run:
//   the next pass is then a start pass.
// "R&einicia" (BBOrigemClick): Restart(), then "R&einicia" disabled,
//   "&Calcula >>" enabled, `Parado` := true, default column widths; safe
//   during a run (the loop ends after its pass because `Parado` is set).
#pragma once
#include "numeric/FunctionRef.h"
#include "numeric/NumberFormat.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <memory>
#include <string>

enum class RootMethod {
    Bisection,    // 8.1 bisection
    RegulaFalsi,  // 8.2 regula falsi
    Pegasus,      // 8.3 Pegasus
    Newton,       // 8.4 Newton with a typed derivative
    FixedPoint,   // 8.5 fixed-point iteration x = F(x)
    Secant,       // 8.6 secants
    Muller,       // 8.7 Müller
};

// The iteration table as the kernel writes it (numeric/TableSink.h). Row
// captions are written with SetText in column 0.
using RootTable = TableSink;

// " 1 - " for row 1 (written when the window is created), " n -" for a row n
// added by a run.
std::string RowCaption(int row);

// The formulas of a run: f (in 8.5 the iteration function F) and, for Newton
// only, the derivative f´.
struct RootFormulas {
    FunctionRef f;
    FunctionRef df;
};

// The start fields read by a start pass: `xa`, `xb` and (Müller) `xc`;
// Newton and the fixed-point window read their `xo` as xa.
struct RootStartValues {
    Extended xa = 0;
    Extended xb = 0;
    Extended xc = 0;
};

// What the labels `Erro`, `Iteracao` and `resultado` show.
struct RootLabels {
    enum class ErrorShown { Caption, Value, Message };
    ErrorShown error = ErrorShown::Caption;  // "Erro :", "Erro : " + value, or message
    Extended errorValue = 0;
    std::string message;         // the rejection text of the bracketing windows
    bool hasIteration = false;   // "Iteração:" or "Iteração : " + iteration
    int iteration = 0;
    bool hasResult = false;      // "Resultado:" or "Resultado: X = " + result
    Extended result = 0;
};
// The label texts; the numbers are written by `format`.
std::string ErrorLabelText(const RootLabels& labels, const NumberFormat& format);
std::string IterationLabelText(const RootLabels& labels);
std::string ResultLabelText(const RootLabels& labels, const NumberFormat& format);

// The text of a formula in the iteration formula of `Memo1` (8.4, 8.5):
// trimmed, every blank removed, every letter X or x replaced by "Xn".
std::string IterationFormulaTerm(const std::string& text);

// The rejection of a bracket whose end values have the same sign.
extern const char* const kRootSameSignMessage;  // " F(A) x F(B) > 0. Método não Converge."
// A run whose table would pass the grid's capacity ends with this message.
extern const char* const kRootTableFullMessage;

// How a pass ended.
enum class RootPass {
    Started,    // start pass done: row 1 written, NumIteracao() is 1
    Rejected,   // start refused (f(A)·f(B) > 0): the click ends, the run is fresh
    Continued,  // iteration done without convergence: a new row was added
    Converged,  // stop criterion met: the run cannot be continued
};

class RootRun {
public:
    virtual ~RootRun() = default;
    RootRun(const RootRun&) = delete;
    RootRun& operator=(const RootRun&) = delete;

    RootMethod Method() const { return method_; }
    // Column count of `t`, caption column included: 8, 10 (Müller) or 5
    // (Newton, fixed point).
    int ColCount() const { return colCount_; }
    // Items of `RGParada`: 4 in the bracketing windows, 3 in the others. An
    // index the window does not have counts as index 0.
    int CriterionCount() const { return criterionCount_; }

    // The row that the next pass completes; 0: the next pass is a start pass.
    int NumIteracao() const { return num_; }
    bool Convergiu() const { return converged_; }
    Extended XN() const { return xn_; }
    Extended FXN() const { return fxn_; }
    Extended XNAnterior() const { return xnPrevious_; }
    Extended ErroAtual() const { return currentError_; }
    const RootLabels& Labels() const { return labels_; }

    // First step of every click: `Convergiu` := false and the three labels
    // show their captions.
    void BeginClick();
    // Common start of a start pass, before the window compiles its
    // formula(s): `t` gets 2 rows and `Erro` shows "Erro :".
    void PrepareStart();
    // The method's start pass: reads the start values, evaluates f there and
    // writes row 1. Call after PrepareStart() and the window's compilation.
    // `criterion` matters only to 8.4 and 8.5, which show the start error
    // under index 0.
    virtual RootPass Start(const RootFormulas& formulas, const RootStartValues& start,
                           int criterion) = 0;
    // One iteration pass (NumIteracao() >= 1): new point, its value, the
    // error by `criterion` (the item index of `RGParada` now) against
    // |precisao| (the field now), then either convergence or a new row.
    // A fault leaves NumIteracao() unchanged.
    RootPass Iterate(const RootFormulas& formulas, int criterion, Extended precisao);
    // "R&einicia": the run is fresh, `t` has 2 rows, row 1 is emptied and
    // selected (8.4 selects column 2, 8.5 leaves the selection alone).
    void Restart();
    // A changed input: the next pass starts the run over.
    void ResetInputs() { num_ = 0; }

protected:
    RootRun(RootMethod method, RootTable& table, int colCount, int criterionCount);

    virtual RootPass IteratePass(const RootFormulas& formulas, int k, int criterion,
                                 Extended precisao) = 0;

    // f(x) as one guarded step: a raised fault flag or a not-a-number result
    // becomes EInvalidOp, EZeroDivide or EOverflow.
    static Extended Evaluate(const FunctionRef& f, Extended x);
    // |XN - XNAnterior| (criterion 1) or that distance over |XN|, or over
    // 1e-20 when XN is 0 (criterion 2), as one guarded step.
    static Extended DistanceError(int criterion, Extended xn, Extended previous);
    int Criterion(int index) const;
    void EndStart(int shownIteration);   // NumIteracao := 1
    // The end of a one-point start pass (Newton, fixed point), once columns 1
    // and 2 of row 1 hold the start point and its value: `third` in column
    // 3, column 4 emptied, and under criterion 0 the start error shown in
    // column 4 and in `Erro`; then "Iteração : 1".
    RootPass FinishOnePointStart(int criterion, Extended third, Extended startError);
    void Converge();                    // `Convergiu`, "Resultado: X = " + XN
    void ShowError(Extended e);         // `Erro` := "Erro : " + e

    RootTable& table_;
    int num_ = 0;
    bool converged_ = false;
    bool finished_ = false;  // converged and not started over since
    Extended xn_ = 0;
    Extended fxn_ = 0;
    Extended xnPrevious_ = 0;
    Extended currentError_ = 0;
    RootLabels labels_;
    int restartColumn_ = 1;  // column Restart() selects; 0 leaves the selection

private:
    RootMethod method_;
    int colCount_;
    int criterionCount_;
};

// The run of the window for `method`, writing into `table`.
std::unique_ptr<RootRun> MakeRootRun(RootMethod method, RootTable& table);

// What one pass is given, as it stands when the pass starts: the formulas
// of the parser the last start pass compiled, the start fields (read by a
// start pass only), the item index of `RGParada` and the value of
// `precisao` (read by an iteration only).
struct RootPassInputs {
    RootFormulas formulas;
    RootStartValues start;
    int criterion = 0;
    Extended precisao = 0;
};

// One pass of a click: a start pass when NumIteracao() is 0, else an
// iteration. Before a start pass the window calls PrepareStart() (the table
// cut to 2 rows) and then compiles its formula(s) (8.4, 8.5 also write
// `Memo1` first); a formula that does not compile throws there and the run
// stays fresh.
RootPass RootStepPass(RootRun& run, const RootPassInputs& inputs);
// True when the run can go on after a pass that ended so.
inline bool RootGoesOn(RootPass p) { return p == RootPass::Started || p == RootPass::Continued; }
