#include "texture/MappedDataBuffer.h"

#include "platform/FileSystem.h"
#include "platform/MappingGuard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

const char kFileChangedReason[] = "the file changed while it was read";

namespace {

MappedDataBuffer::MappedHook mappedHook = nullptr;

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

void MappedDataBuffer::setMappedHook(MappedHook hook) { mappedHook = hook; }

MappedDataBuffer::MappedDataBuffer(const char* fileName) : DataBuffer(fileName, nullptr, 0) {
    FILE* file = platform::openFile(path.c_str(), "rb");
    if (!file) return;
    void* pages = MAP_FAILED;
    size_t size = 0;
    int mapError = 0;
    // Only a regular file's size is its length; the length field is 32-bit.
    if (fstat(fileno(file), &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size > 0 &&
        opened.st_size <= INT32_MAX) {
        size = static_cast<size_t>(opened.st_size);
        pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fileno(file), 0);
        if (pages == MAP_FAILED)
            mapError = errno;
        else
            descriptor = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
    }
    std::fclose(file);
    if (mapError == ENOMEM) {
        // A copy would need the same room, and more of it.
        refuse("memory ran out");
        return;
    }
    if (pages == MAP_FAILED) {
        // Everything else is DataBuffer's case, with its rules.
        DataBuffer copy(fileName);
        std::swap(data, copy.data);
        std::swap(length, copy.length);
        if (!copy.refusal.empty()) refuse(copy.refusal);
        return;
    }
    guard = std::make_unique<platform::MappingGuard>(pages, size);
    madvise(pages, size, MADV_SEQUENTIAL);
#ifdef MADV_POPULATE_READ
    // The page tables filled in one call rather than a fault per few pages; the pages stay shared
    // with the page cache. Older kernels refuse the advice, which changes nothing; so does a file
    // already shorter than the mapping.
    madvise(pages, size, MADV_POPULATE_READ);
#endif
    ownBytes = data;
    data = static_cast<uint8_t*>(pages);
    mappedBytes = size;
    length = static_cast<int32_t>(size);
    if (mappedHook) mappedHook(path);
}

MappedDataBuffer::~MappedDataBuffer() {
    if (descriptor >= 0) close(descriptor);
    if (mappedBytes == 0) return;
    guard.reset();
    munmap(data, mappedBytes);
    data = ownBytes;
}

bool MappedDataBuffer::changedWhileRead() const {
    if (mappedBytes == 0) return false;
    if (guard->faulted()) return true;
    struct stat now {};
    // A file that cannot be asked about any more is taken as changed: nothing says it is not.
    if (descriptor < 0 || fstat(descriptor, &now) != 0) return true;
    return now.st_size != opened.st_size || !sameTime(now.st_mtim, opened.st_mtim);
}
