/*
 * Finds a root from three kept points and their values, starting with the three given abscissas.
 * ComputeNewPoint works on the kept points and records in shift_ whether they must move;
 * AcceptNewPoint then drops the oldest, and UpdateKeptPoints writes the result into the next row.
 */
#include "methods/roots/MullerRoot.h"
#include "numeric/FaultGuard.h"
#include <cmath>

RootPass MullerRootRun::Start(const RootFormulas& formulas, const RootStartValues& start, int)
{
    xa_ = start.xa;
    xb_ = start.xb;
    xc_ = start.xc;
    xn_ = xa_;
    fxa_ = Evaluate(formulas.f, xa_);
    xn_ = xb_;
    fxb_ = Evaluate(formulas.f, xb_);
    xn_ = xc_;
    fxc_ = Evaluate(formulas.f, xc_);
    WriteKeptPoints(1);
    for (int c = 7; c <= 9; ++c) table_.SetEmpty(c, 1);
    EndStart(0);
    return RootPass::Started;
}

KeptPointRootRun::NewPoint MullerRootRun::ComputeNewPoint(const RootFormulas& formulas)
{
    shift_ = false;
    if (fxa_ == 0) return {xa_, fxa_};
    if (fxb_ == 0) return {xb_, fxb_};
    if (fxc_ == 0) return {xc_, fxc_};
    using faultguard::Checked;
    faultguard::Begin();
    // q = (XC − XB) / (XB − XA)
    Extended t1 = Checked(xc_ - xb_);
    Extended t2 = Checked(xb_ - xa_);
    // For x² - 2 with points 0, 1, 2 the values are -2, -1, 2, so q = 1, A = 2, B = 8, C = 4, D =
    // sqrt(32) = 5.657 and XN = 2 - 8 / 13.657 = 1.4142.
    const Extended q = Checked(t1 / t2);
    const Extended q1 = Checked(1 + q);
    const Extended qq = Checked(q * q);
    // A = q·FXC − q·(1 + q)·FXB + q²·FXA
    Extended a = Checked(q * fxc_);
    t1 = Checked(q * q1);
    t1 = Checked(t1 * fxb_);
    a = Checked(a - t1);
    t1 = Checked(qq * fxa_);
    a = Checked(a + t1);
    // B = (2q + 1)·FXC − (1 + q)²·FXB + q²·FXA
    t1 = Checked(2 * q);
    t1 = Checked(t1 + 1);
    Extended b = Checked(t1 * fxc_);
    t1 = Checked(q1 * q1);
    t1 = Checked(t1 * fxb_);
    b = Checked(b - t1);
    t1 = Checked(qq * fxa_);
    b = Checked(b + t1);
    // C = (1 + q)·FXC
    const Extended c = Checked(q1 * fxc_);
    // D = sqrt(|B² − 4·A·C|), s the sign of B
    const Extended s = b > 0 ? 1 : (b < 0 ? -1 : 0);
    t1 = Checked(b * b);
    t2 = Checked(4 * a);
    t2 = Checked(t2 * c);
    t1 = Checked(t1 - t2);
    const Extended d = Checked(std::sqrt(std::fabs(t1)));
    // XN = XC − 2·C·(XC − XB) / (B + s·D)
    t1 = Checked(2 * c);
    t2 = Checked(xc_ - xb_);
    t1 = Checked(t1 * t2);
    // Giving D the sign of B makes the two add up in size, which avoids cancellation and yields
    // the shorter step from XC.
    t2 = Checked(s * d);
    t2 = Checked(b + t2);
    t1 = Checked(t1 / t2);
    const Extended xn = Checked(xc_ - t1);
    Extended fxn = Evaluate(formulas.f, xn);
    // Set only after f has been evaluated, so a fault there leaves no shift pending.
    shift_ = true;
    return {xn, fxn};
}

void MullerRootRun::AcceptNewPoint()
{
    if (!shift_) return;
    shift_ = false;
    // Oldest first: each point is copied down before its own place is overwritten.
    xa_ = xb_;
    xb_ = xc_;
    xc_ = xn_;
    fxa_ = fxb_;
    fxb_ = fxc_;
    fxc_ = fxn_;
}

void MullerRootRun::UpdateKeptPoints(int row)
{
    WriteKeptPoints(row);
    table_.Select(1, row);
}

void MullerRootRun::WriteKeptPoints(int row)
{
    table_.SetNumber(1, row, xa_);
    table_.SetNumber(2, row, fxa_);
    table_.SetNumber(3, row, xb_);
    table_.SetNumber(4, row, fxb_);
    table_.SetNumber(5, row, xc_);
    table_.SetNumber(6, row, fxc_);
}
