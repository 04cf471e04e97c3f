// The four-value rule of one equally spaced axis as the integration and the
// equally spaced interpolation windows use it: the acceptance test, then the completion of the count, the step and
// the ends, each window choosing its switches (whether a count is recomputed
// from the step when start, end and step are all given; whether a typed end
// or start within h/1024 of the computed one stays; whether a step within
// 1/1024 of (b - a)/(n - 1) stays).
#pragma once
#include "numeric/FourValueRule.h"

struct FourValueOptions {
    bool RecountFromStep = true;             // n recomputed from the step when a, b and h are all non-zero
    bool EndTolerance = true;  // end (start) written only when off by more than h/1024
    bool StepTolerance = true;    // step written only when off by more than its 1/1024
};

// The acceptance test: n >= 2 or h <> 0; a <> b or h <> 0; n >= 0.
bool FourValuesAccepted(const FourValues& v);

// The completion of accepted values (steps 1 to 6). Rounding a count faults
// with EInvalidOp beyond the 64-bit range.
void CompleteAcceptedFourValues(FourValues& v, const FourValueOptions& options);

// Both: false (and v untouched) when the values are refused.
bool CompletaQuatroValores(FourValues& v, const FourValueOptions& options);

// Steps 5 and 6 without tolerance: n raised to 2, h := (b - a)/(n - 1). The
// windows repeat them right before they build the points.
void RepeatCountAndStep(FourValues& v);
