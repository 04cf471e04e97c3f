/*
 * Nested integration by recursion: an axis run sets its own entry of Var, then asks for the next
 * axis or, at the innermost one, for the integrand. Formulas therefore see the current values of
 * the outer variables through Var. Both axis forms take their limits from Range and share the
 * evaluation counters, which serve the progress display. Run, the axes and, for the Gauss form,
 * TabelaGauss and GaussPoints must be set before the first call.
 */
#include "methods/integration/MultipleIntegral.h"
#include "platform/FloatFaults.h"
#include "tables/UConstantes.h"
#include <cmath>
#include <limits>

using faultguard::Finite;

// An unbound lower formula marks an axis with fixed limits. When lower is bound, upper must be
// bound too, since calling an empty Integrand throws.
void MultipleIntegralRun::Range(int axis, Extended& a, Extended& b, int64_t& n) const
{
    const AxisRange& r = Axes[axis];
    if (!r.lower) {
        a = r.a;
        b = r.b;
        n = r.n;
        return;
    }
    a = r.lower();
    b = r.upper();
    n = Form == AxisForm::Gauss ? InnerAxisSubintervals(a, b, r.count, r.step) : InnerAxisPoints(a, b, r.count, r.step);
}

Extended MultipleIntegralRun::IntegraEixo(int axis)
{
    return Form == AxisForm::Gauss ? GaussAxis(axis) : ClosedAxis(axis);
}

Extended MultipleIntegralRun::ClosedAxis(int axis)
{
    Run->Check();
    if (SinceDisplay > kEvaluationCadence) {
        Run->Pump(Evaluations);
        SinceDisplay = 0;
    }
    Extended a = 0, b = 0;
    int64_t n = 2;
    Range(axis, a, b, n);
    // n must be at least 2 here. InnerAxisPoints ensures that for formula limits, while a fixed
    // axis brings its own count.
    const Extended h = Finite((b - a) / static_cast<Extended>(n - 1));
    const AxisRule rule = RegraDoEixo(n, h, TrapezoidsOnly);
    const bool inner = axis == Dimension;
    // A reference, so that each change of v is at once visible to the integrand and to the limit
    // formulas of the inner axes.
    Extended& v = Var[axis];
    v = a;
    Extended sum = 0;
    for (int64_t i = 0; i < n; ++i) {
        if (i % kPointCadence == 0) Run->Pump(Evaluations + i);
        // Repeated addition of h gathers rounding error, so the last point is set to the upper
        // limit itself.
        if (i == n - 1) v = b;
        const int weight = rule.Coefficient(i + 1);
        const Extended value = inner ? IntegrandFn() : IntegraEixo(axis + 1);
        sum = Finite(sum + weight * value);
        v = v + h;
    }
    // Outer axes add nothing, or the evaluations made inside them would be counted twice.
    if (inner) {
        Evaluations += n;
        SinceDisplay += n;
    }
    // The coefficients are integers, so the rule's common factor is applied once, after the sum.
    switch (rule.Kind) {
    case AxisRuleKind::Simpson2: return Finite(h * sum * 3 / 8);
    case AxisRuleKind::Simpson1: return Finite(h * sum / 3);
    case AxisRuleKind::Trapezoids: break;
    }
    return Finite(h * sum / 2);
}

Extended MultipleIntegralRun::GaussAxis(int axis)
{
    Run->Check();
    if (SinceDisplay > kEvaluationCadence) {
        Run->Pump(Evaluations);
        SinceDisplay = 0;
    }
    Extended a = 0, b = 0;
    int64_t N = 1;
    Range(axis, a, b, N);
    const int m = GaussPoints;
    const Extended stepLength = Finite((b - a) / static_cast<Extended>(N));
    const bool inner = axis == Dimension;
    Extended& v = Var[axis];
    Extended sum = 0;
    for (int64_t k = 0; k < N; ++k) {
        if (k % kPointCadence == 0) Run->Pump((k + 1) * m + Evaluations);
        // The right end is computed from a each time, so rounding does not build up over the
        // sub-intervals. With a = 0, b = 2, N = 2 and k = 1, R is 2, L is 1, half is 0.5 and
        // centre is 1.5.
        const Extended R = static_cast<Extended>(k + 1) * stepLength + a;
        const Extended L = R - stepLength;
        const Extended half = (R - L) / 2;
        const Extended centre = (R + L) / 2;
        Extended S = 0;
        // Only the innermost axis can be batched, since a node of an outer axis needs a whole
        // inner integral.
        if (inner && BatchIntegrandFn) {
            S = BatchGaussSum(v, m, half, centre);
        } else {
            for (int j = 0; j < m; ++j) {
                v = TabelaGauss->RaizGauss(m, j) * half + centre;
                const Extended w = TabelaGauss->PesoGauss(m, j);
                const Extended value = inner ? IntegrandFn() : IntegraEixo(axis + 1);
                S = Finite(w * value + S);
            }
        }
        // The nodes belong to [-1, 1], and half is the scale factor of the mapping onto [L, R].
        sum = Finite(S * half + sum);
    }
    if (inner) {
        Evaluations += static_cast<int64_t>(m) * N;
        SinceDisplay += static_cast<int64_t>(m) * N;
    }
    return sum;
}

