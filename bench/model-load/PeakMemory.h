#pragma once
#include <functional>

struct PeakMemory {
    long long resident;   // the growth of the resident set's high-water mark: file pages included
    long long anonymous;  // the highest anonymous resident memory above the start, sampled
};

// The peak memory that running work adds to the process: the kernel's high-water mark is reset
// first (/proc/self/clear_refs) and freed heap given back before; the anonymous part (what arrays
// take beyond mapped file pages) is sampled from /proc/self/statm every 100 µs by a second thread.
// Falls back to the growth of getrusage's maxrss where the reset is not allowed.
PeakMemory peakMemoryOf(const std::function<void()>& work);
