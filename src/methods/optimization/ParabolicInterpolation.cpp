/*
 * Fits a parabola through three points and takes its vertex as the next one. Step() overwrites the
 * point to drop and puts x3 into x1, which can leave the points out of order; Vertex() sorts them
 * before it fits.
 */
#include "methods/optimization/ParabolicInterpolation.h"
#include "methods/optimization/GoldenSection.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <utility>

namespace {

void Swap(Extended& a, Extended& fa, Extended& b, Extended& fb)
{
    std::swap(a, b);
    std::swap(fa, fb);
}

} // namespace

ParabolicRun::ParabolicRun(TableSink& table) : OneVariableRun(table, kColumns, GoldenRowCaption(1)) {}

void ParabolicRun::Vertex(const FunctionRef& f, State& s, int criterion)
{
    // Three exchanges sort any order: 3, 2, 1 becomes 2, 3, 1, then 2, 1, 3, then 1, 2, 3. Each
    // value moves with its point.
    if (s.x1 < s.x0) Swap(s.x0, s.f0, s.x1, s.f1);
    if (s.x2 < s.x1) Swap(s.x1, s.f1, s.x2, s.f2);
    if (s.x1 < s.x0) Swap(s.x0, s.f0, s.x1, s.f1);
    faultguard::Begin();
    const Extended q0 = s.x0 * s.x0, q1 = s.x1 * s.x1, q2 = s.x2 * s.x2;
    // For (x - 2)^2 at 0, 1 and 3 the values are 4, 1 and 1, so n ends at -24, d at -12 and the
    // vertex at 2.
    Extended n = (q1 - q2) * s.f0;
    n = n + (q2 - q0) * s.f1;
    n = n + (q0 - q1) * s.f2;
    Extended d = 2 * s.f0 * (s.x1 - s.x2);
    d = d + 2 * s.f1 * (s.x2 - s.x0);
    d = d + 2 * s.f2 * (s.x0 - s.x1);
    faultguard::Check();
    s.x3 = faultguard::Quotient(faultguard::Settle(n), faultguard::Settle(d));
    s.f3 = Evaluate(f, s.x3);
    s.error = faultguard::Step([&] {
        switch (criterion) {
        case 0:
            return std::fabs(s.x3 - s.x1);
        case 1:
            return std::fabs(s.f3 - s.f1);
        case 2:
            return s.x3 == 0 ? std::fabs(s.x3 - s.x1) : std::fabs(s.x3 - s.x1) / std::fabs(s.x3);
        default:
            return s.f3 == 0 ? std::fabs(s.f3 - s.f1) : std::fabs(s.f3 - s.f1) / std::fabs(s.f3);
        }
    });
}

void ParabolicRun::WriteRow(int row)
{
    table_.SetText(0, row, GoldenRowCaption(row));
    const Extended v[] = {s_.x0, s_.f0, s_.x1, s_.f1, s_.x2, s_.f2, s_.x3, s_.f3, s_.error};
    for (int c = 0; c < 9; ++c) table_.SetNumber(c + 1, row, v[c]);
}

void ParabolicRun::Start(const FunctionRef& f, Extended xi, Extended xm, Extended xf, Extended precision,
                         int criterion)
{
    State s;
    s.x0 = xi;
    s.f0 = Evaluate(f, s.x0);
    s.x1 = xm;
    s.f1 = Evaluate(f, s.x1);
    s.x2 = xf;
    s.f2 = Evaluate(f, s.x2);
    Vertex(f, s, criterion);
    s_ = s;
    BeginRun(precision);
    // The first vertex may already be close enough, and the run then ends with row 1 alone.
    EndIfWithin(s_.error);
    WriteRow(1);
}

void ParabolicRun::Step(const FunctionRef& f, bool maximize, int criterion)
{
    if (!StepAllowed()) return;
    State s = s_;
    const bool x3Better = maximize ? s.f3 > s.f1 : s.f3 < s.f1;
    if (x3Better) {
        if (s.x3 <= s.x1) {
            s.x2 = s.x1;
            s.f2 = s.f1;
        } else {
            s.x0 = s.x1;
            s.f0 = s.f1;
        }
    } else {
        // With points 0, 2, 4 and a worse x3 = 1, x0 becomes 2 and x1 becomes 1; the sort gives 1,
        // 2, 4, with the better 2 in the middle.
        if (s.x3 <= s.x1) {
            s.x0 = s.x1;
            s.f0 = s.f1;
        } else {
            s.x2 = s.x1;
            s.f2 = s.f1;
        }
    }
    s.x1 = s.x3;
    s.f1 = s.f3;
    Vertex(f, s, criterion);
    s_ = s;
    WriteRow(AddRow());
    EndIfWithin(s_.error);
}