Extended MultipleIntegralRun::BatchGaussSum(Extended& v, int m, Extended half, Extended centre)
{
    const std::size_t nm = static_cast<std::size_t>(m);
    if (nodes_.size() < nm) {  // once per run: the buffers only grow
        nodes_.resize(nm);
        values_.resize(nm);
    }
    for (int j = 0; j < m; ++j) nodes_[static_cast<std::size_t>(j)] = TabelaGauss->RaizGauss(m, j) * half + centre;
    Extended S = 0;
    std::size_t done = 0;
    // The sum of the nodes evaluated so far, each step checked as a node at
    // a time checks it, so that a sum that overflows before a node whose
    // evaluation faults is the fault reported, as it is node by node.
    auto sum = [&](std::size_t upTo) {
        // Ascending order, as in the node loop of GaussAxis, so both ways round alike.
        for (std::size_t j = 0; j < upTo; ++j)
            S = Finite(TabelaGauss->PesoGauss(m, static_cast<int>(j)) * values_[j] + S);
    };
    try {
        BatchIntegrandFn(&v, nodes_.data(), values_.data(), nm, &done);
    } catch (...) {
        sum(done);
        throw;
    }
    sum(nm);
    // Leaves the variable at the last node, as the node loop does. m must be at least 1 for this
    // index.
    v = nodes_[nm - 1];
    return S;
}

std::string MultipleRuleText(AxisRuleKind kind, char axis)
{
    const char* name = "Trapézio(";
    if (kind == AxisRuleKind::Simpson2) name = "Segunda de Simpson(";
    else if (kind == AxisRuleKind::Simpson1) name = "Primeira de Simpson(";
    std::string t = name;
    t += axis;
    t += ")  ";
    return t;
}

int64_t InnerAxisPoints(Extended a, Extended b, Extended points, Extended stepLength)
{
    const int64_t n = faultguard::Region([&] {
        int64_t k = RoundToInt64(points);
        // A count of 2 or less leaves s at 0, which lets a given step decide. From 0 to 1 with 5
        // points and step 0.1, s is 0.25, wider than the step, so k becomes 10 + 1 = 11; with 21
        // points s is 0.05 and 21 stays.
        const Extended s = k > 2 ? (b - a) / static_cast<Extended>(k - 1) : 0;
        if (stepLength != 0 && (std::fabs(s) > std::fabs(stepLength) || s == 0))
            k = RoundToInt64(std::fabs((b - a) / stepLength)) + 1;
        return k;
    });
    // Equal limits with a step give k = 1, which is raised to 2 so that ClosedAxis can divide by n
    // - 1.
    return n < 2 ? 2 : n;
}

int64_t InnerAxisSubintervals(Extended a, Extended b, Extended subintervals, Extended stepLength)
{
    const int64_t N = faultguard::Region([&] {
        int64_t k = RoundToInt64(subintervals);
        // Here k counts intervals, not points, so nothing is added or subtracted: 0 to 1 with 4
        // sub-intervals and step 0.1 gives 10.
        const Extended s = k >= 2 ? (b - a) / static_cast<Extended>(k) : 0;
        if (stepLength != 0 && (std::fabs(s) > std::fabs(stepLength) || s == 0))
            k = RoundToInt64(std::fabs((b - a) / stepLength));
        return k;
    });
    return N < 1 ? 1 : N;
}

int64_t MultiplyTotal(int64_t total, int64_t n)
{
    int64_t r;
    // Counts are not negative, so an overflow is upward, and a total held at the maximum stays
    // there through further positive factors.
    if (__builtin_mul_overflow(total, n, &r)) return std::numeric_limits<int64_t>::max();
    return r;
}

int TotalPercent(int64_t count, int64_t total)
{
    if (total <= 0) return 0;
    // Converting before the multiplication by 100 keeps a large count from overflowing int64_t. A
    // count of 1 out of 3 gives 33.
    Extended p = static_cast<Extended>(count) * 100 / static_cast<Extended>(total);
    if (p > 100) p = 100;
    return static_cast<int>(RoundToInt64(p));
}
