// Antialiasing where the driver offers no accumulation buffer (played by the preloaded GLX shim)
// and as the command line chooses it: the window's record, the samples GL_SAMPLES reads back, and
// pictures that differ from the unantialiased one along the edges of what is drawn, and only there.
#include "tests/support/SettingsTexts.h"
#include "tests/support/ViewerRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

using std::chrono::seconds;
using testsupport::Image;
using testsupport::ViewerOutcome;
using testsupport::ViewerRun;
using testsupport::ViewerSetup;

const std::regex kMultisampleRecord(
    " - Window :: no accumulation buffer: multisample antialiasing, ([0-9]+) samples\n");
const std::string kAccumulationOff = " - Window :: no accumulation buffer: antialiasing off\n";

std::vector<std::string> hidingAccumulation() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
    return {"LD_PRELOAD=" ORVALIS_HIDDEN_BUFFERS_GLX, "ORVALIS_HIDDEN_BUFFERS=accum", "ASAN_OPTIONS=" + options};
}

struct Shot {
    ViewerOutcome outcome;
    Image picture;
};

Shot shoot(const char* settings, bool hidden, std::vector<std::string> arguments) {
    ViewerSetup setup{settings, true, true};
    if (hidden) setup.environment = hidingAccumulation();
    arguments.insert(arguments.end(), {"--window", "320x240", "--camera", "15,4,-35,-0.3,-7", "--frames", "3",
                                       "--screenshot", "../shot.png"});
    setup.arguments = arguments;
    ViewerRun viewer(setup);
    Shot shot;
    if (!viewer.launch()) {
        ADD_FAILURE() << "the viewer did not start";
        return shot;
    }
    shot.outcome = viewer.waitForExit(seconds(120));
    EXPECT_EQ(shot.outcome.exitStatus, 0) << shot.outcome.standardError;
    EXPECT_TRUE(testsupport::readImage(viewer.root() + "/shot.png", shot.picture));
    return shot;
}

// The samples the multisample record names; 0 without it.
int recordedSamples(const std::string& log) {
    std::smatch match;
    return std::regex_search(log, match, kMultisampleRecord) ? std::atoi(match[1].str().c_str()) : 0;
}

int difference(const Image& a, const Image& b, int x, int y) {
    int largest = 0;
    for (size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
    return largest;
}

// The largest step of one channel from a pixel to its right or lower neighbour.
int stepAt(const Image& image, int x, int y) {
    if (x + 1 >= image.width || y + 1 >= image.height) return 0;
    int step = 0;
    for (size_t c = 0; c < 3; ++c) {
        step = std::max(step, std::abs(image.at(x, y)[c] - image.at(x + 1, y)[c]));
        step = std::max(step, std::abs(image.at(x, y)[c] - image.at(x, y + 1)[c]));
    }
    return step;
}

// Within a pixel of a step larger than threshold.
bool nearStep(const Image& image, int x, int y, int threshold) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && stepAt(image, x + dx, y + dy) > threshold) return true;
    return false;
}

struct ChoiceCase {
    const char* label;
    const char* settings;
    bool hidden;  // no accumulation buffer
    std::vector<std::string> arguments;
    bool multisample;  // the record, or else the accumulation buffer's "antialiasing off"
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.label; }

const ChoiceCase kChoices[] = {
    {"SettingsOnWithoutAccumulation", testsupport::kEverythingOn, true, {}, true},
    {"ChosenWhereAccumulationExists", testsupport::kEverythingOff, false, {"--antialiasing", "multisample"}, true},
    {"SettingsOffWithoutAccumulation", testsupport::kEverythingOff, true, {}, false},
    {"OffChosenWithoutAccumulation", testsupport::kEverythingOn, true, {"--antialiasing", "off"}, false},
};

class AntialiasingChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AntialiasingChoice, RecordsWhatTheWindowGot) {
    const ChoiceCase& c = GetParam();
    const Shot shot = shoot(c.settings, c.hidden, c.arguments);
    const std::string& log = shot.outcome.log;
    if (c.multisample) {
        EXPECT_GE(recordedSamples(log), 2) << log;
        EXPECT_EQ(log.find(kAccumulationOff), std::string::npos) << log;
    } else {
        EXPECT_EQ(recordedSamples(log), 0) << log;
        EXPECT_NE(log.find(kAccumulationOff), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("glError"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Choices, AntialiasingChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.label); });

// Where the accumulation buffer exists, the command line's accumulation and off give the pictures
// the settings would: antialiasing 4 even where "Use Antialiasing" is none, none where it is on.
TEST(AntialiasingOption, AccumulationAndOffOverrideTheSettings) {
    const char* const kAntialiasingOffInSettings =
        "Use Phong 1;\nUse Antialiasing none;\nAntialiasing Power 4;\nUse CSG 1;\n";
    const Shot byOption = shoot(kAntialiasingOffInSettings, false, {"--antialiasing", "accumulation"});
    const Shot bySettings = shoot(testsupport::kEverythingOn, false, {});
    ASSERT_GT(bySettings.picture.width, 0);
    EXPECT_EQ(byOption.picture.rgb, bySettings.picture.rgb);
    const Shot offByOption = shoot(testsupport::kEverythingOn, false, {"--antialiasing", "off"});
    const Shot offBySettings = shoot(kAntialiasingOffInSettings, false, {});
    EXPECT_EQ(offByOption.picture.rgb, offBySettings.picture.rgb);
    EXPECT_NE(offByOption.picture.rgb, bySettings.picture.rgb);
}

TEST(Multisampling, SoftensEdgesOnlyWhereTheDriverHasNoAccumulationBuffer) {
    const Shot plain = shoot(testsupport::kEverythingOn, true, {"--antialiasing", "off"});
    const Shot smooth = shoot(testsupport::kEverythingOn, true, {});
    ASSERT_EQ(plain.picture.width, smooth.picture.width);
    ASSERT_EQ(plain.picture.height, smooth.picture.height);
    ASSERT_GT(plain.picture.width, 0);
    // Multisampling blends the samples of a pixel that an outline crosses: where it changes a pixel
    // markedly, the plain picture has a step nearby. Inside surfaces it may only move the texture's
    // sampling a little, where the mesh's own triangles meet.
    int marked = 0, markedAtSteps = 0, flat = 0;
    double flatDifference = 0;
    for (int y = 0; y < plain.picture.height; ++y)
        for (int x = 0; x < plain.picture.width; ++x) {
            const int changed = difference(plain.picture, smooth.picture, x, y);
            if (changed > 24) {
                ++marked;
                if (nearStep(plain.picture, x, y, 24)) ++markedAtSteps;
            }
            if (!nearStep(plain.picture, x, y, 16)) {
                ++flat;
                flatDifference += changed;
            }
        }
    ASSERT_GT(flat, 0);
    EXPECT_GT(marked, 100) << "multisampling changed too few pixels markedly";
    EXPECT_GT(markedAtSteps * 10, marked * 9) << markedAtSteps << " of " << marked << " marked changes lie at steps";
    EXPECT_LT(flatDifference / flat, 1.0) << "away from edges the pictures differ by " << flatDifference / flat;
}

}  // namespace
