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

// The path of a stored name joined to directory (a path; empty for the working directory): every
// '\' of the name becomes '/', and an absolute name is used as it is. Text only: the files are looked
// up when opened, through findInAnyCase, once for each name that is used.
std::string joinPath(const std::string& directory, const std::string& storedName);

// The path of an existing file for a joined stored name: the path itself where it exists; otherwise
// each component that does not exist is replaced by the unique entry of its folder that differs
// only in case. The path as given where some component has no such entry. The folder a name was
// joined to exists as written, so only the stored part ever changes.
std::string findInAnyCase(const std::string& path);

// The existing file a stored name names relative to the working directory:
// findInAnyCase(joinPath("", name)).
std::string resolvePath(const char* storedName);

}  // namespace platform
