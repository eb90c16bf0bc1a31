#include "tests/support/MeshFiles.h"
#include "tests/support/TestPaths.h"
#include "tests/support/SettingsTexts.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using std::chrono::seconds;
using testsupport::Image;
using testsupport::kEverythingOff;
using testsupport::kEverythingOn;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

const std::string kOldLog = "a log of an earlier run\n";

ViewerSetup setupWith(std::vector<std::string> arguments, bool display, const char* settings = kEverythingOff) {
    ViewerSetup setup;
    if (settings) setup.mainIni = settings;  // none: no bin/Main.ini
    setup.arguments = std::move(arguments);
    setup.display = display;
    return setup;
}

// --- Runs that end before any window: no display is needed, the log stays as it was. ---

struct EarlyExitCase {
    const char* label;
    std::vector<std::string> arguments;  // relative to bin/ of the scratch tree
    int status;
    std::string output;  // part of standard output
    std::string error;   // part of the one line on standard error
};

std::ostream& operator<<(std::ostream& out, const EarlyExitCase& c) { return out << c.label; }

const EarlyExitCase kEarlyExits[] = {
    {"Help", {"--help"}, 0, "Usage: orvalis [OPTIONS] [MODEL]", ""},
    {"ShortHelp", {"-h"}, 0, "F12", ""},
    {"Version", {"--version"}, 0, "orvalis " ORVALIS_VERSION "\n", ""},
    {"UnknownOption", {"--fullscreen"}, 2, "", "orvalis: unknown option '--fullscreen' (see orvalis --help)\n"},
    {"BadValue", {"--window", "big"}, 2, "", "got 'big'"},
    {"BackdropWithoutModel", {"--backdrop", "plain"}, 2, "", "--backdrop: applies to a MODEL"},
    {"BackgroundWithoutModel", {"--background", "#102030"}, 2, "", "--background: applies to a MODEL"},
    {"WatchWithoutModel", {"--watch"}, 2, "", "--watch: applies to a MODEL"},
    {"MissingModel", {"../none.obj"}, 1, "", "none.obj: no such file\n"},
    {"ModelIsAFolder", {"../Log"}, 1, "", "Log: not a regular file\n"},
    {"ModelWithoutReader", {"Main.ini"}, 1, "", "bin/Main.ini: no reader for this extension\n"},
    {"ModelWithNothingToDraw", {"../empty.obj"}, 1, "", "empty.obj: OBJ with no faces\n"},
    {"MissingSettingsFile", {"--settings", "other.ini"}, 1, "", "bin/other.ini: no such file\n"},
    {"ScreenshotIntoNoFolder", {"--screenshot", "none/out.png"}, 1, "", "none/out.png: no such folder\n"},
    {"ScreenshotOntoAFolder", {"--screenshot", "../folder.png"}, 1, "", "/folder.png: is a folder\n"},
    // Found without opening it, so no wait for a reader.
    {"ScreenshotOntoAFifo", {"--screenshot", "../fifo.png"}, 1, "", "/fifo.png: is a FIFO\n"},
    {"ScreenshotWhereNoFileCanBeMade", {"--screenshot", "/proc/self/out.png"}, 1, "",
     "/proc/self/out.png: cannot write in its folder: "},
};

class EarlyExit : public ::testing::TestWithParam<EarlyExitCase> {};

