// Without a model the demonstration scene is drawn as it always was: its --screenshot pictures equal,
// pixel for pixel, those of the build before the user's model got a look of its own
// (tests/data/scene/make-reference-pictures.sh made them, with the same settings and arguments).
#include "tests/e2e/scene/SceneViewer.h"
#include "tests/support/SettingsTexts.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using testsupport::Image;

// One run of the viewer: the settings text becomes its Main.ini, and the arguments come before the
// --screenshot option that the test appends.
struct PictureCase {
    const char* name;  // the reference is tests/data/scene/reference-NAME.png
    const char* settings;
    const char* screen;
    std::vector<std::string> arguments;
};

// GoogleTest prints the parameter of a failed case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const PictureCase& c) { return out << c.name; }

// Defined ahead of kCases, which copies it: objects with run-time initialisation in one file are
// set up in order of definition.
const std::vector<std::string> kReadmeCamera = {"--camera", "15,4,-35,-0.3,-7", "--frames", "60"};

const PictureCase kCases[] = {
    {"all-on", testsupport::kEverythingOn, "400x300x24", kReadmeCamera},
    {"all-off", testsupport::kEverythingOff, "400x300x24", kReadmeCamera},
    {"antialiasing-8", "Use Phong 1;\nUse Antialiasing 1;\nAntialiasing Power 8;\nUse CSG 1;\n", "400x300x24",
     kReadmeCamera},
    {"window", testsupport::kEverythingOn, "640x480x24", {"--window", "640x480"}},
};

class ScenePicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ScenePicture, EqualsTheReference) {
    const PictureCase& c = GetParam();
    testsupport::ViewerSetup setup;
    setup.mainIni = c.settings;
    setup.screen = c.screen;
    setup.arguments = c.arguments;
    // The path is relative to the viewer's working directory, one level below its root, so the
    // picture is read back from root()/shot.png.
    setup.arguments.insert(setup.arguments.end(), {"--screenshot", "../shot.png"});
    testsupport::ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.launch());
    scenetest::expectCleanEnd(viewer.waitForExit(std::chrono::seconds(120)));
    Image picture, reference;
    ASSERT_TRUE(testsupport::readImage(viewer.root() + "/shot.png", picture));
    ASSERT_TRUE(
        testsupport::readImage(testsupport::dataPath(std::string("scene/reference-") + c.name + ".png"), reference));
    // Equal sizes are required first, because the loop indexes both pixel arrays with offsets
    // taken from the picture.
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    // Counts pixels, not channels: a pixel off in red and blue adds one.
    size_t differing = 0;
    for (size_t i = 0; i < picture.rgb.size(); i += 3)
        if (picture.rgb[i] != reference.rgb[i] || picture.rgb[i + 1] != reference.rgb[i + 1] ||
            picture.rgb[i + 2] != reference.rgb[i + 2])
            ++differing;
    EXPECT_EQ(differing, 0u) << "pixels that differ; the picture is kept in " << viewer.root();
}

INSTANTIATE_TEST_SUITE_P(Settings, ScenePicture, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest does not accept hyphens in parameter names, so "all-on" runs as all_on while the
    // reference file keeps its hyphen.
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
