// A real polynomial P(x) = A0 + A1·x + ... + Ag·x^g held as its coefficient
// array (numeric/Polynomial.h, with its value by Horner's rule): its derivatives at a point by repeated
// differentiation of the array, its definite integral through the
// antiderivative, and the abscissae of its chart.
#pragma once
#include "numeric/Polynomial.h"
#include "platform/Extended.h"
#include "numeric/RunControl.h"
#include <vector>

namespace polynomial {

// The values of P and of its derivatives of orders 1..m at u, in order (m + 1
// values; none when m < 0). Orders above the degree give 0. Each value is
// checked for faults as it is computed (EInvalidOp, EZeroDivide, EOverflow),
// so the values before a fault are in `done` when one is thrown. The run
// pumps and checks for a stop after every pass whose work since the last one
// reaches kDerivativePumpWork coefficients (and after the last pass of the
// degree); a stop leaves by RunStopped with the values so far in `done`.
inline constexpr long long kDerivativePumpWork = 1 << 16;
void DerivativesAt(tPol a, Extended u, long long m, std::vector<Extended>& done,
                   RunControl& run = UnwatchedRun());

// The integral of P from li to lf through the antiderivative with Q(0) = 0:
// Q(lf) - Q(li). Faults are thrown.
Extended Integral(const tPol& a, Extended li, Extended lf);

// The chart fields of the polynomial's drawing.
struct ChartFields {
    Extended AInf = 0, ASup = 0, ceh = 0, cen = 0;
};

// Completes the chart fields from the table range (xi, xf) as the drawing
// does before it plots: range from the table, default range, then the first
// completion rule that applies, at least 2 points and the step made to fit.
// False when there is neither a step nor a count (the window then focuses
// AInf and draws nothing); the fields keep what was completed so far.
bool CompleteChart(ChartFields& f, Extended xi, Extended xf);

} // namespace polynomial
