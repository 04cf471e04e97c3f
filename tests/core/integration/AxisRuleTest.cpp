// The per-axis rule of the product rules.
#include "methods/integration/AxisRule.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Joins the coefficients 1 to n with single blanks, so that one string comparison checks a whole
// rule and a failure prints all of it. Coefficient counts from 1, not 0.
std::string Coeficientes(const AxisRule& r)
{
    std::string t;
    for (int64_t k = 1; k <= r.n; ++k) t += (k > 1 ? " " : "") + std::to_string(r.Coefficient(k));
    return t;
}

// n points leave n - 1 sub-intervals. A multiple of 3 gives Simpson2, otherwise an even number
// gives Simpson1, and the rest fall to Trapezoids. The order shows at 7 and 13 points: 6 and 12
// divide by both 3 and 2, and Simpson2 wins.
TEST(RegraDoEixo, KindCoefficientsAndMultiplierByCount)
{
    struct {
        int64_t n;
        AxisRuleKind kind;
        const char* coef;
    } cases[] = {
        {2, AxisRuleKind::Trapezoids, "1 1"},
        {3, AxisRuleKind::Simpson1, "1 4 1"},
        {4, AxisRuleKind::Simpson2, "1 3 3 1"},
        {5, AxisRuleKind::Simpson1, "1 4 2 4 1"},
        {6, AxisRuleKind::Trapezoids, "1 2 2 2 2 1"},
        {7, AxisRuleKind::Simpson2, "1 3 3 2 3 3 1"},
        {8, AxisRuleKind::Trapezoids, "1 2 2 2 2 2 2 1"},
        {9, AxisRuleKind::Simpson1, "1 4 2 4 2 4 2 4 1"},
        {10, AxisRuleKind::Simpson2, "1 3 3 2 3 3 2 3 3 1"},
        {11, AxisRuleKind::Simpson1, "1 4 2 4 2 4 2 4 2 4 1"},
        {13, AxisRuleKind::Simpson2, "1 3 3 2 3 3 2 3 3 2 3 3 1"},
    };
    const Extended h = 0.3L;
    for (const auto& c : cases) {
        const AxisRule r = RegraDoEixo(c.n, h, false);
        EXPECT_EQ(r.Kind, c.kind) << c.n;
        EXPECT_EQ(Coeficientes(r), c.coef) << c.n;
        // 0.3 has no exact binary form and the comparison has no tolerance, so Multiplier has to
        // be this very product of h and the factor.
        EXPECT_EQ(r.Multiplier, h * AxisRuleFactor(c.kind)) << c.n;
    }
    EXPECT_EQ(AxisRuleFactor(AxisRuleKind::Simpson2), 0.375L);
    EXPECT_EQ(AxisRuleFactor(AxisRuleKind::Simpson1), 1.0L / 3);
    EXPECT_EQ(AxisRuleFactor(AxisRuleKind::Trapezoids), 0.5L);
}

TEST(RegraDoEixo, TrapezoidFlagWinsForEveryCount)
{
    for (int64_t n = 2; n <= 13; ++n) {
        const AxisRule r = RegraDoEixo(n, 1, true);
        EXPECT_EQ(r.Kind, AxisRuleKind::Trapezoids);
        EXPECT_EQ(r.Coefficient(1), 1);
        EXPECT_EQ(r.Coefficient(n), 1);
        // With n = 2 the second coefficient is the last one, already checked as 1; an interior 2
        // exists only from 3 points on.
        if (n > 2) {
            EXPECT_EQ(r.Coefficient(2), 2);
        }
    }
}

TEST(RegraDoEixo, NamesAsTheGridWindowsShowThem)
{
    EXPECT_EQ(AxisRuleText(RegraDoEixo(4, 1, false), 'X', false), "Segunda de Simpson(X) x ");
    EXPECT_EQ(AxisRuleText(RegraDoEixo(3, 1, false), 'Y', true), "Primeira de Simpson(Y).");
    EXPECT_EQ(AxisRuleText(RegraDoEixo(3, 1, true), 'Z', true), "Regra dos Trapézios(Z).");
    EXPECT_EQ(AxisRuleText(RegraDoEixo(7, 1, false), 'Y', false), "Segunda de Simpson(Y) x ");
}

TEST(RegraDoEixo, ConstantOverTheUnitSquareIsOne)
{
    for (int64_t nx : {2, 3, 4, 6, 7}) {
        for (int64_t ny : {2, 3, 5, 8, 10}) {
            const Extended hx = 1.0L / (nx - 1), hy = 1.0L / (ny - 1);
            const AxisRule rx = RegraDoEixo(nx, hx, false), ry = RegraDoEixo(ny, hy, false);
            Extended S = 0;
            for (int64_t i = 1; i <= nx; ++i)
                for (int64_t j = 1; j <= ny; ++j) S += static_cast<Extended>(rx.Coefficient(i) * ry.Coefficient(j));
            // For nx = 3 and ny = 2 the coefficients add up to 6 * 2 = 12 and the multiplier is
            // 0.5 / 3 * 1 / 2 = 1/12. The doubles next to 1 are about 1e-16 away, so a tolerance
            // of 1e-17 asks for a result that rounds to exactly 1.
            EXPECT_NEAR(static_cast<double>(S * PlaneMultiplier(hx, rx.Kind, hy, ry.Kind)), 1.0, 1e-17)
                << nx << " x " << ny;
        }
    }
}

}  // namespace
