// Choice, weights and sums of the composite closed rules.
#include "methods/integration/ClosedRules.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Spells out the weights that ClosedRuleSum gives for the points 1 to N; no function values are
// involved.
std::string Weights(ClosedRule r, int64_t N)
{
    ClosedRuleSum s(r, N);
    std::string t;
    for (int64_t k = 1; k <= N; ++k) t += (k > 1 ? " " : "") + std::to_string(s.Weight(k));
    return t;
}

struct Case {
    ClosedRuleBoxes boxes;
    int64_t N;
    ClosedRule rule;
    const char* weights;
};

// The sub-interval count N - 1 decides. With all boxes ticked, 12 sub-intervals suit Boole and
// both Simpson rules, and Boole goes first; in the standard set 6 sub-intervals take Simpson2
// before Simpson1. With all boxes unticked, 5 and 7 sub-intervals, which divide by neither 3 nor
// 2, get the combined rule.
TEST(ClosedRules, ChoosesInOrderAndListsTheWeights)
{
    const ClosedRuleBoxes standard{};
    const ClosedRuleBoxes boole{true, true, true, true};
    const ClosedRuleBoxes withoutTrapezoid{false, false, false, false};
    const Case cases[] = {
        {standard, 3, ClosedRule::Simpson1, "1 4 1"},
        {standard, 4, ClosedRule::Simpson2, "1 3 3 1"},
        {standard, 5, ClosedRule::Simpson1, "1 4 2 4 1"},
        {standard, 6, ClosedRule::Trapezoids, "1 2 2 2 2 1"},
        {standard, 7, ClosedRule::Simpson2, "1 3 3 2 3 3 1"},
        {boole, 5, ClosedRule::Boole, "7 32 12 32 7"},
        {boole, 13, ClosedRule::Boole, "7 32 12 32 14 32 12 32 14 32 12 32 7"},
        {withoutTrapezoid, 6, ClosedRule::Combined, "1 3 3 2 4 1"},
        {withoutTrapezoid, 8, ClosedRule::Combined, "1 3 3 2 4 2 4 1"},
        {withoutTrapezoid, 4, ClosedRule::Simpson2, "1 3 3 1"},
    };
    for (const Case& c : cases) {
        // EscolheRegraFechada changes the boxes it is given, so it works on a copy and the const
        // case stays as it was.
        ClosedRuleBoxes boxes = c.boxes;
        const ClosedRule r = EscolheRegraFechada(c.N, boxes);
        EXPECT_EQ(r, c.rule) << c.N;
        EXPECT_EQ(Weights(r, c.N), c.weights) << c.N;
    }
}

TEST(ClosedRules, PreparesTheBoxes)
{
    ClosedRuleBoxes two{false, false, false, false};
    EXPECT_EQ(EscolheRegraFechada(2, two), ClosedRule::Trapezoids);
    EXPECT_TRUE(two.Trapezoid);

    ClosedRuleBoxes six{false, false, false, true};
    // Only the changed boxes matter here, not the rule returned. 5 sub-intervals are no multiple
    // of 4, and Boole comes back unticked while both Simpson boxes come back ticked.
    EscolheRegraFechada(6, six);
    EXPECT_TRUE(six.Simpson1);
    EXPECT_TRUE(six.Simpson2);
    EXPECT_FALSE(six.Boole);

    // N - 1 a multiple of 4 with every box unticked: nothing steps in.
    ClosedRuleBoxes nothing{false, false, false, false};
    EXPECT_EQ(EscolheRegraFechada(5, nothing), ClosedRule::None);
    EXPECT_FALSE(nothing.Simpson1);
}

// The junction is the point where the 3/8 part ends and the 1/3 part begins. The left part needs a
// multiple of 3 sub-intervals and the right part an even number: N = 12 splits at 10 into 9 + 2, N
// = 8 splits at 4 into 3 + 4.
TEST(ClosedRules, JunctionOfTheCombinedRule)
{
    for (int64_t N : {6, 12, 18}) EXPECT_EQ(CombinedJunction(N), N - 2) << N;
    for (int64_t N : {8, 14, 20}) EXPECT_EQ(CombinedJunction(N), N - 4) << N;
}

TEST(ClosedRules, AllValuesOneGiveTheLengthAndTheWeightSum)
{
    const Extended h = 0.5L;
    struct {
        ClosedRule r;
        int64_t N;
        Extended S;
    } cases[] = {
        {ClosedRule::Trapezoids, 2, 2}, {ClosedRule::Simpson1, 5, 12}, {ClosedRule::Simpson2, 7, 16},
        {ClosedRule::Boole, 5, 90},    {ClosedRule::Combined, 6, 14},
    };
    for (const auto& c : cases) {
        std::vector<Extended> y(static_cast<size_t>(c.N), 1);
        ClosedRuleResult r = IntegrateClosedTable(c.r, c.N, h, y.data());
        EXPECT_EQ(r.S, c.S);
        EXPECT_NEAR(static_cast<double>(r.I), static_cast<double>((c.N - 1) * h), 1e-15);
    }
    std::vector<Extended> y(6, 1);
    // The combined rule keeps two sums because its parts have different factors. The first four
    // points give 1 + 3 + 3 + 1 = 8 and the last three 1 + 4 + 1 = 6, so I = 8 * 3/8 + 6 / 3 = 5.
    // The junction point counts once in each.
    ClosedRuleResult r = IntegrateClosedTable(ClosedRule::Combined, 6, 1, y.data());
    EXPECT_EQ(r.S1, 8);
    EXPECT_EQ(r.S2, 6);
    EXPECT_EQ(r.I, 5);
}

