// Floating-point faults without traps: the flags are cleared where a guarded
// step starts and checked where its value leaves the step. A raised
// invalid-operation, division-by-zero or overflow flag becomes EInvalidOp,
// EZeroDivide or EOverflow; underflow and inexact results stay silent.
#pragma once
#include "platform/Extended.h"
#include <cfenv>
#include <cstdint>

inline void ClearFloatFaults() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

[[noreturn]] void RaiseFloatFault(int flags);

// Throws for a raised fault flag; cheap when none is raised.
inline void CheckFloatFaults()
{
    int f = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (f) RaiseFloatFault(f);
}

// Faults on a not-a-number operand of an ordered comparison, max, min, a power
// or a rounding, whatever the compiler emits for the comparison itself.
[[noreturn]] void RaiseInvalidOp();
inline void CheckNotNaN(Extended x)
{
    if (x != x) RaiseInvalidOp();
}

// Rounding to a signed 64-bit integer, halves to even. A NaN or a value
// outside the 64-bit range faults with EInvalidOp.
int64_t RoundToInt64(Extended x);
// Truncation toward zero to a signed 64-bit integer, with the same faults.
int64_t TruncToInt64(Extended x);
