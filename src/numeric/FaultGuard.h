// The fault guard of every kernel: arithmetic checked for the invalid-
// operation, division-by-zero and overflow faults without traps.
//
// The flags are cleared where a guarded step starts; the value is forced out
// of the compiler's hands (it exists in memory before the next statement, so
// the flag test that follows sees the flags of its computation, and no
// computation is dropped because its value is not used); a raised flag then
// throws EInvalidOp, EZeroDivide or EOverflow before anything of the caller's
// state is changed with the value. Underflow and inexact results stay silent.
//
//   x = faultguard::Step([&] { return a / b; });      // one guarded value
//
//   faultguard::Begin();                              // a chain checked one
//   p = faultguard::Checked(x * y);                   // operation at a time, so
//   q = faultguard::Checked(p - z);                   // the first one that faults
//                                                     // names the fault
//
//   Extended s;                                       // a total that leaves
//   if (faultguard::TryStep([&] { return sum + y; }, s)) sum = s;
//   else sumFailed = true;                            // a fault out, no throw
//
//   faultguard::Region([&] { ... return ok; });       // a block of arithmetic on
//                                                     // memory checked at its end
//
//   faultguard::Begin(); ... faultguard::Check();     // the same, begun and checked
//                                                     // at points of a long kernel
#pragma once
#include "platform/Extended.h"
#include "platform/FloatFaults.h"
#include <cfenv>
#include <cmath>
#include <type_traits>
#include <utility>

namespace faultguard {

// Makes the value exist in memory before the next statement: the arithmetic
// that produced it can be neither moved past the following flag test nor
// dropped.
inline Extended Settle(Extended v)
{
    asm volatile("" : "+m"(v) : : "memory");
    return v;
}

// True when one of the fault flags (invalid operation, division by zero,
// overflow) is raised.
inline bool Raised() noexcept
{
    asm volatile("" : : : "memory");
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
}

// Starts a guarded chain: the flags are cleared.
inline void Begin() noexcept
{
    ClearFloatFaults();
    asm volatile("" : : : "memory");
}

// The end of a stretch of arithmetic on memory begun with Begin(): a fault
// raised anywhere since then throws here (the flags are sticky, so a long
// kernel can check at its cadence points).
inline void Check()
{
    asm volatile("" : : : "memory");
    CheckFloatFaults();
}

// One operation of a chain: settled, then checked.
inline Extended Checked(Extended v)
{
    v = Settle(v);
    CheckFloatFaults();
    return v;
}

// One guarded value: flags cleared, computed, settled, checked.
template <class Compute>
Extended Step(Compute&& compute)
{
    Begin();
    Extended v = Settle(std::forward<Compute>(compute)());
    CheckFloatFaults();
    return v;
}

// One guarded value that does not throw: false (and the flags cleared) when
// its computation faulted, else true with the value in `result`.
template <class Compute>
bool TryStep(Compute&& compute, Extended& result)
{
    Begin();
    Extended v = Settle(std::forward<Compute>(compute)());
    if (Raised()) {
        ClearFloatFaults();
        return false;
    }
    result = v;
    return true;
}

// A block whose arithmetic writes its results to memory (fields, references):
// the flags are cleared before it and checked after it; returns what the
// block returns.
template <class Block>
auto Region(Block&& block)
{
    Begin();
    if constexpr (std::is_void_v<std::invoke_result_t<Block&>>) {
        std::forward<Block>(block)();
        asm volatile("" : : : "memory");
        CheckFloatFaults();
    } else {
        auto r = std::forward<Block>(block)();
        asm volatile("" : : : "memory");
        CheckFloatFaults();
        return r;
    }
}

// Ends a stretch whose faults are deliberately ignored (a point left out of a
// chart): the flags are cleared so that they do not reach the next check.
inline void Discard() noexcept
{
    asm volatile("" : : : "memory");
    ClearFloatFaults();
}

// A value that leaves a step whose flags cannot be read back (a sum over
// formula evaluations: the parser clears flags that earlier work left behind
// before it evaluates). Infinities and not-a-number never leave: a sum only
// grows to infinity by an overflow and only becomes not-a-number by an
// invalid operation, so the value itself names the fault.
inline Extended Finite(Extended v)
{
    if (!std::isfinite(v)) [[unlikely]] RaiseFloatFault(std::isnan(v) ? FE_INVALID : FE_OVERFLOW);
    return v;
}

// A quotient whose divisor may be zero, faulting as the unit does (0/0 an
// invalid operation, x/0 a division by zero), then checked as Finite.
inline Extended Quotient(Extended a, Extended b)
{
    if (b == 0) [[unlikely]] RaiseFloatFault(a == 0 || a != a ? FE_INVALID : FE_DIVBYZERO);
    return Finite(a / b);
}

}  // namespace faultguard
