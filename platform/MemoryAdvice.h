#pragma once
#include <cstddef>

// Asks the kernel to back the whole 2 MiB pages inside [data, data + bytes) with huge pages. The big
// arrays of a model (millions of vertices, faces, edges) are filled once from end to end; huge pages
// spare a page fault per 4 KiB. Only a hint: nothing changes where the kernel declines.
void adviseHugePages(const void* data, size_t bytes);
