// Cell reading and the shortest text that reads back as the same value.
#include "methods/linear/LinearCommon.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace linear;

// Checks how cell texts are read: with a decimal comma, and as 0 with a flag when they are not a
// number, and how they are trimmed.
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


TEST(LinearCommon, TrimmedTextDropsBlanksAndControlsAtEitherEnd)
{
    struct Case {
        const char* text;
        const char* trimmed;
    };
    // The no-break space is not trimmed. Its literal is split because a hex escape would otherwise
    // swallow the digit 1.
    for (const Case& c : {Case{"  -2,5 ", "-2,5"}, Case{"\t-1\r\n", "-1"}, Case{"a b", "a b"}, Case{"   ", ""},
                          Case{"", ""}, Case{"\xc2\xa0" "1", "\xc2\xa0" "1"}})
        EXPECT_EQ(TrimmedText(c.text), c.trimmed) << c.text;
}
