/*
 * Supplies the parser with file callbacks that share one GltfFileAccess, passed through the user
 * pointer. A file is looked up by fileExists, then loaded by readWholeFile, which charges its size
 * to the prediction before memory is taken for it.
 */
#include "model/GltfFiles.h"

#include "model/MemoryPrediction.h"
#include "model/ModelMemoryLimit.h"
#include "platform/FileSystem.h"
#include "platform/PathRules.h"
#include "texture/DataBuffer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The parser joins its folder and the URI with a '/'.
bool besideTheModel(const GltfFileAccess& access, const std::string& path) {
    // The closing '/' keeps folder "models/a" from matching "models/ab/x.bin". folder must not be
    // empty, as back() is called on it.
    const std::string prefix = access.folder.back() == '/' ? access.folder : access.folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

bool fileExists(const std::string& path, void* user) {
    const auto& access = *static_cast<const GltfFileAccess*>(user);
    struct stat status;
    return besideTheModel(access, path) && platform::statFile(platform::findInAnyCase(path).c_str(), &status) &&
           S_ISREG(status.st_mode);
}

// The path is used literally, with nothing in it expanded.
std::string expandFilePath(const std::string& path, void*) { return path; }

bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& uriPath, void* user) {
    auto& access = *static_cast<GltfFileAccess*>(user);
    // A URI is a stored name: the file may differ from it in case.
    const std::string path = platform::findInAnyCase(uriPath);
    // min keeps the unsigned subtraction from wrapping: with a limit of 100 and 130 already
    // predicted, the room is 0.
    const uint64_t room = modelMemoryLimit() - std::min(modelMemoryLimit(), access.prediction->bytes());
    const int64_t maxBytes = static_cast<int64_t>(std::min<uint64_t>(room, INT64_MAX));
    std::unique_ptr<FILE, int (*)(FILE*)> file(platform::openFile(path.c_str(), "rb", maxBytes), std::fclose);
    if (!file) {
        struct stat status;
        // A failed open does not tell its cause, so the size is looked up to choose the message.
        const bool tooLarge = platform::statFile(path.c_str(), &status) && status.st_size > maxBytes;
        if (err) *err = tooLarge ? kModelTooLargeReason : "cannot be opened as a regular file";
        return false;
    }
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        if (err) *err = "its size cannot be read";
        return false;
    }
    // Counted before the resize, so a file over the limit costs no allocation.
    if (!access.prediction->add(static_cast<uint64_t>(size), 1)) {
        if (err) *err = kModelTooLargeReason;
        return false;
    }
    out->resize(static_cast<size_t>(size));
    // An empty file succeeds without a read, as data() of an empty vector may be null.
    if (size > 0 && std::fread(out->data(), 1, out->size(), file.get()) != out->size()) {
        if (err) *err = "it ended before its size";
        return false;
    }
    return true;
}

bool writeWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err = "the reader writes no files";
    return false;
}

}  // namespace

std::string gltfFolderOf(const std::string& modelFileName) {
    std::string folder = platform::directoryOf(modelFileName);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // "." stands for the working folder when the model's name has no folder; the root keeps its
    // single '/'.
    return folder.empty() ? "." : folder;
}

tinygltf::FsCallbacks gltfFileCallbacks(GltfFileAccess& access) {
    return tinygltf::FsCallbacks{fileExists, expandFilePath, readWholeFile, writeWholeFile, &access};
}
