// The program's one complex number: the record of its real part `Re` and
// imaginary part `Im`, each an Extended, with the arithmetic the complex
// methods share. Sum, difference and real scaling are done part by part; the
// product is (a.Re b.Re - a.Im b.Im, a.Re b.Im + a.Im b.Re). There is no
// general quotient operator: a method divides by the rule it is written
// with (Smith's quotient, or the product by the conjugate scaled by the
// squared modulus), each named below.
//
// Nothing here checks for faults: an invalid operation, a division by zero
// or an overflow raises its flag, and the kernel's fault guard reports it.
#pragma once
#include "platform/Extended.h"
#include <cmath>

struct TComplexo {
    Extended Re = 0;
    Extended Im = 0;
    bool operator==(const TComplexo&) const = default;
};

inline TComplexo operator+(TComplexo a, TComplexo b) { return {a.Re + b.Re, a.Im + b.Im}; }
inline TComplexo operator-(TComplexo a, TComplexo b) { return {a.Re - b.Re, a.Im - b.Im}; }
inline TComplexo operator-(TComplexo a) { return {-a.Re, -a.Im}; }
inline TComplexo operator*(TComplexo a, TComplexo b)
{
    return {a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + a.Im * b.Re};
}
// x times a, part by part.
inline TComplexo operator*(Extended x, TComplexo a) { return {x * a.Re, x * a.Im}; }
inline TComplexo Conj(TComplexo a) { return {a.Re, -a.Im}; }
inline bool IsZero(TComplexo a) { return a.Re == 0 && a.Im == 0; }

// sqrt(x^2 + y^2) without overflow: the larger magnitude p times
// sqrt(1 + (q/p)^2).
inline Extended Hipotenusa(Extended x, Extended y)
{
    Extended p = std::fabs(x), q = std::fabs(y);
    if (p < q) {
        const Extended t = p;
        p = q;
        q = t;
    }
    if (q == 0) return p;
    const Extended r = q / p;
    return p * std::sqrt(1 + r * r);
}
inline Extended Hipotenusa(TComplexo a) { return Hipotenusa(a.Re, a.Im); }

// The principal square root of tr + i.ti (yr >= 0).
inline void RaizComplexa(Extended tr, Extended ti, Extended& yr, Extended& yi)
{
    if (tr == 0 && ti == 0) {
        yr = 0;
        yi = 0;
        return;
    }
    const Extended s = std::sqrt((Hipotenusa(tr, ti) + std::fabs(tr)) * 0.5L);
    if (tr >= 0) {
        yr = s;
        yi = ti / (2 * yr);
    } else {
        yi = ti >= 0 ? s : -s;
        yr = ti / (2 * yi);
    }
}
inline TComplexo RaizComplexa(TComplexo t)
{
    TComplexo y;
    RaizComplexa(t.Re, t.Im, y.Re, y.Im);
    return y;
}

// (ar + i.ai) / (br + i.bi) by Smith's method. A zero divisor evaluates
// 0/0: the invalid-operation fault.
inline void QuocienteComplexo(Extended ar, Extended ai, Extended br, Extended bi, Extended& cr, Extended& ci)
{
    if (std::fabs(br) > std::fabs(bi)) {
        const Extended r = bi / br;
        const Extended d = br + r * bi;
        cr = (ar + r * ai) / d;
        ci = (ai - r * ar) / d;
    } else {
        const Extended r = br / bi;
        const Extended d = bi + r * br;
        cr = (r * ar + ai) / d;
        ci = (r * ai - ar) / d;
    }
}
inline TComplexo QuocienteComplexo(TComplexo a, TComplexo b)
{
    TComplexo c;
    QuocienteComplexo(a.Re, a.Im, b.Re, b.Im, c.Re, c.Im);
    return c;
}

// a / b as a times the conjugate of b, scaled by 1 / (b.Re^2 + b.Im^2); no
// test of the divisor, so a zero one is a division by zero.
inline TComplexo DivideComplexa(TComplexo a, TComplexo b)
{
    const TComplexo t = a * Conj(b);
    const Extended s = 1 / (b.Re * b.Re + b.Im * b.Im);
    return s * t;
}

// The modulus sqrt(Re^2 + Im^2) computed directly, without scaling.
inline Extended DirectModulus(TComplexo a) { return std::sqrt(a.Re * a.Re + a.Im * a.Im); }
