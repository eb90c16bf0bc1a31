/*
 * Averages frames over periods of at least 500 ms into one line of text.
 */
#include "window/FrameRateReadout.h"

#include <cstdio>

namespace {
constexpr int64_t kPeriodMilliseconds = 500;
}

void FrameRateReadout::frameDrawn(int64_t now) {
    // The first frame only opens the period; 30 more within 500 ms give 60.0 fps and 16.7 ms.
    if (!started_) {
        started_ = true;
        periodStart_ = now;
        frames_ = 0;
        return;
    }
    ++frames_;
    const int64_t elapsed = now - periodStart_;
    if (elapsed < kPeriodMilliseconds) return;
    char line[64];
    std::snprintf(line, sizeof line, "%.1f fps  %.1f ms", frames_ * 1000.0 / static_cast<double>(elapsed),
                  static_cast<double>(elapsed) / frames_);
    text_ = line;
    periodStart_ = now;
    frames_ = 0;
}
