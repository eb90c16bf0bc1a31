// --screenshot's picture as a file: it replaces the target only once whole (a failed write keeps
// the old picture and leaves nothing temporary), a symbolic link is replaced itself, the mode is the
// umask's; the first counted frame fills the full screen; and without --camera the picture shows
// the steering camera's view, as --camera at the start place does.
#include "tests/support/SettingsTexts.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using std::chrono::seconds;
using testsupport::Image;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

const std::vector<std::string> kSmallShot = {"--window", "320x240",      "--frames",
                                             "2",        "--screenshot", "../pictures/shot.png"};

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

ViewerOutcome runToExit(ViewerRun& viewer) {
    if (!viewer.launch()) ADD_FAILURE() << "the viewer did not start";
    return viewer.waitForExit(seconds(60));
}

// The log and the picture's folder live in the scratch tree; the shell sets what exec keeps.
ViewerRun& prepared(ViewerRun& viewer, const std::string& shellSetup) {
    ::mkdir((viewer.root() + "/pictures").c_str(), 0755);
    viewer.launchThrough({"bash", "-c", shellSetup + "; exec \"$@\"", "bash"}, {});
    return viewer;
}

TEST(PictureWrite, AFailedWriteKeepsTheOldPictureAndLeavesNothingTemporary) {
    ViewerSetup setup{testsupport::kEverythingOff, true, true};
    setup.arguments = kSmallShot;
    ViewerRun viewer(setup);
    // Files may grow to 4 KB: the log fits, the picture does not; the write fails instead of the
    // signal ending the process.
    prepared(viewer, "trap '' XFSZ; ulimit -f 8");
    ASSERT_TRUE(testsupport::writeFile(viewer.root() + "/pictures/shot.png", "the old picture"));
    const ViewerOutcome outcome = runToExit(viewer);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.standardError.find("/pictures/shot.png: the picture could not be written: File too large\n"),
              std::string::npos)
        << outcome.standardError;
    EXPECT_EQ(testsupport::readFile(viewer.root() + "/pictures/shot.png"), "the old picture");
    EXPECT_EQ(entriesOf(viewer.root() + "/pictures"), std::vector<std::string>{"shot.png"});
}

TEST(PictureWrite, ALinkIsReplacedItselfAndTheFileTakesTheUmasksMode) {
    ViewerSetup setup{testsupport::kEverythingOff, true, true};
    setup.arguments = kSmallShot;
    ViewerRun viewer(setup);
    prepared(viewer, "umask 027");
    const std::string folder = viewer.root() + "/pictures";
    ASSERT_TRUE(testsupport::writeFile(folder + "/elsewhere.png", "kept"));
    ASSERT_EQ(::symlink("elsewhere.png", (folder + "/shot.png").c_str()), 0);
    const ViewerOutcome outcome = runToExit(viewer);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.standardError;
    struct stat status {};
    ASSERT_EQ(::lstat((folder + "/shot.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(testsupport::readFile(folder + "/elsewhere.png"), "kept");
    Image picture;
    EXPECT_TRUE(testsupport::readImage(folder + "/shot.png", picture));
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"elsewhere.png", "shot.png"}));
}

Image shot(std::vector<std::string> arguments, const char* settings = testsupport::kEverythingOn) {
    ViewerSetup setup{settings, true, true};
    arguments.insert(arguments.end(), {"--screenshot", "../shot.png"});
    setup.arguments = arguments;
    ViewerRun viewer(setup);
    const ViewerOutcome outcome = runToExit(viewer);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.standardError;
    Image picture;
    EXPECT_TRUE(testsupport::readImage(viewer.root() + "/shot.png", picture));
    return picture;
}

// Before the first frame the window is resized to the screen; the frame counted first is drawn
// at that size, so its lower right corner holds the scene, not the clear colour.
TEST(PictureWrite, FirstFrameOfAFullScreenPictureFillsTheScreen) {
    const Image picture = shot({"--frames", "1"}, testsupport::kEverythingOff);
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    int black = 0;
    for (int y = 480; y < 768; ++y)
        for (int x = 640; x < 1024; ++x)
            if (picture.at(x, y) == (std::array<uint8_t, 3>{0, 0, 0})) ++black;
    EXPECT_EQ(black, 0);
}

// The shown camera starts where the steering camera does, at (15, 4, 0) looking along +z, so the
// early frames are not ghosted by a camera still settling: as with --camera set to that place.
TEST(PictureWrite, WithoutCameraThePictureShowsTheSteeringCamerasView) {
    const std::vector<std::string> small = {"--window", "320x240", "--frames", "5"};
    std::vector<std::string> placed = small;
    placed.insert(placed.end(), {"--camera", "15,4,0"});
    const Image unplaced = shot(small), atStart = shot(placed);
    ASSERT_EQ(unplaced.width, 320);
    EXPECT_EQ(unplaced.rgb, atStart.rgb);
}

// A window larger than the screen is clamped to it, with a note, and drawn: never an abort.
TEST(PictureWrite, AWindowLargerThanTheScreenIsClampedToIt) {
    ViewerSetup setup{testsupport::kEverythingOn, true, true};
    setup.arguments = {"--window", "16384x16384", "--frames", "1", "--screenshot", "../shot.png"};
    ViewerRun viewer(setup);
    const ViewerOutcome outcome = runToExit(viewer);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.standardError;
    EXPECT_EQ(outcome.standardError,
              "orvalis: --window 16384x16384 is larger than the screen: the window is 1024x768\n");
    Image picture;
    ASSERT_TRUE(testsupport::readImage(viewer.root() + "/shot.png", picture));
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);
}

}  // namespace
