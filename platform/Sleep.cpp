/*
 * Pauses the calling thread through a replaceable function pointer.
 */
#include "platform/Sleep.h"

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

void sleepForReal(int milliseconds) {
    if (milliseconds <= 0) return;
    // 1500 ms becomes 1 s and 500000000 ns.
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep stores the remaining time in left, so the loop sleeps only the
    // rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

Sleeper sleeper = sleepForReal;

}  // namespace

void sleepMilliseconds(int milliseconds) { sleeper(milliseconds); }

void setSleeper(Sleeper replacement) { sleeper = replacement ? replacement : sleepForReal; }

}  // namespace platform
