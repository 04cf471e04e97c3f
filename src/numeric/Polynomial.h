// A real polynomial P(x) = A0 + A1·x + ... + Ag·x^g held as its coefficient
// array, and its value by Horner's rule; the polynomial evaluator and the
// polynomial root windows share them.
#pragma once
#include "platform/Extended.h"
#include <vector>

// Element k is the coefficient of x^k; a polynomial of degree g has g + 1.
using tPol = std::vector<Extended>;

// P(x) by Horner's rule: the last element, then p·x + a[k] down to a[0].
// `a` holds at least one element. Faults stay in the floating-point flags.
Extended ValorPolinomio(const tPol& a, Extended x);
