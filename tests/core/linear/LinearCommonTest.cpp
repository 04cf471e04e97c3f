// Cell reading and the shortest text that reads back as the same value.
#include "methods/linear/LinearCommon.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace linear;

TEST(LinearCommon, CellValueCountsANonNumberAsZero)
{
    bool replaced = false;
    EXPECT_EQ(CellValue("2,5", replaced), 2.5L);
    EXPECT_FALSE(replaced);
    for (const char* t : {"", "-", "1E", "abc", "2.5"}) {
        EXPECT_EQ(CellValue(t, replaced), 0) << t;
        EXPECT_TRUE(replaced) << t;
    }
}

TEST(LinearCommon, ShortestTextReadsBackAsTheSameValue)
{
    struct Case {
        Extended v;
        const char* text;
    };
    for (const Case& c : {Case{5, "5"}, Case{0, "0"}, Case{-0.5L, "-0,5"}, Case{0.1L, "0,1"},
                          Case{1.5e-5L, "1,5E-5"}, Case{1e30L, "1E30"}, Case{123456789012345678.0L, "123456789012345678"}})
        EXPECT_EQ(ShortestText(c.v), c.text);
    Extended typed = 0;
    ASSERT_TRUE(TryStrToFloat("0,1234567890123456789", typed));
    Extended back = 0;
    ASSERT_TRUE(TryStrToFloat(ShortestText(typed), back));
    EXPECT_EQ(back, typed);
    // Every value, also those needing 21 digits, comes back exactly.
    Extended x = 1;
    for (int i = 0; i < 200; ++i) {
        x = x * 1.37L + 0.013L;
        if (x > 1e6L) x = x / 3.3e5L;
        for (Extended v : {x, -x, x / 7, std::nextafter(x, 0.0L)}) {
            ASSERT_TRUE(TryStrToFloat(ShortestText(v), back)) << ShortestText(v);
            EXPECT_EQ(back, v) << ShortestText(v);
        }
    }
    SeparatorScope dot(".", ",");
    EXPECT_EQ(ShortestText(2.25L), "2.25");
}
