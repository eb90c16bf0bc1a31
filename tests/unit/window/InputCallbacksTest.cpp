/*
 * Calls the keyboard, special-key, mouse and motion callbacks directly, without a GLUT main loop,
 * and checks what they do to the steering camera, the world time and the pointer. The callbacks
 * take no window argument and act on the current window, so the fixture makes a new window with
 * its own engine current before a test and the idle one afterwards. Tables of cases feed the
 * parameterised tests. Pointer warps go through a replaceable function, which here appends them to
 * a shared list.
 */
#include "engine/txErrorFile.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "window/GraphWindowCallbacks.h"
#include "window/txGraphWindow.h"

#include "tests/support/TestPaths.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// File-wide because recordWarp is a plain function with no context argument; SetUp empties it, so
// a fixture test sees only its own warps.
std::vector<std::pair<int, int>> warps;

// Made current after each test, so that no test leaves the callbacks pointing at a window it freed.
txGraphWindow idleWindow;
void recordWarp(int x, int y) { warps.emplace_back(x, y); }

// A current window with an engine and a 640 x 480 viewport, its pointer warps recorded.
class InputCallbacks : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dir = testsupport::makeScratchDir("input");
        engine = new txEngine((dir + "/Main.log").c_str());
        // These sizes fix the numbers in kDrags: the centre is (320, 240), and the far borders are
        // measured from 640 and 480.
        engine->world->viewportWidth = 640;
        engine->world->viewportHeight = 480;
        window.SetEngine(engine);
        window.MakeCurrent();
        warps.clear();
        graphwindow::setPointerWarp(recordWarp);
    }
    void TearDown() override {
        graphwindow::setPointerWarp(nullptr);
        // The callbacks must leave this window before its engine is deleted and the fixture, which
        // holds the window, is destroyed.
        idleWindow.MakeCurrent();
        delete engine;
    }

    Camera& camera() { return engine->world->steeringCamera; }

    txEngine* engine = nullptr;
    txGraphWindow window;
};

struct Outcome {
    float position[3];
    float direction[3];
    float pitch;
    int32_t time;
};

// Checks every field of Outcome, so a case also fails when a callback changes something it should
// leave alone. The 1e-5 tolerance allows for float rounding in steps and turns; up must stay (0,
// 1, 0).
void expectOutcome(const txWorld& world, const Outcome& expected) {
    const Camera& camera = world.steeringCamera;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(camera.position[i], expected.position[i], 1e-5) << "position " << i;
        EXPECT_NEAR(camera.direction[i], expected.direction[i], 1e-5) << "direction " << i;
        EXPECT_FLOAT_EQ(camera.up[i], i == 1 ? 1.0f : 0.0f) << "up " << i;
    }
    EXPECT_FLOAT_EQ(camera.pitch, expected.pitch);
    EXPECT_EQ(world.time, expected.time);
}

// The steering camera starts at (15, 4, 0), looking along +z.
const Outcome kUnchanged = {{15, 4, 0}, {0, 0, 1}, 0, 0};

struct KeyCase {
    const char* label;
    unsigned char key;
    Outcome outcome;
};

// W and S step 0.5 along the view direction; A and D turn it by 0.1 radian about the vertical.
// Looking along +z with +y up, left is +x, so A gives (sin 0.1, 0, cos 0.1), about (0.0998, 0,
// 0.995).
const KeyCase kKeys[] = {
    {"EnterAdvancesTheWorldTime", 13, {{15, 4, 0}, {0, 0, 1}, 0, 1}},
    {"WMovesForward", 'w', {{15, 4, 0.5f}, {0, 0, 1}, 0, 0}},
    {"SMovesBack", 's', {{15, 4, -0.5f}, {0, 0, 1}, 0, 0}},
    {"ATurnsLeft", 'a', {{15, 4, 0}, {std::sin(0.1f), 0, std::cos(0.1f)}, 0, 0}},
    {"DTurnsRight", 'd', {{15, 4, 0}, {-std::sin(0.1f), 0, std::cos(0.1f)}, 0, 0}},
    {"UpperCaseWDoesNothing", 'W', kUnchanged},
    {"UpperCaseADoesNothing", 'A', kUnchanged},
    {"UpperCaseSDoesNothing", 'S', kUnchanged},
    {"UpperCaseDDoesNothing", 'D', kUnchanged},
    {"OtherKeysDoNothing", 'q', kUnchanged},
    {"SpaceDoesNothing", ' ', kUnchanged},
};

