/*
 * Calls Draw on the camera smoothing object and checks how the world's two cameras change. Each
 * call moves shownCamera a third of the way towards steeringCamera, so the remaining gap is a
 * power of two thirds. A second table covers the pitch, where the steering value is first limited
 * to the range from -90 to 90 and the shown one then follows the limited value.
 */
#include "engine/txWorld.h"
#include "objects/txObj_CameraGradualMotion.h"
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>

namespace {

struct Fixture {
    // Draw finds both cameras through this pointer. The world is declared first, so it is
    // destroyed after the object that points to it.
    Fixture() { motion.world = &world; }
    txWorld world{nullptr};
    txObj_CameraGradualMotion motion;
};

class GradualMotionSteps : public ::testing::TestWithParam<int> {};

// Direction, position and up each close a third of the remaining gap per step.
TEST_P(GradualMotionSteps, DifferenceShrinksByTwoThirdsPerStep) {
    const int steps = GetParam();
    Fixture f;
    Camera& shown = f.world.shownCamera;
    Camera& steering = f.world.steeringCamera;
    shown = Camera{0, {1, 2, 3}, {0, 1, 0}, {0, 0, 1}, 10};
    // The steering pitch lies within the limits, so clamping leaves it alone; the byte comparison
    // at the end depends on that.
    steering = Camera{0, {-5, 20, 3.5f}, {0.3f, 0.9f, -0.1f}, {1, 0, 0}, -30};
    // Copies taken before the first Draw, since shown and steering are references into the world.
    const Camera start = shown;
    const Camera target = steering;

    for (int i = 0; i < steps; ++i) f.motion.Draw();

    // A component going from 1 to -5 has a gap of -6. One step leaves -4 of it, at -1, and two
    // steps leave about -2.67.
    const float factor = static_cast<float>(std::pow(2.0 / 3.0, steps));
    auto expectShrunk = [&](const float* now, const float* from, const float* to, const char* what) {
        for (int i = 0; i < 3; ++i) {
            float remaining = (to[i] - from[i]) * factor;
            // The tolerance grows with the distance covered, as the rounding error does.
            EXPECT_NEAR(to[i] - now[i], remaining, 1e-5f * (1 + std::fabs(to[i] - from[i])))
                << what << " component " << i;
        }
    };
    expectShrunk(shown.direction, start.direction, target.direction, "direction");
    expectShrunk(shown.position, start.position, target.position, "position");
    expectShrunk(shown.up, start.up, target.up, "up");
    EXPECT_NEAR(target.pitch - shown.pitch, (target.pitch - start.pitch) * factor, 1e-4f);
    EXPECT_EQ(shown.pitchOnce, 0.0f);

    // The steering camera is the target, never moved by the smoothing.
    EXPECT_EQ(std::memcmp(&steering, &target, sizeof(Camera)), 0);
}

// After 40 steps less than a millionth of the gap is left, which checks that the motion settles on
// the target.
INSTANTIATE_TEST_SUITE_P(Steps, GradualMotionSteps, ::testing::Values(1, 2, 3, 10, 40));

struct PitchRow {
    float steeringPitch;
    float shownPitch;
    float clampedSteering;
    float shownAfter;
};

void PrintTo(const PitchRow& row, std::ostream* out) {
    *out << "steering " << row.steeringPitch << ", shown " << row.shownPitch;
}

class GradualMotionPitch : public ::testing::TestWithParam<PitchRow> {};

// Steering 100 with shown 0 becomes 90, then 0 + 90 / 3 = 30; following the unclamped value would
// give 33.3. In the last row, 30 moves by -120 / 3 to -10.
TEST_P(GradualMotionPitch, SteeringPitchIsClampedBeforeTheShownPitchFollows) {
    const PitchRow& row = GetParam();
    Fixture f;
    f.world.steeringCamera.pitch = row.steeringPitch;
    f.world.shownCamera.pitch = row.shownPitch;
    f.motion.Draw();
    EXPECT_FLOAT_EQ(f.world.steeringCamera.pitch, row.clampedSteering);
    EXPECT_FLOAT_EQ(f.world.shownCamera.pitch, row.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, GradualMotionPitch,
                         ::testing::Values(PitchRow{100, 0, 90, 30}, PitchRow{-100, 0, -90, -30},
                                           PitchRow{90, 90, 90, 90}, PitchRow{100, 90, 90, 90},
                                           PitchRow{45, 0, 45, 15}, PitchRow{-90, 30, -90, -10}));

}  // namespace
