/*
 * Checks the counting functions and the rules that decide whether a result cell gets a value. The
 * bare functions answer -1 where there is no result, while Value reports it through shown(). A
 * shown result is either a plain Number or, for a factorial from 1755 on, a Scientific one with
 * mantissa and exponent. For permutations with repetition, MakeRepetitions has to turn the raw
 * cells into a list before Value can use them.
 */
#include "methods/utilities/CombinatorialFunctions.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Relative closeness for values that go through logarithms or long products.
::testing::AssertionResult Near(Extended got, Extended want, Extended rel)
{
    // The tolerance scales with want, so a want of 0 accepts only an exact 0. A rel of 1e-17
    // allows roughly 90 to 180 units in the last place of a 64-bit significand.
    if (std::fabs(got - want) <= rel * std::fabs(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(got) << " is not within " << static_cast<double>(rel)
                                         << " of " << static_cast<double>(want);
}

TEST(CombinatorialFunctionsTest, FatorialRealRoundsHalvesToEvenAndStopsAtTheRange)
{
    // The sign is tested before rounding: -0.3 would round to 0, whose factorial is 1, yet the
    // answer is -1.
    EXPECT_EQ(FatorialReal(-0.3L), -1);
    EXPECT_EQ(FatorialReal(0), 1);
    EXPECT_EQ(FatorialReal(0.5L), 1);
    // A half goes to the even neighbour: 2.5 becomes 2 and gives 2! = 2, while 3.5 becomes 4 and
    // gives 4! = 24.
    EXPECT_EQ(FatorialReal(2.5L), 2);
    EXPECT_EQ(FatorialReal(3.5L), 24);
    EXPECT_TRUE(Near(FatorialReal(1754), 1.979261890105010e4930L, 1e-14L));
    EXPECT_EQ(FatorialReal(1755), -1);
    EXPECT_EQ(FatorialReal(1e30L), -1);   // too large to round
}

TEST(CombinatorialFunctionsTest, FatorialStirlingIsExactUpTo1754AndLogarithmicBeyond)
{
    // Arbitrary starting values, so that the checks after the call with -1 can tell that a
    // negative n leaves both outputs untouched.
    Extended m = 7, e = 8;
    EXPECT_EQ(FatorialStirling(-1, m, e), -1);
    EXPECT_EQ(m, 7);
    EXPECT_EQ(e, 8);
    // When the count is returned directly, m = -1 and e = 0 mark that there is no separate
    // mantissa.
    EXPECT_EQ(FatorialStirling(0, m, e), 1);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(FatorialStirling(20, m, e), 2432902008176640000.0L);
    EXPECT_EQ(FatorialStirling(1754, m, e), FatorialReal(1754));
    // From 1755 on the return value 0 sends the caller to m and e; 0 cannot be mistaken for a
    // count, since a factorial is at least 1.
    EXPECT_EQ(FatorialStirling(1755, m, e), 0);
    EXPECT_EQ(e, 4933);
    // The tolerance is wide enough for the plain Stirling formula, 3.47344, as well as for the
    // true mantissa, 3.47360.
    EXPECT_TRUE(Near(m, 3.4734L, 1e-4L));
    EXPECT_EQ(FatorialStirling(2000, m, e), 0);
    EXPECT_EQ(e, 5735);
    EXPECT_TRUE(Near(m, 3.3161L, 1e-4L));
}

TEST(CombinatorialFunctionsTest, CombinacaoAndArranjoGiveMinusOneWithoutAValue)
{
    // Choosing more than there are gives -1. Choosing none gives 1, and a negative number to
    // choose is treated the same way.
    EXPECT_EQ(Combinacao(5, 7), -1);
    EXPECT_EQ(Combinacao(5, 0), 1);
    EXPECT_EQ(Combinacao(5, 5), 1);
    EXPECT_EQ(Combinacao(5, -1), 1);
    EXPECT_TRUE(Near(Combinacao(10, 3), 120, 1e-17L));
    // The reference has only two digits, hence the wide tolerance; the point is that a count this
    // close to the end of the range still comes out.
    EXPECT_TRUE(Near(Combinacao(16000, 8000), 1.9e4814L, 0.05L));
    // About 2e6018, beyond an Extended, so an overflow is reported by the same -1 as a choice that
    // does not exist.
    EXPECT_EQ(Combinacao(20000, 10000), -1);
    EXPECT_EQ(Arranjo(3, 5), -1);
    EXPECT_EQ(Arranjo(5, 0), 1);
    EXPECT_EQ(Arranjo(5, -2), 1);
    EXPECT_EQ(Arranjo(5, 2), 20);
    EXPECT_EQ(Arranjo(1754, 1754), FatorialReal(1754));
    // This is 2000!, about 3.3e5735 and past the range, while 1754 of 1754 above still fits and
    // equals 1754!.
    EXPECT_EQ(Arranjo(2000, 2000), -1);
}

using namespace combinatorics;

// One row of the parameterised test. The name becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores. When shown is false, value is ignored.
struct SingleCase {
    const char* name;
    int kind;
    Args args;
    std::vector<Extended> reps;
    bool shown;
    Extended value;
};

class SingleValue : public ::testing::TestWithParam<SingleCase> {};

// Worked examples from the table: combinations with repetition of 3 by 2 are C(3 + 2 - 1, 2) =
// C(4, 2) = 6. Repetitions 3, 5, 5 of 10 give 3628800/(6 * 120 * 120) = 42. A repetition of -2
// counts as 0, so 3!/0! = 6. The power with x = 2.5 gives 6.25 although n is 2, because its base
// is not rounded.
TEST_P(SingleValue, FollowsTheRuleOfItsKind)
{
    const SingleCase& c = GetParam();
    std::vector<std::optional<Extended>> cells(c.reps.begin(), c.reps.end());
    const Repetitions reps = MakeRepetitions(cells);
    // The repetitions are passed for all kinds; the list is empty where the kind has no use for
    // it.
    const CellValue v = Value(c.kind, c.args, &reps);
    ASSERT_EQ(v.shown(), c.shown);
    if (c.shown) {
        // A Scientific result is shown too but keeps its number in mantissa and exponent, so value
        // may be read only after this check.
        ASSERT_EQ(v.shape, CellValue::Shape::Number);
        EXPECT_TRUE(Near(v.value, c.value, 1e-17L));
    }
}

// Args: n, p, n1, p1, x (the unrounded n field).
INSTANTIATE_TEST_SUITE_P(
    Kinds, SingleValue,
    ::testing::Values(
        SingleCase{"Fatorial0", Factorial, {0, 0, 0, 0, 0}, {}, true, 1},
        SingleCase{"Fatorial5", Factorial, {5, 0, 0, 0, 5}, {}, true, 120},
        SingleCase{"FatorialNegativo", Factorial, {-1, 0, 0, 0, -1}, {}, false, 0},
        SingleCase{"ArranjoPMaior", SimpleArrangement, {3, 5, 0, 0, 3}, {}, false, 0},
        SingleCase{"Arranjo52", SimpleArrangement, {5, 2, 0, 0, 5}, {}, true, 20},
        SingleCase{"Arranjo50", SimpleArrangement, {5, 0, 0, 0, 5}, {}, true, 1},
        SingleCase{"Potencia", ArrangementWithRepetition, {2, 10, 0, 0, 2}, {}, true, 1024},
        SingleCase{"PotenciaZeroZero", ArrangementWithRepetition, {0, 0, 0, 0, 0}, {}, true, 1},
        SingleCase{"PotenciaFora", ArrangementWithRepetition, {10, 5000, 0, 0, 10}, {}, false, 0},
        SingleCase{"PotenciaNaoArredonda", ArrangementWithRepetition, {2, 2, 0, 0, 2.5L}, {}, true, 6.25L},
        SingleCase{"ZeroNegativo", ArrangementWithRepetition, {0, -1, 0, 0, 0}, {}, false, 0},
        SingleCase{"ConditionalArrangement", ConditionalArrangement, {10, 4, 3, 2, 10}, {}, true, 252},
        SingleCase{"ArranjoCondP1Maior", ConditionalArrangement, {10, 4, 3, 4, 10}, {}, false, 0},
        SingleCase{"Permutacao", SimplePermutation, {4, 0, 0, 0, 4.4L}, {}, true, 24},
        SingleCase{"Repeticao", PermutationWithRepetition, {10, 0, 0, 0, 10}, {5, 3, 2}, true, 2520},
        SingleCase{"RepeticaoIguais", PermutationWithRepetition, {10, 0, 0, 0, 10}, {3, 5, 5}, true, 42},
        SingleCase{"RepeticaoAbaixo", PermutationWithRepetition, {3, 0, 0, 0, 3}, {5}, true, 0.05L},
        SingleCase{"RepeticaoNegativa", PermutationWithRepetition, {3, 0, 0, 0, 3}, {-2}, true, 6},
        SingleCase{"Circular1", CircularPermutation, {1, 0, 0, 0, 1}, {}, true, 1},
        SingleCase{"Circular0", CircularPermutation, {0, 0, 0, 0, 0}, {}, false, 0},
        SingleCase{"Combinacao", SimpleCombination, {4, 2, 0, 0, 4}, {}, true, 6},
        SingleCase{"ComRepeticao", CombinationWithRepetition, {3, 2, 0, 0, 3}, {}, true, 6},
        SingleCase{"ComRepeticaoN0", CombinationWithRepetition, {0, 3, 0, 0, 0}, {}, false, 0},
        SingleCase{"CombCondicional", ConditionalCombination, {10, 4, 3, 2, 10}, {}, true, 63},
        // Whole arguments beyond the 32-bit range leave the cell empty, even
        // where the count itself would be 1; the real base of a power is not
        // a whole argument.
        SingleCase{"FatorialAlem32Bits", Factorial, {3000000000LL, 0, 0, 0, 3e9L}, {}, false, 0},
        SingleCase{"ArranjoAlem32Bits", SimpleArrangement, {5000000000000LL, 0, 0, 0, 5e12L}, {}, false, 0},
        SingleCase{"CombinacaoAlem32Bits", SimpleCombination, {3000000000LL, 0, 0, 0, 3e9L}, {}, false, 0},
        SingleCase{"ComRepeticaoSomaAlem32Bits", CombinationWithRepetition, {2000000000, 1000000000, 0, 0, 2e9L}, {}, false, 0},
        SingleCase{"CondicionalN1Alem32Bits", ConditionalArrangement, {10, 0, -3000000000LL, 0, 10}, {}, false, 0},
        SingleCase{"PotenciaBaseAlem32Bits", ArrangementWithRepetition, {5000000000000LL, 1, 0, 0, 5e12L}, {}, true, 5e12L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CombinatoricsTest, FactorialFrom1755IsShownAsMantissaAndExponent)
{
    const CellValue v = Value(Factorial, {1755, 0, 0, 0, 1755});
    // Mantissa and exponent have a meaning only for this shape, so the test ends here if it is
    // another one.
    ASSERT_EQ(v.shape, CellValue::Shape::Scientific);
    EXPECT_EQ(v.exponent, 4933);
    EXPECT_TRUE(Near(v.mantissa, 3.4734L, 1e-4L));
}

TEST(CombinatoricsTest, RepetitionsCountBadCellsAsZeroAndKeepTheFirstLargest)
{
    std::vector<bool> rewrite;
    // The empty cell and the -1 become 0 and are flagged in rewrite, so the caller knows which
    // cells to correct. 5 stands at positions 2 and 4, and the first one is kept as the largest.
    const Repetitions r = MakeRepetitions({Extended(3), std::nullopt, Extended(5), Extended(-1), Extended(5)}, &rewrite);
    EXPECT_EQ(r.values, (std::vector<Extended>{3, 0, 5, 0, 5}));
    EXPECT_EQ(rewrite, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(r.largest, 5);
    EXPECT_EQ(r.largestAt, 2);
    const Repetitions none = MakeRepetitions({Extended(0), Extended(0)});
    // No repetition above 0 means there is no largest one, and -1 stands for no position.
    EXPECT_EQ(none.largestAt, -1);
}

} // namespace
