#pragma once
#include "texture/DataBuffer.h"

#include <sys/stat.h>

#include <memory>
#include <string>

namespace platform {
class MappingGuard;
}

// The reason of a load whose file shrank or was rewritten while it was read.
extern const char kFileChangedReason[];

// A DataBuffer whose bytes are the file's pages mapped into memory rather than copied: a big model
// text then costs no anonymous memory of its own. The file is opened as DataBuffer opens it
// (through the platform layer); where it cannot be mapped it is read as DataBuffer reads it. The
// pages are private and writable, so readers may treat them like DataBuffer's own copy.
//
// A file that shrinks under the mapping never ends the process: pages it no longer backs read as
// zeros, which every reader takes as it takes any bytes, and changedWhileRead() tells the caller to
// fail the load. A mapping that cannot be made for want of memory leaves the buffer empty with the
// memory reason recorded.
class MappedDataBuffer : public DataBuffer {
public:
    explicit MappedDataBuffer(const char* fileName);
    ~MappedDataBuffer();

    // The mapped file shrank under the mapping, or its size or modification time is no longer what
    // it was when it was opened: what the reader saw may mix two versions of it. Always false for a
    // buffer read as DataBuffer reads it, which holds one copy.
    bool changedWhileRead() const;

    // Test seam: called with the file's name once its pages are mapped, before any reader reads them;
    // null (the default) for none.
    using MappedHook = void (*)(const std::string& fileName);
    static void setMappedHook(MappedHook hook);

private:
    uint8_t* ownBytes = nullptr;  // the base's own allocation, given back to it before it frees it
    size_t mappedBytes = 0;
    int descriptor = -1;  // kept open to see the file as it is at the end of the read
    struct stat opened {};
    std::unique_ptr<platform::MappingGuard> guard;
};
