#pragma once
#include <functional>

// The peak resident memory, in bytes, that running work adds to the process: the kernel's
// high-water mark is reset first (/proc/self/clear_refs), and freed heap is given back before.
// Falls back to the growth of getrusage's maxrss where the reset is not allowed.
long long peakMemoryOf(const std::function<void()>& work);
