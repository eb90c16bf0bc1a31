#include "window/FixedStepFrames.h"
#include "window/FrameRateReadout.h"
#include "window/WindowModeToggle.h"

#include <gtest/gtest.h>

namespace {

// 10 frames 50 ms apart after the first: the text changes once half a second has passed.
TEST(FrameRateReadout, UpdatesTwiceASecond) {
    FrameRateReadout readout;
    EXPECT_FALSE(readout.shown());
    readout.toggle();
    EXPECT_TRUE(readout.shown());
    const std::string first = readout.text();
    readout.frameDrawn(1000);
    for (int i = 1; i < 10; ++i) readout.frameDrawn(1000 + 50 * i);
    EXPECT_EQ(readout.text(), first) << "changed before half a second";
    readout.frameDrawn(1500);
    EXPECT_EQ(readout.text(), "20.0 fps  50.0 ms");
    readout.frameDrawn(1600);
    EXPECT_EQ(readout.text(), "20.0 fps  50.0 ms");
    readout.toggle();
    EXPECT_FALSE(readout.shown());
}

struct WindowedCase {
    int screenWidth, screenHeight, givenWidth, givenHeight, width, height;
};

TEST(WindowModeToggle, WindowedSizeIsTheGivenOneElseTheSmallerOfTheTwo) {
    const WindowedCase cases[] = {
        {1024, 768, 0, 0, 768, 576},     // three quarters of a small screen
        {1920, 1080, 0, 0, 1024, 768},   // 1024 x 768 on a large one
        {1920, 800, 0, 0, 1024, 600},    // each side on its own
        {1920, 1080, 800, 600, 800, 600},
        {0, 0, 0, 0, 1, 1},              // never a side of 0
    };
    for (const WindowedCase& c : cases) {
        WindowModeToggle toggle;
        if (c.givenWidth) toggle.setWindowedSize(c.givenWidth, c.givenHeight);
        int width = 0, height = 0;
        toggle.windowedSize(c.screenWidth, c.screenHeight, width, height);
        EXPECT_EQ(width, c.width) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(height, c.height) << c.screenWidth << "x" << c.screenHeight;
    }
}

// Ticks 0, 1, 2 once the window has its size; the last of three frames is known as such.
TEST(FixedStepFrames, CountsFromTheWantedSizeOrAfterTheWait) {
    FixedStepFrames frames("out.png", 3);
    EXPECT_FALSE(frames.ready(640, 480, 1024, 768, 0));
    EXPECT_FALSE(frames.ready(640, 480, 1024, 768, 2999));
    EXPECT_TRUE(frames.ready(1024, 768, 1024, 768, 3000 - 1000));
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_FALSE(frames.done());
        EXPECT_EQ(frames.nextTick(), tick);
        EXPECT_EQ(frames.isLastFrame(), tick == 2);
        frames.frameDrawn();
    }
    EXPECT_TRUE(frames.done());

    FixedStepFrames refused("out.png", 1);
    EXPECT_FALSE(refused.ready(800, 600, 1024, 768, 100));
    EXPECT_TRUE(refused.ready(800, 600, 1024, 768, 3100));
    EXPECT_TRUE(refused.ready(800, 600, 1024, 768, 3101)) << "stays ready";
}

}  // namespace
