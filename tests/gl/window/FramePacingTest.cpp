/*
 * Checks when the display callback draws, how far a drawn frame moves the world time and how long
 * an undrawn one pauses. The fixture installs a fake clock and a sleep recorder and makes a window
 * with a fresh engine current. The display tests then set fakeNow, run the callback and compare
 * the window, the world, the recorders and the GL state. The clock value and the recorded pauses
 * are globals shared by the tests, so SetUp empties the pauses each time.
 */
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "platform/Sleep.h"
#include "platform/SystemTime.h"
#include "window/GraphWindowCallbacks.h"
#include "window/txGraphWindow.h"

#include "tests/support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

platform::SystemTime fakeNow{};
void fakeClock(platform::SystemTime& now) { now = fakeNow; }

std::vector<int> sleeps;
void recordSleep(int milliseconds) { sleeps.push_back(milliseconds); }

txGraphWindow idleWindow;

// Notes each Draw with the modelview stack depth it ran at.
class DepthRecorder : public txObject {
public:
    // The depth is 1 with only the base matrix on the stack, so 2 means one push around the
    // drawing.
    void Draw() override {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        depths.push_back(depth);
    }
    std::vector<GLint> depths;
};

struct Instant {
    uint16_t second, milliseconds;
};

struct PacingCase {
    const char* label;
    bool hasLastFrame;  // false: the window's zero last-frame time
    Instant last;
    Instant now;
    bool draws;
    int32_t ticks;      // added to the world time
    int sleep;          // requested pause when nothing is drawn
};

// A drawn frame advances the time by whole 30 ms steps and drops the rest: 95 ms give 3. Undrawn
// rows expect the smaller of 5 and 31 minus the elapsed milliseconds: 29 ms give 2, 30 give 1, and
// 25 would give 6 but stop at 5.
const PacingCase kPacing[] = {
    // The first frame compares with zero: 12 345 ms into the minute are 411 ticks.
    {"FirstFrame", false, {0, 0}, {12, 345}, true, 411, 0},
    {"SameInstant", true, {10, 0}, {10, 0}, false, 0, 5},
    {"TwentyNineMilliseconds", true, {10, 0}, {10, 29}, false, 0, 2},
    {"ThirtyMilliseconds", true, {10, 0}, {10, 30}, false, 0, 1},
    {"ThirtyOneMilliseconds", true, {10, 0}, {10, 31}, true, 1, 0},
    {"NinetyFiveMilliseconds", true, {10, 0}, {10, 95}, true, 3, 0},
    {"AcrossASecond", true, {10, 990}, {11, 50}, true, 2, 0},
    // 59.990 to 0.025 crosses the minute: 35 ms.
    {"MinuteWrap", true, {59, 990}, {0, 25}, true, 1, 0},
    {"MinuteWrapTooSoon", true, {59, 990}, {0, 15}, false, 0, 5},
};

std::ostream& operator<<(std::ostream& out, const PacingCase& c) { return out << c.label; }

// A current window whose engine holds a depth recorder, on a fake clock with recorded pauses.
class DisplayCallback : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new txEngine((testsupport::makeScratchDir("pacing") + "/Main.log").c_str());
        engine->AddObject(&recorder, 0);
        window.SetEngine(engine);
        window.MakeCurrent();
        platform::setClockSource(fakeClock);
        platform::setSleeper(recordSleep);
        sleeps.clear();
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override {
        platform::setClockSource(nullptr);
        platform::setSleeper(nullptr);
        // The fixture's window dies with the test, so idleWindow, which lives as long as the
        // program, replaces it as the current one before the engine is deleted.
        idleWindow.MakeCurrent();
        delete engine;
    }

    txEngine* engine = nullptr;
    DepthRecorder recorder;
    txGraphWindow window;
};

class FramePacing : public DisplayCallback, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(FramePacing, DrawsOnlyAfterMoreThanThirtyMilliseconds) {
    const PacingCase& c = GetParam();
    if (c.hasLastFrame) {
        window.lastFrame = platform::SystemTime{2026, 12, 0, 20, 23, 17, c.last.second, c.last.milliseconds};
    }
    // Starting at 100 shows that ticks are added to the time rather than replacing it.
    engine->world->time = 100;
    // The minute is 18 here but 17 in the last frame, even for SameInstant, which expects no
    // elapsed time: the minute must not enter the difference.
    fakeNow = platform::SystemTime{2026, 12, 0, 20, 23, 18, c.now.second, c.now.milliseconds};
    const platform::SystemTime before = window.lastFrame;

