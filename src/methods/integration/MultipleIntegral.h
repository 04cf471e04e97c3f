// One- to five-fold integrals over nested axes x, y, z, w, t (x outermost):
// IntegraEixo integrates one axis per level of recursion and evaluates the
// integrand at the innermost axis of the dimension. Each axis run either
// walks n equally spaced points with the per-axis closed rule (the constant-
// and variable-limit windows) or cuts its interval into N sub-intervals
// integrated by the m-point Gauss-Legendre rule (the multiple Gauss window).
//
// Progress: a cadence point at the first point of every axis run and every
// 131,072 points (sub-intervals) of a run, and at the start of an axis run
// once more than 1,048,576 evaluations have accumulated since the last such
// start-of-run display. An axis run that starts after a stop request leaves
// by RunStopped at once, so a stopped run unwinds quickly.
#pragma once
#include "methods/integration/AxisRule.h"
#include "methods/integration/Integrand.h"
#include "platform/Extended.h"
#include <cstdint>
#include <vector>

class TConstantes;

enum class AxisForm { Closed, Gauss };

// The limits a, b and the count (points, or for the Gauss form
// sub-intervals) of one axis, as the window reads them when the run starts:
// fixed values, or for an inner axis of the variable-limit windows two limit
// formulas of the outer variables, evaluated at their current values every
// time the axis is run, with the count then taken from the axis's count and
// step fields (InnerAxisPoints, InnerAxisSubintervals).
struct AxisRange {
    Extended a = 0, b = 0;
    int64_t n = 0;
    Integrand lower, upper;  // bound: the limits are formulas
    Extended count = 0, step = 0;
};

class MultipleIntegralRun {
public:
    static constexpr int64_t kPointCadence = 131072;
    static constexpr int64_t kEvaluationCadence = 1048576;

    // The axis variables x, y, z, w, t; the integrand and the limit
    // formulas read them.
    Extended Var[5] = {0, 0, 0, 0, 0};
    int Dimension = 0;          // 0 "Simples" .. 4 "Quintúpla": the innermost axis
    bool TrapezoidsOnly = false;  // closed form only
    AxisForm Form = AxisForm::Closed;
    const TConstantes* TabelaGauss = nullptr;  // Gauss form only
    int GaussPoints = 0;                       // m, Gauss form only

    Integrand IntegrandFn;
    // When bound, the Gauss form evaluates the innermost axis's nodes of a
    // sub-interval in one batch (same values, same faults, fewer calls).
    BatchIntegrand BatchIntegrandFn;
    AxisRange Axes[5];
    // Pumped at the cadence points; every axis run starts by leaving with
    // RunStopped once the user stopped the run.
    RunControl* Run = &UnwatchedRun();

    int64_t Evaluations = 0;         // evaluations done
    int64_t SinceDisplay = 0;      // evaluations since the last start-of-run display

    // The integral over the axis `axis` (0 = x .. 4 = t) and every axis inside it.
    Extended IntegraEixo(int axis);

private:
    // The limits and the count of the axis `axis` now.
    void Range(int axis, Extended& a, Extended& b, int64_t& n) const;
    Extended ClosedAxis(int axis);
    // S over the m nodes of one sub-interval of the innermost axis, in one batch.
    Extended BatchGaussSum(Extended& v, int m, Extended half, Extended centre);
    std::vector<Extended> nodes_, values_;
    Extended GaussAxis(int axis);
};

// The texts of the constant-limits window's method label, per axis letter:
// "Segunda de Simpson(X)  ", "Primeira de Simpson(X)  ", "Trapézio(X)  ".
std::string MultipleRuleText(AxisRuleKind kind, char axis);

// Points of an inner axis of the variable-limits window at one outer point:
// the points field unless a step is given and the points field is 2 or less
// or would space the points wider than that step.
int64_t InnerAxisPoints(Extended a, Extended b, Extended points, Extended stepLength);
// Sub-intervals of an inner axis of the multiple Gauss window, likewise.
int64_t InnerAxisSubintervals(Extended a, Extended b, Extended subintervals, Extended stepLength);

// The product of the counts, held at the largest 64-bit value if it would
// overflow, and the gauge's percent for a count.
int64_t MultiplyTotal(int64_t total, int64_t n);
int TotalPercent(int64_t count, int64_t total);
