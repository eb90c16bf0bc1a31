#include "tests/e2e/scene/SceneViewer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/SettingsTexts.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testsupport::Image;
using testsupport::kEverythingOff;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

// Without the shader and the cube nothing on screen moves once the shown camera has reached the
// steered one: the screen settles.

// Grabs the screen until two grabs in a row are alike, or the wait is over.
bool settled(ViewerRun& viewer, Image& image) {
    auto deadline = std::chrono::steady_clock::now() + seconds(20);
    Image previous;
    if (!viewer.grab(previous)) return false;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(150));
        if (!viewer.grab(image)) return false;
        if (scenetest::meanDifference(previous, image) < 0.01) return true;
        previous = image;
    }
    return false;
}

bool sizeBecomes(ViewerRun& viewer, int wantedWidth, int wantedHeight, int& width, int& height) {
    auto deadline = std::chrono::steady_clock::now() + seconds(10);
    do {
        if (viewer.windowSize(width, height) && width == wantedWidth && height == wantedHeight) return true;
        std::this_thread::sleep_for(milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// One run for every F-key: each is checked against the screen it changes.
TEST(ExtraKeys, HelpStartViewScreenshotAndWindowMode) {
    ViewerSetup setup;
    setup.mainIni = kEverythingOff;
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());
    Image start, shown;
    ASSERT_TRUE(scenetest::waitForScene(viewer, start, seconds(30)));
    ASSERT_TRUE(settled(viewer, start));

    // F1 darkens a panel of text over the scene; a second F1 takes it away again.
    ASSERT_TRUE(viewer.keys({"F1"}));
    ASSERT_TRUE(settled(viewer, shown));
    EXPECT_GT(scenetest::meanDifference(start, shown), 2) << "the help overlay did not show";
    const scenetest::Mean middle = scenetest::meanOfRows(shown, 300, 468), before = scenetest::meanOfRows(start, 300, 468);
    EXPECT_LT(middle.r + middle.g + middle.b, (before.r + before.g + before.b) * 0.8) << "the panel is not darkened";
    ASSERT_TRUE(viewer.keys({"F1"}));
    ASSERT_TRUE(settled(viewer, shown));
    EXPECT_LT(scenetest::meanDifference(start, shown), 0.5) << "the help overlay stayed";

    // F5 after moving and turning brings back the start view.
    ASSERT_TRUE(viewer.keys({"w", "w", "w", "w", "w", "w", "a"}));
    ASSERT_TRUE(settled(viewer, shown));
    EXPECT_GT(scenetest::meanDifference(start, shown), 2) << "the camera did not move";
    ASSERT_TRUE(viewer.keys({"F5"}));
    ASSERT_TRUE(settled(viewer, shown));
    EXPECT_LT(scenetest::meanDifference(start, shown), 0.5) << "F5 did not restore the start view";

    // F12 writes the next free screenshot beside the log and logs its name.
    ASSERT_TRUE(testsupport::writeFile(viewer.root() + "/Log/screenshot-000.png", "taken"));
    ASSERT_TRUE(viewer.keys({"F12"}));
    std::this_thread::sleep_for(milliseconds(500));
    Image saved;
    ASSERT_TRUE(testsupport::readImage(viewer.root() + "/Log/screenshot-001.png", saved));
    EXPECT_EQ(saved.width, 1024);
    EXPECT_EQ(saved.height, 768);
    EXPECT_EQ(testsupport::readFile(viewer.root() + "/Log/screenshot-000.png"), "taken");

    // F11 leaves full screen for a window of three quarters of the screen, and comes back.
    int width = 0, height = 0;
    ASSERT_TRUE(viewer.windowSize(width, height));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    ASSERT_TRUE(viewer.keys({"F11"}));
    EXPECT_TRUE(sizeBecomes(viewer, 768, 576, width, height)) << width << " x " << height;
    ASSERT_TRUE(viewer.keys({"F11"}));
    EXPECT_TRUE(sizeBecomes(viewer, 1024, 768, width, height)) << width << " x " << height;

    testsupport::ViewerOutcome outcome = viewer.quit(seconds(10));
    scenetest::expectCleanEnd(outcome);
    EXPECT_NE(outcome.log.find(" - Screenshot :: ../Log/screenshot-001.png\n"), std::string::npos) << outcome.log;
}

}  // namespace

// The keys a model of the command line adds do nothing without one: the picture stays, and the log
// gets no model record.
TEST(ExtraKeys, ModelKeysDoNothingWithoutAModel) {
    ViewerSetup setup;
    setup.mainIni = kEverythingOff;
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());
    Image start, shown;
    ASSERT_TRUE(scenetest::waitForScene(viewer, start, seconds(30)));
    ASSERT_TRUE(settled(viewer, start));
    ASSERT_TRUE(viewer.keys({"o", "F3", "F4", "F6"}));
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_TRUE(settled(viewer, shown));
    EXPECT_LT(scenetest::meanDifference(start, shown), 0.01);
    const testsupport::ViewerOutcome outcome = viewer.quit(seconds(10));
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.log.find("Model"), std::string::npos) << outcome.log;
}
