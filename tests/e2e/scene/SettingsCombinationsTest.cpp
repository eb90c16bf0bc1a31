// Every combination of the four settings, and no settings file at all: the viewer starts, draws the
// scene and ends cleanly on Escape. Each case is brief: most of its time is the viewer's start.
#include "tests/e2e/scene/SceneViewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

struct Combination {
    std::string label;
    std::optional<std::string> mainIni;
};

std::ostream& operator<<(std::ostream& out, const Combination& c) { return out << c.label; }

std::vector<Combination> combinations() {
    const std::optional<int> powers[] = {2, 4, 8, 16, 5, std::nullopt};
    std::vector<Combination> all;
    for (bool phong : {true, false})
        for (bool antialiasing : {true, false})
            for (const std::optional<int>& power : powers)
                for (bool csg : {true, false}) {
                    scenetest::Settings settings{phong, antialiasing, power, csg};
                    std::string label = std::string(phong ? "Phong" : "NoPhong") +
                                        (antialiasing ? "_Antialiasing" : "_NoAntialiasing") + "_Power" +
                                        (power ? std::to_string(*power) : "Missing") + (csg ? "_CSG" : "_NoCSG");
                    all.push_back({label, scenetest::settingsText(settings)});
                }
    all.push_back({"NoSettingsFile", std::nullopt});
    return all;
}

class SettingsCombination : public ::testing::TestWithParam<Combination> {};

TEST_P(SettingsCombination, DrawsAndEndsCleanly) {
    ViewerRun viewer(ViewerSetup{GetParam().mainIni, true, true});
    ASSERT_TRUE(viewer.start());
    testsupport::Image picture;
    EXPECT_TRUE(scenetest::waitForScene(viewer, picture, seconds(30))) << "the scene was never drawn";
    // A few more frames, so that the first frame's mode changes have been drawn through as well.
    std::this_thread::sleep_for(milliseconds(100));
    scenetest::expectCleanEnd(viewer.quit(seconds(30)));
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsCombination, ::testing::ValuesIn(combinations()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
