#include "platform/Exceptions.h"
#include "platform/Zlib.h"
#include <gtest/gtest.h>

TEST(Zlib, RoundTripAndBadStreams)
{
    std::string plain;
    for (int i = 0; i < 5000; ++i) plain += "Cells[" + std::to_string(i) + ",0]=x\r\n";
    std::string packed = CompactaBytes(plain);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // zlib header
    EXPECT_LT(packed.size(), plain.size());
    EXPECT_EQ(DescompactaBytes(packed), plain);
    EXPECT_EQ(DescompactaBytes(CompactaBytes("")), "");

    std::string truncated = packed.substr(0, packed.size() / 2);
    std::string corrupt = packed;
    corrupt[corrupt.size() - 1] ^= 0x55;  // the check value
    for (const std::string& bad : {std::string("not zlib at all"), truncated, corrupt, std::string()}) {
        try {
            DescompactaBytes(bad);
            ADD_FAILURE() << "inflated a bad stream";
        } catch (const ECompressionError& e) {
            EXPECT_EQ(e.Message, "Error");
        }
    }
    EXPECT_THROW(DescompactaBytes(packed, 1000), ECompressionError);
}
