/*
 * Drives the calculator's undo history as a ring of 401 text slots, seen only through its public
 * methods. Record moves the position forward, Undo and Redo walk it back and forth, and undoing
 * past slot 0 lands in slot 400.
 */
#include "methods/utilities/CalculatorHistory.h"
#include <gtest/gtest.h>

namespace {

TEST(CalculatorHistoryTest, UndoAndRedoWalkTheRecordedTexts)
{
    CalculatorHistory h;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
    h.Record("1");
    h.Record("12");
    ASSERT_TRUE(h.CanUndo());
    EXPECT_EQ(h.Undo(), "1");
    ASSERT_TRUE(h.CanRedo());
    EXPECT_EQ(h.Redo(), "12");
    EXPECT_FALSE(h.CanRedo());   // back where the undoing started
}

TEST(CalculatorHistoryTest, ATextEqualToTheSlotBeforeIsNotRecordedAndUndoWrapsToEmptySlots)
{
    CalculatorHistory h;
    h.Record("1");
    h.Record("12");
    h.Record("1");   // the 2 deleted: equal to slot 0
    EXPECT_EQ(h.Position(), 1);
    EXPECT_EQ(h.Undo(), "1");
    EXPECT_EQ(h.Undo(), "");   // slot 400, never written
    EXPECT_EQ(h.Position(), 400);
}

TEST(CalculatorHistoryTest, AChangeAfterUndoCancelsRedoAndRecordingWrapsTheRing)
{
    CalculatorHistory h;
    h.Record("a");
    h.Record("b");
    h.Undo();
    h.Record("c");
    EXPECT_FALSE(h.CanRedo());
    CalculatorHistory r;
    // Text i lands in slot i mod 401, so 401 overwrites slot 0 and one Undo crosses the seam to
    // 400.
    for (int i = 0; i < 402; ++i) r.Record(std::to_string(i));
    EXPECT_EQ(r.Position(), 0);
    EXPECT_EQ(r.Current(), "401");
    EXPECT_EQ(r.Undo(), "400");
}

} // namespace
