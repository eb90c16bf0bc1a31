#pragma once
#include <cstddef>

namespace platform {

// Keeps a file mapping from ending the process when its file shrinks while it is read. While the guard
// lives, a read of a page in its range that the file no longer backs (SIGBUS) is answered with zero
// pages from there to the range's end, and faulted() turns true; the reader goes on over zeros and
// its caller fails the load. Bus errors anywhere else go to the handler that was there before, which
// is put back when the last guard ends. Any thread may hold guards.
class MappingGuard {
public:
    MappingGuard(void* begin, size_t bytes);
    ~MappingGuard();
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;

    // A page of the range has been replaced with zeros.
    bool faulted() const;

private:
    int slot;  // -1: every slot was taken and the range is unguarded
};

}  // namespace platform
