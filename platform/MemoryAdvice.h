#pragma once
#include <cstddef>

// Asks the kernel to back the whole 2 MiB pages inside [data, data + bytes) with huge pages. The big
// arrays of a model (millions of vertices, faces, edges) are filled once from end to end; huge pages
// spare a page fault per 4 KiB. Only a hint: nothing changes where the kernel declines.
void adviseHugePages(const void* data, size_t bytes);

// Asks the kernel to make the pages of [data, data + bytes) present now, in one call rather than a
// fault per page, for an array about to be written from end to end. Only a hint, like the above.
void populatePages(const void* data, size_t bytes);
