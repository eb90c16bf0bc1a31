#pragma once

namespace framebench {

// Lets a profiler that was started disabled (perf record -D -1 --control fifo:CTL,ACK) sample only the
// measured frames: the fifos are named by ORVALIS_PERF_CTL and ORVALIS_PERF_ACK. Nothing without them.
void profilerEnable();
void profilerDisable();

}  // namespace framebench
