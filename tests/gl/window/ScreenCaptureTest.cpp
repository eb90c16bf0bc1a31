/*
 * Checks that the back buffer reaches an image file the right way up, that requests which cannot
 * be met return false with a reason, and how the next screenshot name is chosen. The capture test
 * paints with GL clears, writes the file and reads it back to compare pixels.
 */
#include "window/ScreenCapture.h"

#include "tests/support/GlContext.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// The lower half red, the upper blue: the file's first row is the screen's top.
TEST(ScreenCapture, WritesTheBackBufferTopRowFirst) {
    glViewport(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box but not the viewport, and GL counts rows from the bottom, so
    // this second clear reddens only the lower half.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, testing::kGlWindowWidth, testing::kGlWindowHeight / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const std::string path = testsupport::makeScratchDir("capture") + "/shot.png";
    std::string reason;
    ASSERT_TRUE(writeBackBuffer(path, testing::kGlWindowWidth, testing::kGlWindowHeight, reason)) << reason;
    testsupport::Image image;
    ASSERT_TRUE(testsupport::readImage(path, image));
    EXPECT_EQ(image.width, testing::kGlWindowWidth);
    EXPECT_EQ(image.height, testing::kGlWindowHeight);
    EXPECT_EQ(image.at(3, 0), (std::array<uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(image.at(3, testing::kGlWindowHeight - 1), (std::array<uint8_t, 3>{255, 0, 0}));
    EXPECT_FALSE(writeBackBuffer(path, 0, 10, reason));
    EXPECT_EQ(reason, "the window has no pixels");
    EXPECT_FALSE(writeBackBuffer(testsupport::makeScratchDir("capture") + "/none/shot.png", 4, 4, reason));
    EXPECT_EQ(reason, "no such folder");
}

TEST(ScreenCapture, NextScreenshotTakesTheFirstFreeNumber) {
    const std::string folder = testsupport::makeScratchDir("numbers") + "/";
    EXPECT_EQ(nextScreenshotPath(folder), folder + "screenshot-000.png");
    // The gap at 001 tells the first free number from the highest plus one, which would be 003.
    ASSERT_TRUE(testsupport::writeFile(folder + "screenshot-000.png", "x"));
    ASSERT_TRUE(testsupport::writeFile(folder + "screenshot-002.png", "x"));
    EXPECT_EQ(nextScreenshotPath(folder), folder + "screenshot-001.png");
}

}  // namespace
