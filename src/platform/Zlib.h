// zlib streams (two-byte header, deflate data, Adler-32 check) of workspace files.
#pragma once
#include <cstddef>
#include <string>

// Compresses at zlib's default level.
std::string CompactaBytes(const std::string& plain);
// Inflates, reading 1024 bytes at a time until no more come. A stream that is
// not zlib, is truncated or inflates beyond `limit` bytes throws
// ECompressionError ("Error").
std::string DescompactaBytes(const std::string& packed, size_t limit = size_t(1) << 30);
