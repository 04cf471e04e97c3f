// The four fields of one equally spaced axis (start, end, number of points,
// step) as the windows read, refuse and write them around the four-value
// rules.
#pragma once
#include "numeric/FourValueRule.h"

class TRxCalcEdit;

struct AxisFields {
    TRxCalcEdit* xi;
    TRxCalcEdit* xf;
    TRxCalcEdit* n;
    TRxCalcEdit* h;
    // The four values, n rounded halves to even.
    FourValues Read() const;
    // Writes only the values that differ from the fields', so an unchanged
    // field keeps its text and raises no change.
    void Write(const FourValues& v) const;
    // A refusal of the values: the message of `axis` (when `message`) and
    // the focus on the start field.
    void Refuse(FourValueAxis axis, bool message = true) const;
};
