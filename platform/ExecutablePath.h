#pragma once
#include <string>

namespace platform {

// The folder that holds the running program, resolved through /proc/self/exe (links followed);
// empty when the kernel does not say.
std::string executableFolder();

}  // namespace platform
