#pragma once
#include <cstdint>

namespace platform {

// The eight 16-bit fields of a system time record, in this order; UTC.
struct SystemTime {
    uint16_t year;
    uint16_t month;
    uint16_t dayOfWeek;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};

using ClockSource = void (*)(SystemTime& now);

// Fills the record from the clock in use: the real-time clock unless a test installed another.
void getSystemTime(SystemTime& now);

// Seam for tests; nullptr restores the real clock.
void setClockSource(ClockSource source);

}  // namespace platform
