// The frame of the two search windows (exhaustive search, menu 10.7, and
// random search, menu 10.8): the counts of variables and constraints, the
// objective, the variable grid `Va` and the constraint grid `Res`, the
// result grids `IMax` and `IMin` with their best points, the labels `lIter`
// and `LStatus`, and "&Calcula >>" (`Passo`), "&Parar", "&Novo", "Sa&ir" and
// "&Reiniciar".
//
// A run: the result grids prepared, the labels reset, the busy state, the
// input checks, the window's parser set-up, the inputs locked, the window's
// search, and its end, which always restores the window and then re-raises
// an error that ended the run. While a run is active `Passo` stays disabled;
// "&Parar", "Sa&ir", "&Novo", "&Reiniciar" and the counts' exit routine only
// stop it (after the point under way).
#pragma once
#include "framework/GridTableSink.h"
#include "framework/MethodWindow.h"
#include "methods/optimization/ConstrainedSearch.h"
#include "platform/Extended.h"
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class TRxCalcEdit;

// The messages of the counts' exit routine.
extern const char* const kSearchVariableCountMessage;    // "Número de Variáveis deve ser maior ou igual a 1."
extern const char* const kSearchConstraintCountMessage;  // "Número de Restrições deve ser maior ou iqual a 0 (Zero)."

struct SearchWindowDesign {
    const char* Name;      // form name
    const char* Caption;   // UTF-8
    const char* Column4;   // header of `Va` column 4 ("Passo:" or "Tipo:")
    int ResColumns;        // 2, or 3 with the operators
    int VaWidth;           // 695 or 463
    bool SmallCounts;      // `nVar` and `nRes` 66 px wide, `nRes` further left (room for `nN`)
};

class SearchWindow : public MethodWindow, protected SearchHost {
    Q_OBJECT
public:
    explicit SearchWindow(const SearchWindowDesign& design, QWidget* parent = nullptr);
    ~SearchWindow() override;

    TLabel* Label1 = nullptr;
    TRxCalcEdit* nVar = nullptr;
    TLabel* Label2 = nullptr;
    TRxCalcEdit* nRes = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* funcao = nullptr;
    TStringGrid* Va = nullptr;
    TStringGrid* Res = nullptr;
    TLabel* lIter = nullptr;
    TLabel* LStatus = nullptr;
    TStringGrid* IMax = nullptr;
    TStringGrid* IMin = nullptr;
    TBitBtn* Passo = nullptr;   // the base's Calcula
    TBitBtn* BBParar = nullptr;
    TBitBtn* Reiniciar = nullptr;

    // Handlers.
    void nVarExit();
    void nVarChange(QObject* sender);
    void nVarEnter(QObject* sender);
    void PassoClick();
    void CalculaClick() override { PassoClick(); }
    void BBPararClick();
    void ReiniciarClick();
    void VaGetEditText(TStringGrid* grid, int col, int row, QString& value);
    void fuKeyPress(QChar& key);
    void IMaxDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                      QPainter* canvas);

    // The counts as the run reads them (rounded, halves to even).
    int VariableCount() const;
    int ConstraintCount() const;
    // A run is active (from its busy state to the end of its end).
    bool RunActive() const { return Calculating(); }

    // Called after every pump of a run (tests act in the middle of a run).
    std::function<void(long long count)> OnPump;

protected:
    // Window-specific parts of the frame.
    // A further check of the exit routine after the counts' (random search:
    // the number of points); false ends the routine.
    virtual bool CheckMoreCounts() { return true; }
    // The refusals of the counts (message and focus); true when accepted.
    bool CountsAccepted();
    // After the grids have been rebuilt by the exit routine.
    virtual void CountsApplied() {}
    // The search proper: the window's own checks, the parser set-up and the
    // loop, between the frame's checks and its end. `lock()` locks the inputs
    // and shows "Etapa: Em Processamento"; returns when the search is
    // complete (a stop leaves by RunStopped).
    virtual void Search(const std::vector<std::string>& names, const std::function<void()>& lock) = 0;
    // The first work of a run, before the labels are reset (the count of the
    // last run forgotten, the progress bar at 0).
    virtual void BeforeRun() {}
    // Before the frame's checks (the random search reads its bounds there).
    virtual void FirstChecks(int n) { (void)n; }
    // The count of points of the run so far.
    virtual long long PointCount() const = 0;
    // The end of a run, after lIter shows the count and before the stage.
    virtual void RunEnded(bool stopped) { (void)stopped; }
    // The input fields that a run disables besides `nVar`, `nRes`, `funcao`.
    virtual void LockMore(bool locked) { (void)locked; }
    // The columns of `Va` whose cells must not be empty (D.1).
    virtual std::vector<int> RequiredColumns() const { return {1, 2, 3, 4}; }

    // SearchHost
    void Checkpoint(long long count) override;
    // The run the search pumps: OnPump, then the message pump; a stop is the
    // window's.
    RunControl& SearchRun() { return searchRun_; }

    // The sinks over the result grids.
    TableSink& MaxSink() { return *maxSink_; }
    TableSink& MinSink() { return *minSink_; }
    // The value of `Va` cell (col, row) as typed, and trimmed.
    std::string Cell(const TStringGrid* g, int col, int row) const;
    std::string Trimmed(const TStringGrid* g, int col, int row) const;

    // A painter of `Va`/`Res`: one leading blank, columns widened to fit;
    // `rightAligned` right-aligns the ordinary cells.
    void PaintInputCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                        QPainter* canvas, bool rightAligned);
    // The headers and row labels of `Va` and `Res`, the headers of the
    // result grids with the current names and their row-1 label.
    void WriteHeaders();
    void WriteResultHeaders();
    // The end of the window's creation, after its example data: the result
    // headers with the example's names, and (`selectCells`) the current
    // cells of the four grids.
    void FinishCreation(bool selectCells = true);

    SearchWindowDesign design_;

private:
    void ApplyCounts(bool creation);
    void PrepareResults();
    // The end of a run: `complete` when the search reached its last point,
    // `stopped` when the user's stop ended it.
    void EndOfRun(bool complete, bool stopped);

    std::unique_ptr<GridTableSink> maxSink_, minSink_;
    bool ready_ = false;
    // The count or formula field that had the keyboard when the run locked
    // it, and whether the focus is being handed over around the lock (the
    // counts are then not applied on leaving a field).
    QPointer<QWidget> focusBeforeRun_;
    bool handingFocus_ = false;
    WindowRun searchRun_{*this, [this](long long count) {
                             if (OnPump) OnPump(count);
                         }};
};