class KeyboardCallback : public InputCallbacks, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardCallback, ActsOnTheSteeringCamera) {
    graphwindow::keyboard(GetParam().key, 100, 100);
    expectOutcome(*engine->world, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardCallback, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.label; });

struct SpecialCase {
    const char* label;
    int key;
    Outcome outcome;
};

// The arrow keys do the same as the letters in smaller amounts: 0.02 radian instead of 0.1, and
// 0.2 units instead of 0.5.
const SpecialCase kSpecials[] = {
    {"LeftTurnsLeft", GLUT_KEY_LEFT, {{15, 4, 0}, {std::sin(0.02f), 0, std::cos(0.02f)}, 0, 0}},
    {"RightTurnsRight", GLUT_KEY_RIGHT, {{15, 4, 0}, {-std::sin(0.02f), 0, std::cos(0.02f)}, 0, 0}},
    {"UpMovesForward", GLUT_KEY_UP, {{15, 4, 0.2f}, {0, 0, 1}, 0, 0}},
    {"DownMovesBack", GLUT_KEY_DOWN, {{15, 4, -0.2f}, {0, 0, 1}, 0, 0}},
    {"PageUpDoesNothing", GLUT_KEY_PAGE_UP, kUnchanged},
    {"F1DoesNothing", GLUT_KEY_F1, kUnchanged},
    {"ShiftDoesNothing", GLUT_KEY_SHIFT_L, kUnchanged},
};

class SpecialCallback : public InputCallbacks, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialCallback, ActsOnTheSteeringCamera) {
    graphwindow::special(GetParam().key, 100, 100);
    expectOutcome(*engine->world, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Keys, SpecialCallback, ::testing::ValuesIn(kSpecials),
                         [](const ::testing::TestParamInfo<SpecialCase>& info) { return info.param.label; });

struct ButtonCase {
    const char* label;
    int button;
    // Change for a press and release together, so the two events of one notch add up to -7 or 7; 0
    // for buttons that do nothing.
    float pitchPerNotch;
};

const ButtonCase kButtons[] = {
    {"WheelOneWayLowersThePitch", 3, -7},
    {"WheelOtherWayRaisesThePitch", 4, 7},
    {"LeftButtonDoesNothing", GLUT_LEFT_BUTTON, 0},
    {"MiddleButtonDoesNothing", GLUT_MIDDLE_BUTTON, 0},
    {"RightButtonDoesNothing", GLUT_RIGHT_BUTTON, 0},
};

class MouseCallback : public InputCallbacks, public ::testing::WithParamInterface<ButtonCase> {};

// A notch is a press and a release, and both count.
TEST_P(MouseCallback, WheelNotchesChangeThePitch) {
    const ButtonCase& c = GetParam();
    graphwindow::mouse(c.button, GLUT_DOWN, 10, 10);
    graphwindow::mouse(c.button, GLUT_UP, 10, 10);
    EXPECT_FLOAT_EQ(camera().pitch, c.pitchPerNotch);
    graphwindow::mouse(c.button, GLUT_DOWN, 10, 10);
    graphwindow::mouse(c.button, GLUT_UP, 10, 10);
    EXPECT_FLOAT_EQ(camera().pitch, 2 * c.pitchPerNotch);
    EXPECT_FLOAT_EQ(camera().position[0], 15);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseCallback, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.label; });

struct DragCase {
    const char* label;
    int x, y;  // the motion event, after a last position of (320, 240)
    float position[3];
    // Expected warps in call order, none when the pointer is inside the borders: x of 5 and 635
    // still count as inside, 4 and 636 do not.
    std::vector<std::pair<int, int>> warps;
};

