/*
 * Checks zlib compression and inflation, first on whole strings and then in pieces. Text is
 * compressed and inflated back for comparison, while damaged, incomplete or overlong streams and
 * outputs above a given size must raise their own exceptions. TDeflater pushes compressed pieces
 * to a callback that can refuse them; TInflater hands out pieces on request until an empty one
 * marks the end.
 */
#include "platform/Exceptions.h"
#include "platform/Zlib.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>

TEST(Zlib, RoundTripAndBadStreams)
{
    std::string plain;
    for (int i = 0; i < 5000; ++i) plain += "Cells[" + std::to_string(i) + ",0]=x\r\n";
    std::string packed = CompressBytes(plain);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // zlib header
    EXPECT_LT(packed.size(), plain.size());
    EXPECT_EQ(InflateBytes(packed), plain);
    EXPECT_EQ(InflateBytes(CompressBytes("")), "");

    std::string truncated = packed.substr(0, packed.size() / 2);
    std::string corrupt = packed;
    // The text itself still inflates completely; only the comparison with the checksum can reveal
    // this change.
    corrupt[corrupt.size() - 1] ^= 0x55;  // the check value
    const std::string trailing = packed + "x";  // one stream is the whole file
    const std::string twice = packed + packed;
    // No bytes at all is an error, unlike the compressed form of an empty text above.
    for (const std::string& bad : {std::string("not zlib at all"), truncated, corrupt, std::string(), trailing, twice}) {
        try {
            InflateBytes(bad);
            ADD_FAILURE() << "inflated a bad stream";
        } catch (const ECompressionError& e) {
            EXPECT_EQ(e.Message, "Error");
        }
    }
    EXPECT_THROW(InflateBytes(packed, 1000), EInflatedTooLarge);
    // The limit is inclusive: output of exactly this size passes.
    EXPECT_NO_THROW(InflateBytes(packed, plain.size()));
}

// Text written a piece at a time inflates to the whole; the compressed bytes
// leave in pieces, and a refusing output ends the writing.
TEST(Zlib, StreamsInPiecesBothWays)
{
    std::string packed;
    int pieces = 0;
    TDeflater d([&](const char* p, size_t n) {
        ++pieces;
        packed.append(p, n);
        return true;
    });
    std::string plain;
    for (int i = 0; i < 200000; ++i) {
        // The product stays below 1.6 * 10^9, within int; the remainder scatters the numbers so
        // that the text compresses less well.
        const std::string line = "Cells[0," + std::to_string(i * 7919 % 100003) + "]=" + std::to_string(i) + "\r\n";
        plain += line;
        ASSERT_TRUE(d.Write(line));
    }
    ASSERT_TRUE(d.Finish());
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(packed.substr(0, 2), std::string("\x78\x01")) << "a zlib stream at the fastest level";
    size_t largest = 0;
    std::string back;
    InflateStream(packed, plain.size(), [&](const char* p, size_t n) {
        largest = std::max(largest, n);
        back.append(p, n);
    });
    EXPECT_EQ(back, plain);
    EXPECT_LE(largest, size_t(1) << 16);

    int offered = 0;
    // Accepts the first piece and refuses the second.
    TDeflater refusing([&](const char*, size_t) { return ++offered > 1 ? false : true; });
    bool ok = true;
    for (int i = 0; i < 100 && ok; ++i) ok = refusing.Write(plain.substr(size_t(i) * 40000, 40000));
    // Output is buffered, so the refusal may surface in a Write or only in Finish.
    EXPECT_FALSE(ok && refusing.Finish());
    // After the refusal nothing more is offered.
    EXPECT_EQ(offered, 2);
}

// A copy of an inflation goes on from where the original stands, also after
// the original and the caller's bytes are gone; each reads to the same end.
TEST(Zlib, AnInflationCopiedGoesOnWhereItStands)
{
    std::string plain;
    for (int i = 0; i < 100000; ++i) plain += "Cells[1," + std::to_string(i) + "]=" + std::to_string(i * 31) + "\r\n";
    auto owner = std::make_shared<const std::string>(CompressBytes(plain));
    // The third argument shares ownership of the compressed bytes, which must outlive every
    // inflation reading them.
    auto in = std::make_unique<TInflater>(*owner, plain.size(), owner);
    std::string head;
    while (head.size() < plain.size() / 3) head += in->Next();
    TInflater copy(*in);
    // From here only the inflations keep the bytes alive.
    owner.reset();
    std::string rest;
    for (std::string_view p = in->Next(); !p.empty(); p = in->Next()) rest += p;
    in.reset();
    std::string again;
    for (std::string_view p = copy.Next(); !p.empty(); p = copy.Next()) again += p;
    EXPECT_EQ(head + rest, plain);
    EXPECT_EQ(again, rest);
    // Asking again after the end stays empty.
    EXPECT_TRUE(copy.Next().empty());

    const std::string packed = CompressBytes(plain);
    // One byte too few; no owner is passed, so packed has to outlive this object.
    TInflater small(packed, plain.size() - 1);
    EXPECT_THROW(while (!small.Next().empty()) {}, EInflatedTooLarge);
}
