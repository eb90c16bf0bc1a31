#pragma once
#include <cstddef>

// Memory in whole pages of its own, outside the heap, zero-filled: given back to the system the
// moment it is freed, whatever else the heap holds. Null when the system has none.
void* allocatePages(size_t bytes);
void freePages(void* pages, size_t bytes);
