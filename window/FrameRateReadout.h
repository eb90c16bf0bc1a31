#pragma once
#include <cstdint>
#include <string>

// The F2 corner readout: frames per second and milliseconds per frame over the last half second.
class FrameRateReadout {
public:
    void toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // Counts a drawn frame at the given steady time; the text changes once half a second has passed.
    void frameDrawn(int64_t nowMilliseconds);
    const std::string& text() const { return text_; }

private:
    bool shown_ = false;
    bool started_ = false;
    int64_t periodStart_ = 0;
    int frames_ = 0;
    std::string text_ = "measuring...";
};
