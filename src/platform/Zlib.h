// zlib streams (two-byte header, deflate data, Adler-32 check) of workspace
// files, compressed and inflated a piece at a time, so that neither side ever
// holds the plain text and its compressed form together.
#pragma once
#include "platform/Exceptions.h"
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// An inflated text larger than the bound it was read under.
class EInflatedTooLarge : public ECompressionError {};

// The level workspace files are compressed at: zlib's fastest, which
// compresses a large grid's text over twice as fast as the default level
// for files under a tenth larger. Every level reads back the same text.
inline constexpr int kWorkspaceLevel = 1;

// Compresses at kWorkspaceLevel, handing the compressed bytes to `out` as
// they come (`out` returns false when it could not take them).
class TDeflater {
public:
    using Sink = std::function<bool(const char* data, size_t size)>;
    explicit TDeflater(Sink out);
    ~TDeflater();
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;
    // False when `out` refused bytes (nothing more is written then).
    bool Write(std::string_view plain);
    // Ends the stream; false when `out` refused bytes.
    bool Finish();

private:
    bool Run(int flush);
    struct State;
    std::unique_ptr<State> s_;
    Sink out_;
    bool failed_ = false;
};

// Inflates a whole zlib stream, handing the text to `out` a piece at a time
// (pieces of at most 64 KiB). Throws ECompressionError ("Error") when the
// bytes are not one complete zlib stream (not zlib, damaged, cut short, or
// followed by other bytes), EInflatedTooLarge as soon as the text passes
// `limit` bytes; what `out` throws passes through and ends the inflation.
void InflateStream(std::string_view packed, size_t limit, const std::function<void(const char*, size_t)>& out);

// The same a piece at a time, on demand: each Next() gives the next piece of
// the text (at most 64 KiB), and an empty piece once the stream has ended
// and checked whole; the faults are those of InflateStream. A copy goes on
// from where the original stands, so that a reader can read a part of the
// text again later without holding it: the compressed bytes stay where
// they are (`owner` keeps them alive, shared by the copies), and a copy
// holds only the inflation's state and its 32 KiB window.
class TInflater {
public:
    TInflater(std::string_view packed, size_t limit, std::shared_ptr<const void> owner = {});
    TInflater(const TInflater& other);
    TInflater& operator=(const TInflater&) = delete;
    ~TInflater();
    std::string_view Next();
    // About the memory one copy holds.
    static constexpr size_t kCopyBytes = (size_t(1) << 16) + (size_t(1) << 15) + 8192;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The same on whole strings.
std::string CompressBytes(const std::string& plain);
std::string InflateBytes(const std::string& packed, size_t limit = size_t(1) << 30);
