// The real viewer on displays that lack what the design asks for. Where a buffer is missing (a
// driver without accumulation, or without accumulation and stencil, played by a preloaded GLX shim;
// a 16-bit screen without alpha) the window still opens, the scene is drawn, the log names each
// buffer given up, and Escape ends it cleanly. The screens are of several shapes, so each run also
// shows that the sky reaches both edges. An 8-bit screen has no GLX, and a driver may have no depth
// buffer: one line of our own then, and status 1.
#include "tests/e2e/scene/SceneViewer.h"
#include "tests/support/SettingsTexts.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using std::chrono::seconds;
using testsupport::Image;
using testsupport::kEverythingOn;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

const std::string kNoAlpha = "Window :: no alpha channel: nothing reads it";
const std::string kNoStencil = "Window :: no stencil buffer: CSG cube off";
const std::string kMultisample = "Window :: no accumulation buffer: multisample antialiasing, 4 samples";

// The viewer's environment for a driver without the named buffers (none: the real driver).
std::vector<std::string> hiding(const std::string& buffers) {
    if (buffers.empty()) return {};
    const char* asan = std::getenv("ASAN_OPTIONS");
    // A preloaded library comes before the sanitizer's runtime, which checks for that by default.
    std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
    return {"LD_PRELOAD=" ORVALIS_HIDDEN_BUFFERS_GLX, "ORVALIS_HIDDEN_BUFFERS=" + buffers, "ASAN_OPTIONS=" + options};
}

// The log's "Window" records, head and text, in order.
std::vector<std::string> windowRecords(const std::string& log) {
    std::vector<std::string> records;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find(" - Window :: ");
        if (at != std::string::npos) records.push_back(line.substr(at + 3));
    }
    return records;
}

// Pixels of the leftmost and rightmost columns that show the clear colour (black).
int clearEdgePixels(const Image& image) {
    int clear = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x : {0, image.width - 1}) {
            auto pixel = image.at(x, y);
            if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) ++clear;
        }
    return clear;
}

struct DisplayCase {
    const char* label;
    const char* screen;  // width x height x depth
    const char* hidden;  // buffers the driver does not offer
    std::vector<std::string> records;
};

std::ostream& operator<<(std::ostream& out, const DisplayCase& c) { return out << c.label; }

const DisplayCase kDisplays[] = {
    {"DesignModeAt21By9", "2560x1080x24", "", {}},
    // Antialiasing is on: multisampling takes the accumulation buffer's place, named once the window exists.
    {"NoAccumulationAt16By9", "1920x1080x24", "accum", {kMultisample}},
    {"NoAccumulationNorStencilPortrait", "768x1024x24", "accum,stencil", {kNoStencil, kMultisample}},
    {"SixteenBitScreen", "1024x768x16", "", {kNoAlpha}},
};

class DisplayFallback : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFallback, OpensDrawsAndLogsEachBufferGivenUp) {
    const DisplayCase& c = GetParam();
    ViewerSetup setup{kEverythingOn, true, true};
    setup.screen = c.screen;
    setup.environment = hiding(c.hidden);
    ViewerRun viewer(setup);
    ASSERT_TRUE(viewer.start());

    Image screen;
    ASSERT_TRUE(scenetest::waitForScene(viewer, screen, seconds(60)));
    EXPECT_EQ(clearEdgePixels(screen), 0) << "the sky leaves the clear colour at an edge";
    if (::testing::Test::HasFailure()) scenetest::keepPicture(screen, viewer.root() + "/screen.ppm");

    const ViewerOutcome outcome = viewer.quit(seconds(30));
    scenetest::expectCleanEnd(outcome);
    EXPECT_EQ(windowRecords(outcome.log), c.records) << outcome.log;
    // Found before the scene was assembled, so before the engine's Init.
    const size_t init = outcome.log.find("txEngine.Init");
    for (const std::string& record : c.records) EXPECT_LT(outcome.log.find(record), init) << record;
    EXPECT_EQ(outcome.standardError.find("freeglut"), std::string::npos) << outcome.standardError;
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayFallback, ::testing::ValuesIn(kDisplays),
                         [](const auto& info) { return std::string(info.param.label); });

struct UnusableCase {
    const char* label;
    const char* screen;
    const char* hidden;
    const char* lack;  // what our line says after the display's name
};

std::ostream& operator<<(std::ostream& out, const UnusableCase& c) { return out << c.label; }

const UnusableCase kUnusable[] = {
    {"EightBitScreen", "1024x768x8", "", "\" has no OpenGL (no GLX extension)\n"},
    {"NoDepthBuffer", "1024x768x24", "depth", "\" offers no double-buffered RGBA mode with a depth buffer\n"},
};

class UnusableDisplay : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableDisplay, EndsWithOneLineOfOurOwnAndStatusOne) {
    const UnusableCase& c = GetParam();
    ViewerSetup setup{kEverythingOn, true, true};
    setup.screen = c.screen;
    setup.environment = hiding(c.hidden);
    ViewerRun viewer(setup);
    EXPECT_FALSE(viewer.start());
    const ViewerOutcome outcome = viewer.waitForExit(seconds(30));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 1);
    const std::string& error = outcome.standardError;
    EXPECT_EQ(error.rfind("Orvalis: the X display \":", 0), 0u) << error;
    EXPECT_NE(error.find(c.lack), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    EXPECT_EQ(windowRecords(outcome.log).size(), 1u) << outcome.log;
}

INSTANTIATE_TEST_SUITE_P(Displays, UnusableDisplay, ::testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
