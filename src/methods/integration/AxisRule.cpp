/*
 * Picks the composite rule for one axis from its point count and turns it into a factor, a step
 * multiplier and display text; RegraDoEixo gathers these, while PlaneMultiplier combines two axes.
 */
#include "methods/integration/AxisRule.h"

AxisRuleKind AxisRuleKindOf(int64_t n, bool trapezoidsOnly)
{
    // The 3/8 rule is tested first, so n = 7, whose 6 intervals suit both Simpson rules, gets
    // Simpson2; n = 5 gets Simpson1 and n = 6 falls to trapezoids.
    if (!trapezoidsOnly && (n - 1) % 3 == 0) return AxisRuleKind::Simpson2;
    if (!trapezoidsOnly && (n - 1) % 2 == 0) return AxisRuleKind::Simpson1;
    return AxisRuleKind::Trapezoids;
}

Extended AxisRuleFactor(AxisRuleKind kind)
{
    switch (kind) {
    case AxisRuleKind::Simpson2: return 0.375L;
    case AxisRuleKind::Simpson1: return kOneThird;
    case AxisRuleKind::Trapezoids: break;
    }
    return 0.5L;
}

AxisRule RegraDoEixo(int64_t n, Extended h, bool trapezoidsOnly)
{
    AxisRule r;
    r.Kind = AxisRuleKindOf(n, trapezoidsOnly);
    r.n = n;
    r.Factor = AxisRuleFactor(r.Kind);
    r.Multiplier = h * r.Factor;
    return r;
}

const char* AxisRule::Name() const
{
    switch (Kind) {
    case AxisRuleKind::Simpson2: return "Segunda de Simpson";
    case AxisRuleKind::Simpson1: return "Primeira de Simpson";
    case AxisRuleKind::Trapezoids: break;
    }
    return "Regra dos Trapézios";
}

std::string AxisRuleText(const AxisRule& rule, char axis, bool last)
{
    std::string t = rule.Name();
    t += '(';
    t += axis;
    t += last ? ")." : ") x ";
    return t;
}

Extended PlaneMultiplier(Extended hx, AxisRuleKind x, Extended hy, AxisRuleKind y)
{
    return hy * ((hx * AxisRuleFactor(x)) * AxisRuleFactor(y));
}
