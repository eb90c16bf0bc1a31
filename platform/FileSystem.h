#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace platform {

// File names as the Windows runtime takes them: '\' separates folders like '/', and where the exact
// name does not exist, each component may match a unique entry that differs only in case.
// Returns the name to hand to the Linux calls (with '/' separators) — the matching existing path
// when there is one, the converted name otherwise.
std::string resolvePath(const char* name);

// fopen through resolvePath. Mode letters as for fopen; a 't' is accepted and ignored (see readTextFile).
FILE* openFile(const char* name, const char* mode);

// stat through resolvePath; true on success.
bool statFile(const char* name, struct stat* status);

// Reads a whole file as the runtime's text mode does: every CR LF pair becomes LF.
// False when the file cannot be opened or read.
bool readTextFile(const char* name, std::string& text);

}  // namespace platform
