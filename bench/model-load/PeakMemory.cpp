/*
 * Runs a piece of work and measures how far memory climbs above the level read just before it. The
 * resident figure comes from kernel counters read around the work, while the anonymous one is
 * sampled by a second thread, which shares a file descriptor and two atomics with the caller.
 */
#include "bench/model-load/PeakMemory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status in bytes; -1 when absent.
long long statusBytes(const char* key) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long long kib = -1;
    // The file counts in kB: "VmRSS: 2048 kB" gives 2048, returned as 2097152 bytes.
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, key, std::strlen(key)) == 0) std::sscanf(line + std::strlen(key), "%lld", &kib);
    std::fclose(status);
    return kib < 0 ? -1 : kib * 1024;
}

bool resetHighWaterMark() {
    FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear) return false;
    bool written = std::fputs("5", clear) >= 0;
    // The stream buffers the text, so a refusal by the kernel may show only when fclose flushes
    // it.
    return std::fclose(clear) == 0 && written;
}

long long maxrssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// Resident minus file-backed and shared pages, from /proc/self/statm.
long long anonymousBytes(int statm) {
    char text[128];
    // Reading at offset 0 gets fresh figures each time without reopening the file.
    ssize_t got = pread(statm, text, sizeof text - 1, 0);
    if (got <= 0) return -1;
    text[got] = '\0';
    long long size = 0, resident = 0, shared = 0;
    if (std::sscanf(text, "%lld %lld %lld", &size, &resident, &shared) != 3) return -1;
    return (resident - shared) * sysconf(_SC_PAGESIZE);
}

}  // namespace

PeakMemory peakMemoryOf(const std::function<void()>& work) {
    malloc_trim(0);
    int statm = open("/proc/self/statm", O_RDONLY);
    const long long anonymousBefore = anonymousBytes(statm);
    std::atomic<bool> done{false};
    std::atomic<long long> anonymousPeak{anonymousBefore};
    std::thread sampler([&] {
        while (!done.load()) {
            anonymousPeak = std::max(anonymousPeak.load(), anonymousBytes(statm));
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    PeakMemory peak{};
    if (resetHighWaterMark()) {
        long long before = statusBytes("VmRSS:");
        work();
        peak.resident = statusBytes("VmHWM:") - before;
    } else {
        // maxrss never falls, so work that stays below an earlier peak counts as 0 here.
        long long before = maxrssBytes();
        work();
        peak.resident = maxrssBytes() - before;
    }
    // The sampler must have ended before the descriptor it reads is closed.
    done = true;
    sampler.join();
    peak.anonymous = anonymousPeak.load() - anonymousBefore;
    close(statm);
    return peak;
}
