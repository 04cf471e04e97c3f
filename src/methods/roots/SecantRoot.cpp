/*
 * Supplies the secant method's start, new point and point replacement. Start orders the two points
 * by |f|, and UpdateKeptPoints keeps that order, so the quotient in ComputeNewPoint has magnitude
 * at most 1.
 */
#include "methods/roots/SecantRoot.h"
#include "numeric/FaultGuard.h"
#include <cmath>
#include <utility>

RootPass SecantRootRun::Start(const RootFormulas& formulas, const RootStartValues& start, int)
{
    x0_ = start.xa;
    x1_ = start.xb;
    // Set before each evaluation, so after a fault XN() gives the point that failed.
    xn_ = x0_;
    fx0_ = Evaluate(formulas.f, x0_);
    xn_ = x1_;
    fx1_ = Evaluate(formulas.f, x1_);
    if (std::fabs(fx1_) > std::fabs(fx0_)) {
        std::swap(x0_, x1_);
        std::swap(fx0_, fx1_);
    }
    WriteKeptPoints(1);
    for (int c = 5; c <= 7; ++c) table_.SetEmpty(c, 1);
    EndStart(0);
    return RootPass::Started;
}

KeptPointRootRun::NewPoint SecantRootRun::ComputeNewPoint(const RootFormulas& formulas)
{
    if (fx0_ == 0) return {x0_, fx0_};
    if (fx1_ == 0) return {x1_, fx1_};
    // X1 − (X0 − X1)·q / (1 − q) with q = FX1 / FX0
    using faultguard::Checked;
    faultguard::Begin();
    // For x^2 - 2 with X0 = 2, X1 = 1: q = -1/2, p = -1/2, den = 3/2, step = -1/3, new point 4/3.
    Extended q = Checked(fx1_ / fx0_);
    Extended d = Checked(x0_ - x1_);
    Extended p = Checked(d * q);
    Extended den = Checked(1 - q);
    Extended step = Checked(p / den);
    Extended xn = Checked(x1_ - step);
    return {xn, Evaluate(formulas.f, xn)};
}

void SecantRootRun::UpdateKeptPoints(int row)
{
    // A point worse than X1 replaces X0; otherwise X1 moves to X0.
    if (std::fabs(fxn_) > std::fabs(fx1_)) {
        x0_ = xn_;
        fx0_ = fxn_;
        table_.Select(1, row);
    } else {
        x0_ = x1_;
        fx0_ = fx1_;
        x1_ = xn_;
        fx1_ = fxn_;
        table_.Select(3, row);
    }
    WriteKeptPoints(row);
}

void SecantRootRun::WriteKeptPoints(int row)
{
    table_.SetNumber(1, row, x0_);
    table_.SetNumber(2, row, fx0_);
    table_.SetNumber(3, row, x1_);
    table_.SetNumber(4, row, fx1_);
}
