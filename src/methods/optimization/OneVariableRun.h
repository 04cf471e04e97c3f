// What the three one-variable optimisation runs (golden section, parabolic
// interpolation, Newton) keep alike between the clicks of "&Calcula >>":
// the table they write, the precision taken at the start, the rows written,
// whether a run is in progress and whether it converged, and the restart
// that forgets them.
//
// A run derives from OneVariableRun, keeps its own points and values, and
// writes its rows through the protocol below: a start pass computes its
// state aside, then BeginRun() and row 1; a step asks StepAllowed(),
// computes aside, then AddRow() and that row, then EndIfWithin(error). A
// failed evaluation changes nothing, so the next click repeats the pass.
#pragma once
#include "numeric/FunctionRef.h"
#include "numeric/TableSink.h"
#include "platform/Extended.h"
#include <string>

class OneVariableRun {
public:
    virtual ~OneVariableRun() = default;
    OneVariableRun(const OneVariableRun&) = delete;
    OneVariableRun& operator=(const OneVariableRun&) = delete;

    // True between the start of a run and its convergence or reset.
    bool InProgress() const { return inProgress_; }
    bool Converged() const { return converged_; }
    // Data rows written by the run (the start row and one per step).
    int Rows() const { return rows_; }
    Extended Precision() const { return precision_; }
    // The count the window's label shows ("Número de Iterações: ").
    virtual int Iterations() const { return rows_; }
    // The optimum the window shows once the run has converged.
    virtual Extended OptimumX() const = 0;
    virtual Extended OptimumF() const = 0;

    // The run forgets its state; the table keeps its header and row 1
    // (labelled by the run's first caption, emptied, selected).
    void Reset();

protected:
    OneVariableRun(TableSink& table, int columns, std::string firstCaption)
        : table_(table), columns_(columns), firstCaption_(std::move(firstCaption))
    {
    }

    // f(x) as one guarded step: a raised fault flag or a not-a-number
    // result becomes EInvalidOp, EZeroDivide or EOverflow.
    static Extended Evaluate(const FunctionRef& f, Extended x);
    // The start pass's state is kept: the run is in progress with row 1,
    // the table cut to 2 rows and (1, 1) selected.
    void BeginRun(Extended precision);
    // False when no step can follow (no run, or a converged one); throws
    // when the step's row would take the table past its cap.
    bool StepAllowed() const;
    // One more row: the table grows to it. Returns its number.
    int AddRow();
    // The run converges when `error` is within the precision.
    void EndIfWithin(Extended error);
    // The method's own state back to its start values.
    virtual void ClearState() = 0;

    TableSink& table_;
    bool inProgress_ = false;
    bool converged_ = false;

private:
    int columns_;
    std::string firstCaption_;
    Extended precision_ = 0;
    int rows_ = 0;
};
