// The window's display mode against displays that offer some framebuffer configurations: the
// design's mode where it exists, otherwise only what the display lacks is given up, in the order
// alpha, accumulation, stencil.
#include "window/DisplayModeChoice.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const unsigned int kBase = GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH;
const unsigned int kDesign = kBase | GLUT_ALPHA | GLUT_ACCUM | GLUT_STENCIL;

// A display: the optional buffers of each configuration it has; a mode is possible when one
// configuration has every buffer the mode asks for.
using Display = std::vector<unsigned int>;

const std::string kNoAlpha = "no alpha channel: nothing reads it";
const std::string kNoAccumulation = "no accumulation buffer: antialiasing off";
const std::string kNoStencil = "no stencil buffer: CSG cube off";

struct ChoiceCase {
    const char* label;
    Display display;
    bool found;
    unsigned int mode;  // what the window asks for
    std::vector<std::string> notes;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.label; }

const ChoiceCase kCases[] = {
    {"EverythingThere", {GLUT_ALPHA | GLUT_ACCUM | GLUT_STENCIL}, true, kDesign, {}},
    {"NoAccumulationAnywhere", {GLUT_ALPHA | GLUT_STENCIL, 0}, true, kBase | GLUT_ALPHA | GLUT_STENCIL,
     {kNoAccumulation}},
    {"NoAccumulationNorStencil", {GLUT_ALPHA}, true, kBase | GLUT_ALPHA, {kNoAccumulation, kNoStencil}},
    // A 16-bit screen: its own visuals have accumulation and stencil but no alpha.
    {"SixteenBitScreen", {GLUT_ACCUM | GLUT_STENCIL, GLUT_ALPHA | GLUT_STENCIL}, true,
     kBase | GLUT_ACCUM | GLUT_STENCIL, {kNoAlpha}},
    {"OnlyTheBareMode", {0}, true, kBase, {kNoAlpha, kNoAccumulation, kNoStencil}},
    // Accumulation exists only without stencil: the stencil buffer is kept, alpha is given back.
    {"AccumulationOnlyWithoutStencil", {GLUT_ACCUM, GLUT_ALPHA | GLUT_STENCIL}, true,
     kBase | GLUT_ALPHA | GLUT_STENCIL, {kNoAccumulation}},
    // Stencil and accumulation never together: the stencil buffer is given up last.
    {"StencilOnlyAlone", {GLUT_ALPHA | GLUT_ACCUM, GLUT_STENCIL}, true, kBase | GLUT_STENCIL,
     {kNoAlpha, kNoAccumulation}},
    {"NothingAtAll", {}, false, kDesign, {}},
};

class DisplayModeChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayModeChoice, GivesUpOnlyWhatTheDisplayLacks) {
    const ChoiceCase& c = GetParam();
    std::vector<unsigned int> asked;
    auto possible = [&](unsigned int mode) {
        asked.push_back(mode);
        EXPECT_EQ(mode & kBase, kBase) << "colour, double buffering and depth are always asked for";
        for (unsigned int config : c.display)
            if ((mode & ~kBase & ~config) == 0) return true;
        return false;
    };
    DisplayBuffers buffers;
    EXPECT_EQ(chooseDisplayBuffers(possible, buffers), c.found);
    EXPECT_EQ(displayModeOf(buffers), c.mode);
    EXPECT_EQ(missingBufferNotes(buffers), c.notes);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), kDesign) << "the design's mode is asked for first";
    if (c.found) {
        EXPECT_TRUE(possible(c.mode));
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayModeChoice, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A multisample mode in place of the accumulation buffer: never asked for with it, kept through
// every relaxation, and no accumulation note (the window names its samples itself).
TEST(MultisampleMode, ReplacesTheAccumulationBuffer) {
    std::vector<unsigned int> asked;
    auto possible = [&](unsigned int mode) {
        asked.push_back(mode);
        return (mode & (GLUT_ACCUM | GLUT_STENCIL)) == 0;
    };
    DisplayBuffers buffers;
    buffers.accumulation = false;
    buffers.multisample = 4;
    ASSERT_TRUE(chooseDisplayBuffers(possible, buffers));
    EXPECT_EQ(displayModeOf(buffers), kBase | GLUT_ALPHA | GLUT_MULTISAMPLE);
    for (unsigned int mode : asked) EXPECT_EQ(mode & (GLUT_MULTISAMPLE | GLUT_ACCUM), GLUT_MULTISAMPLE);
    EXPECT_EQ(missingBufferNotes(buffers), std::vector<std::string>{kNoStencil});
}

TEST(MultisampleMode, NotesOnlyWhatWasWanted) {
    DisplayBuffers wanted, got;
    wanted.accumulation = got.accumulation = false;
    EXPECT_TRUE(missingBufferNotes(got, wanted).empty());
    got.stencil = false;
    EXPECT_EQ(missingBufferNotes(got, wanted), std::vector<std::string>{kNoStencil});
}

struct SampleCase {
    std::vector<int> offered;
    int limit;
    int chosen;
};

TEST(MultisampleMode, SampleCountIsTheLargestUpToTheLimitElseTheSmallestAbove) {
    const SampleCase cases[] = {
        {{2, 4, 8}, 4, 4}, {{2, 4, 8}, 66, 8}, {{2, 4, 8}, 3, 2}, {{4}, 2, 4},  {{4}, 16, 4},
        {{4}, 0, 4},       {{1, 2}, 1, 2},     {{}, 4, 0},        {{1}, 4, 0}, {{8, 16}, 4, 8},
    };
    for (const SampleCase& c : cases)
        EXPECT_EQ(chooseSampleCount(c.offered, c.limit), c.chosen) << "limit " << c.limit << ", " << c.offered.size()
                                                                   << " counts offered";
}

}  // namespace
