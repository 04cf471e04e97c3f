/*
 * Writes, moves and drops cell texts by changing slots that point into shared blocks. Set stores a
 * text through Store, which opens a block through NewBlock when the current one is full, and gives
 * the old text back through Release. The totals used_ and live_ must change together with each
 * block's own counts, because PackIfWorthIt takes garbage as their difference. Moves and resizes
 * copy slots and leave the bytes where they are. Emptied blocks keep their index on a free list,
 * since slots refer to blocks by index.
 */
#include "platform/ui/GridStore.h"
#include <algorithm>
#include <cstring>
#include <new>

namespace {
// The first block of a store is small, so that the many small grids of the
// windows cost little; each new block doubles up to the largest size.
constexpr size_t kFirstBlock = 256;
// Slots a deque node holds (libstdc++ nodes are 512 bytes).
constexpr size_t kSlotsPerNode = 512 / sizeof(uint64_t);
} // namespace

// Call it once per dropped slot: a second call would subtract the same length again. Long texts
// are not counted in used_ or live_.
void TGridStore::Release(Slot s)
{
    const uint32_t len = Len(s);
    if (len == 0)
        return;
    const uint32_t b = BlockOf(s);
    if (len == kLong) {
        long_[b] = LongText{};
        freeLong_.push_back(b);
        return;
    }
    Block& k = blocks_[b];
    k.live -= len;
    live_ -= len;
    if (k.live != 0)
        return;
    // The gaps left by earlier overwrites go too: a block with 200 bytes used whose last 5 live
    // bytes go takes all 200 off used_.
    used_ -= k.used;
    if (hasFill_ && fill_ == b) {
        // The block new texts go to starts over.
        k.used = 0;
        // It keeps its buffer and stays off freeBlocks_, or NewBlock could hand out the block
        // still being filled.
        return;
    }
    k = Block{};
    freeBlocks_.push_back(b);
}

uint32_t TGridStore::NewBlock(size_t need)
{
    size_t cap = kFirstBlock;
    if (hasFill_)
        cap = std::min(kBlockBytes, size_t(blocks_[fill_].cap) * 2);
    // Store asks for at most kLongText, so no block exceeds 65536 bytes and an offset fits a
    // slot's 16 bits. A first text of 3000 bytes gets a block of 3000, and the next block holds
    // 6000.
    cap = std::max(cap, need);
    // Reached when a text is too big even for the emptied block; the index freed here is taken
    // again just below.
    if (hasFill_ && blocks_[fill_].live == 0) {
        // The block being left holds nothing any more.
        used_ -= blocks_[fill_].used;
        blocks_[fill_] = Block{};
        freeBlocks_.push_back(fill_);
    }
    uint32_t b;
    if (!freeBlocks_.empty()) {
        b = freeBlocks_.back();
        freeBlocks_.pop_back();
    } else {
        // The index has to fit the slot's 24 bits.
        if (blocks_.size() >= kLong)
            throw std::bad_alloc();
        b = uint32_t(blocks_.size());
        blocks_.emplace_back();
    }
    Block& k = blocks_[b];
    k.data.reset(new char[cap]);
    k.cap = uint32_t(cap);
    k.used = 0;
    k.live = 0;
    fill_ = b;
    hasFill_ = true;
    return b;
}

TGridStore::Slot TGridStore::Store(std::string_view text)
{
    if (text.empty())
        return 0;
    if (text.size() > kLongText) {
        uint32_t i;
        if (!freeLong_.empty()) {
            i = freeLong_.back();
            freeLong_.pop_back();
        } else {
            if (long_.size() >= kLong)
                throw std::bad_alloc();
            i = uint32_t(long_.size());
            long_.emplace_back();
        }
        LongText& t = long_[i];
        try {
            t.data.reset(new char[text.size()]);
        } catch (...) {
            // The entry is still empty, so its index can be offered again.
            freeLong_.push_back(i);
            throw;
        }
        std::memcpy(t.data.get(), text.data(), text.size());
        t.len = text.size();
        return MakeSlot(kLong, i, 0);
    }
    // A text is never split between blocks. The unfilled tail left behind is not in used_, so it
    // does not count as garbage.
    if (!hasFill_ || blocks_[fill_].cap - blocks_[fill_].used < text.size())
        NewBlock(text.size());
    Block& k = blocks_[fill_];
    const uint32_t off = k.used;
    std::memcpy(k.data.get() + off, text.data(), text.size());
    k.used += uint32_t(text.size());
    k.live += uint32_t(text.size());
    used_ += text.size();
    live_ += text.size();
    return MakeSlot(uint32_t(text.size()), fill_, off);
}

void TGridStore::CountText(int c, long long change)
{
    // Happens at the first text and again after Clear, which empties the counts.
    if (colTexts_.size() != static_cast<size_t>(cols_))
        colTexts_.resize(static_cast<size_t>(cols_), 0);
    colTexts_[static_cast<size_t>(c)] += change;
}

