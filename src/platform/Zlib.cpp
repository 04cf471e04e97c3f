#include "platform/Zlib.h"
#include <algorithm>
#include <limits>
#include <vector>
#include <zlib.h>

namespace {
constexpr size_t kPiece = size_t(1) << 16;
}

struct TDeflater::State {
    z_stream zs{};
    std::vector<char> buffer = std::vector<char>(kPiece);
};

TDeflater::TDeflater(Sink out) : s_(std::make_unique<State>()), out_(std::move(out))
{
    if (deflateInit(&s_->zs, Z_DEFAULT_COMPRESSION) != Z_OK) throw ECompressionError();
}

TDeflater::~TDeflater() { deflateEnd(&s_->zs); }

bool TDeflater::Run(int flush)
{
    z_stream& zs = s_->zs;
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef*>(s_->buffer.data());
        zs.avail_out = static_cast<uInt>(s_->buffer.size());
        const int rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR) throw ECompressionError();
        const size_t got = s_->buffer.size() - zs.avail_out;
        if (got && !out_(s_->buffer.data(), got)) {
            failed_ = true;
            return false;
        }
        if (flush == Z_FINISH ? rc == Z_STREAM_END : (zs.avail_in == 0 && zs.avail_out != 0)) return true;
    }
}

bool TDeflater::Write(std::string_view plain)
{
    if (failed_) return false;
    z_stream& zs = s_->zs;
    while (!plain.empty()) {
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

void InflateStream(std::string_view packed, size_t limit, const std::function<void(const char*, size_t)>& out)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw ECompressionError();
    struct End {
        z_stream* z;
        ~End() { inflateEnd(z); }
    } end{&zs};
    std::vector<char> piece(kPiece);
    size_t total = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0 && !packed.empty()) {
            const size_t n = std::min<size_t>(packed.size(), std::numeric_limits<uInt>::max());
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
            zs.avail_in = static_cast<uInt>(n);
            packed.remove_prefix(n);
        }
        zs.next_out = reinterpret_cast<Bytef*>(piece.data());
        zs.avail_out = static_cast<uInt>(piece.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) throw ECompressionError();
        const size_t got = piece.size() - zs.avail_out;
        total += got;
        if (total > limit) throw EInflatedTooLarge();
        if (got) out(piece.data(), got);
        // Input used up before the stream ended: the stream is cut short.
        if (rc == Z_OK && got == 0 && zs.avail_in == 0 && packed.empty()) throw ECompressionError();
    }
    // One stream is the whole file: bytes after its end are damage.
    if (zs.avail_in != 0 || !packed.empty()) throw ECompressionError();
}

std::string CompressBytes(const std::string& plain)
{
    std::string out;
    TDeflater d([&](const char* p, size_t n) {
        out.append(p, n);
        return true;
    });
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
