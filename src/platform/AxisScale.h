// The scale of an automatic chart axis: limits rounded outward from the data
// to multiples of a round step (1, 2 or 5 times a power of ten), so that
// the ticks, one per step from the lower limit to the upper one, fall on
// round values.
#pragma once

struct TAxisScale {
    double Minimum = 0;
    double Maximum = 1;
    double Step = 0.2;
    int Ticks = 6;   // tick marks, both limits included
};

// The scale for data from lo to hi (either order): the smallest round step
// that covers the data, rounded outward, in at most `intervals` steps. Equal
// or non-finite limits get a range around them first.
TAxisScale NiceAxisScale(double lo, double hi, int intervals = 8);
