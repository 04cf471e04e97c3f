// The column widths (or row heights) of a string grid: a default size and
// the sizes that differ from it. While few differ they are kept apart, so
// that adding or dropping columns (rows), putting every one back to the
// default and summing a range cost what the differing ones cost, not what
// the grid's size costs; past kDenseFrom differing sizes every size is kept
// in a deque, which grows without moving what it holds. Sizes may be
// negative (a column narrowed past zero); sums count them as 0 and are
// taken in 64 bits.
#pragma once
#include <deque>
#include <functional>
#include <map>

class TGridSizes {
public:
    explicit TGridSizes(int def) : def_(def) {}

    int Count() const { return n_; }
    int Default() const { return def_; }
    // The size of entry i; the default outside.
    int Get(int i) const;
    // Ignored outside.
    void Set(int i, int v);
    // Entries that come are of the default size.
    void Resize(int n);
    // Every entry and the default become v.
    void SetDefault(int v);
    // Every entry goes back to the default.
    void ResetAll();
    // Moves entry `from` to `to`, the ones between shift.
    void Move(int from, int to);
    // Sum of the sizes of entries [first, first + count), negative ones as 0.
    long long Sum(int first, int count) const;
    // Calls f(i, size) for every entry from `first` on whose size is not the
    // default, in ascending order.
    void ForEachDiffering(const std::function<void(int, int)>& f, int first = 0) const;
    // Number of entries whose size is not the default.
    int DifferingCount() const;

    static constexpr int kDenseFrom = 65536;

private:
    void MakeDense();
    int def_;
    int n_ = 0;
    bool dense_ = false;
    std::map<int, int> sparse_;  // while !dense_: the entries off the default
    std::deque<int> all_;        // while dense_: every entry
    int denseDiffering_ = 0;
};
