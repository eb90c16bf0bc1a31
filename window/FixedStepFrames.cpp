#include "window/FixedStepFrames.h"

namespace {
// A window manager may refuse the size: then the frames are counted at the size it gave.
constexpr int64_t kSizeWaitMilliseconds = 3000;
}

bool FixedStepFrames::ready(int viewportWidth, int viewportHeight, int wantedWidth, int wantedHeight, int64_t now) {
    if (ready_) return true;
    if (!waiting_) {
        waiting_ = true;
        waitStart_ = now;
    }
    ready_ = (viewportWidth == wantedWidth && viewportHeight == wantedHeight) || now - waitStart_ >= kSizeWaitMilliseconds;
    return ready_;
}
