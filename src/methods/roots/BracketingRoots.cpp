/*
 * Narrows a bracket around a root by one of three rules. Start evaluates f at both ends and sets
 * up the four kept values. After that ComputeNewPoint derives a point from them, and
 * UpdateKeptPoints puts that point in place of one end and fills the table row. An end and its
 * function value always move together, and xn_ and fxn_ must already hold the new point when
 * UpdateKeptPoints runs.
 */
#include "methods/roots/BracketingRoots.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <stdexcept>

using faultguard::Step;

BracketingRootRun::BracketingRootRun(RootMethod method, RootTable& table)
    : KeptPointRootRun(method, table, 8, 4)
{
    if (method != RootMethod::Bisection && method != RootMethod::RegulaFalsi &&
        method != RootMethod::Pegasus)
        throw std::invalid_argument("BracketingRootRun: not a bracketing method");
}

RootPass BracketingRootRun::Start(const RootFormulas& formulas, const RootStartValues& start,
                                  int)
{
    xa_ = start.xa;
    xb_ = start.xb;
    table_.SetNumber(1, 1, xa_);
    table_.SetNumber(3, 1, xb_);
    xn_ = xa_;
    fxa_ = Evaluate(formulas.f, xa_);
    table_.SetNumber(2, 1, fxa_);
    fxaPositive_ = fxa_ > 0;
    xn_ = xb_;
    fxb_ = Evaluate(formulas.f, xb_);
    table_.SetNumber(4, 1, fxb_);
    for (int c = 5; c <= 7; ++c) table_.SetEmpty(c, 1);

    Extended product = Step([&] { return fxa_ * fxb_; });
    if (product > 0) {
        labels_.error = RootLabels::ErrorShown::Message;
        labels_.message = kRootSameSignMessage;
        table_.SetRowCount(2);
        num_ = 0;
        return RootPass::Rejected;
    }
    EndStart(0);
    return RootPass::Started;
}

KeptPointRootRun::NewPoint BracketingRootRun::ComputeNewPoint(const RootFormulas& formulas)
{
    using faultguard::Checked;
    Extended xn;
    faultguard::Begin();
    switch (Method()) {
    case RootMethod::Bisection: {
        Extended sum = Checked(xa_ + xb_);
        xn = Checked(sum / 2);
        break;
    }
    // With f = x² - 2 on [1, 2] the end values are -1 and 2, so the point is (1·2 - 2·(-1)) / (2 -
    // (-1)) = 4/3.
    case RootMethod::RegulaFalsi: {
        // (XA·FXB − XB·FXA) / (FXB − FXA)
        Extended p = Checked(xa_ * fxb_);
        Extended q = Checked(xb_ * fxa_);
        Extended num = Checked(p - q);
        Extended den = Checked(fxb_ - fxa_);
        xn = Checked(num / den);
        break;
    }
    // Pegasus takes the same secant point, written as a correction to B: 2 - 2·1/3 = 4/3. It
    // differs from regula falsi in the end values it keeps afterwards.
    default: {
        // XB − FXB·(XB − XA) / (FXB − FXA)
        Extended w = Checked(xb_ - xa_);
        Extended p = Checked(fxb_ * w);
        Extended den = Checked(fxb_ - fxa_);
        Extended step = Checked(p / den);
        xn = Checked(xb_ - step);
        break;
    }
    }
    // Only locals are assigned up to here, so the kept ends are still the old ones while f is
    // evaluated.
    return {xn, Evaluate(formulas.f, xn)};
}

Extended BracketingRootRun::IntervalWidth() const
{
    // The absolute value is needed because A may lie to the right of B, for instance after Pegasus
    // has moved B into A.
    return Step([&] { return std::fabs(xb_ - xa_); });
}

void BracketingRootRun::UpdateKeptPoints(int row)
{
    if (Method() != RootMethod::Pegasus) {
        Extended product = Step([&] { return fxn_ * fxa_; });
        // A positive product means the new value has the sign of f(A), so A moves: with f(A) = -1
        // and a new value of -0.2, A takes the point. A new value of exactly zero goes to B.
        if (product > 0) {
            xa_ = xn_;
            fxa_ = fxn_;
            table_.SetNumber(1, row, xn_);
            table_.SetNumber(2, row, fxn_);
            table_.CopyFromRowAbove(3, row);
            table_.CopyFromRowAbove(4, row);
            table_.Select(1, row);
        } else {
            xb_ = xn_;
            fxb_ = fxn_;
            table_.SetNumber(3, row, xn_);
            table_.SetNumber(4, row, fxn_);
            table_.CopyFromRowAbove(1, row);
            table_.CopyFromRowAbove(2, row);
            table_.Select(3, row);
        }
        return;
    }

    // Pegasus: the end that keeps its place has its value scaled down.
    Extended product = Step([&] { return fxn_ * fxb_; });
    // A sign change between B and the new point makes old B the opposite end, with its value
    // unscaled.
    if (product < 0) {
        xa_ = xb_;
        fxa_ = fxb_;
    } else {
        // A stays, and its value shrinks by f(B) / (f(B) + f(XN)): 4 with -2 and -1 becomes -8 /
        // -3, about 2.67. This needs the old fxb_, so it comes before B is overwritten.
        faultguard::Begin();
        Extended p = faultguard::Checked(fxa_ * fxb_);
        Extended sum = faultguard::Checked(fxb_ + fxn_);
        fxa_ = faultguard::Checked(p / sum);
    }
    xb_ = xn_;
    fxb_ = fxn_;
    // The new point is in xb_ by now, whichever side it lies on. The sign of fxa_ therefore
    // decides the columns, and the selection goes to the cell that received the new point.
    if ((fxaPositive_ && fxa_ >= 0) || (!fxaPositive_ && fxa_ <= 0)) {
        table_.SetNumber(1, row, xa_);
        table_.SetNumber(2, row, fxa_);
        table_.SetNumber(3, row, xb_);
        table_.SetNumber(4, row, fxb_);
        table_.Select(3, row);
    } else {
        table_.SetNumber(1, row, xb_);
        table_.SetNumber(2, row, fxb_);
        table_.SetNumber(3, row, xa_);
        table_.SetNumber(4, row, fxa_);
        table_.Select(1, row);
    }
}