TEST_P(EarlyExit, EndsWithoutAWindowAndLeavesTheLog) {
    const EarlyExitCase& c = GetParam();
    ViewerRun run(setupWith(c.arguments, false));
    ASSERT_TRUE(testsupport::writeFile(run.root() + "/Log/Main.log", kOldLog));
    ASSERT_TRUE(testsupport::writeFile(run.root() + "/empty.obj", "# no faces\nv 1 2 3\n"));
    ASSERT_EQ(::mkdir((run.root() + "/folder.png").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((run.root() + "/fifo.png").c_str(), 0644), 0);
    ASSERT_TRUE(run.launch());
    ViewerOutcome outcome = run.waitForExit(seconds(20));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, c.status) << outcome.standardError;
    EXPECT_EQ(outcome.log, kOldLog);
    if (!c.output.empty()) {
        EXPECT_NE(outcome.standardOutput.find(c.output), std::string::npos) << outcome.standardOutput;
    }
    if (c.error.empty()) {
        EXPECT_EQ(outcome.standardError, "");
    } else {
        EXPECT_NE(outcome.standardError.find(c.error), std::string::npos) << outcome.standardError;
        EXPECT_EQ(outcome.standardError.find('\n'), outcome.standardError.size() - 1) << "one line";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyExit, ::testing::ValuesIn(kEarlyExits),
                         [](const ::testing::TestParamInfo<EarlyExitCase>& info) { return std::string(info.param.label); });

// --- Pictures made by --screenshot: one tick per frame, so the same arguments give the same picture. ---

// From the camera at (15, 4, -10) looking along +z, the middle of a model placed on the rise (its
// box's centre at (0, 19, 60)) is seen at about (444, 116) of a 640 x 480 picture.
const std::vector<std::string> kFraming = {"--window", "640x480", "--camera", "15,4,-10", "--frames", "5"};
constexpr int kModelX = 444, kModelY = 116, kPatch = 10;

struct Shot {
    ViewerOutcome outcome;
    Image picture;
};

Shot shoot(std::vector<std::string> arguments, const char* settings = kEverythingOn) {
    Shot shot;
    arguments.insert(arguments.end(), kFraming.begin(), kFraming.end());
    arguments.insert(arguments.end(), {"--screenshot", "../shot.png"});
    ViewerRun viewer(setupWith(arguments, true, settings));
    if (!viewer.launch()) {
        ADD_FAILURE() << "the viewer did not start";
        return shot;
    }
    shot.outcome = viewer.waitForExit(seconds(120));
    if (!testsupport::readImage(viewer.root() + "/shot.png", shot.picture)) ADD_FAILURE() << "no picture";
    return shot;
}

// The mean colour of the patch where the model's middle is seen.
std::array<double, 3> patchMean(const Image& image) {
    std::array<double, 3> mean = {0, 0, 0};
    int count = 0;
    for (int y = kModelY - kPatch; y <= kModelY + kPatch; ++y)
        for (int x = kModelX - kPatch; x <= kModelX + kPatch; ++x, ++count)
            for (int c = 0; c < 3; ++c) mean[static_cast<size_t>(c)] += image.at(x, y)[static_cast<size_t>(c)];
    for (double& channel : mean) channel /= count;
    return mean;
}

// The sky is blue: its blue channel stands well above its red one; the grey and white models' do not.
bool looksLikeSky(const std::array<double, 3>& colour) { return colour[2] - colour[0] > 30; }

void expectWrittenAndEnded(const Shot& shot) {
    EXPECT_TRUE(shot.outcome.exited);
    EXPECT_EQ(shot.outcome.exitStatus, 0) << shot.outcome.standardError;
    EXPECT_EQ(shot.picture.width, 640);
    EXPECT_EQ(shot.picture.height, 480);
    EXPECT_EQ(shot.outcome.log.find("glError"), std::string::npos) << shot.outcome.log;
}

// The plain scene, read from a settings file named on the command line (there is no bin/Main.ini),
// shows sky where the model will stand; the OBJ figure shows itself there, the same in two runs;
// the Z-up 3DS figure stands upright (its middle is there too) unless --up y leaves it lying below.
TEST(Screenshot, OwnModelStandsOnTheRise) {
    const std::string folder = testsupport::makeScratchDir("settings");
    ASSERT_TRUE(testsupport::writeFile(folder + "/scene.ini", kEverythingOn));
    Shot plain = shoot({"--settings", folder + "/scene.ini"}, nullptr);
    expectWrittenAndEnded(plain);
    EXPECT_EQ(plain.outcome.log.find("! Ini File == NULL !"), std::string::npos) << plain.outcome.log;
    EXPECT_TRUE(looksLikeSky(patchMean(plain.picture)));

    const std::string figureObj = testsupport::dataPath("app/figure.obj");
    Shot obj = shoot({figureObj});
    Shot again = shoot({figureObj});
    expectWrittenAndEnded(obj);
    expectWrittenAndEnded(again);
    EXPECT_FALSE(looksLikeSky(patchMean(obj.picture)));
    EXPECT_TRUE(obj.picture.rgb == again.picture.rgb) << "two runs with the same arguments differ";

    const std::string figure3ds = testsupport::dataPath("app/figure.3ds");
    Shot upright = shoot({figure3ds});
    Shot lying = shoot({figure3ds, "--up", "y"});
    expectWrittenAndEnded(upright);
    expectWrittenAndEnded(lying);
    EXPECT_FALSE(looksLikeSky(patchMean(upright.picture)));
    EXPECT_TRUE(looksLikeSky(patchMean(lying.picture)));
}

// A box of the given sides from the origin, as STL triangles.
std::vector<testsupport::StlTriangle> box(float x, float y, float z) {
    const testsupport::Position p[8] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0},
                                        {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};
    std::vector<testsupport::StlTriangle> triangles;
    for (const auto& q : quads) {
        triangles.push_back({{0, 0, 0}, {p[q[0]], p[q[1]], p[q[2]]}});
        triangles.push_back({{0, 0, 0}, {p[q[0]], p[q[2]], p[q[3]]}});
    }
    return triangles;
}

