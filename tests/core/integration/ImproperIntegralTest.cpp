// Open rules of the pieces, the pieces of an improper integral and the
// substitution x = 1/t.
#include "methods/integration/ImproperIntegral.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Keeps the abscissas and weights in the order of the calls and ignores the other two arguments.
class Points : public MidpointPoints {
public:
    std::vector<Extended> x;
    std::vector<int> weights;
    void Point(Extended xv, Extended, int w, Extended) override
    {
        x.push_back(xv);
        weights.push_back(w);
    }
};

// A rule over p sub-intervals uses its p - 1 inner points, so the count must be a multiple of p -
// 1, and the largest p that fits wins. 20 divides by 5, 4, 2 and 1 and gets p = 6; 14 fails for 5,
// 4 and 3 and gets p = 3. A count of 0 is run with one point.
TEST(PontoMedio, RuleChoiceInBoxOrder)
{
    const MidpointBoxes all;
    struct {
        int64_t a;
        int p;
        const char* suffix;
    } cases[] = {{20, 6, "(6 Sub-Int.)"}, {12, 5, "(5 Sub-Int.)"}, {9, 4, "(4 Sub-Int.)"},
                 {14, 3, "(3 Sub-Int.)"}, {7, 2, "(Ponto Médio)"}, {0, 2, "(Ponto Médio)"}};
    auto one = [](Extended) { return Extended{1}; };
    for (const auto& c : cases) {
        Points p;
        ImproperPart r = PontoMedio(c.a, one, 0, 1, all, p);
        EXPECT_EQ(r.Rule.p, c.p) << c.a;
        EXPECT_STREQ(r.Rule.Suffix, c.suffix);
        EXPECT_FALSE(r.Failed);
        EXPECT_NEAR(static_cast<double>(r.Value), 1.0, 1e-18) << c.a;  // constants exactly
        EXPECT_EQ(static_cast<int64_t>(p.x.size()), c.a < 1 ? 1 : c.a);
        // The rules are open: a limit may be a pole of the function, so no point may fall on 0 or
        // 1.
        for (Extended x : p.x) {
            EXPECT_GT(x, 0);
            EXPECT_LT(x, 1);
        }
    }
    MidpointBoxes withoutMidpoint;
    // 7 points fit only the midpoint rule. With its box unticked no rule is left, and the piece
    // fails with the value 0 before a point is evaluated.
    withoutMidpoint.cb2 = false;
    Points p;
    ImproperPart r = PontoMedio(7, one, 0, 1, withoutMidpoint, p);
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(r.Value, 0);
    EXPECT_TRUE(p.x.empty());
}

TEST(PontoMedio, PointsAndWeights)
{
    auto id = [](Extended x) { return x; };
    Points p;
    ImproperPart r = PontoMedio(2, id, 0, 1, {}, p);
    // Two points make p = 3, so the step is 1/3 and the points are one and two steps from the
    // lower limit.
    EXPECT_EQ(p.x, (std::vector<Extended>{1.0L / 3, 1.0L / 3 + 1.0L / 3}));
    EXPECT_NEAR(static_cast<double>(r.Value), 0.5, 1e-18);
    Points q;
    PontoMedio(7, id, 0, 1, {}, q);
    ASSERT_EQ(q.x.size(), 7u);
    // Seven midpoints lie in panels of width 1/7; the fourth is at 3.5 / 7 = 0.5.
    EXPECT_NEAR(static_cast<double>(q.x[3]), 0.5, 1e-18);
    Points s;
    PontoMedio(5, id, 0, 1, {}, s);
    // These weights belong to p = 6 and add up to 20, negative ones included.
    EXPECT_EQ(s.weights, (std::vector<int>{11, -14, 26, -14, 11}));
    // Upper below lower: negative width, signed value.
    Points t;
    EXPECT_NEAR(static_cast<double>(PontoMedio(4, id, 1, 0, {}, t).Value), -0.5, 1e-18);
}