// Drag right moves the camera right (towards -x), drag down moves it down; one event is one step,
// whatever its length. Within 5 pixels of a border the pointer is warped to the centre.
const DragCase kDrags[] = {
    {"RightByOnePixel", 321, 240, {14.75f, 4, 0}, {}},
    {"RightByMany", 600, 240, {14.75f, 4, 0}, {}},
    {"Left", 100, 240, {15.25f, 4, 0}, {}},
    {"DownByOnePixel", 320, 241, {15, 3.6f, 0}, {}},
    {"DownByMany", 320, 470, {15, 3.6f, 0}, {}},
    {"Up", 320, 10, {15, 4.4f, 0}, {}},
    {"DiagonalTakesBothSteps", 330, 230, {14.75f, 4.4f, 0}, {}},
    {"SamePositionDoesNothing", 320, 240, {15, 4, 0}, {}},
    {"LeftBorder", 4, 240, {15.25f, 4, 0}, {{320, 240}}},
    {"JustInsideLeftBorder", 5, 240, {15.25f, 4, 0}, {}},
    {"RightBorder", 636, 240, {14.75f, 4, 0}, {{320, 240}}},
    {"JustInsideRightBorder", 635, 240, {14.75f, 4, 0}, {}},
    {"TopBorder", 320, 4, {15, 4.4f, 0}, {{320, 240}}},
    {"BottomBorder", 320, 476, {15, 3.6f, 0}, {{320, 240}}},
    {"JustInsideBottomBorder", 320, 475, {15, 3.6f, 0}, {}},
    // The second warp uses the x received, not the warped one.
    {"Corner", 2, 478, {15.25f, 3.6f, 0}, {{320, 478}, {2, 240}}},
};

class MotionCallback : public InputCallbacks, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MotionCallback, MovesByAFixedStepAndWarpsAtTheBorders) {
    const DragCase& c = GetParam();
    // Set by hand because a step depends on the sign of the difference from the last position: 321
    // against 320 is a step right, 100 a step left.
    window.lastMouseX = 320;
    window.lastMouseY = 240;
    graphwindow::motion(c.x, c.y);
    Outcome expected = {{c.position[0], c.position[1], c.position[2]}, {0, 0, 1}, 0, 0};
    expectOutcome(*engine->world, expected);
    // Comparing the lists checks number, order and coordinates; in the corner case x is handled
    // first, giving (320, 478), then y, giving (2, 240).
    EXPECT_EQ(warps, c.warps);
    // The position received is kept, not the warped one.
    EXPECT_EQ(window.lastMouseX, c.x);
    EXPECT_EQ(window.lastMouseY, c.y);
}

INSTANTIATE_TEST_SUITE_P(Drags, MotionCallback, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.label; });

TEST_F(InputCallbacks, DragSequenceStepsOncePerEvent) {
    window.lastMouseX = 320;
    window.lastMouseY = 240;
    // Each event is compared with the one before it, so 401 after 401 moves nothing and 380 steps
    // back: 15 - 0.75 + 0.25 = 14.5.
    for (int x : {330, 400, 401, 401, 380}) graphwindow::motion(x, 240);
    // Three steps right, one with no change, one left.
    EXPECT_NEAR(camera().position[0], 15 - 3 * 0.25f + 0.25f, 1e-5);
}

TEST_F(InputCallbacks, EscapeReleasesTheEngineAndExitsWithZero) {
    // The exit happens in a child process of the death test, so the engine here is still alive for
    // TearDown to delete.
    EXPECT_EXIT(graphwindow::keyboard(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST(InputWithoutWindow, EscapeExitsWithZeroWithoutAnEngine) {
    txGraphWindow bare;
    bare.MakeCurrent();
    EXPECT_EXIT(graphwindow::keyboard(27, 0, 0), ::testing::ExitedWithCode(0), "");
    idleWindow.MakeCurrent();
}

TEST(InputWithoutWindow, CallbacksDoNothingWithoutAnEngine) {
    txGraphWindow bare;
    bare.MakeCurrent();
    // These key, wheel and motion events are ones that act when there is an engine; here the test
    // passes by getting through them without a crash and with the engine pointer still null.
    graphwindow::keyboard('w', 0, 0);
    graphwindow::keyboard(13, 0, 0);
    graphwindow::special(GLUT_KEY_UP, 0, 0);
    graphwindow::mouse(3, GLUT_DOWN, 0, 0);
    graphwindow::motion(1, 1);
    graphwindow::reshape(10, 10);
    graphwindow::display();
    EXPECT_EQ(bare.engine, nullptr);
    idleWindow.MakeCurrent();
}

}  // namespace
