/*
 * Turns inotify events on folders into one answer per burst of changes. watch maps each watch
 * descriptor to its folder and keeps the file paths; changedAndQuiet drains the queue, matches
 * events against both, and runs the quiet timer. It has to be polled, as events are only read
 * there.
 */
#include "platform/FileWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {

constexpr uint32_t kEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The result is compared with the watched paths as exact text: "/m" and "a.obj" give "/m/a.obj".
// The root case avoids a double slash.
std::string joined(const std::string& folder, const char* name) {
    return folder == "/" ? "/" + std::string(name) : folder + "/" + name;
}

}  // namespace

FileWatcher::FileWatcher() { descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }

FileWatcher::~FileWatcher() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool FileWatcher::watch(const std::vector<std::string>& files) {
    if (descriptor_ < 0) return false;
    for (const auto& [wd, folder] : folders_) inotify_rm_watch(descriptor_, wd);
    folders_.clear();
    files_.clear();
    for (const std::string& file : files) {
        const std::string folder = folderOf(file);
        files_.insert(file);
        bool known = false;
        // Files that share a folder share one watch.
        for (const auto& entry : folders_) known = known || entry.second == folder;
        if (known) continue;
        const int wd = inotify_add_watch(descriptor_, folder.c_str(), kEvents);
        if (wd >= 0) folders_[wd] = folder;
    }
    // True even when only some of the folders could be watched.
    return !folders_.empty();
}

bool FileWatcher::changedAndQuiet(int64_t nowMilliseconds, int quietMilliseconds) {
    if (descriptor_ < 0) return false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(descriptor_, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Advanced before the checks, so that each continue below moves on to the next event.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (at > length || event->len == 0) continue;
            // Events still queued from a watch that has been removed find no folder here and are
            // dropped.
            auto folder = folders_.find(event->wd);
            if (folder == folders_.end()) continue;
            // The name is NUL-padded within its len bytes.
            const std::string name(event->name, strnlen(event->name, event->len));
            if (!files_.count(joined(folder->second, name.c_str()))) continue;
            pending_ = true;
            lastChange_ = nowMilliseconds;
        }
    }
    // The clock starts at the call that read the event. With a change read at 1000 and a quiet
    // time of 300, a call at 1299 answers false, one at 1300 true, and later ones false until
    // another change.
    if (!pending_ || nowMilliseconds - lastChange_ < quietMilliseconds) return false;
    pending_ = false;
    return true;
}

}  // namespace platform
