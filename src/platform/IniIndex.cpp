/*
 * Cuts an INI text that arrives in pieces into lines, keeps the useful ones in one buffer and
 * answers lookups from it. Append finds the lines, Line tells section headers from key lines, and
 * KeyLine stores the latter, with sections, runs and entries pointing into the buffer by 32-bit
 * offset. Keys looked up by name go through an open-addressing hash table, while grid keys are
 * only listed in their section's runs and replayed by ForEachGridKey. Read can also stop keeping
 * grid keys and leave a copy of the inflater, from which ReadLater produces them again. After
 * Append, Finish must be called before lookups, as an unended last line is still pending.
 */
#include "platform/IniIndex.h"
#include "platform/NumberText.h"
#include "platform/Win1252.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Folds ASCII letters only, so accented Windows-1252 letters match only in the same case. Hash,
// LowerOf and SameIgnoringCase must all fold this way: if they differed, keys that compare equal
// could hash to different slots and be missed.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string LowerOf(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = Lower(c);
    return r;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view TrimView(std::string_view s)
{
    // Everything up to the space counts as blank, which also removes the carriage return of a CRLF
    // line end. Without the unsigned cast, bytes from 0x80 up would be negative where char is
    // signed and be trimmed too.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

uint64_t Hash(uint32_t section, std::string_view key)
{
    // The section number seeds the hash, so a key name common to many sections does not pile up on
    // one probe chain.
    uint64_t h = 1469598103934665603ull ^ section;
    h *= 1099511628211ull;
    for (char c : key) {
        h ^= static_cast<unsigned char>(Lower(c));
        h *= 1099511628211ull;
    }
    // The table mask uses only the low bits; this mixes higher ones into them.
    return h ^ (h >> 29);
}

// ix needs room for two numbers and means something only when the result is true, since a failed
// "Cells" match may already have written to it.
bool IsGridKey(std::string_view key, TIniIndex::TGridKey& kind, long long* ix)
{
    if (IndexedKey(key, "Cells", 2, ix)) {
        kind = TIniIndex::TGridKey::Cell;
        return true;
    }
    ix[1] = 0;
    if (IndexedKey(key, "ColWidths", 1, ix)) {
        kind = TIniIndex::TGridKey::Width;
        return true;
    }
    if (IndexedKey(key, "ColHeights", 1, ix)) {
        kind = TIniIndex::TGridKey::Height;
        return true;
    }
    return false;
}

} // namespace

bool IndexedKey(std::string_view key, const char* name, int n, long long* indices)
{
    const size_t len = std::strlen(name);
    // The shortest index is one digit, so at least "[", a digit and "]" must follow the name.
    if (key.size() < len + 3 || key.back() != ']') return false;
    if (!SameIgnoringCase(key.substr(0, len), name) || key[len] != '[') return false;
    // For "Cells[3,12]" p starts at 6, reads 3, steps over the comma at 7, reads 12 and stops at
    // 10, the last of 11 bytes.
    size_t p = len + 1;
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            if (p >= key.size() || key[p] != ',') return false;
            ++p;
        }
        const size_t b = p;
        long long v = 0;
        while (p < key.size() && key[p] >= '0' && key[p] <= '9') {
            // Tested before the multiplication, so v never passes 10,000,000,000,009 and cannot
            // overflow.
            if (v > 1'000'000'000'000ll) return false;
            v = v * 10 + (key[p] - '0');
            ++p;
        }
        // Refuses an index without digits and one with a leading zero: "0" passes, "07" does not.
        if (p == b || (key[b] == '0' && p - b > 1)) return false;
        indices[k] = v;
    }
    // The digits must have stopped right at the final "]"; in "Cells[1,2]x]" they stop earlier and
    // the key is refused.
    return p + 1 == key.size();
}

// --- buffer -------------------------------------------------------------------

TIniIndex::Buffer::Buffer(Buffer&& o) noexcept : data(o.data), size(o.size), cap(o.cap)
{
    // The source gives up the block, so that just one destructor frees it.
    o.data = nullptr;
    o.size = o.cap = 0;
}

