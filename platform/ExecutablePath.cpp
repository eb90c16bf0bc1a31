#include "platform/ExecutablePath.h"

#include <unistd.h>

#include <climits>

namespace platform {

std::string executableFolder() {
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // A name that fills the buffer may have been cut.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return {};
    std::string program(path, static_cast<size_t>(length));
    size_t slash = program.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : program.substr(0, slash);
}

}  // namespace platform
