/*
 * Multiplies upward in Extended, not integers; n = 4 gives 24.
 */
#include "numeric/Factorial.h"

Extended Fatorial(long long n)
{
    Extended r = 1;
    for (long long i = 2; i <= n; ++i) r *= static_cast<Extended>(i);
    return r;
}
