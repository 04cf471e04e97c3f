// Factorials, arrangements and combinations in Extended, and the ten kinds of
// counting of the combinatorics window built on them.
//
// The four counting routines never raise an error: -1 means "no value" (an
// argument out of range or a result too large), which the window shows as an
// empty cell. Products are guarded against the limit 1.1e4932, a little below
// the largest Extended, so they never leave the Extended range.
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <optional>
#include <vector>

// The largest product the routines let grow (the Extended nearest to 1.1e4932).
constexpr Extended kFactorialLimit = 1.1e4932L;

// x! for the nearest integer to x (halves to even), or -1 for a negative x,
// a product beyond the Extended range (from 1755 on) or an x too large to round.
Extended FatorialReal(Extended x);

// n! exactly up to 1754; from 1755 on 0, with n! ~ Mantissa x 10^Expoente by
// Stirling's formula (Mantissa in [1, 10)); -1 for a negative n, leaving both
// outputs untouched. Otherwise Mantissa := -1 and Expoente := 0 first.
Extended FatorialStirling(int64_t n, Extended& Mantissa, Extended& Expoente);

// C(a, b) as the product of the quotients (a - i) / (k - i), k = min(b, a - b),
// not rounded to an integer; -1 when a < b or the product would pass the limit.
Extended Combinacao(int64_t a, int64_t b);

// A(a, b) = a! / (a - b)!; -1 when a < b or the product would pass the limit.
Extended Arranjo(int64_t a, int64_t b);

// base^p by repeated squaring over the bits of |p| from the lowest, the
// reciprocal for a negative p, 1 for p = 0. Arithmetic faults are left in the
// floating-point flags (the caller's guard decides).
Extended PowerBySquaring(Extended base, int64_t p);

namespace combinatorics {

// The ten kinds of counting, numbered as the window's radio groups (item
// index + 1).
enum Kind : int {
    Factorial = 1,
    SimpleArrangement = 2,
    ArrangementWithRepetition = 3,
    ConditionalArrangement = 4,
    SimplePermutation = 5,
    PermutationWithRepetition = 6,
    CircularPermutation = 7,
    SimpleCombination = 8,
    CombinationWithRepetition = 9,
    ConditionalCombination = 10,
};

// Whether a kind depends on p (and so runs over a range of p).
bool DependsOnP(int kind);

// The repetitions of a permutation with repetition: the values, the largest
// (0 when none is above 0) and the position of its first occurrence (-1 when
// none is above 0).
struct Repetitions {
    std::vector<Extended> values;
    Extended largest = 0;
    int largestAt = -1;
};
// Builds the repetitions from the cells read: a cell that is not a number
// (nullopt) or holds a negative number counts as 0; `rewrite[j]` tells the
// caller which cells to rewrite as the text of 0.
Repetitions MakeRepetitions(const std::vector<std::optional<Extended>>& cells,
                            std::vector<bool>* rewrite = nullptr);

// n!/(r1!·r2!·...) with the first largest repetition cancelled by the falling
// product from `start` (the unrounded n field on the single-value page, the
// integer n elsewhere); -1 when a factorial has no value. Faults (a product
// beyond the Extended range) are thrown.
Extended PermutationWithRepetitionValue(Extended start, const Repetitions& reps);

// What a value cell shows.
struct CellValue {
    enum class Shape { Empty, Number, Scientific };
    Shape shape = Shape::Empty;
    Extended value = 0;      // Number
    Extended mantissa = 0;   // Scientific: the mantissa's text + "E" + exponent
    int64_t exponent = 0;
    bool shown() const { return shape != Shape::Empty; }
};

// The inputs of one value: the integers n, p, n1, p1 and the value `x` that
// the power, the factorials of types 5 and 7 and the falling product of type
// 6 start from (the unrounded n field on the single-value page, n elsewhere).
struct Args {
    int64_t n = 0, p = 0, n1 = 0, p1 = 0;
    Extended x = 0;
};

// The value of one kind by its rule, with the rule's own test of what is
// shown; every fault inside the rule leaves the cell empty. `reps` is used by
// kind 6 only.
CellValue Value(int kind, const Args& a, const Repetitions* reps = nullptr);

} // namespace combinatorics
