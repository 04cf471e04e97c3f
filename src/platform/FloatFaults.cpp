#include "platform/FloatFaults.h"
#include "platform/Exceptions.h"
#include <cmath>

void RaiseFloatFault(int flags)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    if (flags & FE_INVALID) throw EInvalidOp();
    if (flags & FE_DIVBYZERO) throw EZeroDivide();
    throw EOverflow();
}

void RaiseInvalidOp()
{
    throw EInvalidOp();
}

namespace {
// 2^63 is exactly representable; the valid range is [-2^63, 2^63).
constexpr Extended kTwo63 = 9223372036854775808.0L;

bool InInt64Range(Extended r)
{
    return r >= -kTwo63 && r < kTwo63;
}
}

int64_t RoundToInt64(Extended x)
{
    if (std::isnan(x)) throw EInvalidOp();
    // nearbyintl rounds in the current mode (to nearest, halves to even) and
    // raises no inexact flag.
    Extended r = std::nearbyintl(x);
    if (!InInt64Range(r)) throw EInvalidOp();
    return static_cast<int64_t>(r);
}

int64_t TruncToInt64(Extended x)
{
    if (std::isnan(x)) throw EInvalidOp();
    Extended r = std::truncl(x);
    if (!InInt64Range(r)) throw EInvalidOp();
    return static_cast<int64_t>(r);
}
