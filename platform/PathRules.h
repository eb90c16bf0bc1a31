#pragma once
#include <string>

namespace platform {

// Two kinds of file names reach the program.
//
// A path — one the user types, one of the program's own, a model file's own location — is POSIX:
// only '/' separates folders, ':' and '\' are ordinary characters, and it is opened as written.
//
// A stored name — a library or an image named inside a model file — is read as the model's
// authors wrote it on Windows: '\' separates folders like '/', and a component that does not exist
// may match the unique entry of its folder that differs only in case. A relative stored name is
// relative to the folder it is joined to; an absolute one is used as it is.

// The folder part of a path: up to and including its last '/'; empty when there is none.
std::string directoryOf(const std::string& path);

// The path that a stored name names, found from directory (a path; empty for the working
// directory). Where some component exists in no case, the rest is kept as written, with '/'.
std::string joinPath(const std::string& directory, const std::string& storedName);

// The path that a stored name names relative to the working directory: joinPath("", name).
std::string resolvePath(const char* storedName);

}  // namespace platform