// An infinite side is cut off at -1 or 1 and transformed, and the points are shared out. With two
// pieces the transformed one gets the rounded-down half: 5 gives 2 + 3 and 7 gives 4 + 3. With
// three, 5 gives 2 + 1 + 2, the smaller share in the middle.
TEST(ImproperPieces, SplitsByTheKindsOfLimits)
{
    using L = ImproperLimit;
    auto points = [](const std::vector<ImproperPiece>& p) {
        std::vector<int64_t> n;
        for (auto& x : p) n.push_back(x.Points);
        return n;
    };
    EXPECT_EQ(points(ImproperPieces(L::Infinite, 0, L::Infinite, 0, -1, 1, 30)), (std::vector<int64_t>{10, 10, 10}));
    EXPECT_EQ(points(ImproperPieces(L::Infinite, 0, L::Infinite, 0, -1, 1, 5)), (std::vector<int64_t>{2, 1, 2}));
    EXPECT_EQ(points(ImproperPieces(L::Infinite, 0, L::Number, 2, -1, 1, 5)), (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(points(ImproperPieces(L::Number, 0, L::Infinite, 0, -1, 1, 7)), (std::vector<int64_t>{4, 3}));
    // From 1 to infinity 0 is not in the range, so x = 1/t maps all of it in one piece to t from 0
    // to 1. A range that contains 0 needs a cut, because 1/t cannot pass through it.
    auto one = ImproperPieces(L::Number, 1, L::Infinite, 0, -1, 1, 4);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].Transformed);
    EXPECT_EQ(one[0].Inferior, 0);
    EXPECT_EQ(one[0].Superior, 1);
    auto neg = ImproperPieces(L::Infinite, 0, L::Number, -1, -1, 1, 4);
    ASSERT_EQ(neg.size(), 1u);
    EXPECT_EQ(neg[0].Inferior, -1);
    EXPECT_EQ(neg[0].Superior, 0);
    auto three = ImproperPieces(L::Infinite, 0, L::Infinite, 0, -2, 4, 9);
    // The cuts -2 and 4 become 1 / -2 = -0.5 and 1 / 4 = 0.25 in t; the middle piece stays in x.
    EXPECT_EQ(three[0].Inferior, -0.5L);
    EXPECT_FALSE(three[1].Transformed);
    EXPECT_EQ(three[2].Superior, 0.25L);
}

// With x = 1/t, dx brings in the division by x*x. X is replaced only where it stands as a whole
// name: not inside EXP, MAX, XOR, X2 or X_1, nor between quotes, but after the digit in 2X it is.
// The brackets around 1/x keep a following power right, as in (1/x)^2.
TEST(TransformedExpression, ReplacesOnlyTheNameX)
{
    struct {
        const char* cleaned;
        const char* transform;
    } cases[] = {
        {"EXP(-X^2/2)/SQRT(2*PI)", "(EXP(-(1/x)^2/2)/SQRT(2*PI))/(x*x)"},
        {"MAX(X;2)", "(MAX((1/x);2))/(x*x)"},
        {"(X)XOR(1)", "(((1/x))XOR(1))/(x*x)"},
        {"X2+X_1", "(X2+X_1)/(x*x)"},
        {"POS('X';'AXB')+X", "(POS('X';'AXB')+(1/x))/(x*x)"},
        {"2X+1,5E3*X", "(2(1/x)+1,5E3*(1/x))/(x*x)"},
        {"1/X^2", "(1/(1/x)^2)/(x*x)"},
    };
    for (const auto& c : cases) EXPECT_EQ(TransformedExpression(c.cleaned), c.transform) << c.cleaned;
}

// The flags tell which fields can be edited. An infinite limit closes its own field and opens the
// cut on its side only if the other limit leaves 0 in the range: up to 0 needs Xinti, up to -1
// does not.
TEST(ImproperFieldStatesFor, TheSixCases)
{
    using L = ImproperLimit;
    auto e = [](L i, Extended xi, L s, Extended xf) {
        ImproperFieldStates c = ImproperFieldStatesFor(i, xi, s, xf);
        return std::vector<bool>{c.xi, c.xf, c.Xinti, c.Xints};
    };
    EXPECT_EQ(e(L::Infinite, 0, L::Infinite, 0), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(e(L::Infinite, 0, L::Number, 0), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(e(L::Infinite, 0, L::Number, -1), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(e(L::Number, 1, L::Infinite, 0), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(e(L::Number, 0, L::Infinite, 0), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(e(L::Number, 0, L::Number, 1), (std::vector<bool>{true, true, false, false}));
}

}  // namespace
