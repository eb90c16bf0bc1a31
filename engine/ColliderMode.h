#pragma once
#include <cstdint>

// A collider's mode: which side of its volume it keeps the camera on, and how the walk asks it.
namespace collidermode {

constexpr int32_t kKeepInside = 0;   // accepts points inside the volume
constexpr int32_t kKeepOutside = 1;  // accepts points outside it (any value but 0 means outside)
constexpr int32_t kAlwaysAsked = 2;  // asked even after an earlier rejection; its own rejection ends the walk

}  // namespace collidermode
