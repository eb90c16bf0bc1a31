// F12 as a person uses it: every press makes its own picture, each is named on standard output and
// noted on screen for two seconds; a picture that cannot be written says why on standard error, in
// the log and on screen.
#include "tests/e2e/scene/SceneViewer.h"
#include "tests/support/SettingsTexts.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testsupport::Image;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

constexpr int kPresses = 12;

// The notice's panel darkens the bottom left corner: the mean of its rows 728 to 758, left part.
double bottomLeftBrightness(const Image& image) {
    double sum = 0;
    int count = 0;
    for (int y = 728; y < 758; ++y)
        for (int x = 10; x < 250; ++x, ++count)
            for (uint8_t channel : image.at(x, y)) sum += channel;
    return sum / count;
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// Grabs the screen until the bottom left corner is darker than before, or ten seconds have passed.
bool noticeShown(ViewerRun& viewer, const Image& before) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        Image image;
        if (!viewer.grab(image)) return false;
        if (bottomLeftBrightness(image) < bottomLeftBrightness(before) * 0.8) return true;
        std::this_thread::sleep_for(milliseconds(100));
    }
    return false;
}

// Without the shader and the cube the scene settles once the shown camera has reached the steered one.
bool grabWhenSettled(ViewerRun& viewer, Image& image) {
    Image previous;
    if (!viewer.grab(previous)) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::this_thread::sleep_for(milliseconds(100));
        if (!viewer.grab(image)) return false;
        if (scenetest::meanDifference(previous, image) < 0.01) return true;
        previous = image;
    }
    return false;
}

TEST(ScreenshotKey, EveryPressMakesAPictureNamedOnScreenAndOnStandardOutput) {
    ViewerSetup setup;
    setup.mainIni = testsupport::kEverythingOff;
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());
    Image before, after;
    ASSERT_TRUE(scenetest::waitForScene(viewer, before, seconds(30)));
    ASSERT_TRUE(grabWhenSettled(viewer, before));

    // Quicker than pictures are written: none is merged with another.
    ASSERT_TRUE(viewer.keys(std::vector<std::string>(kPresses, "F12")));
    EXPECT_TRUE(noticeShown(viewer, before)) << "no notice on screen";
    // The last picture appears whole, by its rename; its notice lasts two seconds more.
    char last[32];
    std::snprintf(last, sizeof last, "/Log/screenshot-%03d.png", kPresses - 1);
    for (int wait = 0; wait < 600 && !fileExists(viewer.root() + last); ++wait)
        std::this_thread::sleep_for(milliseconds(100));
    std::this_thread::sleep_for(milliseconds(2500));
    ASSERT_TRUE(grabWhenSettled(viewer, after));
    EXPECT_LT(scenetest::meanDifference(before, after), 0.5) << "the notice stayed";

    const ViewerOutcome outcome = viewer.quit(seconds(15));
    scenetest::expectCleanEnd(outcome);
    const std::string folder = std::filesystem::canonical(viewer.root() + "/Log").string();
    std::string expected;
    for (int i = 0; i < kPresses; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/screenshot-%03d.png", i);
        expected += folder + name + "\n";
        Image picture;
        EXPECT_TRUE(testsupport::readImage(folder + name, picture)) << name;
        EXPECT_EQ(picture.width, 1024) << name;
    }
    EXPECT_EQ(outcome.standardOutput, expected);
    EXPECT_FALSE(fileExists(folder + "/screenshot-012.png"));
}

// Pictures may not exceed 4 KB (the log fits): the press is answered with the system's reason.
TEST(ScreenshotKey, APictureThatCannotBeWrittenSaysWhy) {
    ViewerSetup setup;
    setup.mainIni = testsupport::kEverythingOff;
    ViewerRun viewer(setup);
    viewer.launchThrough({"bash", "-c", "trap '' XFSZ; ulimit -f 8; exec \"$@\"", "bash"}, {});
    ASSERT_TRUE(viewer.start());
    Image before;
    ASSERT_TRUE(scenetest::waitForScene(viewer, before, seconds(30)));
    ASSERT_TRUE(grabWhenSettled(viewer, before));
    ASSERT_TRUE(viewer.keys({"F12"}));
    EXPECT_TRUE(noticeShown(viewer, before)) << "no notice on screen";

    const ViewerOutcome outcome = viewer.quit(seconds(15));
    scenetest::expectCleanEnd(outcome);
    const std::string folder = std::filesystem::canonical(viewer.root() + "/Log").string();
    EXPECT_EQ(outcome.standardError,
              "orvalis: screenshot not saved: " + folder + "/screenshot-000.png: File too large\n");
    EXPECT_NE(outcome.log.find(" - Screenshot. Error writing :: ../Log/screenshot-000.png: File too large\n"),
              std::string::npos)
        << outcome.log;
    EXPECT_EQ(outcome.standardOutput, "");
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"Main.log"}) << "no picture and nothing temporary";
}

}  // namespace
