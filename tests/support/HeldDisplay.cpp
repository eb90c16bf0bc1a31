/*
 * Opens an X connection with retries and closes it on destruction.
 */
#include "tests/support/HeldDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace testsupport {

HeldDisplay::HeldDisplay() {
    // 39 pauses of 50 ms make 1.95 s; if every attempt fails, display_ stays null.
    for (int attempt = 0; attempt < 40 && !display_; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        display_ = XOpenDisplay(nullptr);
    }
}

HeldDisplay::~HeldDisplay() {
    if (display_) XCloseDisplay(display_);
}

}  // namespace testsupport
