// A window of the command line clamped to the screen or the driver's viewport limit, side by side.
#include "window/WindowBounds.h"

#include <gtest/gtest.h>

namespace {

// Width and height are limited separately, so 2000x500 against 1024x768 becomes 1024x500. A side
// equal to its limit is not clamped, and a limit of 0 means none: 16384x16384 stays as it is.
TEST(WindowBounds, ClampsEachSideToItsLimit) {
    const struct {
        int width, height, limitWidth, limitHeight;
        bool clamped;
        int clampedWidth, clampedHeight;
    } cases[] = {
        {800, 600, 1024, 768, false, 800, 600},    {16384, 16384, 1024, 768, true, 1024, 768},
        {2000, 500, 1024, 768, true, 1024, 500},   {500, 2000, 1024, 768, true, 500, 768},
        {1024, 768, 1024, 768, false, 1024, 768},  {16384, 100, 8192, 8192, true, 8192, 100},
        {16384, 16384, 0, 0, false, 16384, 16384},
    };
    for (const auto& c : cases) {
        // Copies, because clampWindowSize writes the result into its first two arguments.
        int width = c.width, height = c.height;
        EXPECT_EQ(clampWindowSize(width, height, c.limitWidth, c.limitHeight), c.clamped) << c.width << "x" << c.height;
        EXPECT_EQ(width, c.clampedWidth);
        EXPECT_EQ(height, c.clampedHeight);
    }
}

TEST(WindowBounds, NoteSaysWhatWasAskedWhatItGotAndWhy) {
    // The size asked for goes in first, then the size the window got.
    EXPECT_EQ(clampedWindowNote(16384, 16384, 1024, 768, "the screen"),
              "orvalis: --window 16384x16384 is larger than the screen: the window is 1024x768");
}

}  // namespace
