#pragma once

// The engine's perspective projection; the antialiasing object's jittered frustum repeats it.
namespace projection {

constexpr double kFieldOfViewDegrees = 45;
constexpr double kNearPlane = 0.01;
constexpr double kFarPlane = 1000;

}  // namespace projection