TIniIndex::Buffer& TIniIndex::Buffer::operator=(Buffer&& o) noexcept
{
    // Moving a buffer onto itself would otherwise free the text it is to keep.
    if (this != &o) {
        std::free(data);
        data = o.data;
        size = o.size;
        cap = o.cap;
        o.data = nullptr;
        o.size = o.cap = 0;
    }
    return *this;
}

TIniIndex::Buffer::~Buffer() { std::free(data); }

// p must not point into this buffer, as realloc may move the block before the copy is made.
void TIniIndex::Buffer::Append(const char* p, size_t n)
{
    if (size + n > cap) {
        // Grows by half at least, to keep repeated appends cheap: with cap 4096, size 4000 and n
        // 200 the new capacity is 6144, not 4200.
        const size_t want = std::max({size + n, cap + cap / 2, size_t(1) << 12});
        void* grown = std::realloc(data, want);
        // A failed realloc leaves the old block alone and data still owns it, so the destructor
        // frees it as usual.
        if (!grown) throw std::bad_alloc();
        data = static_cast<char*>(grown);
        cap = want;
    }
    if (n) std::memcpy(data + size, p, n);
    size += n;
}

// --- reading ------------------------------------------------------------------

TIniIndex::TIniIndex() : TIniIndex(Limits()) {}

// The cap on the input also bounds text_: a kept line takes no more bytes than it had in the
// input, except for one line feed added when the last line lacks it.
TIniIndex::TIniIndex(const Limits& limits) : limits_(limits)
{
    // Offsets into the text are 32 bits.
    limits_.maxText = std::min<size_t>(limits_.maxText, 0xF0000000u);
}

TIniIndex::TIniIndex(TIniIndex&&) noexcept = default;
TIniIndex& TIniIndex::operator=(TIniIndex&&) noexcept = default;
TIniIndex::~TIniIndex() = default;

void TIniIndex::Append(const char* data, size_t size)
{
    // Counted and checked before the piece is looked at, so nothing of a piece that passes the
    // bound is stored.
    seen_ += size;
    if (seen_ > limits_.maxText) throw ELimit(TBound::Text);
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        if (state_ == TLineState::Start) {
            // Blanks that start a line are not kept; a line that turns out
            // to be a comment is not kept at all.
            while (p < end && static_cast<unsigned char>(*p) <= ' ') ++p;
            // Line feeds are blanks too, so empty lines end here; the state stays Start and the
            // next piece goes on skipping.
            if (p == end) break;
            state_ = *p == ';' ? TLineState::Skip : TLineState::Keep;
            pending_.clear();
        }
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        if (state_ == TLineState::Keep) {
            // An empty pending_ in state Keep means the line began in this piece, so it can be
            // read without copying.
            if (lf && pending_.empty()) {
                // A line within this piece is read where it is.
                CheckLineLength(p, size_t(stop - p));
                Line(p, size_t(stop - p));
            } else {
                // A line cut by the end of a piece is gathered here: "Wid" and then "th=5\n" reach
                // Line as "Width=5". The length is checked after each addition, so a line that
                // never ends cannot grow pending_ without bound.
                pending_.append(p, size_t(stop - p));
                CheckLineLength(pending_.data(), pending_.size());
                if (lf) Line(pending_.data(), pending_.size());
            }
        }
        // The state stays Keep or Skip, which tells the next call how to treat the rest of this
        // line.
        if (!lf) break;
        state_ = TLineState::Start;
        p = lf + 1;
    }
}

