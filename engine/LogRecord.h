#pragma once
#include <cstdint>
#include <string>

// One event of the event log: 0 for ordinary events, -1 for OpenGL errors.
struct LogRecord {
    int32_t step = 0;
    std::string head;
    std::string text;
};
