#include "platform/Extended.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <cstring>

// The 80-bit format: 64-bit mantissa with explicit integer bit, 15-bit exponent.
TEST(Extended, IsTheX87EightyBitFormat)
{
    EXPECT_EQ(LDBL_MANT_DIG, 64);
    EXPECT_EQ(LDBL_MAX_EXP, 16384);
    // 1 + 2^-63 is distinct from 1 only with a 64-bit mantissa.
    volatile Extended one = 1;
    volatile Extended tiny = 1.0L / 9223372036854775808.0L;
    EXPECT_NE(one + tiny, one);
    // Bit pattern of 1.0: explicit integer bit set, biased exponent 16383.
    Extended x = 1;
    unsigned char b[sizeof(Extended)];
    std::memcpy(b, &x, sizeof b);
    EXPECT_EQ(b[7], 0x80);
    EXPECT_EQ(b[8], 0xFF);
    EXPECT_EQ(b[9], 0x3F);
}
