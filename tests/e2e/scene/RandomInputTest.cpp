// Some twenty seconds of seeded random input through the X server, as a restless user would give
// it: keys, wheel notches and drags over the full scene. The viewer keeps drawing and ends cleanly.
#include "tests/e2e/scene/SceneViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

using std::chrono::seconds;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

const char* const kKeys[] = {"w", "s", "a", "d", "Return", "Up", "Down", "Left", "Right"};

TEST(RandomInput, TwentySecondsThroughTheXServer) {
    ViewerRun viewer(ViewerSetup{scenetest::settingsText({}), true, true});
    ASSERT_TRUE(viewer.start());
    std::mt19937 random(20240611);
    auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };

    // Each round is about 40 keys at 40 ms, one or two wheel notches and a drag: some 2 s.
    for (int round = 0; round < 10; ++round) {
        std::vector<std::string> keys;
        for (int i = 0; i < 40; ++i) keys.push_back(kKeys[pick(9)]);
        ASSERT_TRUE(viewer.keys(keys));
        ASSERT_TRUE(viewer.click(4 + pick(2), 1 + pick(2)));
        std::vector<std::array<int, 2>> path;
        for (int i = 0; i < 8; ++i) path.push_back({pick(1024), pick(768)});
        ASSERT_TRUE(viewer.drag(path));
        ASSERT_TRUE(viewer.running()) << "round " << round;
    }

    testsupport::Image picture;
    EXPECT_TRUE(scenetest::waitForScene(viewer, picture, seconds(30)));
    scenetest::expectCleanEnd(viewer.quit(seconds(30)));
}

}  // namespace
