#include "methods/optimization/GoldenSection.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include <cmath>

std::string GoldenRowCaption(int row) { return std::to_string(row) + " - "; }

Extended GoldenSectionRun::Ratio() { return (ExtendedMath::Sqrt(5.0L) - 1.0L) / 2.0L; }

namespace {

Extended Evaluate(const FunctionRef& f, Extended x)
{
    const Extended v = faultguard::Step([&] { return f(x); });
    CheckNotNaN(v);
    return v;
}

} // namespace

bool GoldenSectionRun::X1IsBetter(const State& s, bool maximize)
{
    return maximize ? s.fx1 > s.fx2 : s.fx1 < s.fx2;
}

// The better interior point and the error of the criterion, as one guarded
// step.
void GoldenSectionRun::Settle(State& s, bool maximize, int criterion)
{
    if (X1IsBetter(s, maximize)) {
        s.xopt = s.x1;
        s.fxopt = s.fx1;
    } else {
        s.xopt = s.x2;
        s.fxopt = s.fx2;
    }
    s.error = faultguard::Step([&] {
        switch (criterion) {
        case 0:
            return std::fabs(s.xs - s.xi);
        case 1:
            return std::fabs(s.fxs - s.fxi);
        case 2:
            return s.xopt == 0 ? std::fabs(s.xs - s.xi) : std::fabs(s.xs - s.xi) / std::fabs(s.xopt);
        default:
            return s.fxopt == 0 ? std::fabs(s.fxs - s.fxi) : std::fabs(s.fxs - s.fxi) / std::fabs(s.fxopt);
        }
    });
}

void GoldenSectionRun::WriteRow(int row, const State& s)
{
    table_.SetText(0, row, GoldenRowCaption(row));
    const Extended v[] = {s.xi, s.fxi, s.x2, s.fx2, s.x1, s.fx1, s.xs, s.fxs, s.error};
    for (int c = 0; c < 9; ++c) table_.SetNumber(c + 1, row, v[c]);
}

void GoldenSectionRun::Start(const FunctionRef& f, Extended xi, Extended xs, Extended precision, bool maximize,
                             int criterion)
{
    const Extended r = Ratio();
    State s;
    s.xi = xi;
    s.xs = xs;
    s.d = faultguard::Step([&] { return (s.xs - s.xi) * r; });
    s.fxi = Evaluate(f, s.xi);
    s.fxs = Evaluate(f, s.xs);
    s.x1 = faultguard::Step([&] { return s.xi + s.d; });
    s.x2 = faultguard::Step([&] { return s.xs - s.d; });
    s.fx1 = Evaluate(f, s.x1);
    s.fx2 = Evaluate(f, s.x2);
    Settle(s, maximize, criterion);

    s_ = s;
    r_ = r;
    precision_ = precision;
    rows_ = 1;
    inProgress_ = true;
    converged_ = s_.error <= precision_;
    table_.SetRowCount(2);
    table_.Select(1, 1);
    WriteRow(1, s_);
    if (converged_) inProgress_ = false;
}

void GoldenSectionRun::Step(const FunctionRef& f, bool maximize, int criterion)
{
    if (!inProgress_ || converged_) return;
    // The row this step writes must fit the grid (header row included).
    CheckTableCells(kColumns, static_cast<long long>(rows_) + 2);
    State s = s_;
    s.d = faultguard::Step([&] { return r_ * s.d; });
    if (X1IsBetter(s, maximize)) {
        s.xi = s.x2;
        s.fxi = s.fx2;
        s.x2 = s.x1;
        s.fx2 = s.fx1;
        s.x1 = faultguard::Step([&] { return s.xi + s.d; });
        s.fx1 = Evaluate(f, s.x1);
    } else {
        s.xs = s.x1;
        s.fxs = s.fx1;
        s.x1 = s.x2;
        s.fx1 = s.fx2;
        s.x2 = faultguard::Step([&] { return s.xs - s.d; });
        s.fx2 = Evaluate(f, s.x2);
    }
    Settle(s, maximize, criterion);

    s_ = s;
    ++rows_;
    table_.SetRowCount(rows_ + 1);
    WriteRow(rows_, s_);
    if (s_.error <= precision_) {
        converged_ = true;
        inProgress_ = false;
    }
}

void GoldenSectionRun::Reset()
{
    s_ = State{};
    rows_ = 0;
    inProgress_ = false;
    converged_ = false;
    table_.SetRowCount(2);
    table_.Select(1, 1);
    table_.SetText(0, 1, GoldenRowCaption(1));
    for (int c = 1; c < kColumns; ++c) table_.SetEmpty(c, 1);
}
