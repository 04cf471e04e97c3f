/*
 * Checks the fit of a surface z(x, y) by a chosen set of power terms, from the offered columns to
 * the solved polynomial. The terms are offered with numbered headers, which are also parsed back
 * into powers. The ticks are then brought to the number of filled values, because the linear
 * system needs as many terms as values. SolveChosenTerms puts the coefficients into the term list
 * itself, so the text and value functions must run after it on the same list.
 */
#include "methods/interpolation/ChosenTerms.h"
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include <gtest/gtest.h>

using namespace interpolation;

namespace {

// The coefficients as the window writes them.
std::string Formatted(Extended v) { return FormataNumero(v); }

}  // namespace

TEST(ChosenTerms, OfferedColumnsAndHeaders)
{
    const std::vector<TTermoPol> t = OfferedTerms(2, 2);
    ASSERT_EQ(t.size(), 6u);
    const char* headers[] = {"1) Indep.", "2) X ", "3) Y ", "4) X^2 ", "5) X*Y ", "6) Y^2 "};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(TermHeader(c + 1, t[static_cast<std::size_t>(c)]), headers[c]);
        const TTermoPol back = TermOfHeader(headers[c]);
        EXPECT_EQ(back.PotX, t[static_cast<std::size_t>(c)].PotX) << headers[c];
        EXPECT_EQ(back.PotY, t[static_cast<std::size_t>(c)].PotY) << headers[c];
    }
    EXPECT_EQ(OfferedTerms(4, 3).size(), 15u);
    // The column number before the bracket must not be taken for a power, even when both are 12.
    EXPECT_EQ(TermOfHeader("12) X^12*Y^3 ").PotX, 12);
    EXPECT_EQ(TermOfHeader("12) X^12*Y^3 ").PotY, 3);
}

TEST(ChosenTerms, TicksFollowTheFilledValues)
{
    std::vector<bool> ticks{true, true, true, true, true, true, true, true};
    const std::vector<bool> all(8, true);
    // Eight ticks for six values: the surplus is removed from the front.
    MatchTicks(ticks, all, 6);
    EXPECT_EQ(ticks, (std::vector<bool>{false, false, true, true, true, true, true, true}));
    std::vector<bool> few{false, true, false, false};
    // One tick for three values: the missing ones are added from the front, skipping index 2,
    // which the second argument rules out.
    MatchTicks(few, {true, true, false, true}, 3);
    EXPECT_EQ(few, (std::vector<bool>{true, true, false, true}));
}

TEST(ChosenTerms, BilinearPlaneAndSingularChoice)
{
    RestoreDefaultFormat();
    // z = 1 + 2x + 3y + 4xy on {0, 1}², column by column.
    const std::vector<FilledValue> v{{0, 0, 1}, {0, 1, 4}, {1, 0, 3}, {1, 1, 10}};
    std::vector<TTermoPol> t{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    DenseSystem sys;
    ASSERT_TRUE(SolveChosenTerms(v, t, sys));
    EXPECT_EQ(ChosenTermsText(t, Formatted), "1  +2 * X  +3 * Y  +4 * X * Y");
    EXPECT_EQ(ChosenTermsValue(t, 0.5L, 0.5L), 4.5L);
    std::vector<TTermoPol> square{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}};
    // On x = 0 and 1 the columns of X and X^2 are identical, so the matrix is singular and the
    // choice is refused.
    EXPECT_FALSE(SolveChosenTerms(v, square, sys));
    // A coefficient of 1 is left out before a power but written for the constant term, and -1 is
    // written in full.
    std::vector<TTermoPol> ones{{0, 0, 1}, {2, 1, 1}, {0, 3, -1}};
    EXPECT_EQ(ChosenTermsText(ones, Formatted), "1  +X^2 * Y  -1 * Y^3");
}
