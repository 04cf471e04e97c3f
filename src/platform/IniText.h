// An INI text held in memory: sections in the order first written, keys in
// each section in the order first written (writing a key again replaces its
// value in place), names matched ignoring letter case.
//
// A section may also hold blocks: lines written only when the text is, by a
// function given beforehand (a grid's cells), so that large contents pass
// from their owner to the output without a copy in between.
#pragma once
#include "platform/Extended.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where the lines of a block go: "key=value" and CR LF for each, handed on
// in pieces of whole lines.
class TIniLines {
public:
    explicit TIniLines(const std::function<void(std::string_view)>& out) : out_(out) {}
    ~TIniLines() { Flush(); }
    TIniLines(const TIniLines&) = delete;
    TIniLines& operator=(const TIniLines&) = delete;
    void Key(std::string_view key, std::string_view value)
    {
        buffer_.append(key);
        buffer_ += '=';
        buffer_.append(value);
        buffer_ += "\r\n";
        if (buffer_.size() >= (size_t(1) << 16)) Flush();
    }
    void Flush()
    {
        if (!buffer_.empty()) out_(buffer_);
        buffer_.clear();
    }

private:
    const std::function<void(std::string_view)>& out_;
    std::string buffer_;
};
using TIniBlock = std::function<void(TIniLines&)>;

class TIniText {
public:
    TIniText();
    ~TIniText();
    TIniText(TIniText&&) noexcept;
    TIniText& operator=(TIniText&&) noexcept;

    // Parses a text (UTF-8): lines trimmed, empty lines and lines starting
    // with ";" skipped, "[name]" starts a section, other lines split at the
    // first "=" into trimmed key and value. A key given twice keeps the first.
    static TIniText Parse(const std::string& text);
    // The text: "[name]", "key=value" lines and an empty line per section,
    // lines ending in CR LF.
    std::string ToText() const;
    // The same text handed to `out` in pieces of whole lines.
    void WriteTo(const std::function<void(std::string_view)>& out) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int64_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    // Converted to double precision, general format, 15 significant digits,
    // the current decimal separator.
    void WriteFloat(const std::string& section, const std::string& key, Extended value);
    // A block of lines at this place of the section, written by `block`
    // when the text is; a block of the same tag written again replaces it in
    // place.
    void WriteBlock(const std::string& section, const std::string& tag, TIniBlock block);

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that does not read as a number gives the default.
    int64_t ReadInteger(const std::string& section, const std::string& key, int64_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    Extended ReadFloat(const std::string& section, const std::string& key, Extended def) const;

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    const std::string* Find(const std::string& section, const std::string& key) const;

    std::vector<std::string> SectionNames() const;

private:
    struct Section;
    Section* FindSection(const std::string& name) const;
    Section& GetSection(const std::string& name);
    std::vector<std::unique_ptr<Section>> sections_;
    std::unordered_map<std::string, size_t> index_;
};

// ASCII lower case, for matching names ignoring letter case.
std::string LowerAscii(const std::string& s);
// Removes leading and trailing characters up to and including the blank.
std::string Trim(const std::string& s);
