#pragma once

namespace platform {

using Sleeper = void (*)(int milliseconds);

// Suspends the calling thread for about the given time; nothing for zero or less.
void sleepMilliseconds(int milliseconds);

// Seam for tests: records the requested pauses instead of sleeping; nullptr restores the real sleep.
void setSleeper(Sleeper sleeper);

}  // namespace platform
