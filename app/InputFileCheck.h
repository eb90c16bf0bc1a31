#pragma once
#include <string>

// Why a file named on the command line cannot be read: "no such file", "not a regular file" or the
// system's reason for a failed open; empty when it can be read. The open is the platform layer's,
// the one the readers use later, so a FIFO or a device never blocks or floods the start.
std::string unreadableFileReason(const std::string& path);
