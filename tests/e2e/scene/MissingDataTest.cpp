// The viewer with a scene file removed or emptied, each case in a copied Resources tree: it still
// starts, draws what it can and ends cleanly. Pictures are of the starting view (ground, rise, sofa
// and sky; the sphere and the cube lie beside it).
#include "tests/e2e/scene/SceneViewer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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

const char* const kShaded = "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n";
const char* const kFixedPipeline = "Use Phong none;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n";

enum class Change { none, remove, empty };

struct MissingCase {
    const char* label;
    const char* file;  // under Resources/
    Change change;
    std::string standardError;         // what the viewer prints, exactly
    std::vector<std::string> records;  // log records that must follow one another, in this order
    bool glError;                      // a "glError" record is expected
    bool groundGreen;                  // the bottom of the picture is the textured ground
    bool skyBlue;                      // the top of the picture is the textured sky
    bool likeFixedPipeline;            // the picture is that of "Use Phong none;"
};

std::ostream& operator<<(std::ostream& out, const MissingCase& c) { return out << c.label; }

std::string cannotLoad(const char* image) { return std::string("Cannot load \"../Resources/Images/") + image + "\"\n"; }

std::string record(const std::string& head, const std::string& text) {
    return "+0000000000  - " + head + " :: " + text + "\n";
}

// A missing or empty OBJ file reads as a model without meshes: nothing is logged and nothing drawn.
// A shader that cannot be read leaves the program unlinked; the Phong object still sets its uniforms
// on that record, and those failed calls reach the log as a GL error when the viewer quits.
const MissingCase kCases[] = {
    {"NothingMissing", "", Change::none, "", {}, false, true, true, false},
    {"GroundModelRemoved", "Models/Ground/Ground.obj", Change::remove, "", {}, false, false, true, false},
    {"SofaModelEmptied", "Models/Sofa/Sofa.obj", Change::empty, "", {}, false, true, true, false},
    {"GroundImageRemoved", "Images/Flower.jpg", Change::remove, cannotLoad("Flower.jpg"), {}, false, false, true,
     false},
    {"SkyImageRemoved", "Images/Sky5.jpg", Change::remove, cannotLoad("Sky5.jpg"), {}, false, true, false, false},
    {"SofaImageRemoved", "Images/Skin.jpg", Change::remove, cannotLoad("Skin.jpg"), {}, false, true, true, false},
    {"SphereImageEmptied", "Images/Kernel.jpg", Change::empty, cannotLoad("Kernel.jpg"), {}, false, true, true,
     false},
    {"FogImageRemoved", "Images/Fog1.jpg", Change::remove, cannotLoad("Fog1.jpg"), {}, false, true, true, false},
    {"VertexShaderRemoved", "Shaders/Phong.vsh", Change::remove, "",
     {record("Shader. Error opening", "../Resources/Shaders/Phong.vsh"), record("Shader", "not linked")}, true,
     true, true, true},
    {"FragmentShaderRemoved", "Shaders/Phong.fsh", Change::remove, "",
     {record("Shader. Error opening", "../Resources/Shaders/Phong.fsh"), record("Shader", "not linked")}, true,
     true, true, true},
    {"VertexShaderEmptied", "Shaders/Phong.vsh", Change::empty, "",
     {record("Shader. Error loading", "../Resources/Shaders/Phong.vsh"), record("Shader", "not linked")}, true,
     true, true, false},
};

bool green(const scenetest::Mean& mean) { return mean.g > mean.r + 20 && mean.g > mean.b + 20; }
bool blue(const scenetest::Mean& mean) { return mean.b > mean.r + 20 && mean.b > mean.g; }

// Starts the viewer, takes a picture of the starting view (settled: once the shown camera has
// reached the steering camera) and ends the viewer.
ViewerOutcome takePicture(ViewerRun& viewer, Image& picture, bool settled) {
    EXPECT_TRUE(viewer.start());
    EXPECT_TRUE(scenetest::waitForScene(viewer, picture, seconds(30))) << "the scene was never drawn";
    if (settled) {
        std::this_thread::sleep_for(milliseconds(1500));
        EXPECT_TRUE(viewer.grab(picture));
    }
    return viewer.quit(seconds(30));
}

class MissingData : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingData, DrawsTheRestAndEndsCleanly) {
    const MissingCase& c = GetParam();
    ViewerSetup setup{std::string(kShaded), true, true};
    setup.copyResources = true;
    ViewerRun viewer(setup);
    std::string file = viewer.root() + "/Resources/" + c.file;
    if (c.change == Change::remove) {
        ASSERT_EQ(std::remove(file.c_str()), 0) << file;
    } else if (c.change == Change::empty) {
        ASSERT_TRUE(testsupport::writeFile(file, ""));
    }

    Image picture;
    ViewerOutcome outcome = takePicture(viewer, picture, c.likeFixedPipeline);
    EXPECT_TRUE(outcome.exited) << "killed after the wait, signal " << outcome.signal;
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.standardError, c.standardError);
    EXPECT_EQ(outcome.log.find("Model. Error Loading"), std::string::npos) << outcome.log;
    EXPECT_EQ(outcome.log.find("glError") != std::string::npos, c.glError) << outcome.log;
    std::string expected;
    for (const std::string& line : c.records) expected += line;
    EXPECT_NE(outcome.log.find(expected), std::string::npos) << outcome.log;
    EXPECT_EQ(outcome.log.find(record("Shader", "not linked")) != std::string::npos, !c.records.empty());

    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    EXPECT_EQ(green(scenetest::meanOfRows(picture, 660, 768)), c.groundGreen);
    EXPECT_EQ(blue(scenetest::meanOfRows(picture, 0, 60)), c.skyBlue);
    if (HasFailure()) scenetest::keepPicture(picture, viewer.root() + "/picture.ppm");

    if (c.likeFixedPipeline) {
        ViewerRun reference(ViewerSetup{std::string(kFixedPipeline), true, true});
        Image fixed;
        scenetest::expectCleanEnd(takePicture(reference, fixed, true));
        EXPECT_LT(scenetest::meanDifference(picture, fixed), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MissingData, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
