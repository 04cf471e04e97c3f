/*
 * Compresses and inflates zlib streams through fixed buffers of 64 KiB. TDeflater pushes: Write
 * and Finish feed zlib, and Run empties the buffer into the sink. TInflater is pulled: Next
 * refills zlib's input from the packed bytes and returns one piece of text. Finish must come last,
 * or the end of the stream is never written. The string functions at the end are thin loops over
 * these two classes.
 */
#include "platform/Zlib.h"
#include <algorithm>
#include <limits>
#include <new>
#include <vector>
#include <zlib.h>

namespace {
constexpr size_t kPiece = size_t(1) << 16;
}

struct TDeflater::State {
    // Zeroed because zlib reads the allocator fields during initialisation, where null selects its
    // own allocator.
    z_stream zs{};
    std::vector<char> buffer = std::vector<char>(kPiece);
};

TDeflater::TDeflater(Sink out) : s_(std::make_unique<State>()), out_(std::move(out))
{
    if (deflateInit(&s_->zs, kWorkspaceLevel) != Z_OK) throw ECompressionError();
}

TDeflater::~TDeflater() { deflateEnd(&s_->zs); }

bool TDeflater::Run(int flush)
{
    z_stream& zs = s_->zs;
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef*>(s_->buffer.data());
        zs.avail_out = static_cast<uInt>(s_->buffer.size());
        const int rc = deflate(&zs, flush);
        // Z_BUF_ERROR only says that no progress was possible, as when the last pass filled the
        // buffer exactly and nothing was left over; the test below then ends the loop.
        if (rc == Z_STREAM_ERROR) throw ECompressionError();
        const size_t got = s_->buffer.size() - zs.avail_out;
        if (got && !out_(s_->buffer.data(), got)) {
            // The refused piece is lost and the stream has a gap, so the refusal is kept and later
            // calls return false at once.
            failed_ = true;
            return false;
        }
        // Without Z_FINISH, room left in the buffer shows that zlib has nothing more to hand out
        // for now; with it, only Z_STREAM_END means that the check value has been written too.
        if (flush == Z_FINISH ? rc == Z_STREAM_END : (zs.avail_in == 0 && zs.avail_out != 0)) return true;
    }
}

bool TDeflater::Write(std::string_view plain)
{
    if (failed_) return false;
    z_stream& zs = s_->zs;
    while (!plain.empty()) {
        // avail_in is a uInt, so a longer view goes in slices. Run returns true only when a slice
        // is used up, which lets the prefix be dropped.
        const size_t n = std::min<size_t>(plain.size(), std::numeric_limits<uInt>::max());
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
        zs.avail_in = static_cast<uInt>(n);
        if (!Run(Z_NO_FLUSH)) return false;
        plain.remove_prefix(n);
    }
    return true;
}

bool TDeflater::Finish()
{
    if (failed_) return false;
    s_->zs.next_in = nullptr;
    s_->zs.avail_in = 0;
    return Run(Z_FINISH);
}

struct TInflater::State {
    z_stream zs{};
    std::string_view rest;  // compressed bytes not yet given to zlib
    size_t limit = 0, total = 0;
    bool ended = false;
    std::vector<char> piece = std::vector<char>(kPiece);
    std::shared_ptr<const void> owner;
    // Also runs after a failed initialisation or copy, where zs has no inner state and inflateEnd
    // merely returns an error.
    ~State() { inflateEnd(&zs); }
};

TInflater::TInflater(std::string_view packed, size_t limit, std::shared_ptr<const void> owner)
    : s_(std::make_unique<State>())
{
    if (inflateInit(&s_->zs) != Z_OK) {
        s_.reset();
        throw ECompressionError();
    }
    s_->rest = packed;
    s_->limit = limit;
    s_->owner = std::move(owner);
}

TInflater::TInflater(const TInflater& other) : s_(std::make_unique<State>())
{
    // Copies zlib's window and its place in the input. Both objects then point into the same
    // packed bytes, while each has a piece buffer of its own.
    if (inflateCopy(&s_->zs, &other.s_->zs) != Z_OK) {
        s_.reset();
        throw std::bad_alloc();
    }
    s_->rest = other.s_->rest;
    s_->limit = other.s_->limit;
    s_->total = other.s_->total;
    s_->ended = other.s_->ended;
    s_->owner = other.s_->owner;
}

TInflater::~TInflater() = default;

std::string_view TInflater::Next()
{
    State& s = *s_;
    z_stream& zs = s.zs;
    // A pass may use up input without giving text, for instance on the header alone. Returning
    // then would look like the end of the stream, so the loop goes on.
    while (!s.ended) {
        if (zs.avail_in == 0 && !s.rest.empty()) {
            const size_t n = std::min<size_t>(s.rest.size(), std::numeric_limits<uInt>::max());
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.rest.data()));
            zs.avail_in = static_cast<uInt>(n);
            s.rest.remove_prefix(n);
        }
        // The buffer is written again on each call, so a view returned earlier is valid only until
        // the next one.
        zs.next_out = reinterpret_cast<Bytef*>(s.piece.data());
        zs.avail_out = static_cast<uInt>(s.piece.size());
        const int rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) throw ECompressionError();
        const size_t got = s.piece.size() - zs.avail_out;
        s.total += got;
        // Checked before the piece is returned, so the caller never receives text past the limit.
        if (s.total > s.limit) throw EInflatedTooLarge();
        if (rc == Z_STREAM_END) {
            s.ended = true;
            // One stream is the whole file: bytes after its end are damage.
            if (zs.avail_in != 0 || !s.rest.empty()) throw ECompressionError();
        } else if (got == 0 && zs.avail_in == 0 && s.rest.empty()) {
            // Input used up before the stream ended: the stream is cut short.
            throw ECompressionError();
        }
        if (got) return std::string_view(s.piece.data(), got);
    }
    return {};
}

void InflateStream(std::string_view packed, size_t limit, const std::function<void(const char*, size_t)>& out)
{
    TInflater in(packed, limit);
    for (std::string_view piece = in.Next(); !piece.empty(); piece = in.Next()) out(piece.data(), piece.size());
}

std::string CompressBytes(const std::string& plain)
{
    std::string out;
    TDeflater d([&](const char* p, size_t n) {
        out.append(p, n);
        return true;
    });
    // The results need no check because this sink always returns true.
    d.Write(plain);
    d.Finish();
    return out;
}

std::string InflateBytes(const std::string& packed, size_t limit)
{
    std::string out;
    InflateStream(packed, limit, [&](const char* p, size_t n) { out.append(p, n); });
    return out;
}
