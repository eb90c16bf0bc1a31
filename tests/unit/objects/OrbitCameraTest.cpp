#include "engine/Camera.h"
#include "objects/OrbitCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr float kPiF = 3.14159265f;
const float kCentre[3] = {1, 19, 60};
constexpr float kRadius = 10;
const float kTanHalf = std::tan(22.5f * kPiF / 180);

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

Camera viewOf(const OrbitCamera& orbit) {
    Camera camera{};
    orbit.writeTo(camera);
    return camera;
}

// The view the camera record gives ApplyView: direction and up of unit length and perpendicular,
// so that the side vector d × u, which is not normalised, is of unit length too.
void expectOrthonormal(const Camera& camera) {
    float side[3];
    cross(camera.direction, camera.up, side);
    EXPECT_NEAR(dot(camera.direction, camera.direction), 1, 1e-5);
    EXPECT_NEAR(dot(camera.up, camera.up), 1, 1e-5);
    EXPECT_NEAR(dot(camera.direction, camera.up), 0, 1e-5);
    EXPECT_NEAR(dot(side, side), 1, 1e-5);
    EXPECT_FLOAT_EQ(camera.pitch, 0);
}

// The start view, for windows wide and tall: from the front (+z), 35 degrees towards +x, 30 degrees
// up, looking at the centre, the bounding sphere's outline at 80 % of the smaller half-view.
TEST(OrbitCamera, StartViewFramesTheSphere) {
    for (float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 1.0f, 0.75f, 0.5f}) {
        OrbitCamera orbit(kCentre, kRadius, std::nullopt);
        orbit.frame(aspect);
        const Camera camera = viewOf(orbit);
        expectOrthonormal(camera);
        float offset[3];
        for (int i = 0; i < 3; ++i) offset[i] = camera.position[i] - kCentre[i];
        const float distance = std::sqrt(dot(offset, offset));
        EXPECT_NEAR(distance, orbit.distance(), 1e-3);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(camera.direction[i], -offset[i] / distance, 1e-5);
        EXPECT_NEAR(std::atan2(offset[0], offset[2]) * 180 / kPiF, 35, 1e-3);
        EXPECT_NEAR(std::asin(offset[1] / distance) * 180 / kPiF, 30, 1e-3);
        // The outline's half-angle is asin(r / D); its tangent over the smaller half-view's is the fill.
        const float fill = std::tan(std::asin(kRadius / distance)) / (kTanHalf * std::min(1.0f, aspect));
        EXPECT_NEAR(fill, 0.8f, 1e-4) << aspect;
        EXPECT_FALSE(orbit.moved());
    }
}

struct DragCase {
    float dx, dy;
    float yaw, elevation;  // expected afterwards, degrees
};

// 0.4 degree a pixel: right turns the eye towards -x, down raises it; elevation stops at ±89.
TEST(OrbitCamera, DragsTurnWithoutSmoothingAndElevationStopsShortOfThePoles) {
    const DragCase cases[] = {
        {100, 0, -5, 30},  {-450, 0, -145, 30}, {0, 50, 35, 50},
        {0, 1000, 35, 89}, {0, -1000, 35, -89}, {900, 0, 35, 30},  // a whole turn
    };
    for (const DragCase& c : cases) {
        OrbitCamera orbit(kCentre, kRadius, std::nullopt);
        orbit.frame(1);
        orbit.orbit(c.dx, c.dy);
        EXPECT_NEAR(std::remainder(orbit.yawDegrees() - c.yaw, 360.0f), 0, 1e-3) << c.dx << " " << c.dy;
        EXPECT_NEAR(orbit.elevationDegrees(), c.elevation, 1e-3) << c.dx << " " << c.dy;
        EXPECT_TRUE(orbit.moved());
        expectOrthonormal(viewOf(orbit));
    }
}

