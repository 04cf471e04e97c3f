// Text storage of a string grid: one 8-byte slot per cell in row-major order
// and every text in one shared byte arena (UTF-8). Overwritten texts leave
// garbage in the arena, which is compacted when it outweighs the live texts.
// No Qt here, so the storage can be measured and tested on its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TGridStore {
public:
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    long long CellCount() const { return static_cast<long long>(cols_) * rows_; }

    // The text of a cell; empty outside the store. The view stays valid until
    // the next change of the store.
    std::string_view Get(int c, int r) const
    {
        if (c < 0 || r < 0 || c >= cols_ || r >= rows_)
            return {};
        const Slot& s = slots_[static_cast<size_t>(r) * cols_ + c];
        return s.len ? std::string_view(arena_.data() + s.off, s.len) : std::string_view();
    }
    // Writes a cell; a cell outside the store is ignored.
    void Set(int c, int r, std::string_view text);

    // New extents: cells inside both keep their text, the others are dropped,
    // new cells are empty.
    void Resize(int cols, int rows);
    void Clear();

    // Moves a whole column (row) to another position, the ones between shift.
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);

    // Bytes held: slots and arena capacity.
    size_t MemoryBytes() const
    {
        return slots_.capacity() * sizeof(Slot) + arena_.capacity();
    }

private:
    struct Slot {
        uint32_t off = 0;
        uint32_t len = 0;
    };
    void Drop(Slot& s)
    {
        garbage_ += s.len;
        s = Slot{};
    }
    void CompactIfWorthIt(size_t incoming);

    int cols_ = 0;
    int rows_ = 0;
    std::vector<Slot> slots_;
    std::vector<char> arena_;
    size_t garbage_ = 0;
};