    graphwindow::display();

    EXPECT_EQ(engine->world->time, 100 + c.ticks);
    EXPECT_EQ(window.now.second, c.now.second);
    EXPECT_EQ(window.now.milliseconds, c.now.milliseconds);
    if (c.draws) {
        // Drawn between a push and a pop of the modelview matrix.
        EXPECT_EQ(recorder.depths, std::vector<GLint>{2});
        EXPECT_EQ(window.lastFrame.second, c.now.second);
        EXPECT_EQ(window.lastFrame.milliseconds, c.now.milliseconds);
        EXPECT_TRUE(sleeps.empty());
    } else {
        EXPECT_TRUE(recorder.depths.empty());
        EXPECT_EQ(window.lastFrame.second, before.second);
        EXPECT_EQ(window.lastFrame.milliseconds, before.milliseconds);
        EXPECT_EQ(sleeps, std::vector<int>{c.sleep});
        EXPECT_LE(c.sleep, graphwindow::kMaxIdleSleepMilliseconds);
    }
    // Both branches must end at the base depth, so a push without its pop fails here.
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePacing, ::testing::ValuesIn(kPacing),
                         [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.label; });

// A run of display callbacks 10 ms apart draws every fourth one: 40 ms is the first step past 30.
TEST_F(DisplayCallback, RunOfCallbacksDrawsWhenDue) {
    // The draw at 40 ms becomes the last frame, so the next is due at 80, again 40 ms later. Each
    // adds 40 / 30 = 1 tick, and the spare 10 ms do not bring the second draw forward to 70.
    window.lastFrame = platform::SystemTime{2026, 12, 0, 20, 23, 17, 5, 0};
    std::vector<bool> drawn;
    for (int step = 1; step <= 8; ++step) {
        fakeNow = platform::SystemTime{2026, 12, 0, 20, 23, 17, 5, static_cast<uint16_t>(step * 10)};
        size_t before = recorder.depths.size();
        graphwindow::display();
        drawn.push_back(recorder.depths.size() > before);
    }
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    EXPECT_EQ(engine->world->time, 2);
    EXPECT_EQ(sleeps, (std::vector<int>{5, 5, 1, 5, 5, 1}));
}

// The drawn frame clears colour and depth, not stencil.
TEST_F(DisplayCallback, DrawnFrameClearsColourAndDepthOnly) {
    class Probe : public txObject {
    public:
        void Draw() override {
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, colour);
            glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
            glReadPixels(0, 0, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
        }
        GLubyte colour[4] = {};
        float depth = 0;
        GLubyte stencil = 0;
    } probe;
    engine->AddObject(&probe, 0);

    // The buffers are filled with white, depth 1 and stencil 7, then the clear values change
    // without a clear. Only a clear inside display can bring in the new ones: 0.2, 0.4 and 0.6
    // times 255 are 51, 102 and 153, while a stencil clear would turn the 7 into 0.
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);
    glClearStencil(7);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClearDepth(0.5);

    // The last frame is still zero, so 30 000 ms have passed and the frame is due.
    fakeNow = platform::SystemTime{2026, 12, 0, 20, 23, 17, 30, 0};
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    graphwindow::display();
    EXPECT_EQ(probe.colour[0], 51);
    EXPECT_EQ(probe.colour[1], 102);
    EXPECT_EQ(probe.colour[2], 153);
    EXPECT_FLOAT_EQ(probe.depth, 0.5f);
    EXPECT_EQ(probe.stencil, 7);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
}

TEST_F(DisplayCallback, ReshapeCallbackSetsTheViewport) {
    graphwindow::reshape(200, 100);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 100);
    EXPECT_EQ(engine->world->viewportWidth, 200);
    EXPECT_FLOAT_EQ(engine->world->aspect, 2.0f);
}

}  // namespace
