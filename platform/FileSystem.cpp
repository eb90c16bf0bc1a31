#include "platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// The open(2) access flags of an fopen mode; false for a mode that fopen refuses too.
bool accessFlags(const std::string& mode, int& flags, bool& truncate) {
    const bool update = mode.find('+') != std::string::npos;
    truncate = false;
    switch (mode.empty() ? '\0' : mode[0]) {
    case 'r':
        flags = update ? O_RDWR : O_RDONLY;
        return true;
    case 'w':
        flags = (update ? O_RDWR : O_WRONLY) | O_CREAT;
        truncate = true;
        return true;
    case 'a':
        flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        return true;
    default:
        return false;
    }
}

}  // namespace

FILE* openFile(const char* name, const char* mode, int64_t maxBytes) {
    std::string cleanMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 't') cleanMode += *m;
    int flags = 0;
    bool truncate = false;
    if (!accessFlags(cleanMode, flags, truncate)) return nullptr;

    // Non-blocking, so that a FIFO without a writer (or a device) cannot hold the open; no O_TRUNC,
    // so that nothing is truncated before it is known to be a regular file.
    int descriptor = ::open(name ? name : "", flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    const bool reading = cleanMode[0] == 'r';
    bool accepted = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                    !(reading && status.st_size > maxBytes);
    // Regular files never block anyway; the stream gets the descriptor as fopen would make it.
    if (accepted) accepted = ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0;
    if (accepted && truncate) accepted = ::ftruncate(descriptor, 0) == 0;
    FILE* file = accepted ? ::fdopen(descriptor, cleanMode.c_str()) : nullptr;
    if (!file) ::close(descriptor);
    return file;
}

bool statFile(const char* name, struct stat* status) {
    return ::stat(name ? name : "", status) == 0;
}

bool readTextFile(const char* name, std::string& text, int64_t maxBytes) {
    FILE* file = openFile(name, "rb", maxBytes);
    if (!file) return false;
    std::string raw;
    char chunk[4096];
    size_t got;
    bool failed = false;
    // The limit holds for a file that grows while it is read, too.
    while (!failed && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        raw.append(chunk, got);
        failed = static_cast<int64_t>(raw.size()) > maxBytes;
    }
    failed = failed || std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    text.clear();
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    return true;
}

}  // namespace platform
