// The four fields of one equally spaced axis (start, end, number of points,
// step) as the windows read, refuse and write them around the four-value
// rules, and the writing back of any numeric fields a rule has completed.
#pragma once
#include "numeric/FourValueRule.h"
#include "platform/Extended.h"
#include <initializer_list>
#include <utility>

class TRxCalcEdit;

// Writes each value into its field only when it differs from the field's,
// so an unchanged field keeps its text and raises no change; a null field is
// passed over.
void WriteIfChanged(std::initializer_list<std::pair<TRxCalcEdit*, Extended>> fields);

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
