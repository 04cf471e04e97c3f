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

template <class Compute>
Extended Step(Compute&& compute)
{
    ClearFloatFaults();
    Extended v = Settle(std::forward<Compute>(compute)());
    CheckFloatFaults();
    return v;
}

}  // namespace rootguard
