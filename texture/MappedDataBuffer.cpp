#include "texture/MappedDataBuffer.h"

#include "platform/FileSystem.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <utility>

MappedDataBuffer::MappedDataBuffer(const char* fileName) : DataBuffer(fileName, nullptr, 0) {
    FILE* file = platform::openFile(name.c_str(), "rb");
    if (!file) return;
    struct stat status {};
    void* pages = MAP_FAILED;
    size_t size = 0;
    // Only a regular file's size is its length; the length field is 32-bit.
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        status.st_size <= INT32_MAX) {
        size = static_cast<size_t>(status.st_size);
        pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fileno(file), 0);
    }
    std::fclose(file);
    if (pages == MAP_FAILED) {
        // Everything else is DataBuffer's case, with its rules.
        DataBuffer copy(fileName);
        std::swap(data, copy.data);
        std::swap(length, copy.length);
        return;
    }
    madvise(pages, size, MADV_SEQUENTIAL);
#ifdef MADV_POPULATE_READ
    // The page tables filled in one call rather than a fault per few pages; the pages stay shared
    // with the page cache. Older kernels refuse the advice, which changes nothing.
    madvise(pages, size, MADV_POPULATE_READ);
#endif
    ownBytes = data;
    data = static_cast<uint8_t*>(pages);
    mappedBytes = size;
    length = static_cast<int32_t>(size);
}

MappedDataBuffer::~MappedDataBuffer() {
    if (mappedBytes == 0) return;
    munmap(data, mappedBytes);
    data = ownBytes;
}