void TGridStore::Set(int c, int r, std::string_view text)
{
    if (c < 0 || r < 0 || c >= cols_ || r >= rows_)
        return;
    Slot& s = SlotAt(c, r);
    const uint32_t len = Len(s);
    // This also catches emptying an empty cell, so the count below changes only when a cell really
    // gains or loses its text.
    if (View(s) == text)
        return;
    if (!text.empty()) {
        textCols_ = std::max(textCols_, c + 1);
        textRows_ = std::max(textRows_, r + 1);
    }
    if ((len == 0) != text.empty())
        CountText(c, len == 0 ? 1 : -1);
    // A text no longer than the old short one is written in place.
    if (!text.empty() && len != kLong && text.size() <= len) {
        Block& k = blocks_[BlockOf(s)];
        // The new text may be a view into this same block, so the ranges can overlap.
        std::memmove(k.data.get() + OffOf(s), text.data(), text.size());
        const uint32_t shorter = len - uint32_t(text.size());
        // Going from 10 bytes to 4 takes 6 off live and leaves used alone: the tail becomes
        // garbage.
        k.live -= shorter;
        live_ -= shorter;
        s = MakeSlot(uint32_t(text.size()), BlockOf(s), OffOf(s));
        return;
    }
    // The new text is stored before the old one is let go, so a failure
    // leaves the cell as it was (and a text taken from this store stays
    // readable while it is copied).
    const Slot fresh = Store(text);
    const Slot old = s;
    s = fresh;
    // Emptying a cell also ends here, with 0 as its new slot.
    Release(old);
    PackIfWorthIt();
}

void TGridStore::PackIfWorthIt()
{
    // Packing needs at least 1 MiB of garbage and twice the live bytes: with 3 MiB live it waits
    // for 6 MiB.
    const size_t garbage = used_ - live_;
    if (garbage < 16 * kBlockBytes || garbage < 2 * live_)
        return;
    // Old and new blocks exist side by side until the return. Long texts are not moved, so their
    // slots stay valid.
    std::vector<Block> old;
    old.swap(blocks_);
    freeBlocks_.clear();
    hasFill_ = false;
    used_ = 0;
    live_ = 0;
    for (Slot& s : slots_) {
        const uint32_t len = Len(s);
        if (len == 0 || len == kLong)
            continue;
        const Block& k = old[BlockOf(s)];
        s = Store(std::string_view(k.data.get() + OffOf(s), len));
    }
}

void TGridStore::Resize(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == cols_ && rows == rows_)
        return;
    const size_t n = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    if (cols == cols_) {
        // Rows only: the slots of the rows that stay do not move.
        for (size_t i = n; i < slots_.size(); ++i)
            if (Len(slots_[i]) != 0) {
                // Row-major order gives the column: with 4 columns, slot 9 is in column 1.
                CountText(int(i % static_cast<size_t>(cols_)), -1);
                Release(slots_[i]);
            }
        slots_.resize(n, 0);
        rows_ = rows;
        return;
    }
    std::deque<Slot> fresh(n, 0);
    std::vector<long long> counts(colTexts_.empty() ? 0 : static_cast<size_t>(cols), 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            Slot& s = SlotAt(c, r);
            if (r < rows && c < cols) {
                // Only the slot is copied; it names the same bytes as before.
                fresh[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = s;
                if (Len(s) != 0)
                    ++counts[static_cast<size_t>(c)];
            } else {
                Release(s);
            }
        }
    slots_.swap(fresh);
    colTexts_.swap(counts);
    cols_ = cols;
    rows_ = rows;
}

void TGridStore::Clear()
{
    // The extents stay, so every slot must be zeroed before the blocks it points into go.
    std::fill(slots_.begin(), slots_.end(), Slot(0));
    blocks_.clear();
    freeBlocks_.clear();
    long_.clear();
    freeLong_.clear();
    hasFill_ = false;
    used_ = 0;
    live_ = 0;
    colTexts_.clear();
}

void TGridStore::MoveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from >= cols_ || to >= cols_ || from == to)
        return;
    // Rotating shifts the columns between: A B C D with 0 moved to 2 becomes B C A D.
    for (int r = 0; r < rows_; ++r) {
        auto row = slots_.begin() + static_cast<ptrdiff_t>(r) * cols_;
        if (from < to)
            std::rotate(row + from, row + from + 1, row + to + 1);
        else
            std::rotate(row + to, row + from, row + from + 1);
    }
    if (colTexts_.size() == static_cast<size_t>(cols_)) {
        if (from < to)
            std::rotate(colTexts_.begin() + from, colTexts_.begin() + from + 1, colTexts_.begin() + to + 1);
        else
            std::rotate(colTexts_.begin() + to, colTexts_.begin() + from, colTexts_.begin() + from + 1);
    }
    textCols_ = std::max(textCols_, cols_);
    textRows_ = std::max(textRows_, rows_);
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
    // The per-column counts need no change, as each text stays in its column.
    textCols_ = std::max(textCols_, cols_);
    textRows_ = std::max(textRows_, rows_);
}

size_t TGridStore::MemoryBytes() const
{
    size_t bytes = slots_.size() * sizeof(Slot) + blocks_.capacity() * sizeof(Block)
                   + long_.capacity() * sizeof(LongText);
    // Blocks count with their full capacity, filled or not; freed ones have a capacity of 0.
    for (const Block& k : blocks_)
        bytes += k.cap;
    for (const LongText& t : long_)
        bytes += t.len;
    return bytes;
}

size_t TGridStore::LargestPiece() const
{
    // The deque's node table holds a pointer per node.
    size_t largest = std::max({size_t(512), (slots_.size() / kSlotsPerNode + 8) * sizeof(void*),
                               blocks_.capacity() * sizeof(Block), long_.capacity() * sizeof(LongText)});
    for (const Block& k : blocks_)
        largest = std::max(largest, size_t(k.cap));
    for (const LongText& t : long_)
        largest = std::max(largest, t.len);
    return largest;
}
