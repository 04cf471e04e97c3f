// An INI text read from its Windows-1252 bytes as they arrive (from the
// inflation of a workspace file), by the same rules as TIniText: lines
// trimmed, empty lines and lines starting with ";" skipped, "[name]" starts a
// section (a section named again goes on), other lines split at the first
// "=" into a trimmed key and value, a key given twice keeps the first; names
// match ignoring letter case.
//
// The text is kept once, as its lines are read: blank, comment and other
// skipped lines, and keys already given, take no memory. Keys are found by
// name through one table over the text, except the cells, widths and heights
// of grids ("Cells[c,r]", "ColWidths[i]", "ColHeights[i]"), which are only
// gone through in the order of the file, section by section. The bounds
// (bytes of text, section lines, keys by name, the length of a value) are
// checked as the text comes in, before memory is spent on what passes them.
// A key or section name longer than any name the reader looks up is never
// found, so its line is skipped without being kept or hashed: a text that
// repeats such a line costs no more than its scanning.
//
// Read from an inflation (Read), the index does not keep the grid keys of a
// section past its first megabyte of them: it keeps a copy of the inflation
// where they go on instead, and ForEachGridKey inflates them again from
// there. Opening a workspace whose grid holds millions of cells so holds
// the compressed file and the cells the grid is given, never the grid's
// text besides.
#pragma once
#include "platform/Exceptions.h"
#include "platform/Extended.h"
#include "platform/Zlib.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// "Name[<i>]" or "Name[<c>,<r>]" (n = 1 or 2 indices) with decimal numbers
// without blanks or leading zeros, the name ignoring letter case.
bool IndexedKey(std::string_view key, const char* name, int n, long long* indices);

class TIniIndex {
public:
    struct Limits {
        size_t maxText = size_t(1) << 30;     // bytes of text, skipped lines included
        uint32_t maxSections = 1u << 24;      // "[name]" lines
        uint32_t maxKeys = 1u << 26;          // keys found by name
        size_t maxValue = size_t(1) << 30;    // bytes of one value (grid keys too)
        size_t maxName = 1024;                // bytes of a key or section name
        // Bytes of grid keys a section keeps in one stretch when read from
        // an inflation; those after them are inflated again when needed.
        size_t keptGridBytes = size_t(1) << 20;
    };
    enum class TBound { Text, Sections, Keys, Value };
    // A bound passed while reading. For a value too long: the section it is
    // in (empty before the first) and its key, or the start of its line when
    // the line is too long to be split (Windows-1252).
    class ELimit : public Exception {
    public:
        ELimit(TBound b) : Exception("INI bound"), Bound(b) {}
        ELimit(TBound b, std::string section, std::string key)
            : Exception("INI bound"), Bound(b), Section(std::move(section)), Key(std::move(key))
        {
        }
        TBound Bound;
        std::string Section, Key;
    };

    TIniIndex();
    explicit TIniIndex(const Limits& limits);
    TIniIndex(TIniIndex&&) noexcept;
    TIniIndex& operator=(TIniIndex&&) noexcept;
    ~TIniIndex();

    // Reads more bytes of the text; throws ELimit.
    void Append(const char* data, size_t size);
    // The end of the text (its last line may lack a line end).
    void Finish();
    // The whole text of an inflation, then Finish; throws what the
    // inflation and Append throw.
    void Read(TInflater& in);
    // A whole text at once.
    static TIniIndex FromText(std::string_view win1252);
    static TIniIndex FromText(std::string_view win1252, const Limits& limits);

    // Names and values are UTF-8 here, converted from and to Windows-1252.
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that does not read as a number gives the default.
    int64_t ReadInteger(const std::string& section, const std::string& key, int64_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    Extended ReadFloat(const std::string& section, const std::string& key, Extended def) const;

    // Section names in the order of their first line.
    std::vector<std::string> SectionNames() const;
    // Those that start with `prefix` (ignoring letter case).
    std::vector<std::string> SectionNamesStartingWith(const std::string& prefix) const;

    // The grid keys of a section in the order of the file: f(kind, c, r,
    // value) for "Cells[c,r]", f(kind, i, 0, value) for the sizes. The value
    // is in Windows-1252.
    enum class TGridKey { Cell, Width, Height };
    void ForEachGridKey(const std::string& section,
                        const std::function<void(TGridKey, long long, long long, std::string_view)>& f) const;

    // Bytes of the lines read for a section (its keys and values, each line
    // once, however often the section is named, also the grid keys left to
    // be inflated again); 0 for none.
    size_t SectionBytes(const std::string& section) const;

    // Bytes of text kept, and bytes held in all.
    size_t TextBytes() const { return text_.size; }
    size_t MemoryBytes() const;

private:
    // The kept text; grown with realloc, which moves large blocks by
    // remapping pages rather than copying them.
    struct Buffer {
        char* data = nullptr;
        size_t size = 0;
        size_t cap = 0;
        Buffer() = default;
        Buffer(Buffer&& o) noexcept;
        Buffer& operator=(Buffer&& o) noexcept;
        ~Buffer();
        void Append(const char* p, size_t n);
    };
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Section {
        uint32_t nameOff, nameLen;
        uint32_t firstRun, lastRun;  // runs of lines, linked; kNone when none
        size_t laterBytes = 0;       // bytes of the grid keys not kept
    };
    struct Run {
        uint32_t begin, end, next;
        uint32_t later = kNone;  // the grid keys that follow the kept ones, to inflate again
    };
    enum class TLineState { Start, Keep, Skip };
    // Where the grid keys of a run that were not kept start: the inflation
    // from the end of the piece read when they began, and the line then
    // being read.
    struct Later {
        std::shared_ptr<const TInflater> from;
        TLineState state;
        std::string line;
    };
    struct Entry {
        uint32_t section, keyOff, keyLen, valOff, valLen;
    };

    void Line(const char* p, size_t n);
    // Refuses a kept line of n bytes (starting at p) that no key and value
    // within the bounds can make.
    void CheckLineLength(const char* p, size_t n) const;
    void KeyLine(std::string_view key, std::string_view value);
    uint32_t FindSection(std::string_view win1252Name) const;
    const Entry* FindEntry(uint32_t section, std::string_view win1252Key) const;
    void Grow();
    // The grid keys of `later` up to the end of its run, to f.
    void ReadLater(const Later& later,
                   const std::function<void(TGridKey, long long, long long, std::string_view)>& f) const;
    std::string_view At(uint32_t off, uint32_t len) const { return {text_.data + off, len}; }

    Limits limits_;
    Buffer text_;
    std::string pending_;     // the line being read, when it is kept
    TLineState state_ = TLineState::Start;
    size_t seen_ = 0;         // bytes read
    uint32_t headers_ = 0;    // section lines read
    std::vector<Section> sections_;
    std::unordered_map<std::string, uint32_t> sectionIndex_;  // lower-case name
    std::vector<Run> runs_;
    uint32_t current_ = kNone;
    bool runOpen_ = false;
    std::vector<Entry> entries_;
    std::vector<uint32_t> table_;  // entry + 1, 0 empty
    std::vector<Later> later_;
    bool marking_ = false;     // reading from an inflation, which can be copied
    size_t runGridBytes_ = 0;  // bytes of grid keys kept in the open run
    bool wantMark_ = false;    // the open run has kept enough of them
    bool deferring_ = false;   // the open run's grid keys are no longer kept
};
