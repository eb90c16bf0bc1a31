/*
 * Works out where an application keeps its state from the environment and the user database, and
 * separately creates such a folder with its parents. An empty path means no place was found, and
 * createFolders refuses it.
 */
#include "platform/StateFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

// An unset, empty or relative HOME falls back to the password entry.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    const passwd* user = ::getpwuid(::getuid());
    if (user && isAbsolute(user->pw_dir)) return user->pw_dir;
    return {};
}

bool isFolder(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string stateFolder(const std::string& application) {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (isAbsolute(state)) return std::string(state) + "/" + application;
    std::string home = homeFolder();
    if (home.empty()) return {};
    return home + "/.local/state/" + application;
}

bool createFolders(const std::string& path) {
    if (path.empty()) return false;
    // Each prefix that ends before a '/', then the whole path.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // "/a/b/c" yields "/a" and "/a/b"; searching from index 1 skips the root's slash.
        std::string parent = path.substr(0, slash);
        if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // EEXIST is also what mkdir reports for a plain file, hence this check.
    return isFolder(path);
}

}  // namespace platform
