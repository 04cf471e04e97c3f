// The equally spaced table of the derivative windows: x_p = xi + (p - 1) h
// for p = 1..N, the table point nearest to a chosen x, the spans of the
// three operator series at a point and the series chosen by them.
#pragma once
#include "platform/Extended.h"
#include "platform/GridLimits.h"
#include <cstdint>

// x_p, computed as the windows compute it.
inline Extended TablePoint(Extended xi, Extended h, int64_t p)
{
    return xi + static_cast<Extended>(p - 1) * h;
}

// The index I (1..N) of the table x nearest to x: the first of several
// equally near points wins. N must be at least 1. A NaN x faults.
int64_t NearestTablePoint(Extended x, Extended xi, Extended h, int64_t N);

// The points each series reaches from x_I: forward F = N - I + 1, backward
// B = I, central M = 2 min(I - 1, N - I) + 1.
struct SeriesSpans {
    int64_t F = 0, B = 0, M = 0;
};
SeriesSpans SpansAt(int64_t N, int64_t I);

enum class DerivativeSeries { Forward, Backward, Central };
// The choice of the radio group (0 automatic, 1 forward, 2 backward, 3
// central); automatic takes the series of the largest span, ties going to
// the central series first, then to the forward one.
DerivativeSeries ChooseSeries(int choice, const SeriesSpans& s);

// Whether the window can hold what a calculation would make: the (N + 1)²
// cells of a difference table and K result lines, each at most the cap of
// the grids (10,000,000).
bool DifferenceTableFits(int64_t N);
bool DerivativeLinesFit(int64_t K);
// Shown when K lines would pass the cap.
inline constexpr const char* kTooManyLines = CapText<"O texto não comporta mais de ", " de linhas.">;
