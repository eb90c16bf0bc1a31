#pragma once
#include <string>

namespace testsupport {

// The committed fixtures folder (tests/data).
std::string dataPath(const std::string& relative);
// A fresh empty folder under the system's temporary folder, removed by nobody: tests own it.
std::string makeScratchDir(const std::string& tag);
// Writes bytes to a file; true on success.
bool writeFile(const std::string& path, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace testsupport
