/*
 * Keeps the row count, the table size and the flags of a run in step. rows_ leaves out the header,
 * so the table is sized rows_ + 1, and StepAllowed() asks for one row more: with rows_ = 1 it
 * checks 3.
 */
#include "methods/optimization/OneVariableRun.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include "platform/GridLimits.h"

Extended OneVariableRun::Evaluate(const FunctionRef& f, Extended x)
{
    const Extended v = faultguard::Step([&] { return f(x); });
    // Tested apart from the guarded call, since a quiet not-a-number can come back without a fault
    // flag.
    CheckNotNaN(v);
    return v;
}

void OneVariableRun::BeginRun(Extended precision)
{
    precision_ = precision;
    rows_ = 1;
    inProgress_ = true;
    converged_ = false;
    table_.SetRowCount(2);
    table_.Select(1, 1);
}

bool OneVariableRun::StepAllowed() const
{
    if (!inProgress_ || converged_) return false;
    // The row this step writes must fit the grid (header row included).
    CheckTableCells(columns_, static_cast<long long>(rows_) + 2);
    return true;
}

int OneVariableRun::AddRow()
{
    ++rows_;
    table_.SetRowCount(rows_ + 1);
    return rows_;
}

void OneVariableRun::EndIfWithin(Extended error)
{
    // Equality converges too.
    if (error <= precision_) {
        converged_ = true;
        inProgress_ = false;
    }
}

void OneVariableRun::Reset()
{
    ClearState();
    rows_ = 0;
    inProgress_ = false;
    converged_ = false;
    table_.SetRowCount(2);
    table_.Select(1, 1);
    table_.SetText(0, 1, firstCaption_);
    for (int c = 1; c < columns_; ++c) table_.SetEmpty(c, 1);
}