// The box's corners as PLY vertices in red bytes, each triangle a face.
std::string redPly(const std::vector<testsupport::StlTriangle>& triangles) {
    testsupport::PlyElementRows vertices{"vertex",
                                         {{"float", "x", ""},
                                          {"float", "y", ""},
                                          {"float", "z", ""},
                                          {"uchar", "red", ""},
                                          {"uchar", "green", ""},
                                          {"uchar", "blue", ""}},
                                         {}};
    testsupport::PlyElementRows faces{"face", {{"int", "vertex_indices", "uchar"}}, {}};
    for (const testsupport::StlTriangle& triangle : triangles) {
        std::vector<double> corners;
        for (const testsupport::Position& corner : triangle.corners) {
            corners.push_back(static_cast<double>(vertices.rows.size()));
            vertices.rows.push_back({{corner[0]}, {corner[1]}, {corner[2]}, {255}, {0}, {0}});
        }
        faces.rows.push_back({corners});
    }
    return testsupport::plyFile("binary_little_endian", {vertices, faces});
}

// A PLY with vertex colours and a Y-up box in it stands on the rise as written; an STL box of the
// same shape with z up stands upright by its format's default, and lies below the patch with --up y.
TEST(Screenshot, PlyAndStlStandOnTheRise) {
    const std::string folder = testsupport::makeScratchDir("ply-stl-shots");
    ASSERT_TRUE(testsupport::writeFile(folder + "/box.ply", redPly(box(1, 2, 0.5f))));
    ASSERT_TRUE(testsupport::writeFile(folder + "/box.STL", testsupport::binaryStl("solid box", box(1, 0.5f, 2))));
    Shot ply = shoot({folder + "/box.ply"});
    Shot upright = shoot({folder + "/box.STL"});
    Shot lying = shoot({folder + "/box.STL", "--up", "y"});
    for (const Shot* shot : {&ply, &upright, &lying}) expectWrittenAndEnded(*shot);
    EXPECT_FALSE(looksLikeSky(patchMean(ply.picture)));
    EXPECT_FALSE(looksLikeSky(patchMean(upright.picture)));
    EXPECT_TRUE(looksLikeSky(patchMean(lying.picture)));
}

// The function run.sh takes its picture with: with its output redirected to a file (standard
// error into the same file), the file holds the viewer's messages as readable text.
TEST(Screenshot, SceneShotWritesToTheStreamsItWasGiven) {
    ViewerSetup setup = setupWith({}, false, kEverythingOff);
    setup.copyResources = true;
    ViewerRun tree(setup);
    ASSERT_EQ(std::remove((tree.root() + "/Resources/Images/Sky5.jpg").c_str()), 0);
    const std::string command = "cd '" + tree.root() + "' && bash -c 'source \"$0\"; echo before; "
                                "shoot_scene bin \"$1\" out.png --window 320x240 --frames 2; echo \"after $?\"' '" +
                                ORVALIS_SOURCE_DIR "/tools/scene-shot.sh' '" ORVALIS_BUILD_DIR "/orvalis' > out.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string output = testsupport::readFile(tree.root() + "/out.txt");
    EXPECT_EQ(output.find('\0'), std::string::npos) << "NUL bytes in the redirected output";
    EXPECT_EQ(output.rfind("before\n", 0), 0u) << output;
    EXPECT_NE(output.find("Cannot load \"../Resources/Images/Sky5.jpg\""), std::string::npos) << output;
    EXPECT_NE(output.find("after 0\n"), std::string::npos) << output;
}

}  // namespace
