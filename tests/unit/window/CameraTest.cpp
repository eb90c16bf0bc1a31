/*
 * Strafe and Turn are checked on cameras that start at the same position. Strafe adds amount times
 * the cross product of up and direction to the position; Turn rotates the direction about up by an
 * angle in radians. Each table test also checks that the call leaves the camera's other vectors
 * alone, and the last test repeats small turns to see that the length does not drift.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Vec {
    float x, y, z;
};

void expectNear(const float* actual, Vec expected, const char* what) {
    EXPECT_NEAR(actual[0], expected.x, 1e-5) << what << ".x";
    EXPECT_NEAR(actual[1], expected.y, 1e-5) << what << ".y";
    EXPECT_NEAR(actual[2], expected.z, 1e-5) << what << ".z";
}

Camera makeCamera(Vec up, Vec direction) {
    // The start lies away from the origin, so a position that is replaced instead of added to is
    // noticed.
    return Camera{0, {15, 4, 0}, {up.x, up.y, up.z}, {direction.x, direction.y, direction.z}, 0};
}

struct StrafeCase {
    const char* label;
    Vec up, direction;
    float amount;
    Vec position;
};

// For UnnormalisedVectorsScale, (0, 2, 0) x (0, 0, 3) is (6, 0, 0), so x goes from 15 to 21.
// Parallel vectors have a zero cross product and give no movement.
const StrafeCase kStrafes[] = {
    // With the initial cameras a positive strafe moves towards +x (screen left).
    {"InitialCameraPositive", {0, 1, 0}, {0, 0, 1}, 0.25f, {15.25f, 4, 0}},
    {"InitialCameraNegative", {0, 1, 0}, {0, 0, 1}, -0.25f, {14.75f, 4, 0}},
    {"LookingAlongX", {0, 1, 0}, {1, 0, 0}, 1, {15, 4, -1}},
    // The cross product is not normalised: longer vectors strafe further.
    {"UnnormalisedVectorsScale", {0, 2, 0}, {0, 0, 3}, 1, {21, 4, 0}},
    {"ZeroAmount", {0, 1, 0}, {0, 0, 1}, 0, {15, 4, 0}},
    {"ParallelUpAndDirection", {0, 1, 0}, {0, 1, 0}, 5, {15, 4, 0}},
};

class CameraStrafe : public ::testing::TestWithParam<StrafeCase> {};

TEST_P(CameraStrafe, MovesAlongUpCrossDirection) {
    const StrafeCase& c = GetParam();
    Camera camera = makeCamera(c.up, c.direction);
    Strafe(camera, c.amount);
    expectNear(camera.position, c.position, "position");
    expectNear(camera.up, c.up, "up");
    expectNear(camera.direction, c.direction, "direction");
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraStrafe, ::testing::ValuesIn(kStrafes),
                         [](const ::testing::TestParamInfo<StrafeCase>& info) { return info.param.label; });

struct TurnCase {
    const char* label;
    Vec up, direction;
    float angle;
    Vec turned;
};

const float kPi = 3.14159265358979f;

// A positive angle about +y takes +z towards +x. A zero up vector gives no axis to normalise, so
// the direction has to come back unchanged.
const TurnCase kTurns[] = {
    {"LeftByAQuarter", {0, 1, 0}, {0, 0, 1}, kPi / 2, {1, 0, 0}},
    {"RightByAQuarter", {0, 1, 0}, {0, 0, 1}, -kPi / 2, {-1, 0, 0}},
    {"KeyA", {0, 1, 0}, {0, 0, 1}, 0.1f, {std::sin(0.1f), 0, std::cos(0.1f)}},
    {"HalfTurn", {0, 1, 0}, {0, 0, 1}, kPi, {0, 0, -1}},
    // The axis is normalised; only its direction counts.
    {"LongUpVector", {0, 5, 0}, {0, 0, 1}, kPi / 2, {1, 0, 0}},
    {"AboutX", {1, 0, 0}, {0, 1, 0}, kPi / 2, {0, 0, 1}},
    {"DirectionAlongTheAxisStays", {0, 1, 0}, {0, 2, 0}, 1, {0, 2, 0}},
    {"ZeroUpLeavesTheDirection", {0, 0, 0}, {0.3f, 0.4f, 0.5f}, 1, {0.3f, 0.4f, 0.5f}},
};

class CameraTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(CameraTurn, RotatesTheDirectionAboutUp) {
    const TurnCase& c = GetParam();
    Camera camera = makeCamera(c.up, c.direction);
    Turn(camera, c.angle);
    expectNear(camera.direction, c.turned, "direction");
    expectNear(camera.position, {15, 4, 0}, "position");
    expectNear(camera.up, c.up, "up");
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraTurn, ::testing::ValuesIn(kTurns),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.label; });

TEST(CameraTurn, KeepsTheDirectionsLength) {
    // The up vector is tilted and not of unit length, so an axis left unnormalised would change
    // the direction's length turn by turn.
    Camera camera = makeCamera({0.2f, 1, 0.1f}, {0, 0.5f, 2});
    for (int i = 0; i < 100; ++i) Turn(camera, 0.37f);
    const float* d = camera.direction;
    // The starting length is the root of 0.5 squared plus 2 squared, 4.25. The tolerance is wider
    // than in expectNear because rounding adds up over 100 turns.
    EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), std::sqrt(4.25f), 1e-4);
}

}  // namespace
