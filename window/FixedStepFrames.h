#pragma once
#include <cstdint>
#include <string>
#include <utility>

// --screenshot: the world time starts at 0 and advances exactly one tick per drawn frame, frames
// follow each other as fast as they are drawn, and the last of `frames` is written as a PNG. So the
// picture is the same on every machine and every run. Counting starts once the window has the size
// it asked for (or after a few seconds without it), so that every counted frame fills the window.
class FixedStepFrames {
public:
    FixedStepFrames(std::string path, int frames) : path_(std::move(path)), frames_(frames) {}

    // True once frames may be counted: the viewport is wanted size, or the wait is over.
    bool ready(int viewportWidth, int viewportHeight, int wantedWidth, int wantedHeight, int64_t nowMilliseconds);
    // The driver gives the drawable a window's new size at the next swap: one empty frame is swapped
    // once ready, before the first counted one, so that every counted frame is drawn at that size.
    bool resized() const { return resized_; }
    void emptyFrameSwapped() { resized_ = true; }
    // The world time of the next frame: 0, 1, 2, ...
    int32_t nextTick() const { return drawn_; }
    bool isLastFrame() const { return drawn_ + 1 >= frames_; }
    void frameDrawn() { ++drawn_; }
    bool done() const { return drawn_ >= frames_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int frames_;
    int drawn_ = 0;
    bool waiting_ = false;
    bool ready_ = false;
    bool resized_ = false;
    int64_t waitStart_ = 0;
};
