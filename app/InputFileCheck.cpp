/*
 * Tests a path in order of status, type and a trial open, and returns the first reason found.
 */
#include "app/InputFileCheck.h"

#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string unreadableFileReason(const std::string& path) {
    struct stat status {};
    if (!platform::statFile(path.c_str(), &status))
        return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    FILE* file = platform::openFile(path.c_str(), "rb");
    if (!file) return std::strerror(errno);
    // The open was just a test: nothing is read, and the caller gets no handle.
    std::fclose(file);
    return std::string();
}
