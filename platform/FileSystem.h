#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Every name here is a path (platform/PathRules.h): opened exactly as written. A name stored in a
// model file goes through joinPath or resolvePath first.

// No size limit for openFile and readTextFile.
constexpr int64_t kAnySize = INT64_MAX;

// fopen for regular files only. The open never blocks: a FIFO, a device, a
// socket or a folder is a failed open (nullptr), as is a file opened for reading that holds more
// than maxBytes. Writing never truncates or creates anything but a regular file. Mode letters as
// for fopen ("r", "w", "a", "+", "b"); a 't' is accepted and ignored (see readTextFile).
FILE* openFile(const char* name, const char* mode, int64_t maxBytes = kAnySize);

// stat; true on success.
bool statFile(const char* name, struct stat* status);

// Reads a whole file as the runtime's text mode does: every CR LF pair becomes LF.
// False when the file cannot be opened (openFile's rule, with maxBytes) or read.
bool readTextFile(const char* name, std::string& text, int64_t maxBytes = kAnySize);

}  // namespace platform
