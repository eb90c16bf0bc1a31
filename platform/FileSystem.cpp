#include "platform/FileSystem.h"

#include <dirent.h>
#include <strings.h>

#include <vector>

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

}  // namespace

std::string resolvePath(const char* name) {
    std::string path(name ? name : "");
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || exists(path)) return path;

    // Walk the components, keeping each exact match and falling back to a unique case-insensitive one.
    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(start, end - start);
        if (!component.empty()) {
            std::string candidate = resolved + component;
            if (component != "." && component != ".." && !exists(candidate)) {
                std::string found = findCaseInsensitive(resolved, component);
                if (found.empty()) return path;
                candidate = resolved + found;
            }
            resolved = candidate;
            if (end < path.size()) resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

FILE* openFile(const char* name, const char* mode) {
    std::string cleanMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 't') cleanMode += *m;
    return std::fopen(resolvePath(name).c_str(), cleanMode.c_str());
}

bool statFile(const char* name, struct stat* status) {
    return ::stat(resolvePath(name).c_str(), status) == 0;
}

bool readTextFile(const char* name, std::string& text) {
    FILE* file = openFile(name, "rb");
    if (!file) return false;
    std::string raw;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) raw.append(chunk, got);
    bool failed = std::ferror(file) != 0;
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
