// Single integrals of f(x) that sharpen or replace the closed rules:
// Richardson's combination of two equally spaced point sets, Romberg's table
// of trapezoid estimates, and composite Gauss-Legendre quadrature.
#pragma once
#include "methods/integration/Integrand.h"
#include "platform/Extended.h"
#include <cstdint>
#include <vector>

class TConstantes;

// ---- Richardson extrapolation -------------------------------------------

// The second point set from the completed first one: n1 raised to 2 and h1
// recomputed; with n2 and h2 both missing n2 := 2 (n1 - 1) + 1; then the
// count from the step or the step from the count. A count of 1 makes a step a
// division by zero, which faults.
void CompleteSecondSet(Extended xi, Extended xf, Extended& n1, Extended& h1, Extended& n2,
                             Extended& h2);
// The proposal made while n1 is typed: n2 := 2 (n1 - 1) + 1 when n1 > 2,
// n2 < 2 and h2 = 0; false when nothing is proposed.
bool ProposeN2(Extended n1, Extended n2, Extended h2, Extended& proposed);
// Simpson's rule applies to both sets: both counts odd and above 2.
bool RichardsonWithSimpson(int64_t N1, int64_t N2);

class RichardsonPoints {
public:
    virtual ~RichardsonPoints() = default;
    // Point i (1..N) with its trapezoid and Simpson weights.
    virtual void Point(int64_t /*i*/, Extended /*x*/, Extended /*y*/, int /*trapezio*/, int /*simpson*/) {}
};

struct RichardsonSet {
    Extended T = 0;  // trapezoid integral
    Extended S = 0;  // Simpson integral (accumulated in either case)
};
// N points from xi with step (xf - xi)/(N - 1), point i at xi + (i - 1) h.
RichardsonSet RichardsonSetSum(int64_t N, Extended xi, Extended xf, FunctionRef f,
                                       RichardsonPoints& points);
// R = I2 + (I1 - I2) / (1 - r^p), r = (N2 - 1)/(N1 - 1) as an Extended
// quotient, p = 2 (trapezoids) or 4 (Simpson). N1 = N2 faults (0/0).
Extended ExtrapolateRichardson(Extended I1, Extended I2, int64_t N1, int64_t N2, int p);

// ---- Romberg -------------------------------------------------------------

// The Romberg table of one calculation: R[j][i], level j of the estimate that
// starts from the trapezoid rule with 2^i sub-intervals. Iteration k adds
// T(2^k) and one anti-diagonal ending in the best value R[k][0].
class RombergRun {
public:
    // Trapezoid estimates pump and test the stop every kRunCadence points.
    static constexpr int kMaxIterations = 62;  // 2^k stays a 64-bit count

    RombergRun(Extended a, Extended b, Extended tolerance, FunctionRef f, RunControl& run);

    // f(a), f(b) and R[0][0] := T(1).
    void Inicia();
    enum class Step { Continue, Converged };
    // Iteration k + 1: RunStopped when the stop came inside the trapezoid
    // estimate (the table is then left as it was); Convergiu when the change
    // is within the tolerance. Beyond 2^62 sub-intervals ERangeError.
    Step Iterate();

    int K() const { return k_; }
    Extended R(int j, int i) const { return R_[static_cast<size_t>(j)][static_cast<size_t>(i)]; }
    // The relative change of the best value in percent; a change from 0 to
    // 0 is 0, a change from 0 to anything else counts as not within the
    // tolerance.
    Extended Change() const { return change_; }
    bool ChangeIsInfinite() const { return changeIsInfinite_; }
    int64_t Evaluations() const { return evaluations_; }

    // T(m): h := (b - a)/m, the abscissa advanced by repeated addition;
    // RunStopped when stopped before the end.
    Extended Trapezoid(int64_t m);

private:
    Extended a_, b_, tol_;
    FunctionRef f_;
    RunControl& run_;
    Extended fa_ = 0, fb_ = 0;
    std::vector<std::vector<Extended>> R_;
    int k_ = 0;
    Extended change_ = 0;
    bool changeIsInfinite_ = false;
    int64_t evaluations_ = 0;
};

// ---- Gauss-Legendre ------------------------------------------------------

class GaussPoints {
public:
    virtual ~GaussPoints() = default;
    // Node r (1-based over all sub-intervals): abscissa, value, the
    // sub-interval's ends, the standard node and weight.
    virtual void Point(int64_t /*r*/, Extended /*x*/, Extended /*y*/, Extended /*L*/, Extended /*R*/,
                       Extended /*z*/, Extended /*w*/) {}
};
// N sub-intervals of [xi, xf], each by the m-point rule of the table.
Extended GaussQuadrature(const TConstantes& table, int m, int64_t N, Extended xi, Extended xf,
                         FunctionRef f, GaussPoints& points);
