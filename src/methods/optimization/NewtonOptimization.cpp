/*
 * Start() and Step() build the new point in a local State and copy it to s_ only after the
 * evaluations and the stop measure have succeeded, so a fault thrown on the way leaves s_ and the
 * table as they were. WriteRow() reads s_, which is why the copy comes before it.
 */
#include "methods/optimization/NewtonOptimization.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <string>

void NewtonOptimRun::EvaluateAt(const NewtonOptimFormulas& f, State& s, Extended x)
{
    s.x = x;
    s.f = Evaluate(f.F, x);
    s.d1 = Evaluate(f.D1, x);
    s.d2 = Evaluate(f.D2, x);
}

void NewtonOptimRun::WriteRow(int row, bool withError)
{
    table_.SetText(0, row, std::to_string(row - 1) + " - ");
    table_.SetNumber(1, row, s_.x);
    table_.SetNumber(2, row, s_.f);
    table_.SetNumber(3, row, s_.d1);
    table_.SetNumber(4, row, s_.d2);
    if (withError)
        table_.SetNumber(5, row, s_.error);
    else
        table_.SetEmpty(5, row);
}

void NewtonOptimRun::Start(const NewtonOptimFormulas& f, Extended x0, Extended precision)
{
    State s;
    EvaluateAt(f, s, x0);
    s.error = faultguard::Step([&] { return precision + 1; });
    s_ = s;
    BeginRun(precision);
    WriteRow(1, false);
}

void NewtonOptimRun::Step(const NewtonOptimFormulas& f, int criterion)
{
    if (!StepAllowed()) return;
    State s = s_;
    s.fPrevious = s.f;
    s.xPrevious = s.x;
    // For f = x * x at x = 3 the quotient is 6 / 2, so next is 0.
    const Extended next = faultguard::Step([&] { return s.x - faultguard::Quotient(s.d1, s.d2); });
    EvaluateAt(f, s, next);
    s.error = faultguard::Step([&] {
        const Extended dx = std::fabs(s.x - s.xPrevious);
        const Extended df = std::fabs(s.f - s.fPrevious);
        switch (criterion) {
        case 0:
            return dx;
        case 1:
            return df;
        case 2:
            // A relative measure cannot divide by 0, so it falls back to the absolute change: from
            // 3 to 0 it gives 3.
            return s.x == 0 ? dx : dx / std::fabs(s.x);
        default:
            return s.f == 0 ? df : df / std::fabs(s.f);
        }
    });
    s_ = s;
    WriteRow(AddRow(), true);
    EndIfWithin(s_.error);
}
