#include "platform/SystemTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The real clock's fields are the UTC calendar of the moment: compared with gmtime read just before
// and just after, so that a second boundary in between cannot fail the test.
TEST(SystemTime, RealClockFieldsAreTheUtcCalendar) {
    platform::setClockSource(nullptr);
    std::time_t before = std::time(nullptr);
    platform::SystemTime now{};
    platform::getSystemTime(now);
    std::time_t after = std::time(nullptr);

    bool matched = false;
    for (std::time_t moment = before; moment <= after && !matched; ++moment) {
        std::tm utc{};
        gmtime_r(&moment, &utc);
        matched = now.year == utc.tm_year + 1900 && now.month == utc.tm_mon + 1 &&
                  now.dayOfWeek == utc.tm_wday && now.day == utc.tm_mday && now.hour == utc.tm_hour &&
                  now.minute == utc.tm_min && now.second == (utc.tm_sec > 59 ? 59 : utc.tm_sec);
    }
    EXPECT_TRUE(matched) << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":" << now.minute
                         << ":" << now.second;
    EXPECT_LT(now.milliseconds, 1000);
}

TEST(SystemTime, RecordIsEightSixteenBitFields) {
    EXPECT_EQ(sizeof(platform::SystemTime), 8 * sizeof(uint16_t));
}

platform::SystemTime fakeNow{2026, 12, 0, 20, 23, 59, 59, 990};
void fakeClock(platform::SystemTime& now) { now = fakeNow; }

TEST(SystemTime, ClockSourceSeamReplacesAndRestoresTheClock) {
    platform::setClockSource(fakeClock);
    platform::SystemTime now{};
    platform::getSystemTime(now);
    platform::setClockSource(nullptr);
    EXPECT_EQ(now.second, 59);
    EXPECT_EQ(now.milliseconds, 990);
    EXPECT_EQ(now.year, 2026);

    platform::getSystemTime(now);
    EXPECT_GE(now.year, 2024);
}

}  // namespace
