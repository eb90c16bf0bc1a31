#pragma once
#include <cstdint>

// A scene object's pass mode: which of its operations the engine's forward and backward passes call.
namespace passmode {

constexpr int32_t kDraw = 0;            // Draw in the forward pass
constexpr int32_t kDrawThenFinish = 1;  // Draw forward, Finish backward: brackets the objects after it
constexpr int32_t kFinish = 2;          // Finish in the backward pass only
constexpr int32_t kDrawBothWays = 3;    // Draw in both passes
constexpr int32_t kNone = 5;            // neither pass (any other value means the same)

}  // namespace passmode
