#pragma once
#include "platform/MemoryAdvice.h"

#include <algorithm>
#include <cstddef>

// An array of trivially copyable records that grows geometrically and hands its storage (new[]
// memory) to a mesh that adopts it, so the readers' big arrays are never copied once more.
template <typename T>
class GrowableArray {
public:
    GrowableArray() = default;
    ~GrowableArray() { delete[] items; }
    GrowableArray(const GrowableArray&) = delete;
    GrowableArray& operator=(const GrowableArray&) = delete;

    size_t size() const { return count; }
    T& operator[](size_t i) { return items[i]; }

    void push(const T& item) {
        if (count == capacity) grow();
        items[count++] = item;
    }

    // The storage, owned by the caller from now on (null when empty); the array starts empty again.
    T* release() {
        T* released = items;
        items = nullptr;
        count = capacity = 0;
        return released;
    }

private:
    void grow() {
        size_t larger = capacity == 0 ? 64 : capacity * 2;
        T* grown = new T[larger];
        adviseHugePages(grown, larger * sizeof(T));
        std::copy(items, items + count, grown);
        delete[] items;
        items = grown;
        capacity = larger;
    }

    T* items = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};
