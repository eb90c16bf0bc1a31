#pragma once
#include <cstdio>
#include <string>

namespace platform {

// A file written under a temporary name in the target's folder and renamed over the target once
// it is whole: a reader sees the old file or the new one, never a part; a failed write leaves the
// old file and no temporary one, and so does SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGXFSZ while the
// replacement lives (the temporary file is removed, then the signal does what it did before). A target that is a
// symbolic link is replaced itself, its own target left alone. The new file takes the mode the
// umask gives. One replacement at a time per process.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    // Removes the temporary file unless the replacement was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where to write; nullptr when the temporary file could not be made (see error()).
    FILE* stream() const { return stream_; }
    // Closes the temporary file and renames it over the target; false with error() set.
    bool commit();
    // Why the replacement failed: "no such folder", or what the system said.
    const std::string& error() const { return error_; }

private:
    std::string target_;
    std::string temporary_;
    FILE* stream_ = nullptr;
    bool committed_ = false;
    bool watching_ = false;
    std::string error_;
};

// Why target cannot be replaced so: it exists and is not a regular file or a symbolic link, its
// folder is missing, or the folder takes no new file (tried by making a temporary file, since
// permission bits say nothing for root). Empty when it can.
std::string replacementProblem(const std::string& target);

}  // namespace platform
