#pragma once
#include "platform/PageMemory.h"

#include <cstddef>
#include <cstdint>
#include <new>

// A reader's working array of trivially copyable records. A big one takes pages of its own, given
// back to the system the moment the array goes, so that a load never has to trim the heap (which
// would give back, at the load's cost, everything the process freed before it); a small one comes
// from the heap. Records start undefined. Throws std::bad_alloc when memory runs out.
template <typename T>
class PageArray {
public:
    static constexpr size_t kOwnPagesFrom = size_t{1} << 20;

    PageArray() = default;
    explicit PageArray(size_t count) : bytes(count * sizeof(T)) {
        if (count == 0) return;
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        if (bytes < kOwnPagesFrom) {
            items = new T[count];
            return;
        }
        items = static_cast<T*>(allocatePages(bytes));
        if (!items) throw std::bad_alloc();
    }
    ~PageArray() { release(); }
    PageArray(const PageArray&) = delete;
    PageArray& operator=(const PageArray&) = delete;
    PageArray(PageArray&& other) noexcept : items(other.items), bytes(other.bytes) {
        other.items = nullptr;
        other.bytes = 0;
    }
    PageArray& operator=(PageArray&& other) noexcept {
        if (this != &other) {
            release();
            items = other.items;
            bytes = other.bytes;
            other.items = nullptr;
            other.bytes = 0;
        }
        return *this;
    }

    T* get() const { return items; }
    T& operator[](size_t i) const { return items[i]; }
    explicit operator bool() const { return items != nullptr; }

private:
    void release() {
        if (bytes < kOwnPagesFrom)
            delete[] items;
        else
            freePages(items, bytes);
        items = nullptr;
        bytes = 0;
    }

    T* items = nullptr;
    size_t bytes = 0;
};
