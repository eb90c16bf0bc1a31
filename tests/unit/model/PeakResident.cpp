/*
 * Measures how far a piece of work raises resident memory by running it in a forked child that
 * sends the number back through a pipe. The child resets its peak, notes what is resident, runs
 * the work and then reads the peak. The parent returns that difference, or -1 if the child did not
 * deliver it and exit with 0.
 */
#include "tests/unit/model/PeakResident.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace testsupport {

namespace {

// A "Name:   123 kB" line of /proc/self/status, in bytes; -1 when missing.
int64_t statusBytes(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    // The colon test keeps a name from matching a longer one that starts the same way.
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::stoll(line.substr(length + 1)) * 1024;
    return -1;
}

}  // namespace

int64_t peakResidentGrowth(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        close(channel[0]);
        malloc_trim(0);
        // 5 resets the peak to what is resident now.
        FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        // The "5" may sit in the stdio buffer until fclose, so the file is closed before the first
        // reading.
        const bool reset = clear && std::fputs("5", clear) >= 0 && std::fclose(clear) == 0;
        const int64_t before = statusBytes("VmRSS");
        work();
        const int64_t peak = statusBytes("VmHWM");
        const int64_t growth = reset && before >= 0 && peak >= before ? peak - before : -1;
        const bool written = write(channel[1], &growth, sizeof growth) == sizeof growth;
        // _exit skips the exit handlers and unflushed output inherited from the parent.
        _exit(written ? 0 : 1);
    }
    // With this end still open, read would wait forever if the child died without writing.
    close(channel[1]);
    int64_t growth = -1;
    if (read(channel[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

}  // namespace testsupport
