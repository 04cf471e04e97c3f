#include "platform/Zlib.h"
#include "platform/Exceptions.h"
#include <zlib.h>

std::string CompactaBytes(const std::string& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(size, '\0');
    int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(plain.data()),
                       static_cast<uLong>(plain.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) throw ECompressionError();
    out.resize(size);
    return out;
}

std::string DescompactaBytes(const std::string& packed, size_t limit)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw ECompressionError();
    std::string out;
    char chunk[1024];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw ECompressionError();
        }
        size_t got = sizeof chunk - zs.avail_out;
        if (out.size() + got > limit) {
            inflateEnd(&zs);
            throw ECompressionError();
        }
        out.append(chunk, got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            // Input ended before the stream did.
            inflateEnd(&zs);
            throw ECompressionError();
        }
    }
    inflateEnd(&zs);
    return out;
}