void TIniIndex::Read(TInflater& in)
{
    marking_ = true;
    for (std::string_view piece = in.Next(); !piece.empty(); piece = in.Next()) {
        Append(piece.data(), piece.size());
        // The mark waits for the end of the piece because a copy of the inflater goes on with the
        // next piece. Grid keys later in this piece are therefore still kept. wantMark_ is set
        // only with a run open and cleared by each section line, so current_ and its lastRun are
        // valid here.
        if (!wantMark_) continue;
        // The open run has kept enough grid keys: the rest of them are read
        // again from here when they are gone through.
        wantMark_ = false;
        deferring_ = true;
        runs_[sections_[current_].lastRun].later = uint32_t(later_.size());
        // The head of a line cut by the piece's end is in no later piece, so it is saved as well.
        // In the other states pending_ may still hold an older line and is left out.
        later_.push_back({std::make_shared<const TInflater>(in), state_,
                          state_ == TLineState::Keep ? pending_ : std::string()});
    }
    Finish();
    marking_ = false;
}

void TIniIndex::CheckLineLength(const char* p, size_t n) const
{
    // Room for a name, the "=" and the blanks around them: a longer line
    // holds a value past its bound, whatever its end turns out to be.
    const size_t longest = limits_.maxValue + 2 * limits_.maxName + 4096;
    if (n <= longest) return;
    // The "=" after a key of allowed length lies within the first maxName + 1 bytes, so the search
    // need not run through a huge value.
    const std::string_view line(p, std::min<size_t>(n, limits_.maxName + 1));
    const size_t eq = line.find('=');
    const std::string section =
        current_ == kNone ? std::string() : std::string(At(sections_[current_].nameOff, sections_[current_].nameLen));
    throw ELimit(TBound::Value, section,
                 std::string(eq == std::string_view::npos ? line.substr(0, 32) : TrimView(line.substr(0, eq))));
}

void TIniIndex::Finish()
{
    // Keep means the last line had no line feed and is still to be read; an unended comment is
    // dropped. Going back to Start makes a second Finish do nothing.
    if (state_ == TLineState::Keep) Line(pending_.data(), pending_.size());
    state_ = TLineState::Start;
    pending_.clear();
    pending_.shrink_to_fit();
}

TIniIndex TIniIndex::FromText(std::string_view win1252) { return FromText(win1252, Limits()); }

TIniIndex TIniIndex::FromText(std::string_view win1252, const Limits& limits)
{
    // marking_ stays false here, so all grid keys are kept, whatever keptGridBytes says.
    TIniIndex ini(limits);
    ini.Append(win1252.data(), win1252.size());
    ini.Finish();
    return ini;
}

void TIniIndex::Line(const char* p, size_t n)
{
    const std::string_view line = TrimView(std::string_view(p, n));
    if (line.empty() || line[0] == ';') return;
    // Tested before looking for "=", so "[a=b]" is a section named "a=b" and not a key.
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
        // Counts repeated and overlong names too. As at most one run opens after each section
        // line, this bounds runs_ as well as sections_.
        if (++headers_ > limits_.maxSections) throw ELimit(TBound::Sections);
        const std::string_view name = TrimView(line.substr(1, line.size() - 2));
        // Even a section named again needs a new run, since other text may have been stored in
        // between. Clearing wantMark_ drops a mark asked for earlier in the same piece: that run
        // is over and all its grid keys were kept.
        runOpen_ = false;
        runGridBytes_ = 0;
        wantMark_ = deferring_ = false;
        if (name.size() > limits_.maxName) {
            // A section nobody looks up: its keys go nowhere.
            current_ = kNone;
            return;
        }
        std::string low = LowerOf(name);
        auto it = sectionIndex_.find(low);
        if (it != sectionIndex_.end()) {
            current_ = it->second;
        } else {
            // The name goes into text_ in its first spelling, outside any run, because a run
            // starts only at the next kept line.
            const uint32_t off = uint32_t(text_.size);
            text_.Append(name.data(), name.size());
            current_ = uint32_t(sections_.size());
            sections_.push_back({off, uint32_t(name.size()), kNone, kNone});
            sectionIndex_.emplace(std::move(low), current_);
        }
        return;
    }
    if (current_ == kNone) return;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    KeyLine(TrimView(line.substr(0, eq)), TrimView(line.substr(eq + 1)));
}

