/*
 * Holds a view as yaw, elevation and distance around a centre, and turns it into a camera's
 * position and axes on request. Framing resets these values to the start view, while dragging and
 * the wheel change them step by step. Each change ends by applying the floor limit, because a new
 * centre, distance or elevation can each bring the eye too low.
 */
#include "objects/OrbitCamera.h"

#include "engine/Camera.h"
#include "engine/MathConstants.h"
#include "engine/Projection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStartYaw = 35;
constexpr float kStartElevation = 30;
constexpr float kMaxElevation = 89;
constexpr float kFill = 0.8f;
constexpr float kDegreesPerPixel = 0.4f;
constexpr float kDollyRatio = 0.85f;
// The eye's least height above the floor, in bounding radii.
constexpr float kFloorClearance = 0.05f;

float radians(float degrees) { return degrees * static_cast<float>(kPi) / 180; }
float degrees(float radians) { return radians * 180 / static_cast<float>(kPi); }

float tanHalfVertical() { return static_cast<float>(std::tan(projection::kFieldOfViewDegrees / 2 * kPi / 180)); }

}  // namespace

// A zero, negative, infinite or NaN radius becomes 1, which keeps the framing distance and the
// zoom limits positive. The home centre must be stored before the call to frame, which copies it
// back.
OrbitCamera::OrbitCamera(const float centre[3], float radius, std::optional<float> floor)
    : radius_(radius > 0 && std::isfinite(radius) ? radius : 1), floor_(floor) {
    for (int i = 0; i < 3; ++i) home_[i] = centre_[i] = centre[i];
    frame(1);
}

void OrbitCamera::frame(float aspect) {
    aspect_ = aspect;
    // The sphere's silhouette subtends asin(r / D): its tangent is kFill of the smaller half-view's.
    const float t = kFill * tanHalfVertical() * std::min(1.0f, aspect > 0 && std::isfinite(aspect) ? aspect : 1.0f);
    // With t the tangent of the silhouette's half-angle, the distance is radius / sine, and 1 /
    // sine equals sqrt(1 + 1 / t²). For radius 1, aspect 1 and a 45-degree view, t is about 0.331
    // and the distance about 3.18.
    framing_ = radius_ * std::sqrt(1 + 1 / (t * t));
    for (int i = 0; i < 3; ++i) centre_[i] = home_[i];
    yaw_ = kStartYaw;
    elevation_ = kStartElevation;
    distance_ = framing_;
    keepAboveFloor();
    moved_ = false;
}

void OrbitCamera::orbit(float dxPixels, float dyPixels) {
    // The remainder keeps yaw within ±180 degrees: from 35, a drag of -400 pixels gives 195,
    // stored as -165.
    yaw_ = std::remainder(yaw_ - dxPixels * kDegreesPerPixel, 360.0f);
    elevation_ = std::clamp(elevation_ + dyPixels * kDegreesPerPixel, -kMaxElevation, kMaxElevation);
    keepAboveFloor();
    moved_ = true;
}

void OrbitCamera::dolly(int notches) {
    // Two notches inwards multiply the distance by 0.7225. The limits scale with the model, and
    // the lower one keeps the distance above zero for the division in keepAboveFloor.
    distance_ = std::clamp(distance_ * std::pow(kDollyRatio, static_cast<float>(notches)), radius_ / 10, 10 * framing_);
    keepAboveFloor();
    moved_ = true;
}

void OrbitCamera::pan(float dxPixels, float dyPixels, int viewportHeight) {
    if (viewportHeight <= 0) return;
    Camera view{};
    writeTo(view);
    const float* d = view.direction;
    const float* u = view.up;
    const float side[3] = {d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]};
    // World units per pixel at the centre's depth: the visible height there divided by the
    // viewport's height, so points at that depth keep pace with the pointer.
    const float perPixel = 2 * distance_ * tanHalfVertical() / static_cast<float>(viewportHeight);
    for (int i = 0; i < 3; ++i) centre_[i] += (-side[i] * dxPixels + u[i] * dyPixels) * perPixel;
    keepAboveFloor();
    moved_ = true;
}

void OrbitCamera::keepAboveFloor() {
    if (!floor_) return;
    const float lowest = *floor_ + kFloorClearance * radius_;
    // The centre first (a pan may take it down, not below where it started or the eye's least
    // height), then the elevation the eye needs at this distance.
    centre_[1] = std::max(centre_[1], std::min(home_[1], lowest));
    // The eye's height is centre + distance * sin(elevation), solved here for the least elevation.
    // With lowest 0.1, centre 1 and distance 6, the sine is -0.15, so elevation stays at or above
    // about -8.6 degrees. At -1 or below, no elevation brings the eye too low.
    const float sine = (lowest - centre_[1]) / distance_;
    if (sine > -1) elevation_ = std::max(elevation_, degrees(std::asin(std::min(sine, 1.0f))));
}

void OrbitCamera::offset(float out[3]) const {
    const float y = radians(yaw_), e = radians(elevation_);
    out[0] = std::sin(y) * std::cos(e);
    out[1] = std::sin(e);
    out[2] = std::cos(y) * std::cos(e);
}

void OrbitCamera::writeTo(Camera& camera) const {
    float o[3];
    offset(o);
    const float y = radians(yaw_), e = radians(elevation_);
    // This is the derivative of the offset by elevation, hence of unit length and perpendicular to
    // the view even when looking steeply down.
    const float up[3] = {-std::sin(e) * std::sin(y), std::cos(e), -std::sin(e) * std::cos(y)};
    for (int i = 0; i < 3; ++i) {
        camera.position[i] = centre_[i] + distance_ * o[i];
        camera.direction[i] = -o[i];
        camera.up[i] = up[i];
    }
    camera.pitch = 0;
    camera.pitchOnce = 0;
}

void OrbitCamera::writeLevelTo(Camera& camera) const {
    // Must come first: it supplies the position, but also writes a tilted direction and a zero
    // pitch, which are replaced below.
    writeTo(camera);
    const float y = radians(yaw_);
    camera.direction[0] = -std::sin(y);
    camera.direction[1] = 0;
    camera.direction[2] = -std::cos(y);
    camera.up[0] = 0;
    camera.up[1] = 1;
    camera.up[2] = 0;
    camera.pitch = elevation_;
}
