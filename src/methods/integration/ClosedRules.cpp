/*
 * Integrates equally spaced values with one composite closed rule, or with a 3/8 part followed by
 * a 1/3 part. The boxes and N decide the rule first; a ClosedRuleSum then weights the values in
 * ascending order, and Integral scales the sums by the step. Both integration functions share that
 * accumulator, one evaluating the function with listing callbacks and the other reading a table.
 */
#include "methods/integration/ClosedRules.h"

using faultguard::Finite;

void PrepareClosedRuleBoxes(int64_t N, ClosedRuleBoxes& c)
{
    if (N == 2) c.Trapezoid = true;
    // The caller's boxes are changed in place, so the choice that follows sees the new ticks.
    if (!c.Trapezoid && (N - 1) % 4 != 0) {
        c.Simpson1 = true;
        c.Simpson2 = true;
        c.Boole = false;
    }
}

int64_t CombinedJunction(int64_t N)
{
    // The 3/8 part needs L - 1 divisible by 3, and the 1/3 part takes the remaining 4 or 2
    // intervals. N = 8 gives L = 4 (3 + 4 intervals), N = 6 gives L = 4 (3 + 2).
    if ((N - 2) % 3 == 0) return N - 4;
    if ((N - 3) % 3 == 0) return N - 2;
    return 0;
}

ClosedRule EscolheRegraFechada(int64_t N, ClosedRuleBoxes& c)
{
    PrepareClosedRuleBoxes(N, c);
    const int64_t m = N - 1;
    // The order settles ties: with N = 13 and all boxes ticked, Boole wins although 12 intervals
    // fit the others too.
    if (c.Boole && m % 4 == 0) return ClosedRule::Boole;
    if (c.Simpson2 && m % 3 == 0) return ClosedRule::Simpson2;
    if (c.Simpson1 && m % 2 == 0) return ClosedRule::Simpson1;
    if (c.Trapezoid) return ClosedRule::Trapezoids;
    // Reached only with the trapezoid box unticked, since that rule accepts any N.
    if (c.Simpson1 && c.Simpson2 && !c.Boole && CombinedJunction(N) > 0) return ClosedRule::Combined;
    return ClosedRule::None;
}

int PesoRegraFechada(ClosedRule rule, int64_t k, int64_t N)
{
    // N is the last point of the part being weighted, which is why the combined rule passes its
    // junction here instead of the full count.
    const int64_t j = k - 1;
    const bool end = k == 1 || k == N;
    switch (rule) {
    case ClosedRule::Trapezoids: return end ? 1 : 2;
    case ClosedRule::Simpson1: return end ? 1 : (j % 2 ? 4 : 2);
    case ClosedRule::Simpson2: return end ? 1 : (j % 3 == 0 ? 2 : 3);
    case ClosedRule::Boole:
        if (end) return 7;
        if (j % 2) return 32;
        return j % 4 == 0 ? 14 : 12;
    default: return 0;
    }
}

const char* ClosedRuleText(ClosedRule rule)
{
    switch (rule) {
    case ClosedRule::Boole: return "Método usado: Regra de Boole.";
    case ClosedRule::Simpson2: return "Método usado: Segunda Regra de Simpson.";
    case ClosedRule::Simpson1: return "Método usado: Primeira Regra de Simpson.";
    case ClosedRule::Trapezoids: return "Método usado: Regra dos Trapézios.";
    case ClosedRule::Combined: return "Método usado: 1.a e 2.a Regra de Simpson.";
    case ClosedRule::None: break;
    }
    return "";
}

ClosedRuleSum::ClosedRuleSum(ClosedRule rule, int64_t N) : rule_(rule), N_(N)
{
    if (rule_ == ClosedRule::Combined) L_ = CombinedJunction(N);
}

int ClosedRuleSum::Weight(int64_t k) const
{
    if (rule_ != ClosedRule::Combined) return PesoRegraFechada(rule_, k, N_);
    if (k < L_) return PesoRegraFechada(ClosedRule::Simpson2, k, L_);
    if (k == L_) return 2;
    if (k == N_) return 1;
    return (k - L_) % 2 ? 4 : 2;
}

void ClosedRuleSum::Add(int64_t k, Extended y)
{
    if (rule_ != ClosedRule::Combined) {
        S1_ = Finite(S1_ + PesoRegraFechada(rule_, k, N_) * y);
        return;
    }
    // The two parts need separate sums because their factors differ, 3h/8 and h/3.
    if (k <= L_) {
        S1_ = Finite(S1_ + PesoRegraFechada(ClosedRule::Simpson2, k, L_) * y);
        if (k == L_) S2_ = Finite(S2_ + y);  // the second part starts from y(L)
    } else {
        S2_ = Finite(S2_ + Weight(k) * y);
    }
}

Extended ClosedRuleSum::Integral(Extended h) const
{
    switch (rule_) {
    case ClosedRule::Trapezoids: return Finite(h * S1_ / 2);
    case ClosedRule::Simpson1: return Finite(h * S1_ / 3);
    case ClosedRule::Simpson2: return Finite((h * 3) * S1_ / 8);
    case ClosedRule::Boole: return Finite((h * 2) * S1_ / 45);
    // For N = 6 and y = 1 throughout, S1 = 1 + 3 + 3 + 1 = 8 gives 3h and S2 = 1 + 4 + 1 = 6 gives
    // 2h, together the full width 5h.
    case ClosedRule::Combined: return Finite((h * 3) * S1_ / 8 + h * S2_ / 3);
    case ClosedRule::None: break;
    }
    return 0;
}

ClosedRuleResult IntegrateClosedRule(ClosedRule rule, int64_t N, Extended xi, Extended h,
                                      Extended xf, FunctionRef f, ClosedRulePoints& points, RunControl& run)
{
    ClosedRuleResult r;
    ClosedRuleSum sum(rule, N);
    if (rule == ClosedRule::None) return r;
    for (int64_t k = 1; k <= N; ++k) {
        // Computing x from k keeps rounding from building up along the run.
        Extended x = Finite(xi + static_cast<Extended>(k - 1) * h);
        points.BeforePoint(k, x);
        // This comes after BeforePoint, so the listing gets the computed abscissa while the
        // function is evaluated at xf.
        if (rule == ClosedRule::Simpson2 && k == N) x = xf;
        const Extended y = f(x);
        sum.Add(k, y);
        points.AfterPoint(k, y, sum.Weight(k));
        if ((k + 1) % kListingCadence == 0) run.Pump(k);
        run.Check();
    }
    r.S = sum.S();
    r.S1 = sum.S1();
    r.S2 = sum.S2();
    r.I = sum.Integral(h);
    return r;
}

ClosedRuleResult IntegrateClosedTable(ClosedRule rule, int64_t N, Extended h, const Extended* y)
{
    ClosedRuleResult r;
    ClosedRuleSum sum(rule, N);
    if (rule == ClosedRule::None) return r;
    for (int64_t k = 1; k <= N; ++k) sum.Add(k, y[k - 1]);
    r.S = sum.S();
    r.S1 = sum.S1();
    r.S2 = sum.S2();
    r.I = sum.Integral(h);
    return r;
}
