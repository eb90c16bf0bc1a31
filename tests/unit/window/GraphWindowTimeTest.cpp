/*
 * Pins down two time helpers of txGraphWindow on fixed clock records, one that turns a record into
 * milliseconds of its minute and one that clears a record in place, and the state a new window
 * starts in.
 */
#include "window/txGraphWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphWindowTime, FrameMillisecondsCountWithinTheMinute) {
    txGraphWindow window;
    const struct {
        uint16_t second, milliseconds;
        int expected;
    } rows[] = {{0, 0, 0}, {0, 25, 25}, {1, 0, 1000}, {59, 990, 59990}, {59, 999, 59999}};
    // Hour 23 and minute 17 must not show in any result: 59 s and 990 ms give 59 * 1000 + 990 =
    // 59990.
    for (const auto& row : rows) {
        platform::SystemTime record{2026, 12, 0, 20, 23, 17, row.second, row.milliseconds};
        EXPECT_EQ(window.FrameMilliseconds(record), row.expected) << row.second << "." << row.milliseconds;
    }
}

TEST(GraphWindowTime, ClearTimeKeepsOnlyTheMilliseconds) {
    txGraphWindow window;
    platform::SystemTime record{2026, 12, 0, 20, 23, 17, 42, 123};
    window.ClearTime(record);
    EXPECT_EQ(record.year, 0);
    EXPECT_EQ(record.month, 0);
    EXPECT_EQ(record.dayOfWeek, 0);
    EXPECT_EQ(record.day, 0);
    EXPECT_EQ(record.hour, 0);
    EXPECT_EQ(record.minute, 0);
    EXPECT_EQ(record.second, 0);
    EXPECT_EQ(record.milliseconds, 123);
}

TEST(GraphWindow, LastFrameStartsAtZero) {
    txGraphWindow window;
    EXPECT_EQ(window.FrameMilliseconds(window.lastFrame), 0);
    EXPECT_EQ(window.engine, nullptr);
}

}  // namespace
