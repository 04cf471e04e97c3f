#include "platform/ui/GridStore.h"
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

void TGridStore::Set(int c, int r, std::string_view text)
{
    if (c < 0 || r < 0 || c >= cols_ || r >= rows_)
        return;
    Slot& s = slots_[static_cast<size_t>(r) * cols_ + c];
    if (s.len == text.size() && (s.len == 0 || std::memcmp(arena_.data() + s.off, text.data(), s.len) == 0))
        return;
    // A text no longer than the old one is written in place.
    if (!text.empty() && text.size() <= s.len) {
        std::memcpy(arena_.data() + s.off, text.data(), text.size());
        garbage_ += s.len - text.size();
        s.len = static_cast<uint32_t>(text.size());
        return;
    }
    Drop(s);
    if (text.empty())
        return;
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    CompactIfWorthIt(text.size());
    if (arena_.size() + text.size() > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    Slot& t = slots_[static_cast<size_t>(r) * cols_ + c];
    t.off = static_cast<uint32_t>(arena_.size());
    t.len = static_cast<uint32_t>(text.size());
    arena_.insert(arena_.end(), text.begin(), text.end());
}

void TGridStore::CompactIfWorthIt(size_t incoming)
{
    // Compact only when the arena would have to grow anyway and at least half
    // of it is garbage; the cost is then paid for by the space won.
    if (arena_.size() + incoming <= arena_.capacity())
        return;
    if (garbage_ < (1u << 16) || garbage_ * 2 < arena_.size())
        return;
    std::vector<char> fresh;
    fresh.reserve((arena_.size() - garbage_) * 2 + incoming);
    for (Slot& s : slots_) {
        if (!s.len)
            continue;
        uint32_t off = static_cast<uint32_t>(fresh.size());
        fresh.insert(fresh.end(), arena_.begin() + s.off, arena_.begin() + s.off + s.len);
        s.off = off;
    }
    arena_.swap(fresh);
    garbage_ = 0;
}

void TGridStore::Resize(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == cols_ && rows == rows_)
        return;
    if (cols == cols_) {
        // Rows only: the slots of the rows that stay do not move.
        for (size_t i = static_cast<size_t>(rows) * cols_; i < slots_.size(); ++i)
            Drop(slots_[i]);
        slots_.resize(static_cast<size_t>(rows) * cols);
        rows_ = rows;
        return;
    }
    std::vector<Slot> fresh(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            Slot& s = slots_[static_cast<size_t>(r) * cols_ + c];
            if (r < rows && c < cols)
                fresh[static_cast<size_t>(r) * cols + c] = s;
            else
                garbage_ += s.len;
        }
    slots_.swap(fresh);
    cols_ = cols;
    rows_ = rows;
    if (CellCount() == 0) {
        arena_.clear();
        garbage_ = 0;
    }
}

void TGridStore::Clear()
{
    slots_.assign(slots_.size(), Slot{});
    arena_.clear();
    garbage_ = 0;
}

void TGridStore::MoveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= cols_ || to >= cols_ || from == to)
        return;
    for (int r = 0; r < rows_; ++r) {
        auto row = slots_.begin() + static_cast<ptrdiff_t>(r) * cols_;
        if (from < to)
            std::rotate(row + from, row + from + 1, row + to + 1);
        else
            std::rotate(row + to, row + from, row + from + 1);
    }
}

void TGridStore::MoveRow(int from, int to)
{
    if (from < 0 || to < 0 || from >= rows_ || to >= rows_ || from == to)
        return;
    auto at = [&](int r) { return slots_.begin() + static_cast<ptrdiff_t>(r) * cols_; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
}