void TIniIndex::KeyLine(std::string_view key, std::string_view value)
{
    // Comes before the other checks, so an overlong value throws even when its key is too long or
    // already given.
    if (value.size() > limits_.maxValue)
        throw ELimit(TBound::Value, std::string(At(sections_[current_].nameOff, sections_[current_].nameLen)),
                     std::string(key.substr(0, limits_.maxName)));
    if (key.size() > limits_.maxName) return;
    TGridKey kind;
    long long ix[2];
    // Grid keys are not checked for duplicates: ForEachGridKey reports each occurrence.
    const bool grid = IsGridKey(key, kind, ix);
    if (!grid) {
        if (FindEntry(current_, key)) return;
        if (entries_.size() >= limits_.maxKeys) throw ELimit(TBound::Keys);
    } else if (deferring_) {
        // The 2 stands for "=" and the line feed, as in a kept line, so SectionBytes adds up the
        // same either way.
        sections_[current_].laterBytes += key.size() + value.size() + 2;
        return;
    }
    // Opened at the first kept line, so a section line with nothing kept after it makes no run.
    // For sections A, B and A again, runs 0, 1 and 2 are made, and run 0 gets 2 as its next.
    if (!runOpen_) {
        const uint32_t r = uint32_t(runs_.size());
        runs_.push_back({uint32_t(text_.size), uint32_t(text_.size), kNone});
        Section& s = sections_[current_];
        if (s.lastRun == kNone) s.firstRun = r;
        else runs_[s.lastRun].next = r;
        s.lastRun = r;
        runOpen_ = true;
    }
    // Stored as "key=value\n" without the blanks. Offsets are noted rather than pointers, since an
    // append can move the buffer. The closing line feed is what ForEachGridKey relies on to find
    // the line's end.
    const uint32_t keyOff = uint32_t(text_.size);
    text_.Append(key.data(), key.size());
    text_.Append("=", 1);
    const uint32_t valOff = uint32_t(text_.size);
    text_.Append(value.data(), value.size());
    text_.Append("\n", 1);
    runs_[sections_[current_].lastRun].end = uint32_t(text_.size);
    if (grid) {
        // "Cells[1,2]=abc" counts as 10 + 3 + 2 = 15 bytes.
        runGridBytes_ += key.size() + value.size() + 2;
        if (marking_ && runGridBytes_ > limits_.keptGridBytes) wantMark_ = true;
        return;
    }
    entries_.push_back({current_, keyOff, uint32_t(key.size()), valOff, uint32_t(value.size())});
    // At least half the slots stay empty, which is what ends the probe loops. With 1024 slots, the
    // 512th entry makes 513 * 2 = 1026 and triggers growth. Grow places the new entry along with
    // the old ones, hence the return.
    if ((entries_.size() + 1) * 2 > table_.size()) {
        Grow();
        return;
    }
    const size_t mask = table_.size() - 1;
    // No comparison is needed, as FindEntry has already shown the key to be new. The slot takes
    // the entry's index plus one, because 0 means empty.
    for (size_t i = Hash(current_, key) & mask;; i = (i + 1) & mask)
        if (table_[i] == 0) {
            table_[i] = uint32_t(entries_.size());
            return;
        }
}

void TIniIndex::Grow()
{
    // The size starts at 1024 and only doubles, so it stays a power of two and n - 1 works as a
    // mask. Slots depend on the mask, so every entry is placed anew.
    size_t n = std::max<size_t>(table_.size() * 2, 1024);
    while ((entries_.size() + 1) * 2 > n) n *= 2;
    table_.assign(n, 0);
    const size_t mask = n - 1;
    for (uint32_t e = 0; e < entries_.size(); ++e) {
        const Entry& x = entries_[e];
        for (size_t i = Hash(x.section, At(x.keyOff, x.keyLen)) & mask;; i = (i + 1) & mask)
            if (table_[i] == 0) {
                table_[i] = e + 1;
                break;
            }
    }
}

