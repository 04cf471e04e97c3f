/*
 * Narrows a bracket around an extremum by golden-section steps. Start evaluates both ends and both
 * interior points; a Step drops the end beyond the worse interior point, reuses the surviving one
 * and evaluates f once. Both work on a local State, let Settle pick the better point and the
 * error, and only then store it in s_, so a throw before that leaves the run unchanged. Step
 * relies on the s_ and r_ that Start stored.
 */
#include "methods/optimization/GoldenSection.h"
#include "numeric/ExtendedMath.h"
#include "numeric/FaultGuard.h"
#include <cmath>

std::string GoldenRowCaption(int row) { return std::to_string(row) + " - "; }

Extended GoldenSectionRun::Ratio() { return (ExtendedMath::Sqrt(5.0L) - 1.0L) / 2.0L; }

bool GoldenSectionRun::X1IsBetter(const State& s, bool maximize)
{
    // The comparison is strict, so on equal values X2 counts as better and Step moves Xs down to
    // X1.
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
            // A zero Xopt cannot divide, so the absolute width stands in for the relative one; the
            // default case does the same with f(Xopt).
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
    BeginRun(precision);
    WriteRow(1, s_);
    EndIfWithin(s_.error);
}

void GoldenSectionRun::Step(const FunctionRef& f, bool maximize, int criterion)
{
    if (!StepAllowed()) return;
    State s = s_;
    // On [0, 1] d starts near 0.618, with X1 = 0.618 and X2 = 0.382. If X1 is better, d and Xi
    // become 0.382, X2 takes 0.618 and X1 is 0.764.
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
    WriteRow(AddRow(), s_);
    EndIfWithin(s_.error);
}
