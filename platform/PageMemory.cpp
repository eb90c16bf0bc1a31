/*
 * Wraps anonymous private mappings; freePages accepts null and needs the byte count given to
 * allocatePages.
 */
#include "platform/PageMemory.h"

#include <sys/mman.h>

void* allocatePages(size_t bytes) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

void freePages(void* pages, size_t bytes) {
    if (pages) munmap(pages, bytes);
}
