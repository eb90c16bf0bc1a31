#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Tells when some files have changed and then stayed quiet for a while. It watches their folders
// (inotify), not the files: editors save by writing a new file and renaming it over the old one,
// which a watch on the file itself would lose.
class FileWatcher {
public:
    FileWatcher();
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Watches these files (paths, as opened), in place of the earlier ones. False
    // when no folder could be watched.
    bool watch(const std::vector<std::string>& files);
    // Reads what happened so far without blocking. True once after a change to a watched file, when
    // nothing has changed for quietMilliseconds since.
    bool changedAndQuiet(int64_t nowMilliseconds, int quietMilliseconds);

private:
    int descriptor_ = -1;
    std::map<int, std::string> folders_;  // watch descriptor → folder
    std::set<std::string> files_;
    bool pending_ = false;
    int64_t lastChange_ = 0;
};

}  // namespace platform
