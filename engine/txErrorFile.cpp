/*
 * Writes the header through a first open that also tests the path, then appends each record with
 * its own open and close. One failed open disables the log for the rest of its life.
 */
#include "engine/txErrorFile.h"

#include "platform/FileSystem.h"

namespace {
// "Step", 9 spaces, "|", 5 spaces, "Message head", 5 spaces, "|", 5 spaces, "Text": 47 characters.
const char kHeader[] = "Step         |     Message head     |     Text\n";
}  // namespace

txErrorFile::txErrorFile(const char* path) : path_(std::string(path).substr(0, kMaxPathLength)) {
    file_ = platform::openFile(path_.c_str(), "w");
    if (!file_) return;
    enabled_ = true;
    std::fputs(kHeader, file_);
    std::fclose(file_);
    file_ = nullptr;
}

void txErrorFile::Write(int32_t step, const char* head, const char* text) {
    if (!enabled_) return;
    file_ = platform::openFile(path_.c_str(), "a+");
    if (!file_) {
        enabled_ = false;
        return;
    }
    // The step gets a sign and at least ten digits: -1 prints as -0000000001.
    std::fprintf(file_, "%+.10i  - %s :: %s\n", step, head, text);
    std::fclose(file_);
    file_ = nullptr;
}

void txErrorFile::Write(const LogRecord& record) { Write(record.step, record.head.c_str(), record.text.c_str()); }