// --- lookups ------------------------------------------------------------------

uint32_t TIniIndex::FindSection(std::string_view win1252Name) const
{
    auto it = sectionIndex_.find(LowerOf(win1252Name));
    return it == sectionIndex_.end() ? kNone : it->second;
}

const TIniIndex::Entry* TIniIndex::FindEntry(uint32_t section, std::string_view key) const
{
    // Before the first entry there is no table, and size() - 1 would wrap around.
    if (table_.empty() || section == kNone) return nullptr;
    const size_t mask = table_.size() - 1;
    for (size_t i = Hash(section, key) & mask; table_[i] != 0; i = (i + 1) & mask) {
        const Entry& e = entries_[table_[i] - 1];
        // Different sections and keys can share a probe chain, so both are compared. The pointer
        // holds only until entries_ grows.
        if (e.section == section && SameIgnoringCase(At(e.keyOff, e.keyLen), key)) return &e;
    }
    return nullptr;
}

bool TIniIndex::SectionExists(const std::string& section) const
{
    return FindSection(Utf8ToWin1252(section)) != kNone;
}

bool TIniIndex::ValueExists(const std::string& section, const std::string& key) const
{
    return FindEntry(FindSection(Utf8ToWin1252(section)), Utf8ToWin1252(key)) != nullptr;
}

// Finds keys by name only: "Cells[1,1]" gives nothing here even when the section has it, because
// grid keys get no entry.
std::optional<std::string> TIniIndex::Value(const std::string& section, const std::string& key) const
{
    const Entry* e = FindEntry(FindSection(Utf8ToWin1252(section)), Utf8ToWin1252(key));
    if (!e) return std::nullopt;
    return Win1252ToUtf8(At(e->valOff, e->valLen));
}

std::string TIniIndex::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    std::optional<std::string> v = Value(section, key);
    return v ? *v : def;
}

int64_t TIniIndex::ReadInteger(const std::string& section, const std::string& key, int64_t def) const
{
    std::optional<std::string> v = Value(section, key);
    int64_t r;
    // r is set only when the conversion succeeds, so it must not be read before both tests pass.
    return v && TryStrToInt64(*v, r) ? r : def;
}

bool TIniIndex::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    // Any number but 0 is true, so "2" reads as true; a missing or non-numeric value gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

Extended TIniIndex::ReadFloat(const std::string& section, const std::string& key, Extended def) const
{
    std::optional<std::string> v = Value(section, key);
    Extended r;
    return v && TryStrToFloat(*v, r) ? r : def;
}

std::vector<std::string> TIniIndex::SectionNames() const
{
    std::vector<std::string> r;
    r.reserve(sections_.size());
    for (const Section& s : sections_) r.push_back(Win1252ToUtf8(At(s.nameOff, s.nameLen)));
    return r;
}

std::vector<std::string> TIniIndex::SectionNamesStartingWith(const std::string& prefix) const
{
    const std::string p = Utf8ToWin1252(prefix);
    std::vector<std::string> r;
    for (const Section& s : sections_) {
        const std::string_view name = At(s.nameOff, s.nameLen);
        // An empty prefix matches every section.
        if (name.size() >= p.size() && SameIgnoringCase(name.substr(0, p.size()), p))
            r.push_back(Win1252ToUtf8(name));
    }
    return r;
}

size_t TIniIndex::SectionBytes(const std::string& section) const
{
    const uint32_t s = FindSection(Utf8ToWin1252(section));
    if (s == kNone) return 0;
    // A section with "a=1" and "Cells[0,0]=x" gives 4 + 13 = 17, however the file spaced those
    // lines.
    size_t n = sections_[s].laterBytes;
    for (uint32_t r = sections_[s].firstRun; r != kNone; r = runs_[r].next) n += runs_[r].end - runs_[r].begin;
    return n;
}