// Notes the abscissa before a point is evaluated and the value and weight after it, so x and y can
// differ in length if a run breaks off between the two calls.
class Recorder : public ClosedRulePoints {
public:
    std::vector<Extended> x, y;
    std::vector<int> weights;
    void BeforePoint(int64_t, Extended xv) override { x.push_back(xv); }
    void AfterPoint(int64_t, Extended yv, int weight) override
    {
        y.push_back(yv);
        weights.push_back(weight);
    }
};

TEST(ClosedRules, FunctionRunOfTheWorkedExample)
{
    auto f = [](Extended x) { return x * x + 2; };
    ClosedRuleBoxes boxes;
    const ClosedRule rule = EscolheRegraFechada(5, boxes);
    Recorder rec;
    ClosedRuleResult r = IntegrateClosedRule(rule, 5, 0, 0.25L, 1, f, rec);
    EXPECT_EQ(rec.x, (std::vector<Extended>{0, 0.25L, 0.5L, 0.75L, 1}));
    EXPECT_EQ(rec.y, (std::vector<Extended>{2, 2.0625L, 2.25L, 2.5625L, 3}));
    EXPECT_EQ(rec.weights, (std::vector<int>{1, 4, 2, 4, 1}));
    // 2 + 4 * 2.0625 + 2 * 2.25 + 4 * 2.5625 + 3 = 28. The abscissas and values here are exact in
    // binary, which is why the comparisons need no tolerance.
    EXPECT_EQ(r.S, 28);
    EXPECT_EQ(r.I, 0.25L * 28 / 3);
}

// 3 * h can miss xf by a rounding error, so the function has to receive the end passed in, not the
// computed abscissa.
TEST(ClosedRules, SecondRuleEvaluatesItsLastPointAtTheEndExactly)
{
    std::vector<Extended> seen;
    auto f = [&](Extended x) { seen.push_back(x); return x; };
    Recorder rec;
    const Extended xf = 0.7L;
    const Extended h = xf / 3;
    IntegrateClosedRule(ClosedRule::Simpson2, 4, 0, h, xf, f, rec);
    EXPECT_EQ(seen.back(), xf);
    EXPECT_EQ(rec.x.back(), 3 * h);  // the listed abscissa before the end is put in
}

// Reversing the table and the sign of the step must change only the sign of the result. The
// weights are symmetric and the values small integers, so both sums are equal to the last bit.
// Five points fit all three rules.
TEST(ClosedRules, DescendingPointsGiveTheNegativeIntegral)
{
    const Extended y[] = {1, 4, 9, 16, 25};
    const Extended yr[] = {25, 16, 9, 4, 1};
    for (ClosedRule r : {ClosedRule::Trapezoids, ClosedRule::Simpson1, ClosedRule::Boole}) {
        EXPECT_EQ(IntegrateClosedTable(r, 5, -0.5L, yr).I, -IntegrateClosedTable(r, 5, 0.5L, y).I);
    }
}

TEST(ClosedRules, StopEndsTheRunAfterThePoint)
{
    auto f = [](Extended x) { return x; };
    Recorder rec;
    // The condition reads what AfterPoint has stored, so it turns true only once the third point
    // is complete; the run must ask before it starts a fourth.
    RunCallbacks run({}, [&] { return rec.y.size() == 3; });
    EXPECT_THROW(IntegrateClosedRule(ClosedRule::Trapezoids, 10, 0, 1, 9, f, rec, run), RunStopped);
    EXPECT_EQ(rec.y.size(), 3u);
}

TEST(ClosedRules, PumpsAfterEvery128thPointWithItsCount)
{
    auto f = [](Extended x) { return x; };
    Recorder rec;
    std::vector<long long> bombs;
    RunCallbacks run([&](long long k) { bombs.push_back(k); }, {});
    IntegrateClosedRule(ClosedRule::Trapezoids, 300, 0, 1, 299, f, rec, run);
    // The numbers reported are 128 - 1 and 256 - 1; the next would be 383, beyond the 300 points.
    EXPECT_EQ(bombs, (std::vector<long long>{127, 255}));
}

// One value still fits an 80-bit long double, whose limit is about 1.19e4932, but the middle one
// times 4 does not. The sum has to throw instead of returning infinity.
TEST(ClosedRules, OverflowingSumFaults)
{
    const Extended y[] = {1e4932L, 1e4932L, 1e4932L};
    EXPECT_THROW(IntegrateClosedTable(ClosedRule::Simpson1, 3, 1, y), EOverflow);
}

}  // namespace
