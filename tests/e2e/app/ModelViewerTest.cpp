// A model of the command line as a user meets it: dragged, wheeled and panned around with the orbit
// camera, and read again by --watch when its material library is rewritten as an editor saves it.
#include "tests/support/SettingsTexts.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testsupport::Image;
using testsupport::kEverythingOff;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

constexpr int kWidth = 640, kHeight = 480;
// Pixels of a face in view; far fewer count as none (edges blend with their neighbours).
constexpr int kFaceInView = 2000;
constexpr int kNone = 50;

// A box of side 2: its front (+z) is red, its back blue, its bottom green, the other sides white,
// each face a material with a texture of that colour.
const char* const kBox =
    "mtllib box.mtl\n"
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "usemtl front\nf 5/1 6/2 7/3 8/4\n"
    "usemtl back\nf 2/1 1/2 4/3 3/4\n"
    "usemtl bottom\nf 1/1 2/2 6/3 5/4\n"
    "usemtl side\nf 6/1 2/2 3/3 7/4\nf 1/1 5/2 8/3 4/4\nf 8/1 7/2 3/3 4/4\n";

std::string library(const char* front) {
    return std::string("newmtl front\nmap_Kd ") + front +
           "\nnewmtl back\nmap_Kd blue.png\nnewmtl bottom\nmap_Kd green.png\nnewmtl side\nmap_Kd white.png\n";
}

// The box's files in model/ of the scratch tree, the textures written by ImageMagick.
bool writeBox(const std::string& root) {
    const std::string folder = root + "/model";
    if (std::system(("mkdir -p '" + folder + "'").c_str()) != 0) return false;
    for (const char* colour : {"red", "blue", "green", "white"}) {
        const std::string command =
            "/usr/bin/convert -size 4x4 xc:" + std::string(colour) + " '" + folder + "/" + colour + ".png'";
        if (std::system(command.c_str()) != 0) return false;
    }
    return testsupport::writeFile(folder + "/box.obj", kBox) &&
           testsupport::writeFile(folder + "/box.mtl", library("red.png"));
}

// As an editor saves: a new file renamed over the old one.
bool replaceByRename(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".saving";
    return testsupport::writeFile(temporary, bytes) && std::rename(temporary.c_str(), path.c_str()) == 0;
}

ViewerSetup boxSetup(std::vector<std::string> extra) {
    ViewerSetup setup;
    setup.mainIni = kEverythingOff;
    setup.arguments = {"../model/box.obj", "--backdrop", "plain", "--window", "640x480"};
    setup.arguments.insert(setup.arguments.end(), extra.begin(), extra.end());
    return setup;
}

using Pixel = std::array<uint8_t, 3>;

// One channel well above both others.
bool dominant(const Pixel& p, int channel) {
    const int c = p[static_cast<size_t>(channel)];
    return c > p[static_cast<size_t>((channel + 1) % 3)] + 40 && c > p[static_cast<size_t>((channel + 2) % 3)] + 40;
}

// Counts of the window's red, green and blue pixels, and of those that are not the backdrop (which
// is the same colour along each row: its leftmost pixel).
struct Census {
    int red = 0, green = 0, blue = 0, model = 0;
    double modelX = 0;  // the mean column of the model's pixels
};

Census census(const Image& image) {
    Census counts;
    for (int y = 0; y < kHeight; ++y) {
        const Pixel backdrop = image.at(0, y);
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = image.at(x, y);
            counts.red += dominant(p, 0);
            counts.green += dominant(p, 1);
            counts.blue += dominant(p, 2);
            int difference = 0;
            for (size_t c = 0; c < 3; ++c) difference += std::abs(p[c] - backdrop[c]);
            if (difference > 24) {
                ++counts.model;
                counts.modelX += x;
            }
        }
    }
    if (counts.model) counts.modelX /= counts.model;
    return counts;
}

