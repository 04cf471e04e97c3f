/*
 * Holds an INI text as a list of sections, each a list of values, and writes it out in the order
 * things were first added. Parse fills it from a text, and the Write methods add to it or replace
 * what is there. Each list has a map from lower-case name to position, used by every lookup. The
 * typed writers go through WriteString and the typed readers through Find. A block is a callback
 * kept in a value's place and run only when WriteTo reaches it.
 */
#include "platform/IniText.h"
#include "platform/NumberText.h"

// Held through unique_ptr, so a Section stays where it is while sections_ grows; Parse relies on
// this for its current section.
struct TIniText::Section {
    struct Value {
        std::string key;
        std::string value;
        TIniBlock block;  // set for a block, whose tag is `key`
    };
    std::string name;
    std::vector<Value> values;
    // Lower-case key, or a marked tag for a block, to its position in values. Nothing is removed
    // from values, so positions stay right.
    std::unordered_map<std::string, size_t> index;
};

// Defined here, where Section is complete, because the unique_ptrs need its destructor.
TIniText::TIniText() = default;
TIniText::~TIniText() = default;
TIniText::TIniText(TIniText&&) noexcept = default;
TIniText& TIniText::operator=(TIniText&&) noexcept = default;

std::string LowerAscii(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// The Section is not const although the method is, so readers must take care not to change it.
TIniText::Section* TIniText::FindSection(const std::string& name) const
{
    auto it = index_.find(LowerAscii(name));
    return it == index_.end() ? nullptr : sections_[it->second].get();
}

TIniText::Section& TIniText::GetSection(const std::string& name)
{
    std::string low = LowerAscii(name);
    auto it = index_.find(low);
    if (it != index_.end()) return *sections_[it->second];
    sections_.push_back(std::make_unique<Section>());
    // The first spelling of the name is the one written out; later ones only find it.
    sections_.back()->name = name;
    index_.emplace(std::move(low), sections_.size() - 1);
    return *sections_.back();
}

TIniText TIniText::Parse(const std::string& text)
{
    TIniText ini;
    Section* current = nullptr;
    size_t pos = 0, n = text.size();
    while (pos < n) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = n;
        std::string line = Trim(text.substr(pos, end - pos));
        // After a last line without a line feed this is n + 1, which ends the loop.
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            // A line that starts with "[" and ends with "]" has at least two bytes, so the
            // subtraction cannot wrap. "[]" gives a section with an empty name.
            current = &ini.GetSection(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        if (!current) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        std::string low = LowerAscii(key);
        // The first of two equal keys wins here, whereas WriteString replaces the value.
        if (current->index.count(low)) continue;
        current->index.emplace(std::move(low), current->values.size());
        current->values.push_back({std::move(key), Trim(line.substr(eq + 1)), {}});
    }
    return ini;
}

void TIniText::WriteTo(const std::function<void(std::string_view)>& out) const
{
    TIniLines lines(out);
    for (const auto& s : sections_) {
        // The header goes straight to out, so lines still held in `lines` must leave first or they
        // would land under the wrong section. The flush after the values is there for the same
        // reason.
        lines.Flush();
        out("[" + s->name + "]\r\n");
        for (const auto& v : s->values) {
            // Plain values are stored with an empty block, which is how the two are told apart.
            if (v.block) {
                v.block(lines);
                continue;
            }
            lines.Key(v.key, v.value);
        }
        lines.Flush();
        out("\r\n");
    }
}

std::string TIniText::ToText() const
{
    std::string out;
    WriteTo([&](std::string_view piece) { out.append(piece); });
    return out;
}

void TIniText::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    Section& s = GetSection(section);
    std::string low = LowerAscii(key);
    auto it = s.index.find(low);
    if (it != s.index.end()) {
        // Only the value changes: writing "Width" and then "WIDTH" keeps one line, in its old
        // place and spelled "Width".
        s.values[it->second].value = value;
        return;
    }
    s.index.emplace(std::move(low), s.values.size());
    s.values.push_back({key, value, {}});
}

// The block runs at each WriteTo, not now, so whatever it refers to must live until then. Giving a
// tag again replaces the block in its old place.
void TIniText::WriteBlock(const std::string& section, const std::string& tag, TIniBlock block)
{
    Section& s = GetSection(section);
    // Tags live apart from keys: no key starts with a line feed.
    std::string low = "\n" + LowerAscii(tag);
    auto it = s.index.find(low);
    if (it != s.index.end()) {
        s.values[it->second].block = std::move(block);
        return;
    }
    s.index.emplace(std::move(low), s.values.size());
    s.values.push_back({tag, {}, std::move(block)});
}

void TIniText::WriteInteger(const std::string& section, const std::string& key, int64_t value)
{
    WriteString(section, key, IntToStr(value));
}

void TIniText::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniText::WriteFloat(const std::string& section, const std::string& key, Extended value)
{
    // Passes through double first, so digits beyond a double's precision are not written.
    WriteString(section, key, FloatToStr(static_cast<Extended>(static_cast<double>(value))));
}

// The pointer leads into the section's values, so a later write that adds to that section can make
// it invalid.
const std::string* TIniText::Find(const std::string& section, const std::string& key) const
{
    Section* s = FindSection(section);
    if (!s) return nullptr;
    auto it = s->index.find(LowerAscii(key));
    return it == s->index.end() ? nullptr : &s->values[it->second].value;
}

std::string TIniText::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    const std::string* v = Find(section, key);
    return v ? *v : def;
}

int64_t TIniText::ReadInteger(const std::string& section, const std::string& key, int64_t def) const
{
    const std::string* v = Find(section, key);
    int64_t r;
    // r has a value only after a successful conversion, hence the order of the tests.
    return v && TryStrToInt64(*v, r) ? r : def;
}

bool TIniText::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

Extended TIniText::ReadFloat(const std::string& section, const std::string& key, Extended def) const
{
    const std::string* v = Find(section, key);
    Extended r;
    return v && TryStrToFloat(*v, r) ? r : def;
}

bool TIniText::SectionExists(const std::string& section) const
{
    // True for a section without values too.
    return FindSection(section) != nullptr;
}

bool TIniText::ValueExists(const std::string& section, const std::string& key) const
{
    return Find(section, key) != nullptr;
}

std::vector<std::string> TIniText::SectionNames() const
{
    std::vector<std::string> r;
    for (const auto& s : sections_) r.push_back(s->name);
    return r;
}
