// Text storage of a string grid: one 8-byte slot per cell in row-major order
// and the texts (UTF-8) in blocks of at most 64 KiB; a long text gets a block
// of its own. Slots live in a deque, so adding or dropping rows never moves
// the slots of the other rows, and a full block is followed by a new one, so
// no text is ever copied because the store grew: a change costs at most the
// size of one block, at any size of the grid.
//
// Overwritten and dropped texts leave garbage in their blocks; a block whose
// texts are all gone is freed at once. When the garbage left in the other
// blocks outweighs twice the live texts, the next write packs the live texts
// into fresh blocks; only overwriting can bring that about, never appending
// rows. No Qt here, so the storage can be measured and tested on its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

class TGridStore {
public:
    TGridStore() = default;
    TGridStore(const TGridStore&) = delete;
    TGridStore& operator=(const TGridStore&) = delete;

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    long long CellCount() const { return static_cast<long long>(cols_) * rows_; }

    // The text of a cell; empty outside the store. The view stays valid until
    // the next change of the store.
    std::string_view Get(int c, int r) const
    {
        if (c < 0 || r < 0 || c >= cols_ || r >= rows_)
            return {};
        return View(slots_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)]);
    }
    // Writes a cell; a cell outside the store is ignored.
    void Set(int c, int r, std::string_view text);

    // New extents: cells inside both keep their text, the others are dropped,
    // new cells are empty. Changing the row count alone touches only the
    // rows that come or go.
    void Resize(int cols, int rows);
    void Clear();

    // Moves a whole column (row) to another position, the ones between shift.
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);

    // The columns and rows that ever held a text: every cell outside them
    // has been empty all along (moves count as touching every cell).
    int TextCols() const { return textCols_; }
    int TextRows() const { return textRows_; }
    // The cells of a column that hold a text now (0 outside the store), so
    // that a caller can tell without reading a long column whether any of
    // it still needs emptying.
    long long TextsInColumn(int c) const
    {
        return c >= 0 && static_cast<size_t>(c) < colTexts_.size() ? colTexts_[static_cast<size_t>(c)] : 0;
    }

    // Bytes held: slots, blocks and long texts.
    size_t MemoryBytes() const;
    // The largest piece of memory the store holds in one allocation: what a
    // single change may have to fill or copy.
    size_t LargestPiece() const;

    static constexpr size_t kBlockBytes = size_t(1) << 16;  // largest block
    static constexpr size_t kLongText = 4096;               // own block above this

private:
    // A slot: text length (24 bits; kLong for a long text), block (24 bits)
    // and offset in the block (16 bits); 0 is the empty cell.
    using Slot = uint64_t;
    static constexpr uint32_t kLong = 0xFFFFFF;
    static Slot MakeSlot(uint32_t len, uint32_t block, uint32_t off)
    {
        return (Slot(len) << 40) | (Slot(block) << 16) | Slot(off);
    }
    static uint32_t Len(Slot s) { return uint32_t(s >> 40); }
    static uint32_t BlockOf(Slot s) { return uint32_t(s >> 16) & 0xFFFFFF; }
    static uint32_t OffOf(Slot s) { return uint32_t(s & 0xFFFF); }

    struct Block {
        std::unique_ptr<char[]> data;
        uint32_t cap = 0;
        uint32_t used = 0;
        uint32_t live = 0;  // bytes of texts still referenced
    };
    struct LongText {
        std::unique_ptr<char[]> data;
        size_t len = 0;
    };

    std::string_view View(Slot s) const
    {
        const uint32_t len = Len(s);
        if (len == 0)
            return {};
        if (len == kLong) {
            const LongText& t = long_[BlockOf(s)];
            return std::string_view(t.data.get(), t.len);
        }
        return std::string_view(blocks_[BlockOf(s)].data.get() + OffOf(s), len);
    }
    Slot& SlotAt(int c, int r)
    {
        return slots_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
    }
    // Lets go of a slot's text (the slot itself is left as it was).
    void Release(Slot s);
    Slot Store(std::string_view text);
    uint32_t NewBlock(size_t need);
    void PackIfWorthIt();

    int cols_ = 0;
    int rows_ = 0;
    std::deque<Slot> slots_;
    std::vector<Block> blocks_;
    std::vector<uint32_t> freeBlocks_;
    uint32_t fill_ = 0;       // the block new texts go to, when hasFill_
    bool hasFill_ = false;
    std::vector<LongText> long_;
    std::vector<uint32_t> freeLong_;
    size_t used_ = 0;         // bytes written into blocks still held
    size_t live_ = 0;         // bytes of live short texts
    int textCols_ = 0;
    int textRows_ = 0;
    // Per column, the cells holding a text (sized as the columns, or empty
    // while no text was ever written).
    std::vector<long long> colTexts_;
    void CountText(int c, long long change);
};
