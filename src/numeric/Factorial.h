// The factorial as the calculations take it.
#pragma once
#include "platform/Extended.h"

// n! as Extended, the product taken in increasing order; 1 for n <= 0.
Extended Fatorial(long long n);
