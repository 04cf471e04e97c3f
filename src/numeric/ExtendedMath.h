// The program's own elementary functions in Extended (x87 80-bit).
//
// Kernels call these instead of the C library's long double functions
// (logl, expl, powl, atanl, sinhl, ...), which glibc computes with the x87
// transcendental instructions (fyl2x, f2xm1, fpatan, ...) whose last bits
// differ between processor makers. Every routine here is built from the
// basic operations (+, -, *, /, sqrt), which IEEE 754 rounds the same way on
// every processor, and from integer arithmetic, so each gives the same bits
// everywhere.
//
// Accuracy: every result is within one unit in the last place (ulp) of the
// exact value over the whole domain, and nearly always the correctly rounded
// value: the routines carry about 70 bits or more before the final rounding.
// Results that are exactly representable come out exactly: Log10(10^k) = k,
// Log2(2^k) = k, LogBase(2, 2^k) = k, Power(x, 0.5) = Sqrt(x),
// Power(4, 1.5) = 8, PowerInt(10, k) = 10^k while that is representable.
//
// Special values and faults follow IEEE 754 and C99 Annex F: outside its
// domain a routine returns not-a-number and raises the invalid-operation
// flag; at a pole it returns an infinity and raises the division-by-zero
// flag; a result too large raises the overflow flag. Nothing else raises
// those three flags (underflow and inexact are raised as they come), so the
// fault checks of the caller (see platform/FloatFaults.h) see exactly the
// faults of the mathematics. Not-a-number arguments give not-a-number.
//
// Costs are those of the library routines or below (bench/numeric measures
// them side by side). No routine allocates or touches global state.
#pragma once
#include "platform/Extended.h"
#include <cstdint>

namespace ExtendedMath {

// ---- Exponentials and logarithms -------------------------------------------

// e^x. Overflows above about 11356.52; below about -11399.5 the result is 0.
Extended Exp(Extended x);
// e^x - 1, accurate also where e^x is close to 1 (small x).
Extended ExpMinus1(Extended x);

// Natural logarithm; Ln(0) = -inf (division by zero), Ln(x < 0) = NaN
// (invalid). Subnormal arguments are handled exactly.
Extended Ln(Extended x);
// ln(1 + x), accurate also for small x; LnOnePlus(-1) = -inf.
Extended LnOnePlus(Extended x);
// Base-10 and base-2 logarithms; exact (k) at exact powers 10^k and 2^k.
Extended Log10(Extended x);
Extended Log2(Extended x);
// Logarithm of x in the given base: ln x / ln base, rounded once. Base 1
// divides by ln 1 = 0: an infinity with the division-by-zero flag, or NaN
// (invalid) for LogBase(1, 1).
Extended LogBase(Extended base, Extended x);

// ---- Powers and roots -------------------------------------------------------

// x^y with the special cases of C99 pow: Power(x, 0) = 1 and Power(1, y) = 1
// for every x and y (NaN too); a negative base needs a whole exponent (else
// NaN, invalid); 0 to a negative power is an infinity (division by zero).
// Whole exponents below 2^32 in size go through PowerInt; y = 1/2 is Sqrt.
Extended Power(Extended x, Extended y);
// x^n for a whole n, correctly rounded in nearly every case and always within
// one ulp, for every n (the products are carried in double length); the
// result is representable whenever the exact power is (no overflow of an
// intermediate power when the result itself is in range). 0^n for n < 0 is
// an infinity (division by zero); x^0 = 1.
Extended PowerInt(Extended x, int64_t n);
// Square root: the processor's correctly rounded square root.
Extended Sqrt(Extended x);

// ---- Trigonometric functions (radians) -------------------------------------

// The argument is reduced exactly for every finite x, however large: the
// reduction multiplies the 64-bit mantissa by as many bits of 2/pi as the
// exponent needs. Infinite arguments give NaN (invalid).
Extended Sin(Extended x);
Extended Cos(Extended x);
Extended Tan(Extended x);
// Sine and cosine of one argument, reduced once.
void SinCos(Extended x, Extended& sine, Extended& cosine);

// Inverse functions with their principal values: ArcSin in [-pi/2, pi/2],
// ArcCos in [0, pi] (both NaN, invalid, outside [-1, 1]), ArcTan in
// (-pi/2, pi/2).
Extended ArcSin(Extended x);
Extended ArcCos(Extended x);
Extended ArcTan(Extended x);
// The angle in (-pi, pi] of the point (x, y): atan(y/x) in the right
// quadrant, with the signed zeros and infinities of C99 atan2.
Extended ArcTan2(Extended y, Extended x);

// ---- Hyperbolic functions and their inverses --------------------------------

Extended Sinh(Extended x);
Extended Cosh(Extended x);
Extended Tanh(Extended x);
Extended ArcSinh(Extended x);
// ArcCosh(x < 1) is NaN (invalid).
Extended ArcCosh(Extended x);
// ArcTanh(+-1) is +-inf (division by zero); |x| > 1 gives NaN (invalid).
Extended ArcTanh(Extended x);

// ---- Constants ---------------------------------------------------------------

// The Extended numbers nearest to pi and to e.
extern const Extended kPi;
extern const Extended kE;

}  // namespace ExtendedMath
