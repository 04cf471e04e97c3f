/*
 * Runs a table of quadruples (first value, last value, count, step) through seven named rule
 * variants and checks what each one fills in or refuses. A case names its variant as text; Apply
 * turns that text into the call, which completes the quadruple in place and returns whether it was
 * accepted. Results are compared only when a case is accepted, since a refused one has no expected
 * values. Separate tests cover the V4 inputs that throw and the message texts.
 */
#include "platform/Exceptions.h"
#include "numeric/FourValueRule.h"
#include <gtest/gtest.h>
#include <functional>

namespace {
struct Case {
    const char* variant;
    FourValues in;
    bool ok;
    FourValues out;  // compared only when ok
};

// The false argument selects the "keep" form, in which a given count stays and a limit moves. For
// {1, 2, 3, 0.25}, V1 raises n to 5, while V1-keep holds n = 3 and sets xf = 1 + 2 * 0.25 = 1.5.
bool Apply(const std::string& variant, FourValues& v)
{
    if (variant == "V1") return FourValueRuleV1(v);
    if (variant == "V1-keep") return FourValueRuleV1(v, false);
    if (variant == "V2") return FourValueRuleV2(v);
    if (variant == "V3") return FourValueRuleV3(v);
    if (variant == "V3g") return FourValueRuleV3g(v);
    if (variant == "V3g-keep") return FourValueRuleV3g(v, false);
    // Any other name lands here, so a new variant needs its own line above or its cases would run
    // V4.
    return FourValueRuleV4(v);
}

void ExpectNear(Extended a, Extended b, const char* what, const Case& c)
{
    EXPECT_NEAR(static_cast<double>(a), static_cast<double>(b), 1e-15)
        << what << " of " << c.variant << " (" << (double)c.in.xi << ", " << (double)c.in.xf
        << ", " << (double)c.in.n << ", " << (double)c.in.h << ")";
}
}  // namespace

TEST(FourValueRule, VariantsCompleteOrRefuse)
{
    // The V3g rows count subintervals, the others points: from 0 to 1 by 0.1 gives 10 under V3g
    // but 11 under V1.
    const Case cases[] = {
        // xi, xf, n, h
        {"V1", {0, 1, 0, 0.1L}, true, {0, 1, 11, 0.1L}},
        {"V1", {0, 1, 11, 0}, true, {0, 1, 11, 0.1L}},
        {"V1", {1, 0, 11, 0.1L}, true, {1, 2, 11, 0.1L}},
        {"V1", {0, 0, 0, 0}, false, {}},
        {"V1", {5, 5, 1, 0}, true, {5, 5, 1, 0}},
        {"V1", {0, 2, 1, 0}, true, {2, 2, 1, 0}},
        {"V1", {0, 1, -1, 0.1L}, false, {}},
        {"V1", {0, 0.25L * 4, 0, 0.25L}, true, {0, 1, 5, 0.25L}},
        // Without the leading step a given n stays and the last value moves.
        {"V1", {1, 2, 3, 0.25L}, true, {1, 2, 5, 0.25L}},
        {"V1-keep", {1, 2, 3, 0.25L}, true, {1, 1.5L, 3, 0.25L}},
        {"V1-keep", {0, 1, 11, 0}, true, {0, 1, 11, 0.1L}},
        {"V1-keep", {0, 1, 0, 0.3L}, true, {0.1L, 1, 4, 0.3L}},
        {"V1-keep", {2, 1, 0, 0.25L}, true, {2, 3, 5, 0.25L}},
        {"V1-keep", {0, 2.5L, 0, 1}, true, {0.5L, 2.5L, 3, 1}},
        {"V1-keep", {1, 0, 5, 0}, true, {1, 0, 5, -0.25L}},
        {"V1-keep", {2, 5, 1, 0}, true, {2, 2, 1, 0}},
        {"V1-keep", {0, 5, 1, 0}, true, {5, 5, 1, 0}},
        {"V1-keep", {0, 0, 0, 0}, false, {}},
        {"V3", {0, 1, 1, 0}, false, {}},
        {"V3", {0, 1, 0, 0.25L}, true, {0, 1, 5, 0.25L}},
        {"V3", {0, 1, 3, 0}, true, {0, 1, 3, 0.5L}},
        {"V3g", {0, 1, 0, 0.1L}, true, {0, 1, 10, 0.1L}},
        {"V3g", {1, 2, 0, 0.1L}, true, {1, 2, 10, 0.1L}},
        {"V3g", {1, 2, 4, 0.1L}, true, {1, 2, 10, 0.1L}},
        {"V3g-keep", {1, 2, 4, 0.1L}, true, {1, 1.4L, 4, 0.1L}},
        {"V3g", {0, 1, 4, 0}, true, {0, 1, 4, 0.25L}},
        {"V3g", {1, 1, 0, 0}, false, {}},
        {"V2", {0, 0, 0, -0.5L}, false, {}},
        {"V4", {0, 0, 0, -0.5L}, true, {0, 0, 2, 0}},
        {"V2", {0, 1, 5, 0}, true, {0, 1, 5, 0.25L}},
        {"V2", {1, 0, 5, 0.5L}, true, {1, 3, 5, 0.5L}},
        {"V2", {0, 2, 5, 0.5L}, true, {0, 2, 5, 0.5L}},
        {"V2", {0, 2, 0, 0.5L}, true, {0, 2, 5, 0.5L}},
        {"V2", {0, 1, 1, 0}, false, {}},
    };
    for (const Case& c : cases) {
        // The rule writes into its argument, so it gets a copy and the messages can still print
        // the input.
        FourValues v = c.in;
        bool ok = Apply(c.variant, v);
        EXPECT_EQ(ok, c.ok) << c.variant << " (" << (double)c.in.xi << ", " << (double)c.in.xf
                            << ", " << (double)c.in.n << ", " << (double)c.in.h << ")";
        if (!ok || !c.ok) continue;
        ExpectNear(v.xi, c.out.xi, "xi", c);
        ExpectNear(v.xf, c.out.xf, "xf", c);
        EXPECT_EQ(v.n, c.out.n) << c.variant;
        ExpectNear(v.h, c.out.h, "h", c);
    }
}

TEST(FourValueRule, V4WithOnePointAndNoStepFaults)
{
    // One point leaves n - 1 = 0 as divisor: limits 0 and 1 give 1/0, equal limits give 0/0, hence
    // the two exception types.
    FourValues v{0, 1, 1, 0};
    EXPECT_THROW(FourValueRuleV4(v), EZeroDivide);
    FourValues same{1, 1, 1, 0};
    EXPECT_THROW(FourValueRuleV4(same), EInvalidOp);
}

TEST(FourValueRule, Messages)
{
    EXPECT_EQ(FourValueMessage(FourValueAxis::Points),
              "Dos quatro valores:\n\rXinicial(Xi), Xfinal(Xf), Número de Pontos(n) e Passo(h)\n\r"
              "pelo menos três valores devem estar preenchido.\n\r"
              "O quarto valor o sistema calcula usando: Xf = Xi + (n-1).h");
    EXPECT_NE(FourValueMessage(FourValueAxis::AxisZ).find("Zf = Zi + (nz-1).hz"),
              std::string::npos);
    EXPECT_NE(FourValueMessage(FourValueAxis::Subintervals).find("Xf = Xi + N . h"),
              std::string::npos);
}
