/*
 * Keeps one size per index, with a default for those not set. Differing sizes sit in a sorted map
 * until there are more than kDenseFrom; then all sizes move to a vector, and only ResetAll goes
 * back to the map. The methods work on whichever form dense_ selects.
 */
#include "platform/ui/GridSizes.h"
#include <algorithm>

int TGridSizes::Get(int i) const
{
    if (i < 0 || i >= n_)
        return def_;
    if (dense_)
        return all_[size_t(i)];
    if (sparse_.empty())
        return def_;
    auto it = sparse_.find(i);
    return it == sparse_.end() ? def_ : it->second;
}

void TGridSizes::Set(int i, int v)
{
    if (i < 0 || i >= n_)
        return;
    if (dense_) {
        int& e = all_[size_t(i)];
        // Adds one when an entry leaves the default, takes one away when it returns, and otherwise
        // adds zero.
        denseDiffering_ += (v != def_) - (e != def_);
        e = v;
        return;
    }
    if (v == def_) {
        // The map never holds a default value; DifferingCount and ForEachDiffering rely on that.
        sparse_.erase(i);
        return;
    }
    sparse_[i] = v;
    if (int(sparse_.size()) > kDenseFrom)
        MakeDense();
}

void TGridSizes::MakeDense()
{
    all_.assign(size_t(n_), def_);
    for (const auto& [i, v] : sparse_)
        all_[size_t(i)] = v;
    denseDiffering_ = int(sparse_.size());
    sparse_.clear();
    dense_ = true;
}

void TGridSizes::Resize(int n)
{
    n = std::max(n, 0);
    if (dense_) {
        // The entries being cut off must be counted before the vector shrinks.
        for (int i = n; i < n_; ++i)
            denseDiffering_ -= all_[size_t(i)] != def_;
        all_.resize(size_t(n), def_);
    } else {
        sparse_.erase(sparse_.lower_bound(n), sparse_.end());
    }
    n_ = n;
}

void TGridSizes::SetDefault(int v)
{
    def_ = v;
    // Sizes set one by one are dropped too.
    ResetAll();
}

void TGridSizes::ResetAll()
{
    sparse_.clear();
    all_.clear();
    all_.shrink_to_fit();
    dense_ = false;
    denseDiffering_ = 0;
}

void TGridSizes::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= n_ || to >= n_ || from == to)
        return;
    if (dense_) {
        auto b = all_.begin();
        // Moving 1 to 3 turns a b c d into a c d b.
        if (from < to)
            std::rotate(b + from, b + from + 1, b + to + 1);
        else
            std::rotate(b + to, b + from, b + from + 1);
        return;
    }
    // Keys shift by one between the two places, so a fresh map avoids clashes with keys not yet
    // moved.
    std::map<int, int> moved;
    for (const auto& [i, v] : sparse_) {
        int j = i;
        if (i == from)
            j = to;
        else if (from < to && i > from && i <= to)
            j = i - 1;
        else if (from > to && i >= to && i < from)
            j = i + 1;
        moved.emplace(j, v);
    }
    sparse_.swap(moved);
}

long long TGridSizes::Sum(int first, int count) const
{
    first = std::max(first, 0);
    const int last = std::min<long long>(static_cast<long long>(first) + std::max(count, 0), n_);
    if (last <= first)
        return 0;
    const long long d = std::max(def_, 0);
    if (dense_) {
        long long s = 0;
        for (int i = first; i < last; ++i)
            s += std::max(all_[size_t(i)], 0);
        return s;
    }
    long long s = d * (last - first);
    // With default 20, five entries and one of them 50, 100 grows by 30 to 130. Negative sizes
    // count as zero.
    for (auto it = sparse_.lower_bound(first); it != sparse_.end() && it->first < last; ++it)
        s += std::max(it->second, 0) - d;
    return s;
}

void TGridSizes::ForEachDiffering(const std::function<void(int, int)>& f, int first) const
{
    if (dense_) {
        for (int i = std::max(first, 0); i < n_; ++i)
            if (all_[size_t(i)] != def_)
                f(i, all_[size_t(i)]);
        return;
    }
    // Runs in ascending order; f must not change the sizes, since that could erase the entry being
    // visited.
    for (auto it = sparse_.lower_bound(first); it != sparse_.end(); ++it)
        f(it->first, it->second);
}

int TGridSizes::DifferingCount() const { return dense_ ? denseDiffering_ : int(sparse_.size()); }
