#include "bench/model-load/PeakMemory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status in bytes; -1 when absent.
long long statusBytes(const char* key) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, key, std::strlen(key)) == 0) std::sscanf(line + std::strlen(key), "%lld", &kib);
    std::fclose(status);
    return kib < 0 ? -1 : kib * 1024;
}

bool resetHighWaterMark() {
    FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear) return false;
    bool written = std::fputs("5", clear) >= 0;
    return std::fclose(clear) == 0 && written;
}

long long maxrssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

}  // namespace

long long peakMemoryOf(const std::function<void()>& work) {
    malloc_trim(0);
    if (resetHighWaterMark()) {
        long long before = statusBytes("VmRSS:");
        work();
        return statusBytes("VmHWM:") - before;
    }
    long long before = maxrssBytes();
    work();
    return maxrssBytes() - before;
}
