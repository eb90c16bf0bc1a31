#pragma once
#include <string>

namespace platform {

// The folder for an application's state (its logs, its pictures): $XDG_STATE_HOME/<application>,
// or ~/.local/state/<application> when the variable is unset, empty or not an absolute path (the
// XDG rule). Empty when no home folder is known either. Nothing is created.
std::string stateFolder(const std::string& application);

// Creates a folder and every missing parent (mode 0700, as the XDG folders want); true when the
// folder exists afterwards.
bool createFolders(const std::string& path);

}  // namespace platform
