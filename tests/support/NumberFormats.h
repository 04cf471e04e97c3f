// Number formats that kernel tests hand to the kernels which write numbers
// into texts of their own, built here so that a test does not depend on the
// program's settings.
#pragma once
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include "platform/FormatSettings.h"

// The program's defaults: general, 19 significant digits, "," as the decimal
// separator and "." for thousands.
inline NumberFormat DefaultNumberFormat() { return NumberFormat(NumberFormatSettings{}, TFormatSettings{}); }

// Fixed with `decimals` decimals, "." as the decimal separator and "," for
// thousands: a number other than an integer reads apart from its default text.
inline NumberFormat PointFixedFormat(int decimals)
{
    TFormatSettings separators;
    separators.DecimalSeparator = ".";
    separators.ThousandSeparator = ",";
    return NumberFormat(NumberFormatSettings{true, decimals, 19, 2}, separators);
}
