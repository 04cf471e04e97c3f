// The Fourier series of a function given over one period as sentences (one
// formula per interval): coefficients by the composite Simpson rule over the
// sentences, refined by doubling; the series written as a formula; and what
// the chart needs to draw it against the periodic function.
#pragma once
#include "methods/integration/Integrand.h"
#include "platform/Extended.h"
#include <cstdint>
#include <string>
#include <vector>

// The value of sentence k's integrand at x (the window evaluates its
// compiled formula).
class SentenceValues {
public:
    virtual ~SentenceValues() = default;
    virtual Extended Value(int sentence, Extended x) = 0;
};

struct SentenceLimits {
    Extended Inferior = 0, Superior = 0;
};

// The composite Simpson rule with N (even) sub-intervals on every sentence:
// weights 1, 4, 2, ..., 4, 1, the abscissa accumulated and the last point at
// the upper limit exactly; the sentences' integrals added. Every
// kRunCadence evaluations the run pumps and a stop leaves by RunStopped.
Extended SimpsonSentencas(const std::vector<SentenceLimits>& sentences, int64_t N, SentenceValues& f,
                          RunControl& run);

struct Refinement {
    Extended I = 0;
    int64_t N = 0;  // sub-intervals of the last sum
};
// From 32 sub-intervals, doubling until two successive sums differ by no
// more than the precision; the run pumps after every doubling and, unless
// that doubling converged, a stop there leaves by RunStopped (as one inside
// a sum does). The count stays a 64-bit number: beyond it ERangeError.
Refinement RefineSimpson(const std::vector<SentenceLimits>& sentences, Extended precision, SentenceValues& f,
                           RunControl& run);

// The integrand of sentence k for harmonic r: "(" formula ")*cos(2*" r
// "*Pi*x/" T ")" or with sin.
std::string FourierIntegrand(const std::string& expression, bool sine, int64_t r, Extended T);

// The series: the terms of the harmonics whose coefficients exceed the
// precision, each "  +" or "  " then the coefficient " * " (left out when
// exactly 1), "cos(" or "sin(", r " * " (left out for r = 1), omega " * "
// (left out when exactly 1) and "x)"; the constant first. The text begins
// with one blank, as the window stores it after its leading words.
std::string FourierSeriesText(const std::vector<Extended>& a, const std::vector<Extended>& b, Extended precision,
                              Extended T);

// 2 pi to full Extended precision.
inline constexpr Extended kTwoPi = 6.283185307179586476925286766559005768L;

// The abscissa brought into [-T/2, T/2]: X - Int(X/T) T, then one period
// added or taken away.
Extended ReduceToPeriod(Extended X, Extended T);

// The points of sentence [L, U] drawn at one sample whose reduced abscissa
// is B: L when B lies within |h| of it, B when inside, U when within |h|.
// Returns how many were written to x[].
int SentencePoints(Extended B, Extended L, Extended U, Extended h, Extended x[3]);

// The sampling fields of the chart, completed as drawing does: false when
// neither a positive step nor more than one point is given (nothing drawn).
struct FourierSampling {
    Extended AInf = 0, ASup = 0, hgraf = 0, ngraf = 1001;
};
bool CompleteFourierSampling(FourierSampling& a, Extended firstLower, Extended lastUpper,
                               int64_t sentences);
