#include "bench/frame/ProfilerControl.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace framebench {
namespace {

// Writes one command and waits for perf's "ack\n", so no frame runs before sampling has switched.
void send(const char* command) {
    const char* control = std::getenv("ORVALIS_PERF_CTL");
    const char* acknowledge = std::getenv("ORVALIS_PERF_ACK");
    if (!control || !acknowledge) return;
    int out = ::open(control, O_WRONLY | O_CLOEXEC);
    if (out < 0) return;
    int in = ::open(acknowledge, O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
        ssize_t written = ::write(out, command, std::strlen(command));
        char reply[8];
        if (written > 0) (void)::read(in, reply, sizeof reply);
        ::close(in);
    }
    ::close(out);
}

}  // namespace

void profilerEnable() { send("enable\n"); }
void profilerDisable() { send("disable\n"); }

}  // namespace framebench
