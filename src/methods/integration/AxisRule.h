// The per-axis rule of the product rules of the double, triple and multiple
// integrals: the 3/8 rule, the 1/3 rule or trapezoids, chosen from the
// axis's number of points and the trapezoid-only box; the integer
// coefficient of every index, the multiplier and the rule's name.
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <string>

enum class AxisRuleKind { Simpson2, Simpson1, Trapezoids };

// The Extended nearest to 1/3.
inline constexpr Extended kOneThird = 1.0L / 3.0L;

struct AxisRule {
    AxisRuleKind Kind = AxisRuleKind::Trapezoids;
    int64_t n = 2;
    Extended Factor = 0.5L;          // 0.375, the Extended nearest 1/3, or 0.5
    Extended Multiplier = 0;     // h times the factor
    // C(k), k = 1..n: 1, 2, 3 or 4.
    int Coefficient(int64_t k) const
    {
        if (k == 1 || k == n) return 1;
        switch (Kind) {
        case AxisRuleKind::Simpson2: return (k - 1) % 3 == 0 ? 2 : 3;
        case AxisRuleKind::Simpson1: return k % 2 == 0 ? 4 : 2;
        case AxisRuleKind::Trapezoids: break;
        }
        return 2;
    }
    // "Segunda de Simpson", "Primeira de Simpson" or "Rule dos Trapézios".
    const char* Name() const;
};

// The rule of one axis of n >= 2 points and step h.
AxisRule RegraDoEixo(int64_t n, Extended h, bool trapezoidsOnly);
// Only the kind.
AxisRuleKind AxisRuleKindOf(int64_t n, bool trapezoidsOnly);
Extended AxisRuleFactor(AxisRuleKind kind);

// The name as the node-grid windows show it: the rule's name, "(", the axis
// letter, ")", then " x " or, for the last axis, ".".
std::string AxisRuleText(const AxisRule& rule, char axis, bool last);

// The in-plane multiplier hy * ((hx * factor(x)) * factor(y)).
Extended PlaneMultiplier(Extended hx, AxisRuleKind x, Extended hy, AxisRuleKind y);
