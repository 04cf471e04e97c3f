// Guarded arithmetic steps of the root kernels: the fault flags are cleared,
// the value is computed and forced out of the compiler's hands, and a raised
// invalid-operation, division-by-zero or overflow flag throws before anything
// of the run state is changed with the value.
#pragma once
#include "platform/Extended.h"
#include "platform/FloatFaults.h"
#include <utility>

namespace rootguard {

// Makes the value exist before the next statement, so the flag test that
// follows sees the flags of its computation.
inline Extended Settle(Extended v)
{
    asm volatile("" : "+m"(v));
    return v;
}

// A chain of operations checked one by one, so that the first operation that
// faults names the fault (a division by zero is not reported as the invalid
// operation that the infinity it made causes later):
//   Begin(); a = Checked(x * y); b = Checked(a - z); ...
inline void Begin() { ClearFloatFaults(); }
inline Extended Checked(Extended v)
{
    v = Settle(v);
    CheckFloatFaults();
    return v;
}

template <class Compute>
Extended Step(Compute&& compute)
{
    ClearFloatFaults();
    Extended v = Settle(std::forward<Compute>(compute)());
    CheckFloatFaults();
    return v;
}

}  // namespace rootguard