// Grabs the screen until the census satisfies the condition, or the wait is over.
bool becomes(ViewerRun& viewer, const std::function<bool(const Census&)>& condition, milliseconds wait, Census& last) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    do {
        Image image;
        // Through a file: xwd's dumps of a window smaller than the screen are not always ones it can read.
        const std::string picture = viewer.root() + "/screen.png";
        if (viewer.screenshot(picture) && testsupport::readImage(picture, image)) {
            last = census(image);
            if (condition(last)) return true;
        }
        std::this_thread::sleep_for(milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::string describe(const Census& c) {
    return "red " + std::to_string(c.red) + ", green " + std::to_string(c.green) + ", blue " + std::to_string(c.blue) +
           ", model " + std::to_string(c.model) + " at x " + std::to_string(c.modelX);
}

bool frontOnly(const Census& c) { return c.red > kFaceInView && c.blue < kNone && c.green < kNone; }

TEST(ModelViewer, DragsBringFrontBackAndBottomIntoViewAndTheWheelChangesTheSize) {
    ViewerRun viewer(boxSetup({}));
    ASSERT_TRUE(writeBox(viewer.root()));
    ASSERT_TRUE(viewer.start());
    Census seen;
    // The start view is from the front, a little from the right and above.
    ASSERT_TRUE(becomes(viewer, frontOnly, seconds(30), seen)) << describe(seen);
    const Census start = seen;

    // 450 pixels to the right: half a turn, to the back.
    ASSERT_TRUE(viewer.drag({{100, 240}, {250, 240}, {400, 240}, {550, 240}}));
    EXPECT_TRUE(becomes(
        viewer, [](const Census& c) { return c.blue > kFaceInView && c.red < kNone; }, seconds(10), seen))
        << describe(seen);
    // To the window's edge: the pointer is put back to the middle, and that jump is no movement, so
    // 538 pixels turn 215 degrees, to the back again from the start.
    ASSERT_TRUE(viewer.keys({"F5"}));
    ASSERT_TRUE(becomes(viewer, frontOnly, seconds(10), seen)) << describe(seen);
    ASSERT_TRUE(viewer.drag({{100, 240}, {638, 240}}));
    EXPECT_TRUE(becomes(
        viewer, [](const Census& c) { return c.blue > kFaceInView && c.red < kNone; }, seconds(10), seen))
        << describe(seen);
    // Upwards: the eye goes down below the box.
    ASSERT_TRUE(viewer.drag({{320, 420}, {320, 300}, {320, 180}, {320, 60}}));
    EXPECT_TRUE(becomes(
        viewer, [](const Census& c) { return c.green > kFaceInView; }, seconds(10), seen))
        << describe(seen);

    // F5: the start view again; three notches of the wheel towards the box make it larger, six away smaller.
    ASSERT_TRUE(viewer.keys({"F5"}));
    ASSERT_TRUE(becomes(viewer, frontOnly, seconds(10), seen)) << describe(seen);
    ASSERT_TRUE(viewer.click(4, 3));
    EXPECT_TRUE(becomes(
        viewer, [&](const Census& c) { return c.model > start.model * 6 / 5; }, seconds(10), seen))
        << describe(start) << " then " << describe(seen);
    ASSERT_TRUE(viewer.click(5, 6));
    EXPECT_TRUE(becomes(
        viewer, [&](const Census& c) { return c.model < start.model * 4 / 5; }, seconds(10), seen))
        << describe(start) << " then " << describe(seen);

    // o: the fly camera takes over the orbit's view on the plain backdrop, and gives it back.
    ASSERT_TRUE(viewer.keys({"F5"}));
    ASSERT_TRUE(becomes(viewer, frontOnly, seconds(10), seen)) << describe(seen);
    const Census orbitView = seen;
    auto sameView = [&](const Census& c) {
        return std::abs(c.red - orbitView.red) < orbitView.red / 20 &&
               std::abs(c.model - orbitView.model) < orbitView.model / 20;
    };
    ASSERT_TRUE(viewer.keys({"o"}));
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(becomes(viewer, sameView, seconds(5), seen)) << describe(orbitView) << " then " << describe(seen);
    // The fly camera's keys move it: w goes forward, towards the box.
    ASSERT_TRUE(viewer.keys({"w", "w", "w", "w", "w", "w"}));
    EXPECT_TRUE(becomes(
        viewer, [&](const Census& c) { return c.model > orbitView.model * 21 / 20; }, seconds(5), seen))
        << describe(orbitView) << " then " << describe(seen);
    ASSERT_TRUE(viewer.keys({"o"}));
    EXPECT_TRUE(becomes(viewer, sameView, seconds(5), seen)) << describe(orbitView) << " then " << describe(seen);

    // F4 draws edges only: the red face's pixels all but go; four presses come back to solid.
    ASSERT_TRUE(viewer.keys({"F4", "F4"}));
    EXPECT_TRUE(becomes(
        viewer, [&](const Census& c) { return c.red < orbitView.red / 5; }, seconds(5), seen))
        << describe(seen);
    ASSERT_TRUE(viewer.keys({"F4", "F4"}));
    EXPECT_TRUE(becomes(viewer, sameView, seconds(5), seen)) << describe(seen);

    // A right drag pans: the box follows the pointer.
    ASSERT_TRUE(viewer.keys({"F5"}));
    ASSERT_TRUE(becomes(viewer, frontOnly, seconds(10), seen)) << describe(seen);
    ASSERT_TRUE(viewer.drag({{200, 240}, {260, 240}, {320, 240}}, 3));
    EXPECT_TRUE(becomes(
        viewer, [&](const Census& c) { return c.modelX > start.modelX + 80; }, seconds(10), seen))
        << describe(start) << " then " << describe(seen);

    const ViewerOutcome outcome = viewer.quit(seconds(10));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.standardError;
    // One record of the loaded model.
    EXPECT_NE(outcome.log.find("Model :: "), std::string::npos) << outcome.log;
    EXPECT_NE(outcome.log.find("box.obj: 4 meshes, 12 triangles, 4 materials, 4 textures"), std::string::npos)
        << outcome.log;
}

// A texture that cannot be loaded is one line on standard error naming the path tried (a missing one
// and one that is no image); the log's record of the model names them.
TEST(ModelViewer, TexturesThatCannotBeLoadedAreOneLineEach) {
    ViewerRun viewer(boxSetup({"--screenshot", "../shot.png", "--frames", "2"}));
    ASSERT_TRUE(writeBox(viewer.root()));
    const std::string folder = viewer.root() + "/model";
    ASSERT_TRUE(testsupport::writeFile(folder + "/box.mtl",
                                       "newmtl front\nmap_Kd gone.png\nnewmtl back\nmap_Kd "
                                       "broken.png\nnewmtl bottom\nmap_Kd green.png\n"));
    ASSERT_TRUE(testsupport::writeFile(folder + "/broken.png", "this is no image"));
    ASSERT_TRUE(viewer.launch());
    const ViewerOutcome outcome = viewer.waitForExit(seconds(60));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.standardError;
    // The meshes are prepared last one first.
    EXPECT_EQ(outcome.standardError,
              "orvalis: " + folder + "/broken.png: not a PNG file\norvalis: " + folder + "/gone.png: no such file\n");
    EXPECT_NE(outcome.log.find("1 textures (missing: " + folder + "/broken.png, " + folder + "/gone.png)"),
              std::string::npos)
        << outcome.log;
}

// F6 reads the files again and keeps the camera: seen from the back, the back's new texture shows
// and the front stays out of view.
TEST(ModelViewer, F6ReadsTheModelAgainKeepingTheCamera) {
    ViewerRun viewer(boxSetup({}));
    ASSERT_TRUE(writeBox(viewer.root()));
    ASSERT_TRUE(viewer.start());
    Census seen;
    ASSERT_TRUE(becomes(viewer, frontOnly, seconds(30), seen)) << describe(seen);
    ASSERT_TRUE(viewer.drag({{100, 240}, {325, 240}, {550, 240}}));
    ASSERT_TRUE(becomes(
        viewer, [](const Census& c) { return c.blue > kFaceInView; }, seconds(10), seen))
        << describe(seen);
    ASSERT_TRUE(testsupport::writeFile(viewer.root() + "/model/box.mtl",
                                       "newmtl front\nmap_Kd red.png\nnewmtl back\nmap_Kd green.png\n"));
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_TRUE(becomes(
        viewer, [](const Census& c) { return c.blue > kFaceInView; }, seconds(2), seen))
        << "reloaded without F6: " << describe(seen);
    ASSERT_TRUE(viewer.keys({"F6"}));
    EXPECT_TRUE(becomes(
        viewer, [](const Census& c) { return c.green > kFaceInView && c.blue < kNone && c.red < kNone; }, seconds(10),
        seen))
        << describe(seen);
    const ViewerOutcome outcome = viewer.quit(seconds(10));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    // The first record, and one more for the reload.
    const size_t first = outcome.log.find("Model :: ");
    ASSERT_NE(first, std::string::npos) << outcome.log;
    EXPECT_NE(outcome.log.find("Model :: ", first + 1), std::string::npos) << outcome.log;
}

TEST(ModelViewer, WatchReadsARewrittenLibraryAndKeepsTheModelWhenARewriteIsBroken) {
    ViewerRun viewer(boxSetup({"--watch"}));
    ASSERT_TRUE(writeBox(viewer.root()));
    ASSERT_TRUE(viewer.start());
    Census seen;
    ASSERT_TRUE(becomes(viewer, frontOnly, seconds(30), seen)) << describe(seen);

    // The front's texture becomes the blue one: within two seconds the red is gone.
    ASSERT_TRUE(replaceByRename(viewer.root() + "/model/box.mtl", library("blue.png")));
    EXPECT_TRUE(becomes(
        viewer, [](const Census& c) { return c.red < kNone && c.blue > kFaceInView; }, seconds(2), seen))
        << describe(seen);

    // A model file with nothing to draw: the blue box stays, the reason is logged and printed.
    ASSERT_TRUE(replaceByRename(viewer.root() + "/model/box.obj", "# saved half-way\n"));
    std::this_thread::sleep_for(seconds(1));
    EXPECT_TRUE(becomes(
        viewer, [](const Census& c) { return c.blue > kFaceInView; }, seconds(2), seen))
        << describe(seen);

    // F3: the panel darkens the window's top right corner, where only the backdrop was.
    Image before, with;
    ASSERT_TRUE(viewer.screenshot(viewer.root() + "/before.png") &&
                testsupport::readImage(viewer.root() + "/before.png", before));
    ASSERT_TRUE(viewer.keys({"F3"}));
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_TRUE(viewer.screenshot(viewer.root() + "/with.png") &&
                testsupport::readImage(viewer.root() + "/with.png", with));
    EXPECT_LT(with.at(kWidth - 30, 20)[2] + 20, before.at(kWidth - 30, 20)[2]) << "no panel";

    const ViewerOutcome outcome = viewer.quit(seconds(10));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_NE(outcome.log.find("Model. Error reloading :: "), std::string::npos) << outcome.log;
    EXPECT_NE(outcome.log.find("box.obj: OBJ with no faces"), std::string::npos) << outcome.log;
    EXPECT_NE(outcome.standardError.find("orvalis: reload failed: "), std::string::npos) << outcome.standardError;
}

}  // namespace
