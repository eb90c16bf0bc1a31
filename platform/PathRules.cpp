#include "platform/PathRules.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace platform {
namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// The unique entry of folder whose name equals component ignoring case; empty when none or several.
std::string findCaseInsensitive(const std::string& folder, const std::string& component) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string match;
    int matches = 0;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, component.c_str()) == 0) {
            match = entry->d_name;
            ++matches;
        }
    }
    closedir(dir);
    return matches == 1 ? match : std::string();
}

// base (empty or ending in '/') followed by the components of relative, each kept where it exists
// and otherwise replaced by its unique case-insensitive match; the rest as written once one has none.
std::string findBelow(const std::string& base, const std::string& relative) {
    std::string resolved = base;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string component = relative.substr(start, end - start);
        if (!component.empty()) {
            std::string candidate = resolved + component;
            if (component != "." && component != ".." && !exists(candidate)) {
                const std::string found = findCaseInsensitive(resolved, component);
                if (found.empty()) return base + relative;
                candidate = resolved + found;
            }
            resolved = candidate;
            if (end < relative.size()) resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

}  // namespace

std::string directoryOf(const std::string& path) {
    const size_t last = path.find_last_of('/');
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string joinPath(const std::string& directory, const std::string& storedName) {
    std::string name = storedName;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name[0] == '/' || directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + '/' + name;
}

std::string findInAnyCase(const std::string& path) {
    if (path.empty() || exists(path)) return path;
    return path[0] == '/' ? findBelow("/", path.substr(1)) : findBelow(std::string(), path);
}

std::string resolvePath(const char* storedName) {
    return findInAnyCase(joinPath(std::string(), storedName ? storedName : ""));
}

}  // namespace platform
