// Finite-difference tables of equally spaced values: forward (Δ), backward
// (∇) and central in pairs (μδ on the odd orders, δ² on the even ones), on
// one contiguous triangular store. Points j count from 1 and orders k from 0
// (order 0 holds the values themselves), as the windows' grids show them.
#pragma once
#include "platform/Extended.h"
#include "numeric/FaultGuard.h"
#include <cstddef>
#include <string>
#include <vector>

namespace interpolation {

enum class DifferenceKind { Forward, Backward, Central };

// The header of difference column k (k >= 1) as stored in the grid: the
// operator letters in the "Symbol" encoding ("D" Δ, 0xD1 ∇, "m" μ, "d" δ,
// 0xD1 written as U+00D1), the order after them when above 1, and four
// trailing blanks when a calculation writes it.
std::string DifferenceHeader(DifferenceKind kind, int k, bool trailingBlanks);

// Columns of the difference grid, label column included: n, one less for a
// central table of an even n, and at least `minimum`.
int DifferenceColumnCount(DifferenceKind kind, int n, int minimum);

// True when a difference grid of n points ((n + 1) by (n + 1) cells) stays
// within the grids' cap of 10,000,000 cells.
bool DifferenceGridFits(long long n);

class DifferenceTable {
public:
    // n points of the given kind; every value 0.
    void Reset(DifferenceKind kind, int n);

    DifferenceKind Kind() const { return kind_; }
    int Points() const { return n_; }
    // The highest order defined: n - 1, or 2 * floor((n - 1) / 2) for central.
    int Orders() const { return orders_; }
    // Rows of order k (first > last when the order has none).
    int FirstRow(int k) const;
    int LastRow(int k) const;

    Extended& Y(int j) { return values_[static_cast<std::size_t>(j - 1)]; }
    Extended Y(int j) const { return values_[static_cast<std::size_t>(j - 1)]; }
    // The difference of order k at point j, for FirstRow(k) <= j <= LastRow(k).
    Extended At(int k, int j) const { return values_[Index(k, j)]; }

    // Computes every order from the values, in order of k and each from its
    // first row to its last, calling written(k, j, value) after each value
    // is stored. An arithmetic fault throws at the value that raised it; the
    // values before it stay stored and written.
    template <class Written>
    void Compute(Written&& written);

private:
    std::size_t Index(int k, int j) const
    {
        return offset_[static_cast<std::size_t>(k)] + static_cast<std::size_t>(j - FirstRow(k));
    }
    Extended& Ref(int k, int j) { return values_[Index(k, j)]; }

    DifferenceKind kind_ = DifferenceKind::Forward;
    int n_ = 0;
    int orders_ = 0;
    std::vector<std::size_t> offset_;
    std::vector<Extended> values_;
};

template <class Written>
void DifferenceTable::Compute(Written&& written)
{
    using faultguard::Checked;
    faultguard::Begin();
    switch (kind_) {
    case DifferenceKind::Forward:
        for (int k = 1; k <= orders_; ++k)
            for (int j = 1; j <= n_ - k; ++j) {
                Extended v = Checked(At(k - 1, j + 1) - At(k - 1, j));
                Ref(k, j) = v;
                written(k, j, v);
            }
        break;
    case DifferenceKind::Backward:
        for (int k = 1; k <= orders_; ++k)
            for (int j = k + 1; j <= n_; ++j) {
                Extended v = Checked(At(k - 1, j) - At(k - 1, j - 1));
                Ref(k, j) = v;
                written(k, j, v);
            }
        break;
    case DifferenceKind::Central:
        for (int p = 1; 2 * p <= orders_; ++p) {
            const int e = 2 * p - 2;
            for (int j = p + 1; j <= n_ - p; ++j) {
                Extended v = Checked(Checked(At(e, j + 1) - At(e, j - 1)) / 2);
                Ref(2 * p - 1, j) = v;
                written(2 * p - 1, j, v);
            }
            for (int j = p + 1; j <= n_ - p; ++j) {
                Extended a = Checked(At(e, j + 1) - Checked(2 * At(e, j)));
                Extended v = Checked(a + At(e, j - 1));
                Ref(2 * p, j) = v;
                written(2 * p, j, v);
            }
        }
        break;
    }
}

}  // namespace interpolation