// Without a floor the eye reaches below the model; over a floor it stays above it, also when the
// drag, the wheel or a pan would take it lower.
TEST(OrbitCamera, AFloorKeepsTheEyeAboveIt) {
    const float floor = kCentre[1] - 10;
    for (const std::optional<float>& given : {std::optional<float>(), std::optional<float>(floor)}) {
        OrbitCamera orbit(kCentre, kRadius, given);
        orbit.frame(4.0f / 3.0f);
        orbit.orbit(0, -1000);
        const Camera below = viewOf(orbit);
        if (!given) {
            EXPECT_LT(below.position[1], floor - 20);
            continue;
        }
        EXPECT_GT(below.position[1], floor);
        orbit.dolly(-100);
        EXPECT_GT(viewOf(orbit).position[1], floor);
        orbit.pan(0, -5000, 480);
        orbit.orbit(0, -1000);
        EXPECT_GT(viewOf(orbit).position[1], floor);
        expectOrthonormal(viewOf(orbit));
    }
}

// The wheel: a fixed ratio a notch, never nearer than a tenth of the radius, never farther than
// ten framing distances.
TEST(OrbitCamera, TheWheelDolliesWithinLimits) {
    OrbitCamera orbit(kCentre, kRadius, std::nullopt);
    orbit.frame(1);
    const float framing = orbit.distance();
    orbit.dolly(1);
    EXPECT_LT(orbit.distance(), framing);
    orbit.dolly(-2);
    EXPECT_GT(orbit.distance(), framing);
    orbit.dolly(1000);
    EXPECT_FLOAT_EQ(orbit.distance(), kRadius / 10);
    orbit.dolly(-1000);
    EXPECT_FLOAT_EQ(orbit.distance(), 10 * framing);
    orbit.frame(1);
    EXPECT_FLOAT_EQ(orbit.distance(), framing);
}

// A pan moves the centre in the view's plane by what the pixels cover at its distance, so that the
// model follows the pointer: right and down on the screen.
TEST(OrbitCamera, PanFollowsThePointer) {
    const int height = 480;
    OrbitCamera orbit(kCentre, kRadius, std::nullopt);
    orbit.frame(4.0f / 3.0f);
    const Camera before = viewOf(orbit);
    orbit.pan(30, 20, height);
    const Camera after = viewOf(orbit);
    float side[3];
    cross(after.direction, after.up, side);
    // The old centre in the new view: pixels right and up of the middle.
    float toOld[3];
    for (int i = 0; i < 3; ++i) toOld[i] = kCentre[i] - (after.position[i] + orbit.distance() * after.direction[i]);
    const float perPixel = 2 * orbit.distance() * kTanHalf / height;
    EXPECT_NEAR(dot(toOld, side) / perPixel, 30, 1e-2);
    EXPECT_NEAR(dot(toOld, after.up) / perPixel, -20, 1e-2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(after.direction[i], before.direction[i]);
}

// The fly camera's form of the same view: level direction, up y, pitched down by the elevation.
TEST(OrbitCamera, LevelFormHasTheSameEye) {
    OrbitCamera orbit(kCentre, kRadius, std::nullopt);
    orbit.frame(1);
    orbit.orbit(40, 25);
    Camera tilted{}, level{};
    orbit.writeTo(tilted);
    orbit.writeLevelTo(level);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(level.position[i], tilted.position[i]);
    EXPECT_FLOAT_EQ(level.direction[1], 0);
    EXPECT_FLOAT_EQ(level.up[1], 1);
    EXPECT_NEAR(level.pitch, orbit.elevationDegrees(), 1e-4);
    const float horizontal = std::hypot(tilted.direction[0], tilted.direction[2]);
    EXPECT_NEAR(level.direction[0], tilted.direction[0] / horizontal, 1e-5);
    EXPECT_NEAR(level.direction[2], tilted.direction[2] / horizontal, 1e-5);
}

// A model of one point (radius 0) or of sides too large for a float still gives a usable view.
TEST(OrbitCamera, DegenerateRadiusFallsBack) {
    for (float radius : {0.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        OrbitCamera orbit(kCentre, radius, std::nullopt);
        orbit.frame(1);
        EXPECT_TRUE(std::isfinite(orbit.distance()));
        EXPECT_GT(orbit.distance(), 0);
        expectOrthonormal(viewOf(orbit));
    }
}

}  // namespace
