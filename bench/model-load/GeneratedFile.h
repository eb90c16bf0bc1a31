#pragma once
#include <cstdio>
#include <functional>
#include <string>

// A benchmark file written once: folder/name when it exists, else written by write into a partial
// file that is renamed when complete, so that an interrupted run never leaves half a file behind.
// Returns the path, or an empty string when the file cannot be written.
std::string generatedFile(const std::string& folder, const std::string& name, const std::function<void(FILE*)>& write);
