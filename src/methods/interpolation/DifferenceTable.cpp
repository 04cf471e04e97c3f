/*
 * Lays out the triangular store of a difference table and names its columns. Reset fixes the kind,
 * the number of orders and where each order starts; FirstRow and LastRow give the rows each order
 * covers, and both the offsets and later lookups depend on them.
 */
#include "methods/interpolation/DifferenceTable.h"
#include "numeric/TableSink.h"
#include "platform/GridLimits.h"

namespace interpolation {

std::string DifferenceHeader(DifferenceKind kind, int k, bool trailingBlanks)
{
    std::string s(7, ' ');
    switch (kind) {
    case DifferenceKind::Forward: s = " " + s + "D"; break;
    case DifferenceKind::Backward: s = " " + s + "\xC3\x91"; break;  // U+00D1, drawn as ∇
    case DifferenceKind::Central:
        // The "m" takes the place of one leading blank, so "md3" and "d4" end their letters at the
        // same position.
        if (k % 2 == 1) s += "m";
        else s = " " + s;
        s += "d";
        break;
    }
    if (k > 1) s += std::to_string(k);
    if (trailingBlanks) s += "    ";
    return s;
}

int DifferenceColumnCount(DifferenceKind kind, int n, int minimum)
{
    int cols = n;
    if (kind == DifferenceKind::Central && n % 2 == 0) --cols;
    return cols < minimum ? minimum : cols;
}

bool DifferenceGridFits(long long n)
{
    return n >= 0 && GridFits(static_cast<Extended>(n) + 1, static_cast<Extended>(n) + 1);
}

void DifferenceTable::Reset(DifferenceKind kind, int n)
{
    kind_ = kind;
    n_ = n < 0 ? 0 : n;
    // Central orders come in pairs, so n = 6 gives 2 * (5 / 2) = 4 orders, the same as n = 5.
    orders_ = kind == DifferenceKind::Central ? 2 * ((n_ - 1) / 2) : n_ - 1;
    if (orders_ < 0) orders_ = 0;
    offset_.assign(static_cast<std::size_t>(orders_) + 1, 0);
    std::size_t total = static_cast<std::size_t>(n_);
    for (int k = 1; k <= orders_; ++k) {
        // Orders are stored end to end: 5 forward points take 5 + 4 + 3 + 2 + 1 = 15 values.
        offset_[static_cast<std::size_t>(k)] = total;
        total += static_cast<std::size_t>(LastRow(k) - FirstRow(k) + 1);
    }
    values_.assign(total, 0);
}

int DifferenceTable::FirstRow(int k) const
{
    if (k == 0) return 1;
    switch (kind_) {
    case DifferenceKind::Forward: return 1;
    case DifferenceKind::Backward: return k + 1;
    // Each pair of orders loses one row at both ends: with 7 points, orders 3 and 4 both cover
    // rows 3 to 5.
    case DifferenceKind::Central: return (k + 1) / 2 + 1;
    }
    return 1;
}

int DifferenceTable::LastRow(int k) const
{
    if (k == 0) return n_;
    switch (kind_) {
    case DifferenceKind::Forward: return n_ - k;
    case DifferenceKind::Backward: return n_;
    case DifferenceKind::Central: return n_ - (k + 1) / 2;
    }
    return n_;
}

}  // namespace interpolation
