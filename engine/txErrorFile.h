#pragma once
#include "engine/LogRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The event log. Opened and closed for every record so that each line reaches the disk at once.
class txErrorFile {
public:
    // Creates or truncates the log and writes its header; a log that cannot be created stays disabled.
    explicit txErrorFile(const char* path = "../Log/Main.log");
    virtual ~txErrorFile() = default;

    virtual void Write(int32_t step, const char* head, const char* text);
    virtual void Write(const LogRecord& record);

    // Longer paths are cut to this many characters.
    static constexpr size_t kMaxPathLength = 254;

    bool enabled() const { return enabled_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool enabled_ = false;
    FILE* file_ = nullptr;
};
