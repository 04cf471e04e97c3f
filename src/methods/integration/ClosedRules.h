// The composite closed rules of the simple integral of N equally spaced
// values: trapezoids, Simpson's first (1/3) and second (3/8) rules, Boole's
// rule and the second rule followed by the first one (the combined rule),
// chosen from N and four boxes the user ticks.
#pragma once
#include "methods/integration/Integrand.h"
#include "platform/Extended.h"
#include <cstdint>

// The four rule boxes, in their order on the form.
struct ClosedRuleBoxes {
    bool Trapezoid = true;  // Cbtrapezio
    bool Simpson1 = true;  // cb1simpson
    bool Simpson2 = true;  // Cb2Simpson
    bool Boole = false;    // CbBoole
};

enum class ClosedRule { None, Boole, Simpson2, Simpson1, Trapezoids, Combined };

// Prepares the boxes (N = 2 ticks the trapezoid box; with the trapezoid box
// unticked and N - 1 not a multiple of 4 both Simpson boxes are ticked and
// Boole unticked), then returns the first rule that the boxes allow and N fits.
ClosedRule EscolheRegraFechada(int64_t N, ClosedRuleBoxes& boxes);
// Only the preparation of the boxes.
void PrepareClosedRuleBoxes(int64_t N, ClosedRuleBoxes& boxes);

// The junction point L of the combined rule (N - 4 or N - 2); 0 when the
// combined rule does not fit N.
int64_t CombinedJunction(int64_t N);

// The weight of point k (1..N) under a single rule over points 1..N.
int PesoRegraFechada(ClosedRule rule, int64_t k, int64_t N);

// "Método used: ..." of a rule; empty for no rule.
const char* ClosedRuleText(ClosedRule rule);

// The weighted sums of a run, fed point by point in ascending order.
class ClosedRuleSum {
public:
    ClosedRuleSum(ClosedRule rule, int64_t N);
    ClosedRule Rule() const { return rule_; }
    int64_t Junction() const { return L_; }
    // The weight listed for point k (the junction point of the combined rule
    // shows 2: it counts once in each part).
    int Weight(int64_t k) const;
    // The weight shown in the first and last rows before any point: 7 for
    // Boole, else 1.
    int EndWeight() const { return rule_ == ClosedRule::Boole ? 7 : 1; }
    // Adds point k with value y (k ascending from 1).
    void Add(int64_t k, Extended y);
    Extended S() const { return rule_ == ClosedRule::Combined ? faultguard::Finite(S1_ + S2_) : S1_; }
    Extended S1() const { return S1_; }
    Extended S2() const { return S2_; }
    // The integral with step h.
    Extended Integral(Extended h) const;

private:
    ClosedRule rule_;
    int64_t N_;
    int64_t L_ = 0;
    Extended S1_ = 0, S2_ = 0;
};

// The run of a simple integral of a function over N points: point k at
// xi + (k - 1) h (under the second Simpson rule the last point at xf
// exactly), evaluated once, weighted and summed.
class ClosedRulePoints {
public:
    virtual ~ClosedRulePoints() = default;
    // Before point k is evaluated, with its listed abscissa.
    virtual void BeforePoint(int64_t /*k*/, Extended /*x*/) {}
    // After point k: its value and listed weight.
    virtual void AfterPoint(int64_t /*k*/, Extended /*y*/, int /*wt*/) {}
};

struct ClosedRuleResult {
    Extended S = 0, S1 = 0, S2 = 0, I = 0;
};

// Points between two cadence points of the function's run.
inline constexpr int64_t kListingCadence = 128;

// The run pumps after point k when k + 1 is a multiple of kListingCadence
// (with k as its count) and leaves by RunStopped after any point once the
// user stopped it.
ClosedRuleResult IntegrateClosedRule(ClosedRule rule, int64_t N, Extended xi, Extended h,
                                      Extended xf, FunctionRef f, ClosedRulePoints& points,
                                      RunControl& run = UnwatchedRun());
// The same over values already known (y[0..N-1]), as the table window does.
ClosedRuleResult IntegrateClosedTable(ClosedRule rule, int64_t N, Extended h, const Extended* y);
