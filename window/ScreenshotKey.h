#pragma once
#include <cstdint>
#include <string>

class txErrorFile;

// F12: every press makes one picture of the scene beside the log (one a frame while presses wait),
// says "Saved Log/screenshot-NNN.png" on screen for two seconds and prints the picture's absolute
// path on standard output. A picture that cannot be written says why on standard error, in the log
// and on screen.
class ScreenshotKey {
public:
    void press() { ++pending_; }
    // After the scene, before the overlays: writes the oldest waiting picture, if any.
    void writePending(txErrorFile& log, int viewportWidth, int viewportHeight, int64_t nowMilliseconds);
    // With the overlays: the last picture's notice while it lasts.
    void drawNotice(int viewportWidth, int viewportHeight, int64_t nowMilliseconds) const;

private:
    void notify(const std::string& text, int64_t nowMilliseconds);

    int pending_ = 0;
    std::string notice_;
    int64_t noticeUntil_ = 0;
};