// The value passed to f may point into an inflated piece or a temporary line, so f has to copy
// what it wants to keep. Each call inflates the deferred keys again.
void TIniIndex::ForEachGridKey(const std::string& section,
                               const std::function<void(TGridKey, long long, long long, std::string_view)>& f) const
{
    const uint32_t s = FindSection(Utf8ToWin1252(section));
    if (s == kNone) return;
    for (uint32_t r = sections_[s].firstRun; r != kNone; r = runs_[r].next) {
        const char* p = text_.data + runs_[r].begin;
        const char* const end = text_.data + runs_[r].end;
        while (p < end) {
            // Never null, since every line in a run was stored with its line feed.
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const std::string_view line(p, size_t(lf - p));
            p = lf + 1;
            const size_t eq = line.find('=');
            TGridKey kind;
            long long ix[2];
            // Runs hold keys found by name as well; those are passed over here.
            if (IsGridKey(line.substr(0, eq), kind, ix)) f(kind, ix[0], ix[1], line.substr(eq + 1));
        }
        // Done before moving to the next run, which keeps the order of the file.
        if (runs_[r].later != kNone) ReadLater(later_[runs_[r].later], f);
    }
}

void TIniIndex::ReadLater(const Later& later,
                          const std::function<void(TGridKey, long long, long long, std::string_view)>& f) const
{
    // The lines from where the kept ones stopped, by the rules Append reads
    // them with, up to the next section line. They passed every bound when
    // they were first read.
    TInflater in(*later.from);
    // Works on copies, so the mark stays as it was and can be read from again.
    TLineState state = later.state;
    std::string line = later.line;
    // True at the run's end.
    auto whole = [&](std::string_view text) {
        const std::string_view l = TrimView(text);
        if (l.empty() || l[0] == ';') return false;
        // Any section line ends the run, even one naming the same section, whose later keys belong
        // to a run of their own.
        if (l.front() == '[' && l.back() == ']' && l.size() >= 2) return true;
        const size_t eq = l.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view key = TrimView(l.substr(0, eq));
        TGridKey kind;
        long long ix[2];
        // Repeats KeyLine's bound on the key, so f gets just the keys counted in laterBytes. Keys
        // found by name were already stored during reading.
        if (key.size() <= limits_.maxName && IsGridKey(key, kind, ix)) f(kind, ix[0], ix[1], TrimView(l.substr(eq + 1)));
        return false;
    };
    for (std::string_view piece = in.Next(); !piece.empty(); piece = in.Next()) {
        const char* p = piece.data();
        const char* const end = p + piece.size();
        while (p < end) {
            if (state == TLineState::Start) {
                while (p < end && static_cast<unsigned char>(*p) <= ' ') ++p;
                if (p == end) break;
                state = *p == ';' ? TLineState::Skip : TLineState::Keep;
                line.clear();
            }
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const char* stop = lf ? lf : end;
            if (state == TLineState::Keep) {
                if (lf && line.empty()) {
                    if (whole(std::string_view(p, size_t(stop - p)))) return;
                } else {
                    // On the first piece, line may already hold the head saved with the mark.
                    line.append(p, size_t(stop - p));
                    if (lf && whole(line)) return;
                }
            }
            if (!lf) break;
            state = TLineState::Start;
            p = lf + 1;
        }
    }
    // A last line without a line feed, as in Finish.
    if (state == TLineState::Keep) whole(line);
}

size_t TIniIndex::MemoryBytes() const
{
    // Capacities are counted rather than sizes, as spare room is held too. The flat 48 bytes per
    // section name make the total an estimate.
    size_t bytes = text_.cap + sections_.capacity() * sizeof(Section) + runs_.capacity() * sizeof(Run)
                   + entries_.capacity() * sizeof(Entry) + table_.capacity() * sizeof(uint32_t) + pending_.capacity();
    for (const auto& [name, i] : sectionIndex_) bytes += name.capacity() + 48;
    for (const Later& l : later_) bytes += TInflater::kCopyBytes + l.line.capacity();
    return bytes;
}
