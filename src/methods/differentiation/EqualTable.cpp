/*
 * Pure arithmetic behind the derivative windows: finds the table point nearest to an x, counts the
 * points each series reaches from it and picks a series from those counts.
 */
#include "methods/differentiation/EqualTable.h"
#include "numeric/TableSink.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/GridLimits.h"
#include <algorithm>
#include <cmath>

int64_t NearestTablePoint(Extended x, Extended xi, Extended h, int64_t N)
{
    if (std::isnan(x)) throw EInvalidOp("Invalid floating point operation");
    int64_t I = 1;
    Extended best = std::fabs(x - TablePoint(xi, h, 1));
    for (int64_t p = 1; p <= N; ++p) {
        const Extended d = std::fabs(x - TablePoint(xi, h, p));
        if (d < best) {
            I = p;
            best = d;
        }
    }
    return I;
}

SeriesSpans SpansAt(int64_t N, int64_t I)
{
    // With N = 7 and I = 3 this gives F = 5, B = 3 and M = 2 * 2 + 1 = 5, a tie that the automatic
    // choice gives to the central series.
    return {N - I + 1, I, 2 * std::min(I - 1, N - I) + 1};
}

DerivativeSeries ChooseSeries(int choice, const SeriesSpans& s)
{
    if (choice == 3 || (choice == 0 && s.M >= s.F && s.M >= s.B)) return DerivativeSeries::Central;
    if (choice == 1 || (choice == 0 && s.F >= s.B)) return DerivativeSeries::Forward;
    return DerivativeSeries::Backward;
}

bool DifferenceTableFits(int64_t N)
{
    // Adding 1 after the conversion keeps a huge N from overflowing int64_t.
    const Extended side = static_cast<Extended>(N) + 1;
    return GridFits(side, side);
}

bool DerivativeLinesFit(int64_t K)
{
    return GridFits(K, 1);
}
