#include "platform/GridLimits.h"
#include "platform/Exceptions.h"

#include <bit>
#include <cmath>

namespace {

// 2^(kCapBits - 1) <= kMaxGridCells < 2^kCapBits.
constexpr int kCapBits = std::bit_width(static_cast<unsigned long long>(kMaxGridCells));

}  // namespace

bool GridFitsAnyCounts(Extended cols, Extended rows, Extended layers)
{
    // Tested for NaN first: an ordered comparison with one may raise the
    // invalid-operation flag that a guarded step would then report.
    if (std::isnan(cols) || std::isnan(rows) || std::isnan(layers)) return true;
    if (cols <= 0 || rows <= 0 || layers <= 0) return true;
    if (std::isinf(cols) || std::isinf(rows) || std::isinf(layers)) return false;
    // Each count is f 2^e with f in [1/2, 1), so the product is F 2^E with F
    // in [1/8, 1): its exponent decides all but a narrow band, and inside
    // the band F 2^E is small enough to form. For whole counts F 2^E is
    // exact there (fewer than kCapBits + 3 bits).
    int ec = 0, er = 0, el = 0;
    const Extended f = std::frexp(cols, &ec) * std::frexp(rows, &er) * std::frexp(layers, &el);
    const long e = static_cast<long>(ec) + er + el;
    if (e <= kCapBits - 1) return true;   // product < 2^e <= the cap
    if (e - 3 >= kCapBits) return false;  // product >= 2^(e - 3) > the cap
    return std::ldexp(f, static_cast<int>(e)) <= static_cast<Extended>(kMaxGridCells);
}

void CheckTableCells(Extended cols, Extended rows)
{
    if (!GridFits(cols, rows)) throw Exception(kTableCapMessage);
}
