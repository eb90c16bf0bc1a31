/*
 * Supplies the current UTC time as a record of 16-bit fields through a replaceable clock function.
 */
#include "platform/SystemTime.h"

#include <ctime>

namespace platform {
namespace {

void readRealClock(SystemTime& now) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm utc{};
    gmtime_r(&ts.tv_sec, &utc);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    now.year = static_cast<uint16_t>(utc.tm_year + 1900);
    now.month = static_cast<uint16_t>(utc.tm_mon + 1);
    now.dayOfWeek = static_cast<uint16_t>(utc.tm_wday);
    now.day = static_cast<uint16_t>(utc.tm_mday);
    now.hour = static_cast<uint16_t>(utc.tm_hour);
    now.minute = static_cast<uint16_t>(utc.tm_min);
    // A leap second reads as second 59 so that the frame arithmetic stays within one minute.
    now.second = static_cast<uint16_t>(utc.tm_sec > 59 ? 59 : utc.tm_sec);
    // Whole milliseconds, rounded down: 999999999 ns gives 999, so the field never reaches 1000.
    now.milliseconds = static_cast<uint16_t>(ts.tv_nsec / 1000000);
}

ClockSource clockSource = readRealClock;

}  // namespace

void getSystemTime(SystemTime& now) { clockSource(now); }

void setClockSource(ClockSource source) { clockSource = source ? source : readRealClock; }

}  // namespace platform
