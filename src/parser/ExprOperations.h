// The operations of the comparison, selection and square words on values, written once: the words' routines apply them to a node's arguments
// and the evaluation program applies them to values held in registers.
#pragma once
#include "numeric/DoubleExtended.h"
#include "numeric/ExtendedMath.h"
#include "platform/Extended.h"
#include <cmath>
#include <cstdint>

namespace ExprRoutines {

[[noreturn]] void FaultInvalidOp();

namespace Op {

// Comparisons are absolute within 1e-30 where they test equality.
constexpr Extended kTolerance = 1e-30L;

inline bool IsNaN(Extended x) { return x != x; }
inline bool EitherNaN(Extended a, Extended b) { return IsNaN(a) || IsNaN(b); }
inline void CheckOperands(Extended a, Extended b)
{
    if (EitherNaN(a, b)) FaultInvalidOp();
}

// The comparisons of operands that are numbers (the words fault on a
// not-a-number operand first), as truths and as the words' values 1 and 0.
inline bool GreaterHolds(Extended a, Extended b) { return a > b; }
inline bool GreaterEqualHolds(Extended a, Extended b) { return b <= a + kTolerance; }
inline bool LessEqualHolds(Extended a, Extended b) { return a <= b + kTolerance; }
inline bool LessHolds(Extended a, Extended b) { return a < b; }
inline bool NotEqualHolds(Extended a, Extended b) { return std::fabs(a - b) > kTolerance; }
inline bool EqualHolds(Extended a, Extended b) { return std::fabs(a - b) < kTolerance; }
inline Extended GreaterValue(Extended a, Extended b) { return GreaterHolds(a, b) ? 1 : 0; }
inline Extended GreaterEqualValue(Extended a, Extended b) { return GreaterEqualHolds(a, b) ? 1 : 0; }
inline Extended LessEqualValue(Extended a, Extended b) { return LessEqualHolds(a, b) ? 1 : 0; }
inline Extended LessValue(Extended a, Extended b) { return LessHolds(a, b) ? 1 : 0; }
inline Extended NotEqualValue(Extended a, Extended b) { return NotEqualHolds(a, b) ? 1 : 0; }
inline Extended EqualValue(Extended a, Extended b) { return EqualHolds(a, b) ? 1 : 0; }
inline Extended MaxValue(Extended x, Extended y) { return x < y ? y : x; }
inline Extended MinValue(Extended x, Extended y) { return x <= y ? x : y; }

inline Extended Greater(Extended a, Extended b)
{
    CheckOperands(a, b);
    return GreaterValue(a, b);
}

inline Extended GreaterEqual(Extended a, Extended b)
{
    CheckOperands(a, b);
    return GreaterEqualValue(a, b);
}

inline Extended LessEqual(Extended a, Extended b)
{
    CheckOperands(a, b);
    return LessEqualValue(a, b);
}

inline Extended Less(Extended a, Extended b)
{
    CheckOperands(a, b);
    return LessValue(a, b);
}

inline Extended NotEqual(Extended a, Extended b)
{
    CheckOperands(a, b);
    return NotEqualValue(a, b);
}

inline Extended Equal(Extended a, Extended b)
{
    CheckOperands(a, b);
    return EqualValue(a, b);
}

inline Extended Max(Extended x, Extended y)
{
    CheckOperands(x, y);
    return MaxValue(x, y);
}

inline Extended Min(Extended x, Extended y)
{
    CheckOperands(x, y);
    return MinValue(x, y);
}

// The nearest 64-bit integer, halves to even, into r; false (r untouched)
// for not-a-number or a value outside the range. The range is checked first,
// so that the conversion raises no flag of its own: from 2^63 - 0.5 on the
// value rounds to 2^63 (halves to even).
inline bool TryRound64(Extended x, int64_t& r)
{
    constexpr Extended kTwo63 = 9223372036854775808.0L;
    if (!(x >= -kTwo63 && x < kTwo63 - 0.5L)) return false;
    // llrintl rounds in the current mode: to nearest, halves to even.
    r = std::llrintl(x);
    return true;
}

// "if": y when the low 8 bits of round(c) are not all zero, else z; false
// when c does not round to a 64-bit integer. Conditions are mostly
// comparison results: 0 and 1 need no rounding.
inline bool TryIf(Extended c, Extended y, Extended z, Extended& r)
{
    if (c == 1) {
        r = y;
    } else if (c == 0) {
        r = z;
    } else {
        int64_t n;
        if (!TryRound64(c, n)) return false;
        r = (n & 0xFF) != 0 ? y : z;
    }
    return true;
}

inline Extended If(Extended c, Extended y, Extended z)
{
    Extended r;
    if (!TryIf(c, y, z, r)) FaultInvalidOp();
    return r;
}

// x^2: one rounded product, the value of the integer power too.
inline Extended Square(Extended x) { return x * x; }

// x^3 and x^4, the values of the integer power bit for bit: its products in
// double length, inline, where |x| lies in [2^-1000, 2^1000) (well inside
// the range where the integer power takes them, and bounds that load as
// doubles); the integer power itself elsewhere (zeros, infinities, NaN, the
// ends of the range).
inline bool InsideSmallPowerRange(Extended x)
{
    const Extended a = std::fabs(x);
    return std::isgreaterequal(a, 0x1p-1000) && std::isless(a, 0x1p1000);
}

[[gnu::noinline]] inline Extended Cube(Extended x)
{
    return InsideSmallPowerRange(x) ? ExtendedMath::detail::Cube(x) : ExtendedMath::PowerInt(x, 3);
}

[[gnu::noinline]] inline Extended Fourth(Extended x)
{
    return InsideSmallPowerRange(x) ? ExtendedMath::detail::Fourth(x) : ExtendedMath::PowerInt(x, 4);
}

}
}
